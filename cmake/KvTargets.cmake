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
  # In a unity batch every source but the batch file counts as a header to g++, which then
  # reports each file-local type used by a class of that source.
  target_compile_options(${target} PRIVATE
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<BOOL:$<TARGET_PROPERTY:UNITY_BUILD>>>:-Wno-subobject-linkage>)
endfunction()

# For a shared library whose hot paths are many small calls to its own functions: they bind
# inside the library, so g++ may inline them as clang does by default, and the linker calls
# the rest directly rather than through the library's PLT (nothing replaces the library's
# functions from outside it). Its thread-locals are read at a fixed offset: the library is
# loaded with the program, never opened later.
function(kv_inline_own_calls target)
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-semantic-interposition>
    -ftls-model=initial-exec)
  target_link_options(${target} PRIVATE -Wl,-Bsymbolic-functions)
endfunction()

# The headers nearly every source of a large library includes, compiled once per library
# (kv_add_library PCH).
option(KV_PCH "Precompile the common headers of the large libraries" ON)
set(KV_LIBRARY_PCH <algorithm> <cstdint> <cstring> <functional> <map> <memory> <string> <vector>
  [["win32/types.h"]])

# kv_add_library(NAME <target> FOLDER <dir> [PLATFORM] [STATIC] [PCH] [DEPS ...] [PRIVATE_DEPS ...])
#
# Deliverables keep headers beside their sources. A deliverable exposes only
# itself: its include root is a folder in the build tree holding one link named
# after its source folder, so code writes #include "base/log/LogSystem.h" and
# nothing above the library in the link order can be reached from below. FOLDER may
# name a sub-folder ("rules/drivers/mariadb").
# Platform layers (PLATFORM) expose their own include/ folder instead. PCH precompiles
# KV_LIBRARY_PCH for the library's sources.
# Sources are added with kv_sources, folder by folder.
function(kv_add_library)
  cmake_parse_arguments(A "PLATFORM;STATIC;PCH" "NAME;FOLDER" "DEPS;PRIVATE_DEPS" ${ARGN})
  if(A_STATIC)
    add_library(${A_NAME} STATIC)
  else()
    add_library(${A_NAME} SHARED)
  endif()
  kv_project_flags(${A_NAME})
  if(A_PLATFORM)
    target_include_directories(${A_NAME} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  else()
    set(root ${CMAKE_BINARY_DIR}/include/${A_NAME})
    get_filename_component(parent ${root}/${A_FOLDER} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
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
  if(A_PCH AND KV_PCH)
    target_precompile_headers(${A_NAME} PRIVATE ${KV_LIBRARY_PCH})
  endif()
endfunction()

# kv_sources(<target> <folder> <file>...)
#
# Adds the files of one folder (relative to the current CMakeLists.txt; "." for its own
# folder) to a target. Each folder of a target is listed once, its files in name order
# (byte order, as `LC_ALL=C ls` shows them). kv_check_sources fails the configure on any
# .cpp that no target lists.
function(kv_sources target folder)
  set(files ${ARGN})
  if(NOT files)
    message(FATAL_ERROR "kv_sources(${target} ${folder}): no files")
  endif()
  set(sorted ${files})
  list(SORT sorted)
  if(NOT "${files}" STREQUAL "${sorted}")
    string(REPLACE ";" " " want "${sorted}")
    message(FATAL_ERROR "kv_sources(${target} ${folder}): list the files in name order: ${want}")
  endif()
  if(folder STREQUAL ".")
    set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  else()
    set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  endif()
  get_target_property(folders ${target} KV_SOURCE_FOLDERS)
  if(folders AND dir IN_LIST folders)
    message(FATAL_ERROR "kv_sources(${target} ${folder}): the folder is listed twice for this target")
  endif()
  set_property(TARGET ${target} APPEND PROPERTY KV_SOURCE_FOLDERS ${dir})
  list(TRANSFORM files PREPEND ${dir}/)
  foreach(f IN LISTS files)
    if(NOT EXISTS ${f})
      message(FATAL_ERROR "kv_sources(${target} ${folder}): no such file ${f}")
    endif()
  endforeach()
  target_sources(${target} PRIVATE ${files})
endfunction()

# kv_skip_sources(<folder>...): the sources under these folders (relative to the current
# CMakeLists.txt) are not built in this configuration (tests turned off, a library not
# installed), so kv_check_sources does not ask for them.
function(kv_skip_sources)
  foreach(folder IN LISTS ARGN)
    set_property(GLOBAL APPEND PROPERTY KV_SKIPPED_FOLDERS ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  endforeach()
endfunction()

# kv_test_folder(<folder>): adds a library's test folder when tests are built.
function(kv_test_folder folder)
  if(KV_BUILD_TESTS)
    add_subdirectory(${folder})
  else()
    kv_skip_sources(${folder})
  endif()
endfunction()

function(_kv_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _kv_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# kv_check_sources(): called once at the end of the top-level CMakeLists.txt. Fails the
# configure, naming the files, when a .cpp under a folder the build adds is part of no
# target (and not under a folder given to kv_skip_sources).
function(kv_check_sources)
  _kv_collect_targets(${PROJECT_SOURCE_DIR} targets)
  set(listed)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(sources ${t} SOURCES)
    get_target_property(dir ${t} SOURCE_DIR)
    foreach(s IN LISTS sources)
      if(s MATCHES "^\\$<")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE abs)
      list(APPEND listed ${abs})
    endforeach()
  endforeach()
  get_property(skipped GLOBAL PROPERTY KV_SKIPPED_FOLDERS)
  get_property(roots DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
  set(missing)
  foreach(root IN LISTS roots)
    file(GLOB_RECURSE found LIST_DIRECTORIES false ${root}/*.cpp)
    foreach(f IN LISTS found)
      if(f IN_LIST listed)
        continue()
      endif()
      set(skip FALSE)
      foreach(s IN LISTS skipped)
        cmake_path(IS_PREFIX s ${f} NORMALIZE skip)
        if(skip)
          break()
        endif()
      endforeach()
      if(NOT skip)
        file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${f})
        list(APPEND missing ${rel})
      endif()
    endforeach()
  endforeach()
  if(missing)
    string(REPLACE ";" "\n  " text "${missing}")
    message(FATAL_ERROR "Sources listed by no target (add them with kv_sources):\n  ${text}")
  endif()
endfunction()

# Extra compile options for the test executables' own sources, after the build's flags (the
# sanitizer build compiles them without optimisation and without UBSan's null-pointer checks,
# a third of their compile time, and without debug information, a fifth of what is left: a
# test's failure names its file and line itself; the libraries they test keep theirs, and a
# null pointer used in a test still stops it under AddressSanitizer), and without
# AddressSanitizer's use-after-scope poisoning of their locals, about an eighth of what is left
# (their stack buffers keep their red zones, so a library writing past a buffer a test hands it
# is still caught). The benchmarks and the fuzz targets' replay programs take them too: that
# build only compiles the benchmarks (the release build runs them), and a replay program's own
# code is as thin as a test's.
set(KV_TEST_COMPILE_OPTIONS "" CACHE STRING "Compile options added for test, benchmark and replay sources")

set(KV_GTEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/KvGtestSuites.cmake)

# The folder the test data kit's ctest fixture ("datakit") writes.
set(KV_DATAKIT_DIR ${CMAKE_BINARY_DIR}/datakit)

# The precompiled GoogleTest headers every test executable reuses: made by a program of one
# empty source with the test executables' flags (an executable, so that it is compiled as
# position-independent code the way they are).
function(kv_test_pch_target)
  if(TARGET kv_test_pch)
    return()
  endif()
  set(src ${CMAKE_BINARY_DIR}/kv_test_pch/main.cpp)
  file(CONFIGURE OUTPUT ${src} CONTENT "int main() { return 0; }\n")
  add_executable(kv_test_pch EXCLUDE_FROM_ALL ${src})
  kv_project_flags(kv_test_pch)
  target_compile_options(kv_test_pch PRIVATE ${KV_TEST_COMPILE_OPTIONS})
  target_link_libraries(kv_test_pch PRIVATE GTest::gmock GTest::gtest)
  target_precompile_headers(kv_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
endfunction()

# kv_add_test(NAME <target> [SOURCES ...] DEPS ... [ENV ...] [FIXTURES ...] [GROUP <n>]
#             [UNITY_BATCH <n>] [ALONE <regex> [ALONE_TIMEOUT <s>]])
# One gtest executable, registered with ctest suite by suite; its sources are usually added
# with kv_sources, folder by folder. FIXTURES names ctest fixtures its tests need (for
# example datakit: the tests then read ${KV_DATAKIT_DIR}, see tools/datakit/DataKit.h).
# GROUP sets how many suites share a process (below); suites whose names match ALONE run in
# a process of their own with the ctest timeout ALONE_TIMEOUT (1800 s unless given). UNITY_BATCH overrides KV_TEST_UNITY_BATCH
# for executables whose test files share no file-local names (larger batches repeat the
# headers' template work less often).
function(kv_add_test)
  cmake_parse_arguments(A "" "NAME;GROUP;UNITY_BATCH;ALONE;ALONE_TIMEOUT" "SOURCES;DEPS;ENV;FIXTURES" ${ARGN})
  if(NOT A_ALONE_TIMEOUT)
    set(A_ALONE_TIMEOUT 1800)
  endif()
  add_executable(${A_NAME} ${A_SOURCES})
  set(batch ${KV_TEST_UNITY_BATCH})
  if(A_UNITY_BATCH AND NOT KV_TEST_UNITY_BATCH EQUAL 0)
    set(batch ${A_UNITY_BATCH})
  endif()
  set_target_properties(${A_NAME} PROPERTIES UNITY_BUILD_BATCH_SIZE ${batch})
  kv_project_flags(${A_NAME})
  target_compile_options(${A_NAME} PRIVATE ${KV_TEST_COMPILE_OPTIONS})
  # ctest starts every executable once per suite: a position-dependent executable needs no
  # load-time relocation of the sanitizers' check records, which halves the start-up.
  target_link_options(${A_NAME} PRIVATE $<$<CXX_COMPILER_ID:GNU,Clang>:-no-pie>)
  target_link_libraries(${A_NAME} PRIVATE ${A_DEPS} kvtesting GTest::gmock GTest::gtest_main)
  # GoogleTest's headers cost seconds in every test source: compile them once for all the
  # test executables, which share their flags.
  kv_test_pch_target()
  target_precompile_headers(${A_NAME} REUSE_FROM kv_test_pch)
  set(env TZ=CST-8 LC_ALL=C)
  list(APPEND env ${A_ENV})
  # ctest tests of grouped suites, listed when ctest starts (KvGtestSuites.cmake). Programs that
  # open GL contexts run one suite a process unless they say GROUP: on a fresh two-core machine
  # the leak check at exit crashed ("Tracer caught signal 11") after every test of a long
  # graphics process had passed. A program says GROUP once its suites pass in any order in one
  # process.
  set(group 8)
  if("${A_ENV}" MATCHES "LIBGL_ALWAYS_SOFTWARE")
    set(group 1)
  endif()
  if(A_GROUP)
    set(group ${A_GROUP})
  endif()
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${A_NAME})
  file(GENERATE OUTPUT ${base}_suites_include.cmake CONTENT
"if(EXISTS [==[$<TARGET_FILE:${A_NAME}>]==])
  set(KV_EXE [==[$<TARGET_FILE:${A_NAME}>]==])
  set(KV_EMULATOR [==[env;${env}]==])
  set(KV_WORKDIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
  set(KV_FIXTURES [==[${A_FIXTURES}]==])
  set(KV_CACHE [==[${base}_suites.cmake]==])
  set(KV_GROUP_SUITES ${group})
  set(KV_ALONE_SUITES [==[${A_ALONE}]==])
  set(KV_ALONE_TIMEOUT ${A_ALONE_TIMEOUT})
  set(KV_STAMP \"\${CMAKE_CURRENT_LIST_FILE}\")
  include([==[${KV_GTEST_SUITES_SCRIPT}]==])
else()
  add_test(${A_NAME}_NOT_BUILT ${A_NAME}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_suites_include.cmake)
endfunction()

# kv_add_bench(NAME <target> SOURCES ... DEPS ...): built, never run by ctest.
function(kv_add_bench)
  cmake_parse_arguments(A "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  kv_project_flags(${A_NAME})
  target_compile_options(${A_NAME} PRIVATE ${KV_TEST_COMPILE_OPTIONS})
  target_link_libraries(${A_NAME} PRIVATE ${A_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# Settings of every test that opens a window, a GL context or a font: SDL without a display
# or sound, Mesa's llvmpipe everywhere (pixels agree across machines) drawing on the calling
# thread (the leak checker's tracer at exit crashed now and then while llvmpipe's worker
# threads were alive), and the leak suppressions of those libraries.
set(KV_GRAPHICS_TEST_ENV
  # The test preset's sanitizer options, and no tracking of dynamic TLS blocks: the GL driver's
  # libraries load with TLS, and the leak checker's tracer, walking those blocks at exit, read a
  # bogus block range and crashed ("Tracer caught signal 11") depending on the working folder.
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0
  SDL_VIDEODRIVER=offscreen
  SDL_AUDIODRIVER=dummy
  LIBGL_ALWAYS_SOFTWARE=1
  LP_NUM_THREADS=0
  LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/testing/d3d8/lsan_graphics.supp:print_suppressions=0)
