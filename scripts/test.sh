#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the whole test suite. Prints, at its end, the wall time of each step and the number
# of cores it ran with, also when a step fails.
#
# A run that tested nothing fails: no gtest case passed, or the test log is missing. Under CI
# (CI set and not "false") a skipped test fails the run too, naming it: CI installs everything
# the tests need (scripts/deps.sh), so a skip there means a check that did not happen.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

cores=$(nproc)
times=()
tested=0
summary() {
  local rc=$?
  local line log=build/asan/Testing/Temporary/LastTest.log out=build/asan/Testing/ctest-output.log
  if [ "$tested" -eq 1 ]; then
    if [ -f "$log" ]; then
      # ctest runs the gtest cases suite by suite and keeps each run's output in its log.
      count() { { grep -hE "^\[  $1 *\] [0-9]+ tests?" "$log" || true; } | awk '{ n += $4 } END { print n + 0 }'; }
      local passed skipped
      passed=$(count PASSED)
      skipped=$(count SKIPPED)
      echo "gtest cases passed: $passed, skipped: $skipped, failed: $(count FAILED)"
      if [ "$passed" -eq 0 ]; then
        echo "test: no gtest case passed ($log): nothing was tested" >&2
        rc=1
      fi
      local skips=()
      mapfile -t skips < <({
        grep -hE '^\[  SKIPPED \] [^0-9 ][^ ]*$' "$log" | sed 's/^\[  SKIPPED \] /gtest case /'
        [ ! -f "$out" ] || sed -nE 's/^[[:space:]]*[0-9]+ - (.*) \((Skipped|Disabled)\)$/ctest test \1 (\2)/p' "$out"
      } | sort -u)
      if [ ${#skips[@]} -gt 0 ] && [ -n "${CI:-}" ] && [ "${CI:-}" != false ]; then
        echo "test: under CI every test must run, but these were skipped (see their output above):" >&2
        printf '  %s\n' "${skips[@]}" >&2
        rc=1
      fi
    else
      echo "test: no test log ($log): nothing was tested" >&2
      rc=1
    fi
  fi
  for line in "${times[@]}"; do
    echo "$line"
  done
  echo "cores: $cores"
  exit $rc
}
trap summary EXIT

# step <name> <command>...: runs the command and records its wall time.
step() {
  local name=$1 start end rc=0
  shift
  start=$(date +%s%N)
  "$@" || rc=$?
  end=$(date +%s%N)
  local ms=$(((end - start) / 1000000))
  times+=("$(printf '%s time: %d.%d s' "$name" $((ms / 1000)) $((ms % 1000 / 100)))")
  return $rc
}

# How many tests run at once: twice as many as there are cores (the tests that start the whole
# program spend most of their time waiting for it, and the suite holds at that load), but no
# more than the memory holds. Under the sanitizers a test that starts the program holds about
# 1.2 GB (the test process and the program each near 600 MB); past the memory the kernel kills
# tests and their X servers. 1.5 GB a test, of the memory available or the cgroup's limit.
test_jobs() {
  local kb limit jobs=$((2 * cores)) f
  kb=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo)
  for f in /sys/fs/cgroup/memory.max /sys/fs/cgroup/memory/memory.limit_in_bytes; do
    if [ -r "$f" ] && limit=$(cat "$f") && [[ "$limit" =~ ^[0-9]+$ ]] && [ $((limit / 1024)) -lt "$kb" ]; then
      kb=$((limit / 1024))
    fi
  done
  if [ -n "$kb" ] && [ $((kb / 1572864)) -lt "$jobs" ]; then
    jobs=$((kb / 1572864))
  fi
  [ "$jobs" -ge 1 ] || jobs=1
  echo "$jobs"
}

# The tests, their output kept for the summary (ctest names skipped tests only there).
run_tests() {
  local jobs
  jobs=$(test_jobs)
  echo "tests at once: $jobs"
  ctest --preset asan -j "$jobs" 2>&1 | tee build/asan/Testing/ctest-output.log
}

step configure cmake --preset asan
step build cmake --build --preset asan
tested=1
mkdir -p build/asan/Testing
rm -f build/asan/Testing/Temporary/LastTest.log
step tests run_tests
