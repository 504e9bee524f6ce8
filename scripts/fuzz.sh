#!/usr/bin/env bash
# Runs one fuzz target of the fuzz preset for a given time:
#
#   bash scripts/fuzz.sh TARGET [SECONDS]      (default 600 seconds)
#
# Build first with `cmake --workflow --preset fuzz`. The target starts from its committed
# corpus (fuzz/corpus/TARGET) and grows a working corpus under build/fuzz/corpus/TARGET; a
# crashing input lands in build/fuzz/artifacts/TARGET/. The committed corpus is never written.
set -euo pipefail
cd "$(dirname "$0")/.."

target=${1:?usage: scripts/fuzz.sh TARGET [SECONDS]}
seconds=${2:-600}
exe=build/fuzz/bin/kv_fuzz_${target}
[[ -x $exe ]] || { echo "no $exe: build the fuzz preset first (cmake --workflow --preset fuzz)" >&2; exit 1; }
[[ -d fuzz/corpus/$target ]] || { echo "no corpus fuzz/corpus/$target" >&2; exit 1; }

work=build/fuzz/corpus/$target
artifacts=build/fuzz/artifacts/$target
mkdir -p "$work" "$artifacts"

export TZ=CST-8 LC_ALL=C
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "$exe" "$work" "fuzz/corpus/$target" \
    -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=512 -timeout=10 \
    -artifact_prefix="$artifacts/" -print_final_stats=1
