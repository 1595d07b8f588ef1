#!/usr/bin/env bash
# The window loads these pictures as they are, so each must be an
# uncompressed Windows BMP of exactly the size and colour depth it was drawn
# for. usage: bilder_pruefen.sh <resources folder>
set -u
ordner=${1:?usage: $0 <resources folder>}

# name, width, height, bits per pixel
erwartet=(
    "konsole.bmp 1200 800 8"
    "wippe.bmp 68 170 24"
    "schwellwerk.bmp 200 47 24"
    "hauptwerk.bmp 200 46 24"
    "positiv.bmp 200 48 24"
    "pedal.bmp 200 47 24"
    "dekoration.bmp 180 90 24"
    "icon.bmp 47 50 8"
)

# Unsigned 32-bit little-endian field at a byte offset.
feld() {
    od -An -tu4 --endian=little -j"$2" -N4 "$1" | tr -d ' '
}

fehler=0
for eintrag in "${erwartet[@]}"; do
    read -r name breite hoehe bits <<<"$eintrag"
    datei=$ordner/$name
    melde() {
        echo "FAIL $datei: $*" >&2
        fehler=1
    }
    if [[ ! -f $datei ]]; then
        melde "missing"
        continue
    fi
    art=$(file -b "$datei")
    if [[ ! $art =~ ^"PC bitmap, Windows 3.x format, $breite x $hoehe x $bits"(,|$) ]]; then
        melde "expected a $breite x $hoehe x $bits Windows 3.x bitmap, file says: $art"
        continue
    fi
    kompression=$(feld "$datei" 30)
    [[ $kompression == 0 ]] || melde "compression field is $kompression, expected 0 (BI_RGB)"
    if ((bits == 8)); then
        # 0 in biClrUsed means the full table of 2^bits entries.
        farben=$(feld "$datei" 46)
        [[ $farben == 0 || $farben == 256 ]] || melde "palette has $farben colours, expected 256"
    fi
    laenge=$(stat -c %s "$datei")
    angegeben=$(feld "$datei" 2)
    [[ $laenge == "$angegeben" ]] || melde "file is $laenge bytes, its header says $angegeben"
done
((fehler == 0)) && echo "all pictures are uncompressed BMPs of the expected size and depth"
exit $fehler
