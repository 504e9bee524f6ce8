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

# The tests, their output kept for the summary (ctest names skipped tests only there). Twice
# as many at once as there are cores: the tests that start the whole program spend most of
# their time waiting for it, and the suite holds at that load.
run_tests() {
  ctest --preset asan -j "$((2 * cores))" 2>&1 | tee build/asan/Testing/ctest-output.log
}

step configure cmake --preset asan
step build cmake --build --preset asan
tested=1
mkdir -p build/asan/Testing
rm -f build/asan/Testing/Temporary/LastTest.log
step tests run_tests
