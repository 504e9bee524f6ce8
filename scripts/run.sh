#!/usr/bin/env bash
# Builds the project and runs the main program on its built-in defaults.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --workflow --preset release
if [ -x build/release/bin/Mirvane ]; then
  exec build/release/bin/Mirvane "$@"
fi
echo "build/release/bin/Mirvane was not built." >&2
exit 1
