#!/usr/bin/env bash
# The whole road on a real X server, driven with mouse and keyboard as a user
# would: pick a tab, choose a register from the three lists, save and end;
# then the written disposition is compared byte for byte. A second run
# assigns a register with the keyboard alone, from the focus's start.
# usage: strasse_x11.sh <path to tabulon>

source "$(dirname "${BASH_SOURCE[0]}")/gemeinsam.sh"

grau=214,214,214
hellgelb=255,255,128

# Window-relative places, from the layout in twips.
regwahl=(748 548 261 109)
ende=(748 664 265 33)
reg5=(308 80 53 37)
fuss5=(308 116 53 17)
reg2=(128 80 53 37)
fuss2=(128 116 53 17)
reg8=(488 80 53 37)
fuss8=(488 116 53 17)
liste_x=756 # left edge of the three lists
liste_breite=245
fusslage_y=568
klangfamilie_y=596
register_y=624

vorgabe() {
    local i
    for ((i = 0; i < 56; ++i)); do
        case $i in
        0) zeilen "-;8';Gedackt;Gedackt 8'" ;;
        5) zeilen "${1:-Nicht belegt}" ;;
        8) zeilen "${2:-Nicht belegt}" ;;
        30) zeilen $'r;4\';Fl\xf6te;Fl\xf6te 4\' (offen)' ;;
        *) zeilen 'Nicht belegt' ;;
        esac
    done
}

cd "$arbeit"
vorgabe >Vorgabe.txt
zeilen "-;8';Principal;Principal 8'" "r;8';Geigenprincipal;Geigenprincipal 8' (streichend)" \
    "-;8';Octave;Octave 8'" >08P.txt
# Neighbours of the right catalogue: a wrong family or foot would pick from these.
zeilen $'-;8\';Hohlfl\xf6te;Hohlfl\xf6te 8\'' "r;8';Doppelfloete;Doppelfloete 8'" \
    "-;8';Gemshorn;Gemshorn 8'" >08F.txt
zeilen "-;4';Octave;Octave 4'" "r;4';Geigenoctave;Geigenoctave 4'" "-;4';Spitzoctave;Spitzoctave 4'" >04P.txt
# For the keyboard road: the first item of each list, and the second ones.
zeilen "r;32';Untersatz;Untersatz 32'" "-;32';Bordun;Bordun 32'" >32F.txt
zeilen "-;16';Subbass;Subbass 16'" "r;16';Gedacktbass;Gedacktbass 16'" >16F.txt
zeilen "-;32';Violon;Violon 32'" "r;32';Kontrabass;Kontrabass 32'" >32S.txt
eingaben=(Vorgabe.txt 08P.txt 08F.txt 04P.txt 32F.txt 16F.txt 32S.txt)
mkdir "$tmp/vorher"
cp "${eingaben[@]}" "$tmp/vorher/"
vorgabe "r;8';Geigenprincipal;Geigenprincipal 8' (streichend)" >"$tmp/erwartet"
vorgabe "Nicht belegt" "r;32';Untersatz;Untersatz 32'" >"$tmp/erwartet_tasten"

xvfb_starten
zeiger_parken
programm_starten

pruefe 'the window titled "Tabulon..." appears'
fenster_abwarten
aufnehmen start
gut "window $fenster"

popup_zu() { ! popup_da; }

# waehlen NAME Y INDEX: opens the list by its arrow and picks item INDEX in
# the open popup with the keyboard.
waehlen() {
    local name=$1 y=$2 index=$3 px i
    klicken $((liste_x + liste_breite - 8)) $((y + 12))
    warte 20 "the drop-down of $name to open" popup_da
    px=$(xwininfo -id "$popup" | sed -n 's/^ *Absolute upper-left X: *//p')
    ((px == fx + liste_x)) || scheitern "the popup that opened is at x $px, not under $name"
    local -a tasten=(Home)
    for ((i = 0; i < index; ++i)); do tasten+=(Down); done
    xdotool key "${tasten[@]}" Return
    warte 20 "the drop-down of $name to close" popup_zu
    zeiger_parken
}

veraendert() { aufnehmen jetzt && ! gleich "$1" jetzt "${@:2}"; }
wie_am_anfang() { aufnehmen jetzt && gleich start jetzt "$@"; }
ganz() { aufnehmen jetzt && (($(anzahl "$1" jetzt "${@:2}") == $4 * $5)); }
meist() { aufnehmen jetzt && [[ $(haeufigste jetzt "${@:2}") == "$1" ]]; }
# rot_auf_grau N "REG" "FUSS": tab N's two boxes are grey again and show
# their texts in red.
rot_auf_grau() {
    local -a reg=($2) fuss=($3)
    local r
    warte 20 "tab $1's Reg box to turn grey again" meist "$grau" "${reg[@]}"
    warte 20 "tab $1's Fuß box to turn grey again" meist "$grau" "${fuss[@]}"
    r=$(roetlich jetzt "${reg[@]}")
    ((r >= 5)) || scheitern "tab $1's Reg box has $r reddish pixels: $(farben jetzt "${reg[@]}")"
    r=$(roetlich jetzt "${fuss[@]}")
    ((r >= 5)) || scheitern "tab $1's Fuß box has $r reddish pixels: $(farben jetzt "${fuss[@]}")"
    gut "frame hidden, tab $1 has red text"
}

pruefe "at the start tab 5 is plain grey"
ganz "$grau" "${reg5[@]}" || scheitern "tab 5's Reg box is not plain grey: $(farben jetzt "${reg5[@]}")"
gut "tab 5 grey"

pruefe "a click on tab 5's picture marks it light yellow, shows the frame, hides the button"
klicken 334 50
zeiger_parken
warte 20 "tab 5's Reg box to turn light yellow" ganz "$hellgelb" "${reg5[@]}"
warte 20 "tab 5's Fuß box to turn light yellow" ganz "$hellgelb" "${fuss5[@]}"
warte 20 "the selection frame to appear" veraendert start "${regwahl[@]}"
warte 20 'the button "Speichern und Ende" to vanish' veraendert start "${ende[@]}"
gut "tab 5 light yellow, frame shown, button hidden"

pruefe "choosing 8' Lage enables Klangfamilie"
aufnehmen vorher
waehlen Fußlage $fusslage_y 2
warte 20 "Klangfamilie to be enabled" veraendert vorher $liste_x $klangfamilie_y $liste_breite 24
gut "Klangfamilie changed its look"

pruefe "choosing Prinzipale enables Register"
aufnehmen vorher
waehlen Klangfamilie $klangfamilie_y 2
warte 20 "Register to be enabled" veraendert vorher $liste_x $register_y $liste_breite 24
gut "Register changed its look"

pruefe "choosing the second register hides the frame and labels tab 5 in red on grey"
waehlen Register $register_y 1
warte 20 "the selection frame to vanish" wie_am_anfang "${regwahl[@]}"
rot_auf_grau 5 "${reg5[*]}" "${fuss5[*]}"

# disposition_pruefen BEFORE AFTER EXPECTED: the one new file in the folder
# is named after a second from BEFORE to AFTER and holds EXPECTED's bytes;
# the input files are unchanged.
disposition_pruefen() {
    local vor=$1 nach=$2 erwartet=$3 datei t namen
    pruefe "exactly one disposition was written, named after the time of the click"
    neu=()
    shopt -s nullglob dotglob
    for datei in *; do
        [[ -e $tmp/vorher/$datei ]] || neu+=("$datei")
    done
    ((${#neu[@]} == 1)) || scheitern "expected one new file, found ${#neu[@]}: ${neu[*]}"
    namen=()
    for ((t = vor; t <= nach; ++t)); do
        namen+=("$(date -d "@$t" +Disposition%Y-%-m-%-d-%-H-%-M-%-S.txt)")
    done
    [[ " ${namen[*]} " == *" ${neu[0]} "* ]] \
        || scheitern "the file is named ${neu[0]}, expected one of: ${namen[*]}"
    gut "${neu[0]}"

    pruefe "the disposition holds the 56 lines, with the new register, byte for byte"
    if ! cmp "$erwartet" "${neu[0]}"; then
        echo "---- expected (<) and written (>), CR shown as ^M:" >&2
        diff <(cat -A "$erwartet") <(cat -A "${neu[0]}") >&2 || true
        scheitern "${neu[0]} differs from the expected bytes"
    fi
    gut "$(wc -c <"${neu[0]}") bytes as expected"

    pruefe "the input files are unchanged"
    for datei in "${eingaben[@]}"; do
        cmp "$tmp/vorher/$datei" "$datei" || scheitern "$datei was changed"
    done
    gut "Vorgabe.txt and the catalogues"
}

speichern_und_enden() {
    pruefe 'a click on "Speichern und Ende" ends the program with status 0'
    vor=$(date +%s)
    klicken $((ende[0] + ende[2] / 2)) $((ende[1] + ende[3] / 2))
    warte 20 "the program's end after the click on the button" programm_beendet
    nach=$(date +%s)
    ((prog_status == 0)) || scheitern "the program ended with status $prog_status"
    gut "ended with status 0"
}

speichern_und_enden
disposition_pruefen "$vor" "$nach" "$tmp/erwartet"
# Out of the way, so the second run's file is the only new one.
mv "${neu[0]}" "$tmp/"

# The caret is the only black in an empty grey box.
marke() { aufnehmen jetzt && (($(anzahl 0,0,0 jetzt "$@") >= 8)); }

# mit_tasten NAME Y KEYS...: KEYS move the focus to the list NAME, F4 opens
# it, Down and Return pick the item below the current one.
mit_tasten() {
    local name=$1 y=$2 py
    shift 2
    xdotool key "$@" F4
    warte 20 "the drop-down of $name to open" popup_da
    py=$(xwininfo -id "$popup" | sed -n 's/^ *Absolute upper-left Y: *//p')
    ((py - fy > y + 12 && py - fy <= y + 30)) \
        || scheitern "the popup that opened is at y $py, not under $name"
    xdotool key Down Return
    warte 20 "the drop-down of $name to close" popup_zu
}

pruefe "a second run: the focus shows, and moves with Tab"
programm_starten
fenster_abwarten
aufnehmen start
klicken 514 50
zeiger_parken
warte 20 "tab 8's Reg box to turn light yellow" ganz "$hellgelb" "${reg8[@]}"
warte 20 "a caret in Reg(2), where the focus starts" marke "${reg2[@]}"
xdotool key Tab
warte 20 "the caret to move to Fuß(2) on Tab" marke "${fuss2[@]}"
gut "the focus shows in Reg(2), then in Fuß(2)"

pruefe "Tab to each list, F4, Down, Return: the first items, 32' Lage, Flöten, Untersatz"
# Klangfamilie is still disabled: 33 more steps reach Fußlage.
aufnehmen vorher
tasten=()
for ((i = 0; i < 33; ++i)); do tasten+=(Tab); done
mit_tasten Fußlage $fusslage_y "${tasten[@]}"
warte 20 "Klangfamilie to be enabled" veraendert vorher $liste_x $klangfamilie_y $liste_breite 24
aufnehmen vorher
# Klangfamilie comes before Fußlage in the order, Register after it.
mit_tasten Klangfamilie $klangfamilie_y shift+Tab
warte 20 "Register to be enabled" veraendert vorher $liste_x $register_y $liste_breite 24
mit_tasten Register $register_y Tab Tab
warte 20 "the selection frame to vanish" wie_am_anfang "${regwahl[@]}"
rot_auf_grau 8 "${reg8[*]}" "${fuss8[*]}"

speichern_und_enden
disposition_pruefen "$vor" "$nach" "$tmp/erwartet_tasten"

echo "PASS"
