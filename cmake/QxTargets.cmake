# What every target of the game shares, given to each one by name.
include(GoogleTest)

# The warnings every target of ours compiles with; linked PRIVATE, so that
# they reach no one else's code.
add_library(qx_warnings INTERFACE)
target_compile_options(qx_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
                                             -Wno-missing-field-initializers
                                             $<$<BOOL:${QX_WARNINGS_AS_ERRORS}>:-Werror>)

# A library or program of the game: its sources, our warnings, and the
# headers it owns. A library's headers are included by their path from the
# project root ("platform/form.h") by the library itself and by whatever links
# it, and by nothing else: each library gets a folder of its own in the build
# tree, holding links to its headers only, and that folder is the one include
# path it hands on. So a source that includes a header of a library its target
# does not link, directly or through its links, does not compile. A program's
# HEADERS are its own, seen by itself alone.
#
#   qx_library(NAME STATIC|OBJECT|INTERFACE SOURCES... [HEADERS pattern...])
#   qx_program(NAME SOURCES... [HEADERS pattern...])
#
# HEADERS are file names or globs, relative to the folder of the
# CMakeLists.txt that names them.
function(qx_headers name scope)
  set(folder ${PROJECT_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${folder})
  file(MAKE_DIRECTORY ${folder})
  target_include_directories(${name} ${scope} ${folder})
  qx_target_headers(${name} ${ARGN})
endfunction()

# More headers of a library made in another folder, with its sources there.
#
#   qx_target_headers(NAME pattern...)
function(qx_target_headers name)
  foreach(pattern ${ARGN})
    file(GLOB found LIST_DIRECTORIES false CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
    if(NOT found)
      message(FATAL_ERROR "${name}: no header matches ${pattern}")
    endif()
    foreach(header ${found})
      file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${header})
      get_filename_component(dir ${PROJECT_BINARY_DIR}/include/${name}/${path} DIRECTORY)
      file(MAKE_DIRECTORY ${dir})
      file(CREATE_LINK ${header} ${PROJECT_BINARY_DIR}/include/${name}/${path} SYMBOLIC)
    endforeach()
  endforeach()
endfunction()

function(qx_library name kind)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "HEADERS")
  add_library(${name} ${kind} ${arg_UNPARSED_ARGUMENTS})
  if(kind STREQUAL "INTERFACE")
    qx_headers(${name} INTERFACE ${arg_HEADERS})
  else()
    qx_headers(${name} PUBLIC ${arg_HEADERS})
    target_link_libraries(${name} PRIVATE qx_warnings)
  endif()
endfunction()

function(qx_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS")
  add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
  qx_headers(${name} PRIVATE ${arg_HEADERS})
  target_link_libraries(${name} PRIVATE qx_warnings)
endfunction()

# A test that CTest runs, with its labels. Either a GoogleTest program built
# from SOURCES, each of whose cases becomes a test of its own, or one
# COMMAND. A test that exits 77 counts as skipped (a display server or a bus
# that cannot start here).
#
#   qx_add_test(NAME
#               SOURCES file.cpp... [LINK library...] [OWN_MAIN] [DEFINITIONS NAME=value...]
#             | COMMAND program args...
#               LABELS label...
#               [ENVIRONMENT NAME=value...] [TIMEOUT seconds]
#               [PASS_REGULAR_EXPRESSION regex] [FAIL_REGULAR_EXPRESSION regex])
#
# The labels say what a test is and needs; README.md lists them. A GoogleTest
# program may include the support headers as "support/stage.h" and knows the
# source tree as QX_SOURCE_DIR. OWN_MAIN: the program has its own main() and
# links GTest::gtest, not GTest::gtest_main.
function(qx_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "OWN_MAIN" "TIMEOUT;PASS_REGULAR_EXPRESSION;FAIL_REGULAR_EXPRESSION"
                        "SOURCES;LINK;DEFINITIONS;COMMAND;LABELS;ENVIRONMENT")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "qx_add_test(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_LABELS)
    message(FATAL_ERROR "qx_add_test(${name}): give it LABELS (README.md lists them)")
  endif()
  if(arg_SOURCES AND arg_COMMAND OR NOT arg_SOURCES AND NOT arg_COMMAND)
    message(FATAL_ERROR "qx_add_test(${name}): give it either SOURCES or a COMMAND")
  endif()
  set(properties SKIP_RETURN_CODE LABELS ENVIRONMENT TIMEOUT PASS_REGULAR_EXPRESSION FAIL_REGULAR_EXPRESSION)
  set(arg_SKIP_RETURN_CODE 77)

  if(arg_COMMAND)
    add_test(NAME ${name} COMMAND ${arg_COMMAND})
    foreach(property ${properties})
      if(DEFINED arg_${property})
        set_tests_properties(${name} PROPERTIES ${property} "${arg_${property}}")
      endif()
    endforeach()
    return()
  endif()

  qx_program(${name} ${arg_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE QX_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ${arg_DEFINITIONS})
  if(arg_OWN_MAIN)
    target_link_libraries(${name} PRIVATE ${arg_LINK} GTest::gtest)
  else()
    target_link_libraries(${name} PRIVATE ${arg_LINK} GTest::gtest_main)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30)
  # gtest_discover_tests(PROPERTIES) would split a list such as two labels
  # on its way; CTest sets the properties on the cases found right after it.
  set(text "")
  foreach(property ${properties})
    if(DEFINED arg_${property})
      string(APPEND text " ${property} [==[${arg_${property}}]==]")
    endif()
  endforeach()
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
  file(WRITE ${script} "if(${name}_TESTS)
  set_tests_properties(\${${name}_TESTS} PROPERTIES${text})
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
