#!/usr/bin/env bash
# Makes README's picture, docs/world.png: the main program and the loopback peer as
# scripts/run.sh starts them, on a private X display, played as a person plays: Enter at
# character select, a chat line, a left click on the Wolf and a right click that hits it; the
# picture is the program's window once the hit took the Wolf's HP down.
#
#   bash scripts/screenshot.sh [OUT.png]      (default docs/world.png)
#
# Builds the programs as scripts/run.sh does (KV_RUN_BIN=<folder> uses another build's). The
# game's root is a temporary folder of its own with a copy of the programs (the root that
# scripts/run.sh plays in stays as it is); it is removed at the end. Each waiting step waits for
# the window's own face (the select screen's green ENTER button, the player's red HP bar, the
# target window's HP bar) and fails, naming the step, after 120 s. Needs xvfb, x11-apps and
# xdotool (scripts/deps.sh) and ImageMagick's convert (Debian: imagemagick).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/world.png}
bin=${KV_RUN_BIN:-build/release/bin}

fail() {
  echo "screenshot: $*" >&2
  # The window as it was, beside the picture it would have been.
  if [ -n "${window:-}" ] && xwd -silent -id "$window" | convert xwd:- "${out%.png}.failed.png" 2>/dev/null; then
    echo "screenshot: the window as it was: ${out%.png}.failed.png" >&2
  fi
  exit 1
}
for tool in Xvfb xdotool xwd convert; do
  command -v "$tool" >/dev/null || fail "$tool not found (Debian: xvfb, xdotool, x11-apps, imagemagick)"
done
if [ -z "${KV_RUN_BIN:-}" ]; then
  bash scripts/deps.sh
  cmake --preset release
  cmake --build --preset release --target Mirvane skein_peer datakit_client
fi
for program in Mirvane skein_peer datakit_client; do
  [ -x "$bin/$program" ] || fail "$bin/$program was not built."
done

work=$(mktemp -d)
xvfb= peer= game=
stop() {
  local pid
  for pid in $game $peer $xvfb; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap stop EXIT

# A fresh root: the programs (the libraries stay where the build put them) and the data kit.
mkdir "$work/root"
cp -r "$bin" "$work/root/bin"
"$work/root/bin/datakit_client" --out "$work/root" >/dev/null

# A display of its own: Xvfb picks a free number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb gave no display number"
export DISPLAY=":$(cat "$work/display")"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

"$work/root/bin/skein_peer" --wait-ms 600000 >"$work/peer.out" &
peer=$!
port=
for _ in $(seq 100); do
  port=$(sed -n 's/^skein_peer listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/peer.out")
  [ -n "$port" ] && break
  kill -0 "$peer" 2>/dev/null || break
  sleep 0.1
done
[ -n "$port" ] || fail "skein_peer did not start."
(cd "$work/root" && exec ./bin/Mirvane 0 127.0.0.1 "$port" 61zz 00 00 5 a b c Loopback Local) \
  >"$work/program.out" 2>&1 &
game=$!

window=
for _ in $(seq 600); do
  window=$(xdotool search --name "QUV Online" 2>/dev/null | head -n 1) || true
  [ -n "$window" ] && break
  kill -0 "$game" 2>/dev/null || fail "the program ended: $(tail -n 5 "$work/program.out")"
  sleep 0.2
done
[ -n "$window" ] || fail "the program's window did not open"
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X top=$Y

# The colour of the window's pixel at (x, y), as convert names it: srgb(r,g,b).
pixel() { xwd -silent -id "$window" | convert xwd:- -format "%[pixel:p{$1,$2}]" info:; }
# Waits until the pixel at (x, y) is, or with "not" is no longer, the colour.
wait_pixel() {
  local what=$1 x=$2 y=$3 colour=$4 negate=${5:-} end=$((SECONDS + 120))
  while [ "$SECONDS" -lt "$end" ]; do
    kill -0 "$game" 2>/dev/null || fail "the program ended while waiting for $what"
    local now
    now=$(pixel "$x" "$y" 2>/dev/null) || now=
    if [ -z "$negate" ] && [ "$now" = "$colour" ]; then return 0; fi
    if [ -n "$negate" ] && [ -n "$now" ] && [ "$now" != "$colour" ]; then return 0; fi
    sleep 0.5
  done
  fail "no $what after 120 s"
}
# Input as a person gives it: the window has the keyboard (there is no window manager), a key
# is held 0.13 s, the mouse rests on its point before it clicks.
key() {
  xdotool keydown "$1"
  sleep 0.13
  xdotool keyup "$1"
}
click() {
  xdotool mousemove $((left + $2)) $((top + $3))
  sleep 0.35
  xdotool click "$1"
}

# The kit's faces: the ENTER button's green, the HP bars' red, a plain button's blue.
green='srgb(46,122,60)' red='srgb(192,40,40)' face='srgb(28,48,80)'
xdotool windowfocus "$window"
wait_pixel "character select" 217 570 "$green"
key Return
# The player state's HP bar at the top left, past its numbers.
wait_pixel "world" 228 16 "$red"
# Enter opens the chat line (its EMO button's face beside it), Enter again says the line.
key Return
wait_pixel "chat line" 367 509 "$face"
xdotool type --delay 80 "Hello, Wolf!"
sleep 0.4
key Return
# The Wolf stands left of the player, below its message ball; a left click selects it and the target window shows its
# HP bar, whose right end empties once the right click's hit took 40 of its 100 HP.
click 1 80 378
wait_pixel "target window" 490 114 "$red"
click 3 80 378
wait_pixel "hit" 490 114 "$red" not
xwd -silent -id "$window" | convert xwd:- -strip "$out"
echo "screenshot: wrote $out ($(wc -c <"$out") bytes)"
