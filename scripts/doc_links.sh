#!/usr/bin/env bash
# Checks the links between the documents: every relative link of README.md, CONTRIBUTING.md and
# docs/*.md ([text](path), [text](path#heading), [text](#heading)) names a file that exists, and
# its #heading one of that file's headings, as a Markdown renderer makes its anchor (lower case,
# punctuation but "-" and "_" dropped, spaces to "-"). Web and mail links are left alone.
#
# Fails naming each broken link (the file and line it stands on), and fails, saying why, when it
# found no document or no link: nothing would have been checked.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "doc links: $*" >&2
  exit 1
}

documents=(README.md CONTRIBUTING.md docs/*.md)
for doc in "${documents[@]}"; do
  [ -f "$doc" ] || fail "no $doc in $(pwd)"
done

# The anchors of a file's headings, one a line.
anchors() {
  sed -n 's/^#\{1,6\} \(.*\)$/\1/p' "$1" | tr '[:upper:]' '[:lower:]' |
    sed -e 's/[^a-z0-9 _-]//g' -e 's/ /-/g'
}

broken=0
links=0
for doc in "${documents[@]}"; do
  folder=$(dirname "$doc")
  while IFS=: read -r line target; do
    links=$((links + 1))
    file=${target%%#*}
    anchor=
    [[ $target == *'#'* ]] && anchor=${target#*#}
    if [ -z "$file" ]; then
      path=$doc
    else
      path=$folder/$file
    fi
    if [ ! -e "$path" ]; then
      echo "doc links: $doc:$line links to $target: no such file" >&2
      broken=1
    elif [ -n "$anchor" ] && ! anchors "$path" | grep -qxF -- "$anchor"; then
      echo "doc links: $doc:$line links to $target: $path has no such heading" >&2
      broken=1
    fi
  done < <(grep -no '\](\([^)]*\))' "$doc" | sed 's/^\([0-9]*\):](\(.*\))$/\1:\2/' |
    grep -v ':\(https\?\|mailto\):' || true)
done
[ "$links" -gt 0 ] || fail "no relative link found in ${documents[*]}: nothing to check"
[ "$broken" -eq 0 ] || exit 1
echo "doc links: $links links in ${#documents[@]} documents, each to its file and heading"
