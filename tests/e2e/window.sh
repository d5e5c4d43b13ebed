#!/usr/bin/env bash
# Starts the real game under Xvfb on the placeholder assets, takes a
# screenshot, closes the game with Esc and checks a clean exit with both
# files written.
# Usage: window.sh <quorvant> <assets dir> <qv_xshot> <screenshot.png>
set -euo pipefail
game="$1"; assets="$2"; xshot="$3"; shot="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for f in image sound music data demo LOGO; do
  [ -e "$assets/$f" ] && ln -s "$assets/$f" "$work/$f"
done
cat > "$work/inner.sh" <<INNER
set -u
cd "$work"
# A freshly started X server on a very busy machine can turn away its first
# client: a game that could not open its window at all is started again.
for try in 1 2 3; do
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$game" > game.log 2>&1 &
  pid=\$!
  for i in \$(seq 1 100); do
    xdotool search --name '^Quorvant\$' >/dev/null 2>&1 && break
    kill -0 \$pid 2>/dev/null || break
    sleep 0.1
  done
  kill -0 \$pid 2>/dev/null && break
  grep -q 'could not start the video' game.log || break
  cat game.log
  sleep 2
done
# The logo takes a moment to appear on a busy machine: try the shot again
# for a while before calling it blank.
sleep 3
for i in \$(seq 1 20); do
  "$xshot" "$shot"; shot_rc=\$?
  [ \$shot_rc -eq 0 ] && break
  sleep 1
done
win=\$(xdotool search --name '^Quorvant\$' | head -n 1)
[ -n "\$win" ] && xdotool windowfocus --sync "\$win" 2>/dev/null
xdotool keydown Escape; sleep 0.5; xdotool keyup Escape
for i in \$(seq 1 100); do
  kill -0 \$pid 2>/dev/null || break
  sleep 0.1
done
if kill -0 \$pid 2>/dev/null; then echo "game did not quit on Esc"; kill -9 \$pid; exit 1; fi
wait \$pid; rc=\$?
echo "exit code \$rc, screenshot \$shot_rc"
cat game.log
[ \$rc -eq 0 ] && [ \$shot_rc -eq 0 ]
INNER
# An X server of its own: -displayfd lets the server pick a free display
# number itself, so runs started at the same time never share one.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for i in $(seq 1 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
DISPLAY=":$(head -n 1 "$work/display")" bash "$work/inner.sh"
size_config=$(stat -c %s "$work/config.dat")
size_play=$(stat -c %s "$work/playdata.dat")
echo "config.dat $size_config bytes, playdata.dat $size_play bytes"
[ "$size_config" -eq 2000 ] && [ "$size_play" -eq 131072 ]
