#!/bin/sh
# The whole game process's CPU on the idle main menu in a real 1280×720 window: Xvfb with
# Mesa's llvmpipe GL renderer, then again with SDL_RENDER_DRIVER=software. Each run waits
# 5 s for the menu's entrance and the first ad to settle, then reads the process's user and
# system time over 10 s; the figure is a percentage of one core (100 = one core busy).
# With LOOKS, the game starts on the gallery holding that many stored looks instead (the
# store written by `bench_game --seed-gallery`, by default the one beside GAME_BINARY's build).
#
#   bench/window_idle.sh [GAME_BINARY [DISPLAY [LOOKS [BENCH_GAME]]]]
#   (defaults: build/release's glimmer, :93, the main menu, build/release's bench_game)
set -eu
game=${1:-build/release/src/app/glimmer}
display=${2:-:93}
looks=${3:-}
seeder=${4:-build/release/bench/bench_game}
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
scene=""
if [ -n "$looks" ]; then
    "$seeder" --seed-gallery "$looks" "$work/data"
    scene="--scene Gallery"
fi

Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
measure() {  # $1: label, then the environment to run with
    label=$1; shift
    # shellcheck disable=SC2086  # $scene is two words or none
    env DISPLAY="$display" "$@" "$game" --window 1280x720 --data-dir "$work/data" $scene \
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
