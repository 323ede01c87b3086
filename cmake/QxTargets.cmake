# What every target of the game shares, given to each one by name.
include(GoogleTest)

# The warnings every target of ours compiles with; linked PRIVATE, so that
# they reach no one else's code.
add_library(qx_warnings INTERFACE)
target_compile_options(qx_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
                                             -Wno-missing-field-initializers
                                             $<$<BOOL:${QX_WARNINGS_AS_ERRORS}>:-Werror>)

# A library or program of the game: its sources, our warnings, and headers
# included by their path from the project root ("platform/form.h"), for the
# target and for whatever links it.
#
#   qx_library(NAME STATIC|OBJECT|INTERFACE SOURCES...)
#   qx_program(NAME SOURCES...)
function(qx_library name kind)
  add_library(${name} ${kind} ${ARGN})
  if(kind STREQUAL "INTERFACE")
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
  else()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE qx_warnings)
  endif()
endfunction()

function(qx_program name)
  add_executable(${name} ${ARGN})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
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
