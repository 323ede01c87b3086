# Fails when a source of ours includes a header of the project by anything but
# its path from the root ("platform/form.h"): a bare name ("form.h") is found
# beside the including file, a climbing path ("../game/qxnurvo.h") or one from
# the root of the disk anywhere, all without the include folder of the
# header's library, past what the target links.
#
#   cmake -DROOT=<source tree> -P check_includes.cmake
file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE ${ROOT}
     ${ROOT}/app/* ${ROOT}/assets/* ${ROOT}/catalog/* ${ROOT}/fragen/* ${ROOT}/game/* ${ROOT}/platform/*
     ${ROOT}/screens/* ${ROOT}/tests/* ${ROOT}/tools/* ${ROOT}/web/*)
list(FILTER sources INCLUDE REGEX "\\.(h|cpp)$")
if(NOT sources)
  message(FATAL_ERROR "no sources under ${ROOT}")
endif()
set(faults "")
foreach(source ${sources})
  file(STRINGS ${ROOT}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"([./]|[^/\"]*\")")
  foreach(line ${lines})
    string(STRIP "${line}" line)
    string(APPEND faults "\n  ${source}: ${line}")
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "include a header by its path from the root, and link its library:${faults}")
endif()
list(LENGTH sources count)
message(STATUS "${count} sources include the project's headers through their libraries")
