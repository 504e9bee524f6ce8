#!/usr/bin/env bash
# Builds the project and runs the main program on its built-in defaults.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --workflow --preset release
if [ -x build/release/bin/Mirvane ]; then
  exec build/release/bin/Mirvane "$@"
fi
echo "Built the libraries under build/release/bin."
echo "The client program Mirvane is not built yet: its libraries grow from the bottom up,"
echo "and this command will start it once it exists. Run scripts/test.sh to exercise what is there."
