#!/usr/bin/env bash
# Builds the Debian package from the build tree $1 in $2, unpacks it into a scratch root
# (dpkg -x, no root needed) and checks what it holds: the programs, help, examples, desktop
# file, icons, manual page and completion, library dependencies computed, and the installed
# renderer drawing an installed example.
set -euo pipefail
build=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    exit 1
}
deb=$(ls "$work"/out/tallyplot_*.deb)
root=$work/root
dpkg-deb -x "$deb" "$root"

fail=0
for f in usr/bin/tallyplot usr/bin/tallyplot-render usr/bin/tallyplot-send usr/libexec/tallyplot/tallyplot-workbook \
    usr/share/applications/tallyplot.desktop usr/share/icons/hicolor/48x48/apps/tallyplot.png \
    usr/share/doc/tallyplot/help/Tallyplot.html usr/share/tallyplot/examples/column.tsv \
    usr/share/man/man1/tallyplot-render.1 usr/share/bash-completion/completions/tallyplot-render; do
    [ -e "$root/$f" ] || { echo "missing from the package: $f" >&2; fail=1; }
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for d in libqt6widgets6 libc6 fonts-wine liborcus-0.17; do
    grep -q "$d" <<<"$depends" || { echo "Depends lacks $d" >&2; fail=1; }
done

grep -q fonts-droid-fallback <<<"$(dpkg-deb -f "$deb" Recommends)" || {
    echo "Recommends lacks fonts-droid-fallback (the CJK glyphs)" >&2
    fail=1
}

"$root/usr/bin/tallyplot-render" --settings /dev/null -t column -o "$work/column.png" \
    "$root/usr/share/tallyplot/examples/column.tsv"
[ "$(head -c 8 "$work/column.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || {
    echo "the installed renderer wrote no PNG" >&2
    fail=1
}
# The installed renderer finds the installed workbook reader beside it.
"$root/usr/bin/tallyplot-render" --settings /dev/null -t column -o "$work/workbook.png" \
    "$(dirname "$0")/../tests/fixtures/workbook/calc.ods" || {
    echo "the installed renderer drew no workbook" >&2
    fail=1
}
bash -n "$root/usr/share/bash-completion/completions/tallyplot-render" || fail=1
exit $fail
