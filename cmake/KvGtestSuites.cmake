# Run by ctest before the tests (see kv_add_test): lists the tests of one gtest executable and
# registers one ctest test per suite, named "<Suite>.*" and run as --gtest_filter=<Suite>.*.
# One process per suite instead of one per test: starting a program under the sanitizers
# costs more than most tests. The suite's output names each failing test.
#
# Expects: KV_EXE, KV_EMULATOR (a list run before the program), KV_WORKDIR, KV_FIXTURES (the
# ctest fixtures the tests need), KV_CACHE (the file of generated lines),
# KV_STAMP (the file that sets these: the list is made again when it changes).

if(NOT EXISTS "${KV_CACHE}" OR NOT "${KV_CACHE}" IS_NEWER_THAN "${KV_EXE}"
   OR NOT "${KV_CACHE}" IS_NEWER_THAN "${KV_STAMP}")
  execute_process(
    COMMAND ${KV_EMULATOR} "${KV_EXE}" --gtest_list_tests
    WORKING_DIRECTORY "${KV_WORKDIR}"
    TIMEOUT 60
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${KV_EXE} --gtest_list_tests failed (${result}):\n${listing}${errors}")
  endif()
  string(REGEX REPLACE "[][;]" "" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(script "")
  foreach(line IN LISTS lines)
    # Suite lines start in the first column and end with '.', before an optional comment
    # (typed and parameterised suites); test lines are indented.
    if(line MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
      set(suite "${CMAKE_MATCH_1}")
      if(suite MATCHES "^DISABLED_")
        continue()
      endif()
      string(APPEND script "add_test([==[${suite}.*]==]")
      foreach(arg IN LISTS KV_EMULATOR)
        string(APPEND script " [==[${arg}]==]")
      endforeach()
      string(APPEND script " [==[${KV_EXE}]==] [==[--gtest_filter=${suite}.*]==])\n")
      string(APPEND script "set_tests_properties([==[${suite}.*]==] PROPERTIES"
        " WORKING_DIRECTORY [==[${KV_WORKDIR}]==]")
      if(KV_FIXTURES)
        string(APPEND script " FIXTURES_REQUIRED [==[${KV_FIXTURES}]==]")
      endif()
      string(APPEND script ")\n")
    endif()
  endforeach()
  # An executable with no test to run checks nothing: say so instead of passing.
  if(script STREQUAL "")
    message(FATAL_ERROR "${KV_EXE} lists no test suite to run (--gtest_list_tests):\n${listing}${errors}")
  endif()
  file(WRITE "${KV_CACHE}" "${script}")
endif()
include("${KV_CACHE}")
