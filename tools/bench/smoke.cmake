# Runs qx_bench with tiny counts on the offscreen platform and checks that it
# wrote every row with a measured figure, and kept the browser edition's
# section, which another benchmark writes, as it stood.
#   cmake -DBENCH=qx_bench -DOUT=file.md -P smoke.cmake
set(browser "## The browser edition\n\nMeasured by the browser's own benchmark.\n")
file(WRITE ${OUT} "# Performance\n\nan earlier run\n\n${browser}")
execute_process(COMMAND ${BENCH} --quick --platform offscreen --out ${OUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "qx_bench --quick ended with ${result}")
endif()
file(READ ${OUT} doc)
# The 30th unit of a countdown needs 30 s, more than a quick run takes.
set(measured
  "Start-up to the first painted frame"
  "Peak memory at the first frame"
  "Peak memory on the intro screen"
  "Peak memory after a whole game, on the win screen"
  "Idle CPU: intro after its title sequence"
  "Idle CPU: a question with the wobble on"
  "Idle CPU: the win screen"
  "Idle CPU: the open option panel"
  "Headless random play on the manual clock"
  "Countdown \\(1 s units\\): lateness of each unit"
  "Wobble \\(100 ms ticks\\): lateness of each tick"
  "Wobble: the last tick")
foreach(row IN LISTS measured)
  if(NOT doc MATCHES "\n\\| ${row}[^\n]*\\| (met|\\*\\*missed\\*\\*) \\|\n")
    message(FATAL_ERROR "qx_bench wrote no measured row \"${row}\":\n${doc}")
  endif()
endforeach()
if(NOT doc MATCHES "\n\\| Countdown: the 30th unit after the countdown started \\|")
  message(FATAL_ERROR "qx_bench wrote no row for the countdown's 30th unit:\n${doc}")
endif()
string(FIND "${doc}" "\n\n${browser}" kept)
string(LENGTH "${doc}" whole)
string(LENGTH "\n\n${browser}" tail)
math(EXPR end "${kept} + ${tail}")
if(kept EQUAL -1 OR NOT end EQUAL whole)
  message(FATAL_ERROR "qx_bench did not keep the browser edition's section at the end:\n${doc}")
endif()
