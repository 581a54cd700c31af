#!/bin/sh
# The drag over 1,000 stickers on one and the same scene in two builds, where the builds place
# new stickers differently: NEW places them itself (where each covers the least of the others),
# and BEFORE, which drops every sticker on the same spot, has each one dragged there as it
# comes, so both show the same carpet (the script checks their screenshots are the same). Then
# the 1,001st is dragged six times across it, on a road clear of the screen's buttons in both
# builds. Each build plays a warm-up run and three counted ones in turn; the figures are the
# CPU of the drag frames (those that drew something), as bench_game's pile reads them.
#
#   bench/pile_same_scene.sh BEFORE_BINARY [NEW_BINARY]   (default NEW: build/release's glimmer)
set -eu
old=$1
new=${2:-build/release/src/app/glimmer}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
play() {  # $1 binary, $2 data dir, $3 script
    "$1" --headless --data-dir "$2" --pictures-dir "$2/p" --now "2026-03-02 10:00:00" \
        --descriptor-url http://127.0.0.1:1/descriptor.json --frame-stats "$2/stats.tsv" --autoplay "$3" \
        >"$2/log" 2>&1
}
python3 - "$work" <<'P'
import sys
work = sys.argv[1]
head = ("wait 1.5\nclick field:btnPlay\nwait 2.2\nclick ad:close\nwait 1.2\nclick char:1\nwait 1.5\n"
        "click field:btnNext\nwait 1.5\nclick field:btnExtra\nwait 0.8\n")
clicks = "".join(f"click item:EXTRA:{i % 4}\nwait 0.05\n" for i in range(1001))
open(f"{work}/place.autoplay", "w").write(head + clicks + f"dump {work}/placed.json\n")
P
mkdir "$work/place"
play "$new" "$work/place" "$work/place.autoplay"
python3 - "$work" <<'P'
import json, sys
work = sys.argv[1]
pos = json.load(open(f"{work}/placed.json"))["state"]["tOther"]["EXTRA_POS"]
head = open(f"{work}/place.autoplay").read().split("click item:EXTRA:0")[0]
road = "click field:btnExtra\nwait 1\nscreenshot {shot}\n" + "".join(
    f"drag extra:1000 {dx} {dy}\nwait 0.2\n" for dx, dy in ((420, 300), (-840, 0), (840, 0), (-840, 0), (840, 0), (-420, 0)))
new = old = head
for i, (x, y, _) in enumerate(pos):
    new += f"click item:EXTRA:{i % 4}\nwait 0.05\n"
    old += f"click item:EXTRA:{i % 4}\nwait 0.05\n" + (f"drag extra:{i} {x:g} {y:g}\n" if x or y else "")
open(f"{work}/new.autoplay", "w").write(new + road.format(shot=f"{work}/new.png"))
open(f"{work}/old.autoplay", "w").write(old + road.format(shot=f"{work}/old.png"))
P
for run in 0 1 2 3; do
    for b in old new; do
        d="$work/$b$run"
        mkdir "$d"
        if [ "$run" -gt 0 ]; then cp -r "$work/${b}0/picture-cache" "$d/"; fi
        if [ "$b" = old ]; then play "$old" "$d" "$work/old.autoplay"; else play "$new" "$d" "$work/new.autoplay"; fi
    done
done
cmp -s "$work/old.png" "$work/new.png" || { echo "pile_same_scene: the two builds' carpets differ" >&2; exit 1; }
python3 - "$work" <<'P'
import statistics, sys
work = sys.argv[1]
for b in ("old", "new"):
    v = []
    for run in (1, 2, 3):
        rows = [l.split("\t") for l in open(f"{work}/{b}{run}/stats.tsv").read().splitlines()[1:] if l]
        v += [float(r[1]) for r in rows[-24 * 6:] if int(r[2]) > 0]
    v.sort()
    q = lambda p: v[min(len(v) - 1, int(p * (len(v) - 1) + 0.5))]
    print(f"{'before' if b == 'old' else 'now'}: {len(v)} drag frames, median {statistics.median(v):.2f} / "
          f"90th {q(0.9):.2f} / 99th {q(0.99):.2f} / slowest {v[-1]:.2f} ms")
P
