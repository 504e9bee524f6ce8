#!/usr/bin/env bash
# Compiles every object file of a configure preset and names every source that fails at once
# (ninja -k 0): the check that a build CI does not otherwise make still compiles with the
# project's warnings as errors. Nothing is linked but the programs that some test executables
# wait for (Mirvane, QuvSetup, bugtrap_crasher) and the libraries they link. GCC's array-bounds, string-size and
# uninitialised-value warnings come from the optimiser, so the objects are compiled with the
# preset's own flags (-O2 in the release preset); the asan build
# that CI links and tests compiles the tests at -O0.
#
#   scripts/compile_check.sh <configure preset> [cmake option]...
#   scripts/compile_check.sh fuzz
#   scripts/compile_check.sh release -DKV_BUILD_TESTS=ON    # the release build with its tests
#
# The preset's build folder is configured with the options given (the release preset's folder
# keeps them until `cmake --preset release` sets the preset's own again, as scripts/run.sh
# does). Fails, saying why, when the preset is unknown or there is no object to compile.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ]; then
  echo "usage: $0 <configure preset> [cmake option]..." >&2
  exit 2
fi
preset=$1
shift
bash scripts/deps.sh

log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! cmake --preset "$preset" "$@" >"$log" 2>&1; then
  cat "$log" >&2
  echo "compile check: configuring the preset $preset failed" >&2
  exit 1
fi
dir=$(sed -n 's/^-- Build files have been written to: //p' "$log" | tail -n 1)
if [ -z "$dir" ] || [ ! -f "$dir/build.ninja" ]; then
  cat "$log" >&2
  echo "compile check: the preset $preset wrote no Ninja build folder" >&2
  exit 1
fi

mapfile -t objects < <(ninja -C "$dir" -t targets all | sed -n 's/^\([^:]*\.o\): .*/\1/p')
if [ ${#objects[@]} -eq 0 ]; then
  echo "compile check: the preset $preset lists no object file in $dir: nothing to check" >&2
  exit 1
fi
# ninja -k 0 keeps going after a failure, so one run names every failing source.
rc=0
ninja -C "$dir" -k 0 "${objects[@]}" | tee "$log" || rc=$?
failed=$(grep -c '^FAILED: ' "$log" || true)
echo "compile check ($preset $*): ${#objects[@]} object files, $failed failed"
[ "$rc" -eq 0 ] && [ "$failed" -eq 0 ]
