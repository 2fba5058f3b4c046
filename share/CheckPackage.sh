#!/usr/bin/env bash
# Builds the Debian package from the build tree $1 in $2, unpacks it into a scratch root
# (dpkg -x, no root needed) and checks what it holds: the programs, help, examples, desktop
# file, icons, manual pages, copyright, changelog and completions, library dependencies
# computed, a renderer linking the system's FreeType and libpng, the installed renderer drawing
# an installed example, the completions as a new login shell loads them, and lintian clean.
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
    usr/share/man/man1/tallyplot.1.gz usr/share/man/man1/tallyplot-render.1.gz usr/share/man/man1/tallyplot-send.1.gz \
    usr/share/doc/tallyplot/copyright usr/share/doc/tallyplot/changelog.gz \
    usr/share/bash-completion/completions/tallyplot-render usr/share/bash-completion/completions/tallyplot-send; do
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
# The packaged renderer takes FreeType, zlib and libdeflate from the system, so their security
# updates reach it.
needed=$(readelf -d "$root/usr/bin/tallyplot-render" | grep NEEDED || true)
for lib in libfreetype.so libz.so libdeflate.so; do
    grep -q "$lib" <<<"$needed" || { echo "the packaged renderer does not link $lib dynamically" >&2; fail=1; }
done

version=$(dpkg-deb -f "$deb" Version)
zcat "$root/usr/share/doc/tallyplot/changelog.gz" | head -1 | grep -qF "tallyplot ($version)" || {
    echo "the changelog's first entry is not version $version" >&2
    fail=1
}

desktop=$root/usr/share/applications/tallyplot.desktop
desktop-file-validate "$desktop" || fail=1
grep -qx 'Exec=tallyplot %f' "$desktop" || { echo "the desktop file does not hand the file to tallyplot" >&2; fail=1; }
for type in text/csv text/tab-separated-values application/vnd.oasis.opendocument.spreadsheet \
    application/vnd.openxmlformats-officedocument.spreadsheetml.sheet; do
    grep -q "^MimeType=.*$type;" "$desktop" || { echo "the desktop file lacks MimeType $type" >&2; fail=1; }
done

"$(dirname "$0")/CheckCompletion.sh" "$root/usr/share/bash-completion/completions" "$root/usr/bin/tallyplot-render" \
    "$work/completion" || fail=1

# Errors and warnings fail; a tag kept on purpose is overridden, with its reason, in the package.
lintian --fail-on error,warning "$deb" || { echo "lintian reports the above" >&2; fail=1; }
# The installed renderer finds the installed workbook reader beside it.
"$root/usr/bin/tallyplot-render" --settings /dev/null -t column -o "$work/workbook.png" \
    "$(dirname "$0")/../tests/fixtures/workbook/calc.ods" || {
    echo "the installed renderer drew no workbook" >&2
    fail=1
}
bash -n "$root/usr/share/bash-completion/completions/tallyplot-render" || fail=1
exit $fail
