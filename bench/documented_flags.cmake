# Runs each command of the memcpy benchmark that DOC gives (an indented line starting with
# "build/release/bench/bin/kv_bench_memcpy"), with the program BENCH in its place: it fails when
# the installed Google Benchmark refuses a flag, when a run matches no benchmark, and when DOC
# gives no such command.
set(command "build/release/bench/bin/kv_bench_memcpy")
file(STRINGS "${DOC}" lines REGEX "^    ${command}( |$)")
if(NOT lines)
  message(FATAL_ERROR "${DOC} gives no command \"${command} ...\"")
endif()
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^    ${command}" "" flags "${line}")
  separate_arguments(flags UNIX_COMMAND "${flags}")
  execute_process(COMMAND "${BENCH}" ${flags} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "BM_Memcpy/")
    message(FATAL_ERROR "\"${line}\" of ${DOC} failed (exit ${rc}):\n${out}${err}")
  endif()
  message(STATUS "ran:${line}")
endforeach()
