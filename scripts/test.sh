#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the whole test suite. Prints, at its end, the wall time of each step and the number
# of cores it ran with, also when a step fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

cores=$(nproc)
times=()
tested=0
summary() {
  local rc=$?
  local line log=build/asan/Testing/Temporary/LastTest.log
  # ctest runs the gtest cases suite by suite and keeps each run's output in its log.
  if [ "$tested" -eq 1 ] && [ -f "$log" ]; then
    count() { grep -hE "^\[  $1 *\] [0-9]+ tests?" "$log" | awk '{ n += $4 } END { print n + 0 }'; }
    echo "gtest cases passed: $(count PASSED), skipped: $(count SKIPPED), failed: $(count FAILED)"
  fi
  for line in "${times[@]}"; do
    echo "$line"
  done
  echo "cores: $cores"
  return $rc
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

step configure cmake --preset asan
step build cmake --build --preset asan
tested=1
step tests ctest --preset asan -j "$cores"
