#!/usr/bin/env bash
# Formats the C++ sources as .clang-format says.
#
#   scripts/format.sh           rewrites the files that do not match
#   scripts/format.sh --check   lists them and fails, changing nothing (what CI runs)
#
# Formats the files git knows (*.cpp, *.h), so run it before committing new files too.
# Uses Debian 12's clang-format (version 14): other versions lay some lines out otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
case ${1:-} in
--check) check=1 ;;
"") ;;
*)
  echo "usage: $0 [--check]" >&2
  exit 2
  ;;
esac

format=$(command -v clang-format || command -v clang-format-14 || true)
if [ -z "$format" ]; then
  echo "clang-format not found (Debian: clang-format; scripts/deps.sh installs it)" >&2
  exit 1
fi

mapfile -t files < <(git ls-files -- '*.cpp' '*.h' ':!:fuzz/corpus/*')
if [ "$check" -eq 0 ]; then
  "$format" -i "${files[@]}"
  exit 0
fi

mapfile -t differ < <("$format" --dry-run --Werror "${files[@]}" 2>&1 |
  sed -nE 's/^([^:]+):[0-9]+:[0-9]+: error:.*/\1/p' | sort -u)
if [ ${#differ[@]} -gt 0 ]; then
  echo "These files do not match .clang-format (run scripts/format.sh):"
  printf '  %s\n' "${differ[@]}"
  exit 1
fi
echo "format: ${#files[@]} files match .clang-format"
