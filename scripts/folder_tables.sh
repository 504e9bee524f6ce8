#!/usr/bin/env bash
# Checks that CONTRIBUTING.md's folder table names every folder: a row for each top-level folder,
# each folder at any depth of the libraries (base/, rules/, system/, objects/, ai/, ui/,
# netclient/, client/, setup/), of testing/ and of tools/, and each platform layer (a sub-folder of
# platform/: a layer's include/, src/ and docs/ are its own), a library's tests/ being the row
# `<library>/tests/` and what lies under it left out. A row is a table line whose first cell is the
# folder in backquotes with its slash (| `client/hud/` | ...). The rows must also name folders that
# exist.
#
# Folders are those git knows (a build folder is none). Fails naming each folder without a
# row and each row without a folder, and fails, saying why, when it could not check: no git,
# no folder found, the file or its table missing.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "folder tables: $*" >&2
  exit 1
}

command -v git >/dev/null || fail "git not found (Debian: git; scripts/deps.sh installs it): cannot list the folders"
listing=$(git ls-files) || fail "git ls-files failed in $(pwd): cannot list the folders"
[ -n "$listing" ] || fail "git lists no file in $(pwd): nothing to check"

# The first cell of each table row of a file: the folder in backquotes.
rows() {
  [ -f "$1" ] || fail "no $1 in $(pwd)"
  sed -n 's/^| `\([^`]*\)` |.*/\1/p' "$1"
}
contributing=$(rows CONTRIBUTING.md)
[ -n "$contributing" ] || fail "CONTRIBUTING.md has no folder table (rows like | \`client/\` | ...)"

top=$(sed -n 's#^\([^/]*\)/.*#\1/#p' <<<"$listing" | sort -u)
libraries='base|rules|system|objects|ai|ui|netclient|client|setup|testing|tools'
sub=$({
  sed -nE 's#^(platform/[^/]*)/.*#\1/#p' <<<"$listing"
  # Every folder above a file of a library, at each depth, down to its tests/ folder.
  grep -E "^($libraries)/.*/" <<<"$listing" | sed -E 's#/[^/]*$#/#; s#(/tests/).*#\1#' |
    while IFS= read -r folder; do
      while [[ $folder == */*/ ]]; do
        echo "$folder"
        folder=${folder%/*/}/
      done
    done
} | sort -u)
[ -n "$top" ] && [ -n "$sub" ] || fail "git lists no folder in $(pwd): nothing to check"

missing=0
has_row() { grep -qxF -- "$2" <<<"$1"; }
for folder in $top $sub; do
  if [[ $folder == */tests/ ]] && has_row "$contributing" '<library>/tests/'; then
    continue
  fi
  if ! has_row "$contributing" "$folder"; then
    echo "folder tables: CONTRIBUTING.md's folder table has no row for $folder" >&2
    missing=1
  fi
done
while IFS= read -r row; do
  [[ $row == *'<'* ]] && continue
  if ! grep -q "^${row//./\\.}" <<<"$listing"; then
    echo "folder tables: CONTRIBUTING.md's folder table names $row, which git does not know" >&2
    missing=1
  fi
done <<<"$contributing"
[ "$missing" -eq 0 ] || exit 1
echo "folder tables: $(wc -w <<<"$top $sub") folders, each with its rows"
