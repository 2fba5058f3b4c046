#!/bin/bash
# One small graph (a 10 x 3 column graph, 480 x 180) side by side with the process start it is
# measured against, with what the run costs besides drawing (tallyplot-io-floor, built beside
# the renderer; it reads the font files the renderer opens, found with strace when installed),
# and with gnuplot's png terminal drawing the same table (when installed).
# Usage: compare.sh RENDERER [OLD_RENDERER]. Works in a scratch folder of its own.
set -euo pipefail
new=$(realpath "$1")
old=${2:+$(realpath "$2")}
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

cp "$here/small.tsv" small.tsv
cat >g.gp <<'GP'
set terminal png size 480,180
set style data histograms
set style fill solid
set key off
set output 'g.png'
plot for [i=1:3] 'small.tsv' using i
GP
graph="--settings /dev/null -t column small.tsv -o"
floor=${IO_FLOOR:-$(dirname "$new")/../../bench/single/tallyplot-io-floor}
fonts=()
if command -v strace >/dev/null; then
    mapfile -t fonts < <(strace -qq -e trace=openat -e signal=none $new $graph out.bmp 2>&1 |
        grep -oE '"[^"]+\.(ttf|otf|ttc|pfb|pcf)"' | tr -d '"' | sort -u)
fi

# Wall-clock medians (hyperfine -N: no shell between), one run side by side.
cmds=("$new --version" "$new $graph out.bmp" "$new $graph out.png")
[ -x "$floor" ] && cmds+=("$floor small.tsv out.bmp ${fonts[*]}")
[ -n "$old" ] && cmds+=("$old --version" "$old $graph out.bmp")
command -v gnuplot >/dev/null && cmds+=("gnuplot g.gp")
hyperfine -N --warmup 20 --runs 300 --style none --export-json times.json "${cmds[@]}"
python3 - <<'PY'
import json
for r in json.load(open("times.json"))["results"]:
    print(f'{r["median"] * 1e3:7.2f} ms median  (user {r["user"] * 1e3:.2f} + system {r["system"] * 1e3:.2f} ms mean)  {r["command"]}')
PY

# CPU time and page faults, the figures that hold on a shared machine.
for bin in "$new" $old; do
    echo "== $bin"
    perf stat -r 200 -e task-clock,page-faults "$bin" --version 2>&1 >/dev/null | grep -E 'task-clock|page-faults'
    perf stat -r 200 -e task-clock,page-faults "$bin" $graph out.bmp 2>&1 | grep -E 'task-clock|page-faults'
done
if [ -x "$floor" ]; then
    echo "== $floor"
    perf stat -r 200 -e task-clock,page-faults "$floor" small.tsv out.bmp "${fonts[@]}" 2>&1 | grep -E 'task-clock|page-faults'
fi

# Replacing an image costs more than writing a new one: the file system starts writing the
# new file's data and releases the old file's blocks (README, "Measured"). Side by side: each
# run replacing out.bmp, and each run writing fresh.bmp, removed before it (outside the time).
hyperfine -N --warmup 20 --runs 300 --style none --export-json replace.json --prepare "rm -f fresh.bmp" \
    "$new $graph out.bmp" "$new $graph fresh.bmp"
python3 - <<'PY'
import json
for r in json.load(open("replace.json"))["results"]:
    print(f'{r["median"] * 1e3:7.2f} ms median  (user {r["user"] * 1e3:.2f} + system {r["system"] * 1e3:.2f} ms mean)  {r["command"]}')
PY
