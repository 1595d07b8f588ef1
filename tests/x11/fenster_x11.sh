#!/usr/bin/env bash
# The window on a real X server: its size and place, the colours of its
# boxes after the load step, and that closing it ends the program without
# writing anything.
# usage: fenster_x11.sh <path to tabulon>

source "$(dirname "${BASH_SOURCE[0]}")/gemeinsam.sh"

grau=214,214,214
rot=255,0,0
schwarz=0,0,0

# box Reg|Fuß K T sets platz to the window-relative box of tab K in the row
# whose pictures start at T twips.
box() {
    local x=$(((120 + 900 * $2 + 7) / 15))
    if [[ $1 == Reg ]]; then
        platz=("$x" $((($3 + 600 + 7) / 15)) 53 37)
    else
        platz=("$x" $((($3 + 1140 + 7) / 15)) 53 17)
    fi
}

{
    for ((i = 0; i < 56; ++i)); do
        if ((i == 20)); then zeilen "r;8';Trompete;Trompete 8'"; else zeilen 'Nicht belegt'; fi
    done
} >"$arbeit/Vorgabe.txt"
cp "$arbeit/Vorgabe.txt" "$tmp/vorgabe.orig"

xvfb_starten
zeiger_parken
programm_starten

pruefe 'the window titled "Tabulon..." appears'
fenster_abwarten
gut "window $fenster is mapped and painted"

pruefe "the client area is 1031x723 at 322,137"
[[ "$fw"x"$fh" == 1031x723 ]] || scheitern "the client area is ${fw}x$fh, not 1031x723"
[[ "$fx,$fy" == 322,137 ]] || scheitern "the window is at $fx,$fy, not at 322,137"
gut "${fw}x$fh at $fx,$fy"

# All checks below read the one picture taken once the window was at rest.
pruefe "the boxes of empty tabs are plain grey $grau"
# Tab 3 has tab 20's place in the row above; 19 and 21 are its neighbours.
for tab in "0 0 600" "3 3 600" "19 2 3300" "21 4 3300"; do
    read -r nummer k oben <<<"$tab"
    for feld in Reg Fuß; do
        box "$feld" "$k" "$oben"
        n=$(anzahl "$grau" bild "${platz[@]}")
        ((n == platz[2] * platz[3])) \
            || scheitern "the $feld box of tab $nummer (${platz[*]}) is not plain grey: $(farben bild "${platz[@]}")"
    done
done
gut "tabs 0, 3, 19 and 21"

pruefe "tab 20 (kennung r) shows red text on grey"
for feld in Reg Fuß; do
    box "$feld" 3 3300
    was="the $feld box of tab 20 (${platz[*]})"
    [[ $(haeufigste bild "${platz[@]}") == "$grau" ]] \
        || scheitern "$was is not mainly grey: $(farben bild "${platz[@]}")"
    n=$(anzahl "$rot" bild "${platz[@]}")
    r=$(roetlich bild "${platz[@]}")
    ((n >= 1 && r >= 5)) \
        || scheitern "$was has $n pure red and $r reddish pixels: $(farben bild "${platz[@]}")"
    s=$(anzahl "$schwarz" bild "${platz[@]}")
    ((s == 0)) || scheitern "$was has $s black pixels: is its text not red?"
    gut "$feld box: $r reddish pixels ($n pure red), no black ones"
done

pruefe "closing the window (WM_DELETE_WINDOW) ends the program with status 0"
schliessen_bitten "$fenster" || scheitern "could not send WM_DELETE_WINDOW to window $fenster"
warte 10 "the program's end after the close request" programm_beendet
((prog_status == 0)) || scheitern "the program ended with status $prog_status"
gut "ended with status 0"

pruefe "nothing was written to the working directory"
inhalt=$(cd "$arbeit" && ls -A)
[[ $inhalt == Vorgabe.txt ]] || scheitern "the working directory holds: ${inhalt//$'\n'/ }"
cmp "$tmp/vorgabe.orig" "$arbeit/Vorgabe.txt" || scheitern "Vorgabe.txt was changed"
gut "only the unchanged Vorgabe.txt"

echo "PASS"
