# Build speed: unity batches, a faster linker and the compiler cache, each used when present
# and never needed.

# Unity builds: each target compiles its sources in batches of KV_UNITY_BATCH files (0: one
# batch for the whole target), parsing the headers they share once per batch. A source that
# cannot share a batch sets SKIP_UNITY_BUILD_INCLUSION with a comment saying why.
option(KV_UNITY_BUILD "Compile each target's sources in batches" ON)
set(KV_UNITY_BATCH 16 CACHE STRING "Sources per unity batch (0: the whole target)")
set(CMAKE_UNITY_BUILD ${KV_UNITY_BUILD})
set(CMAKE_UNITY_BUILD_BATCH_SIZE ${KV_UNITY_BATCH})
# The test executables' sources (kv_add_test) are batched twice as large: their batches share
# the GoogleTest and library headers, and a batch of 32 test files compiles in about 14% less
# time than two of 16 (a Korvath_tests batch then peaks at 1.5 GB).
set(KV_TEST_UNITY_BATCH 32 CACHE STRING "Sources per unity batch of a test executable (0: all)")

# mold links the sanitizer builds' large libraries and tests several times faster than ld.bfd.
option(KV_USE_MOLD "Link with mold when the compiler can" ON)
if(KV_USE_MOLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=mold KV_HAVE_MOLD)
  if(KV_HAVE_MOLD)
    add_link_options(-fuse-ld=mold)
  endif()
endif()

# __FILE__ names sources relative to the source folder: a file's preprocessed text, and so its
# compiler-cache key, is then the same in a clone in any folder (test assertions and log lines
# name their file through __FILE__).
add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)

# clang's precompiled headers record their headers' times, which a fresh clone changes: without
# that record, a precompiled header compiled again is the same bytes, and the sources that use
# it hit the compiler cache (the fuzz build).
add_compile_options("$<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>")

# ccache, when installed and no launcher is given. Paths under the source folder are hashed
# relative to it and the working folder is left out, so a clone of the same commit in another
# folder hits what this one filled. A precompiled header compiled again (GCC's are never the same
# bytes twice) makes its target's sources miss once (CONTRIBUTING.md).
find_program(KV_CCACHE ccache)
if(KV_CCACHE)
  foreach(lang C CXX)
    if(NOT CMAKE_${lang}_COMPILER_LAUNCHER)
      set(CMAKE_${lang}_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=true
        CCACHE_SLOPPINESS=pch_defines,time_macros ${KV_CCACHE})
    endif()
  endforeach()
endif()
