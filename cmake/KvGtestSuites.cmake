# Run by ctest before the tests (see kv_add_test): lists the tests of one gtest executable and
# registers its suites with ctest in groups of consecutive suites (at most KV_GROUP_SUITES
# suites, 8 unless the program sets it, and KV_GROUP_CASES cases a group, a larger suite alone), each group one ctest test
# named and run by its filter "<SuiteA>.*:<SuiteB>.*". Starting a program under the sanitizers
# costs more than most suites: one process per group instead of one per suite or test. The
# group's output names each failing test. The cases of suites matching KV_ALONE_SUITES (a
# regular expression, may be empty) run alone, each case its own ctest test "<Suite>.<Case>"
# with the TIMEOUT KV_ALONE_TIMEOUT and two PROCESSORS: cases that start the whole program take
# minutes on a loaded machine, and as tests of their own they run side by side instead of one
# after another.
#
# Expects: KV_EXE, KV_EMULATOR (a list run before the program), KV_WORKDIR, KV_FIXTURES (the
# ctest fixtures the tests need), KV_CACHE (the file of generated lines),
# KV_STAMP (the file that sets these: the list is made again when it changes).

if(NOT DEFINED KV_GROUP_SUITES)
  set(KV_GROUP_SUITES 8)
endif()
set(KV_GROUP_CASES 64)

if(NOT EXISTS "${KV_CACHE}" OR NOT "${KV_CACHE}" IS_NEWER_THAN "${KV_EXE}"
   OR NOT "${KV_CACHE}" IS_NEWER_THAN "${KV_STAMP}"
   OR NOT "${KV_CACHE}" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}")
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
  # Suites in listing order with their case counts.
  set(suites "")
  set(counts "")
  set(current "")
  set(n 0)
  set(index 0)
  foreach(line IN LISTS lines)
    # Suite lines start in the first column and end with '.', before an optional comment
    # (typed and parameterised suites); test lines are indented.
    if(line MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
      if(NOT current STREQUAL "")
        list(APPEND suites "${current}")
        list(APPEND counts ${n})
        math(EXPR index "${index} + 1")
      endif()
      set(current "${CMAKE_MATCH_1}")
      set(n 0)
      set(cases_${index} "")
      if(current MATCHES "^DISABLED_")
        set(current "")
      endif()
    elseif(NOT current STREQUAL "" AND NOT line MATCHES "^  DISABLED_" AND line MATCHES "^  ([^ #][^ ]*)")
      # (the last MATCHES sets CMAKE_MATCH_1)
      math(EXPR n "${n} + 1")
      list(APPEND cases_${index} "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(NOT current STREQUAL "")
    list(APPEND suites "${current}")
    list(APPEND counts ${n})
  endif()

  # kv_gtest_add(<name> <filter> <alone>): one ctest test running the filter's cases.
  macro(kv_gtest_add name filter alone)
    string(APPEND script "add_test([==[${name}]==]")
    foreach(arg IN LISTS KV_EMULATOR)
      string(APPEND script " [==[${arg}]==]")
    endforeach()
    string(APPEND script " [==[${KV_EXE}]==] [==[--gtest_filter=${filter}]==])\n")
    string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES"
      " WORKING_DIRECTORY [==[${KV_WORKDIR}]==]")
    if(KV_FIXTURES)
      string(APPEND script " FIXTURES_REQUIRED [==[${KV_FIXTURES}]==]")
    endif()
    if("${alone}" STREQUAL "TRUE")
      # The longest tests: started first (a fresh build has no timings yet), so they do not
      # run on alone at the end. Each keeps two processors busy (the program drawing its frames,
      # and the test process with the X server reading them back).
      string(APPEND script " TIMEOUT ${KV_ALONE_TIMEOUT} COST 1000 PROCESSORS 2")
    endif()
    string(APPEND script ")\n")
  endmacro()

  set(script "")
  set(group "")
  set(group_suites 0)
  set(group_cases 0)
  list(LENGTH suites total)
  set(i 0)
  while(i LESS total OR NOT group STREQUAL "")
    set(flush FALSE)
    set(alone FALSE)
    if(i LESS total)
      list(GET suites ${i} suite)
      list(GET counts ${i} cases)
      math(EXPR more_suites "${group_suites} + 1")
      math(EXPR more_cases "${group_cases} + ${cases}")
      if(NOT KV_ALONE_SUITES STREQUAL "" AND suite MATCHES "${KV_ALONE_SUITES}")
        set(alone TRUE)
      endif()
      if(NOT group STREQUAL "" AND (alone OR more_suites GREATER KV_GROUP_SUITES OR more_cases GREATER KV_GROUP_CASES))
        set(flush TRUE)
      elseif(alone)
        # Each case of the suite alone.
        foreach(case IN LISTS cases_${i})
          kv_gtest_add("${suite}.${case}" "${suite}.${case}" TRUE)
        endforeach()
        math(EXPR i "${i} + 1")
      else()
        if(group STREQUAL "")
          set(group "${suite}.*")
        else()
          string(APPEND group ":${suite}.*")
        endif()
        set(group_suites ${more_suites})
        set(group_cases ${more_cases})
        math(EXPR i "${i} + 1")
      endif()
    else()
      set(flush TRUE)
    endif()
    if(flush)
      kv_gtest_add("${group}" "${group}" FALSE)
      set(group "")
      set(group_suites 0)
      set(group_cases 0)
    endif()
  endwhile()
  # An executable with no test to run checks nothing: say so instead of passing.
  if(script STREQUAL "")
    message(FATAL_ERROR "${KV_EXE} lists no test suite to run (--gtest_list_tests):\n${listing}${errors}")
  endif()
  file(WRITE "${KV_CACHE}" "${script}")
endif()
include("${KV_CACHE}")
