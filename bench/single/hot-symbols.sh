#!/bin/bash
# Writes the list of functions a small graph's run executes, in the order of their cost, for
# the renderer's link (src/cli/render/hot-symbols.txt): lld places them together, so that
# the run faults in fewer of the program's pages. Rerun after large changes to the code.
# Usage: hot-symbols.sh RENDERER > src/cli/render/hot-symbols.txt   (needs valgrind)
set -euo pipefail
bin=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
for out in out.bmp out.png; do
    valgrind -q --tool=callgrind --callgrind-out-file="cg.$out" "$bin" --settings /dev/null -t column \
        "$here/small.tsv" -o "$out"
    # Every function run, costliest first, as callgrind names them (demangled).
    callgrind_annotate --threshold=100 "cg.$out" | sed -nE 's/^ *[0-9,]+ \([ 0-9.]+%\)  [^:]*:(.*) \[\/.*$/\1/p'
done >functions.txt
nm "$bin" | awk 'NF == 3 { print $3 }' >mangled.txt
c++filt <mangled.txt >demangled.txt   # line for line
python3 - <<'PY'
names = {}
for demangled, mangled in zip(open("demangled.txt"), open("mangled.txt")):
    names.setdefault(demangled.rstrip("\n"), []).append(mangled.rstrip("\n"))
seen = {}
for line in open("functions.txt"):
    for mangled in names.get(line.rstrip("\n"), []):
        seen.setdefault(mangled, None)
print("\n".join(seen))
PY
