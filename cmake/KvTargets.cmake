# Helpers that give every target of the project the same flags and layout.

# Our own code: warnings are errors, narrow literals are GBK as the data files.
# clang (the fuzz build) knows no execution charset but UTF-8: there narrow literals stay
# UTF-8, which the fuzz inputs (plain bytes) do not notice.
function(kv_project_flags target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Werror
    -finput-charset=UTF-8
    # g++ 12 reports false overlaps inside std::string copies at -O2
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict -fexec-charset=GBK>)
endfunction()

# kv_add_library(NAME <target> FOLDER <dir> [PLATFORM] [DEPS ...])
#
# Deliverables keep headers beside their sources. A deliverable exposes only
# itself: its include root is a folder in the build tree holding one link named
# after its source folder, so code writes #include "base/log/LogSystem.h" and
# nothing above the library in the link order can be reached from below.
# Platform layers (PLATFORM) expose their own include/ folder instead.
function(kv_add_library)
  cmake_parse_arguments(A "PLATFORM" "NAME;FOLDER" "DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${A_NAME} SHARED)
  kv_project_flags(${A_NAME})
  if(A_PLATFORM)
    target_include_directories(${A_NAME} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  else()
    set(root ${CMAKE_BINARY_DIR}/include/${A_NAME})
    file(MAKE_DIRECTORY ${root})
    if(NOT EXISTS ${root}/${A_FOLDER})
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${A_FOLDER} SYMBOLIC)
    endif()
    target_include_directories(${A_NAME} PUBLIC ${root})
  endif()
  if(A_DEPS)
    target_link_libraries(${A_NAME} PUBLIC ${A_DEPS})
  endif()
  if(A_PRIVATE_DEPS)
    target_link_libraries(${A_NAME} PRIVATE ${A_PRIVATE_DEPS})
  endif()
endfunction()

# The folder the test data kit's ctest fixture ("datakit") writes.
set(KV_DATAKIT_DIR ${CMAKE_BINARY_DIR}/datakit)

# kv_add_test(NAME <target> SOURCES ... DEPS ... [ENV ...] [FIXTURES ...])
# One gtest executable, registered with ctest test by test; FIXTURES names ctest fixtures
# its tests need (for example datakit: the tests then read ${KV_DATAKIT_DIR}, see
# tools/datakit/DataKit.h).
function(kv_add_test)
  cmake_parse_arguments(A "" "NAME" "SOURCES;DEPS;ENV;FIXTURES" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  kv_project_flags(${A_NAME})
  target_link_libraries(${A_NAME} PRIVATE ${A_DEPS} kvtesting GTest::gmock GTest::gtest_main)
  # GoogleTest's headers cost seconds in every test source: compile them once per executable.
  target_precompile_headers(${A_NAME} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  set(env TZ=CST-8 LC_ALL=C)
  list(APPEND env ${A_ENV})
  set(fixtures)
  if(A_FIXTURES)
    set(fixtures FIXTURES_REQUIRED "${A_FIXTURES}")
  endif()
  # The discovery script flattens a list-valued ENVIRONMENT property to its first entry, so
  # the tests run through env(1) with their settings instead.
  set_target_properties(${A_NAME} PROPERTIES CROSSCOMPILING_EMULATOR "env;${env}")
  gtest_discover_tests(${A_NAME}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ${fixtures}
    DISCOVERY_TIMEOUT 60)
endfunction()

# kv_add_bench(NAME <target> SOURCES ... DEPS ...): built, never run by ctest.
function(kv_add_bench)
  cmake_parse_arguments(A "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  kv_project_flags(${A_NAME})
  target_link_libraries(${A_NAME} PRIVATE ${A_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
