#!/usr/bin/env bash
# Formats the C++ sources as .clang-format says.
#
#   scripts/format.sh           rewrites the files that do not match
#   scripts/format.sh --check   lists them and fails, changing nothing (what CI runs)
#
# Formats the files git knows (*.cpp, *.h), so run it before committing new files too.
# Uses Debian 12's clang-format (version 14): other versions lay some lines out otherwise.
# Fails, saying why, whenever it could not check: no git, no clang-format, no .clang-format,
# the file list could not be made or is empty, or clang-format failed on a file.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "format: $*" >&2
  exit 1
}

check=0
case ${1:-} in
--check) check=1 ;;
"") ;;
*)
  echo "usage: $0 [--check]" >&2
  exit 2
  ;;
esac

command -v git >/dev/null || fail "git not found (Debian: git; scripts/deps.sh installs it): cannot list the sources"
format=$(command -v clang-format || command -v clang-format-14 || true)
[ -n "$format" ] || fail "clang-format not found (Debian: clang-format; scripts/deps.sh installs it)"
# Without its style file clang-format quietly falls back to a built-in style.
[ -f .clang-format ] || fail "no .clang-format in $(pwd)"

listing=$(git ls-files -z -- '*.cpp' '*.h' ':!:fuzz/corpus/*' | tr '\0' '\n') ||
  fail "git ls-files failed in $(pwd): cannot list the sources"
files=()
[ -z "$listing" ] || mapfile -t files <<<"$listing"
[ ${#files[@]} -gt 0 ] || fail "git lists no *.cpp or *.h file in $(pwd): nothing to check"
for f in "${files[@]}"; do
  [ -f "$f" ] || fail "$f is known to git but missing from the working tree"
done

if [ "$check" -eq 0 ]; then
  "$format" -i "${files[@]}" || fail "clang-format failed (see above)"
  exit 0
fi

rc=0
output=$("$format" --dry-run --Werror "${files[@]}" 2>&1) || rc=$?
declare -A listed=()
for f in "${files[@]}"; do listed[$f]=1; done
differ=()
while IFS= read -r f; do
  [ -z "${listed[$f]:-}" ] || differ+=("$f")
done < <(printf '%s\n' "$output" | sed -nE 's/^([^:]+):[0-9]+:[0-9]+: error:.*/\1/p' | sort -u)
if [ ${#differ[@]} -gt 0 ]; then
  echo "These files do not match .clang-format (run scripts/format.sh):"
  printf '  %s\n' "${differ[@]}"
  exit 1
fi
# A failure that names no file (a bad style file, an unreadable source) is no pass.
[ "$rc" -eq 0 ] || fail "clang-format failed ($rc) without naming a file that differs:
$output"
echo "format: ${#files[@]} files match .clang-format"
