#!/bin/sh
# The whole game process's CPU on the idle main menu in a real 1280×720 window: Xvfb with
# Mesa's llvmpipe GL renderer, then again with SDL_RENDER_DRIVER=software. Each run waits
# 5 s for the menu's entrance and the first ad to settle, then reads the process's user and
# system time over 10 s; the figure is a percentage of one core (100 = one core busy).
#
#   bench/window_idle.sh [GAME_BINARY [DISPLAY]]   (defaults: build/release's glimmer, :93)
set -eu
game=${1:-build/release/src/app/glimmer}
display=${2:-:93}
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
measure() {  # $1: label, then the environment to run with
    label=$1; shift
    env DISPLAY="$display" "$@" "$game" --window 1280x720 --data-dir "$work/data" \
        --now "2026-03-02 10:00:00" >"$work/game.log" 2>&1 &
    pid=$!
    sleep 5
    if ! kill -0 "$pid" 2>/dev/null; then echo "$label: the game did not start:"; cat "$work/game.log"; return 1; fi
    t0=$(ticks "$pid"); threads=$(ls "/proc/$pid/task" | wc -l)
    sleep 10
    t1=$(ticks "$pid")
    kill "$pid"; wait "$pid" 2>/dev/null || true
    awk -v d="$((t1 - t0))" -v hz="$(getconf CLK_TCK)" -v l="$label" -v n="$threads" \
        'BEGIN { printf "%s: %.1f%% of one core (%d threads)\n", l, d * 100 / (10 * hz), n }'
}
measure "GL (llvmpipe)"
measure "software renderer" SDL_RENDER_DRIVER=software
