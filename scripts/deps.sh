#!/usr/bin/env bash
# Installs from Debian 12's packages everything the build, the tests, the benchmarks, the
# demo and the format check use; nothing they use may come from a package missing here.
#
#   scripts/deps.sh          the packages of the normal builds (what CI and scripts/*.sh use)
#   scripts/deps.sh --fuzz   also clang and its libFuzzer runtime (the fuzz preset)
#
# Runs as root on a fresh machine; uses sudo only when not root. After a change here, a new
# find_package or a new outside library, run the fresh-machine check (CONTRIBUTING.md).
set -euo pipefail

packages=(
  cmake ninja-build g++ make pkg-config clang-format git mold ccache
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libc6-dev locales
  mariadb-server libmariadb-dev
  libsdl2-dev libegl-dev libgl-dev libopengl-dev libegl-mesa0 libgl1-mesa-dri libfreetype-dev libpng-dev fonts-wqy-microhei
  libssl-dev libjpeg-dev libavformat-dev libavcodec-dev libswscale-dev
  xvfb x11-apps x11-utils xdotool
)
case ${1:-} in
--fuzz) packages+=(clang libclang-rt-dev) ;;
"") ;;
*)
  echo "usage: $0 [--fuzz]" >&2
  exit 2
  ;;
esac

# Installed, not merely known to dpkg (a removed package keeps its configuration files).
missing=()
for p in "${packages[@]}"; do
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" = installed ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
# The database server's package must not start a system service: the tests start their own
# private server. policy-rc.d refuses every service start while the packages install.
policy=/usr/sbin/policy-rc.d
made_policy=0
if [ ! -e "$policy" ]; then
  printf '#!/bin/sh\nexit 101\n' | $SUDO tee "$policy" >/dev/null
  $SUDO chmod +x "$policy"
  made_policy=1
fi
cleanup() { [ "$made_policy" -eq 1 ] && $SUDO rm -f "$policy"; return 0; }
trap cleanup EXIT
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
