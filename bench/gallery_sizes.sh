#!/bin/sh
# The gallery as the player meets it, at 0, 10, 42 (one screenful of thumbnails), 100, 1,000
# and 10,000 stored looks (or the counts in $LOOKS), for one or more builds of the game side
# by side: each count's store is made once (the sqlite3
# tool), and each run is a fresh headless process on a copy of it that keeps the previous
# run's picture cache (warm disk). A warm-up run, then three counted ones; the figures are
# the medians of the three, from the game's own --frame-stats (CPU of the whole process):
#   open    the frame in which the gallery loads, builds its thumbnails and is drawn
#   scroll  median / 90th percentile / max of the frames of twenty drags down the grid
#   idle    median of the last second of frames, nothing happening
#
#   [LOOKS="10 10000"] bench/gallery_sizes.sh GAME_BINARY...   (default: build/release's glimmer)
set -eu
looks_counts=${LOOKS:-0 10 42 100 1000 10000}
[ $# -gt 0 ] || set -- build/release/src/app/glimmer
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

{
    echo "wait 1"
    echo "click field:btnGallery"
    echo "wait 2"
    for _ in $(seq 20); do echo "drag path:board/view 0 -600"; done
    echo "wait 2"
} >"$work/gallery.autoplay"

store() {  # $1: looks; the store file made once per count
    f="$work/looks-$1.sqlite3"
    [ -f "$f" ] && return
    sqlite3 "$f" "create table prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;
        with recursive n(i) as (select 1 union all select i + 1 from n where i < $1),
             x(e) as (select 0 union all select 1 union all select 2)
        insert into prefs select 'BODY' || i, 'body' || (1 + i % 6) from n
        union all select 'SHIRT' || i, 'sh' || (1 + i * 5 % 8) from n where i % 3 > 0
        union all select 'PANT' || i, 'p' || (1 + i * 3 % 8) from n where i % 3 > 0
        union all select 'DRESS' || i, 'd' || (1 + i * 7 % 10) from n where i % 3 = 0
        union all select 'SHOE' || i, 's' || (1 + i * 11 % 8) from n
        union all select 'HAIR' || i, 'h' || (1 + i * 13 % 10) from n
        union all select 'BAG' || i, 'b' || (1 + i * 17 % 6) from n where i % 2 = 1
        union all select 'BG' || i, 'bk' || (1 + i * 23 % 6) from n
        union all select 'EXTRA_CT' || i, i % 4 from n where i % 4 > 0
        union all select 'EXTRA_SP' || i || '_ID_' || e, 'e' || (1 + i % 12) from n, x where e < i % 4
        union all select 'EXTRA_POSX' || i || '_ID_' || e, 100.0 * e - 300 from n, x where e < i % 4
        union all select 'EXTRA_POSY' || i || '_ID_' || e, -80.0 * e from n, x where e < i % 4
        union all select 'EXTRA_POSZ' || i || '_ID_' || e, 0.0 from n, x where e < i % 4;
        insert into prefs values ('numOfHero', $1);"
}

# One run's figures from its frame stats: open, scroll median, p90, max, idle.
figures() {
    tail -n +2 "$1" | cut -f2 | awk '
        { ms[NR] = $1 }
        function sorted(a, b,   i, j, t, n) { n = 0; for (i = a; i <= b; i++) s[++n] = ms[i]
            for (i = 2; i <= n; i++) { t = s[i]; for (j = i - 1; j > 0 && s[j] > t; j--) s[j + 1] = s[j]; s[j + 1] = t }
            return n }
        END {
            # The gallery loads within a few frames of the click, after the first 60.
            open = 0; for (i = 58; i <= 75; i++) if (ms[i] > open) { open = ms[i]; at = i }
            n = sorted(at + 121, NR - 121)
            med = s[int((n + 1) / 2)]; p90 = s[int(n * 0.9)]; max = s[n]
            m = sorted(NR - 59, NR); idle = s[int((m + 1) / 2)]
            printf "%.2f %.3f %.3f %.3f %.3f\n", open, med, p90, max, idle }'
}

med3() { sort -g | sed -n 2p; }

printf '%-40s %6s %9s %26s %9s\n' game looks open_ms "scroll median/p90/max ms" idle_ms
for looks in $looks_counts; do
    store "$looks"
    for game in "$@"; do
        d="$work/run"
        rm -rf "$d"
        mkdir -p "$d/pictures"
        for run in 0 1 2 3; do
            cp "$work/looks-$looks.sqlite3" "$d/prefs.sqlite3"
            rm -f "$d/prefs.sqlite3-wal" "$d/prefs.sqlite3-shm"
            "$game" --headless --data-dir "$d" --pictures-dir "$d/pictures" --ads empty \
                --descriptor-url http://127.0.0.1:9/none --now "2026-03-02 10:00:00" \
                --frame-stats "$d/frames.tsv" --autoplay "$work/gallery.autoplay" >/dev/null 2>&1
            [ "$run" -gt 0 ] && figures "$d/frames.tsv" >>"$d/figures"
        done
        o=$(cut -d' ' -f1 "$d/figures" | med3); s1=$(cut -d' ' -f2 "$d/figures" | med3)
        s2=$(cut -d' ' -f3 "$d/figures" | med3); s3=$(cut -d' ' -f4 "$d/figures" | med3)
        i=$(cut -d' ' -f5 "$d/figures" | med3)
        printf '%-40s %6s %9s %26s %9s\n' "$game" "$looks" "$o" "$s1 / $s2 / $s3" "$i"
    done
done
