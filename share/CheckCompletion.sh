#!/usr/bin/env bash
# Checks the bash completions as a new login shell loads them: bash-completion finds each file
# by the command's name under $DATADIR/bash-completion/completions, and the completion functions
# fill COMPREPLY with options, their values and --set's GROUP/NAME (from the renderer's own
# --list-settings). Usage: CheckCompletion.sh COMPLETION_DIR RENDERER WORK
#   COMPLETION_DIR  the folder holding the completion files (installed: its parent is the data dir)
set -euo pipefail
completions=$1 render=$2 work=$3
rm -rf "$work"
if [ "$(basename "$completions")" = completions ] && [ "$(basename "$(dirname "$completions")")" = bash-completion ]; then
    datadir=$(dirname "$(dirname "$completions")")
else
    datadir=$work/share
    mkdir -p "$datadir/bash-completion"
    ln -s "$completions" "$datadir/bash-completion/completions"
fi
mkdir -p "$work/home"

fail=0
names=$("$render" --list-settings)
for key in Preferences/Width Preferences/Type Column/Options Pie/Options Stock/Options; do
    grep -qx "$key" <<<"$names" || { echo "--list-settings lacks $key" >&2; fail=1; }
done
# Every listed name is one --set takes without a warning: the list is the one --set checks.
sets=()
while read -r key; do sets+=(--set "$key=1"); done <<<"$names"
printf 'A\tB\nx\t1\n' >"$work/table.tsv"
warnings=$("$render" --settings /dev/null "${sets[@]}" -t column -o "$work/out.bmp" "$work/table.tsv" 2>&1 >/dev/null | grep warning || true)
[ -z "$warnings" ] || { echo "listed names warned of: $warnings" >&2; fail=1; }

# complete WORD... : the words of a command line, the last being completed; prints COMPREPLY
# one a line, from a login shell that loaded nothing but what bash-completion loads on demand.
complete_line() {
    env -i HOME="$work/home" PATH="$(dirname "$render"):/usr/bin:/bin" XDG_DATA_DIRS="$datadir" TERM=dumb \
        bash --login -i -c '
            cmd=${1##*/}
            _completion_loader "$cmd" >/dev/null 2>&1
            spec=$(complete -p "$cmd" 2>/dev/null) || { echo "NO COMPLETION for $cmd"; exit; }
            fn=${spec#*-F }; fn=${fn%% *}
            COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
            COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
            "$fn" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
            printf "%s\n" "${COMPREPLY[@]}"' bash "$@" 2>/dev/null
}

# expect WANT WORD... : COMPREPLY holds exactly WANT (space-separated, sorted).
expect() {
    local want=$1 got
    shift
    got=$(complete_line "$@" | sort | tr '\n' ' ' | sed 's/ $//')
    if [ "$got" != "$want" ]; then
        echo "completing '$*': got '$got', want '$want'" >&2
        fail=1
    fi
}

expect "Column/Options=" "$render" -t column --set Column/Opt
expect "Pie/Options=" "$render" --set = Pie/Opt
expect "$(grep '^Preferences/' <<<"$names" | sed 's/$/=/' | sort | tr '\n' ' ' | sed 's/ $//')" "$render" --set Preferences/
expect "--list-settings" "$render" --list
expect "column" "$render" -t col
expect "png" "$render" --format-out p
expect "type" tallyplot-send ty
expect "1 2 3 4 5 6 7" tallyplot-send type ""
expect "" tallyplot-send erase ""
exit $fail
