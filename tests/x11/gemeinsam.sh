# Sourced by the tests that drive the program in a real X window.
#
# Each test has its own Xvfb. Its screen lives in a file in XWD format
# (-fbdir), so pixels are read with od and awk: no screenshot tool needed.
# Closing the window as a window manager would (WM_DELETE_WINDOW) is done by
# a few lines of Perl, which every Debian system has.

set -eEu -o pipefail

programm=${1:?"usage: $0 <path to the tabulon binary>"}
[[ -x $programm ]] || { echo "FAIL: $programm is not an executable file" >&2; exit 1; }
programm=$(cd "$(dirname "$programm")" && pwd)/$(basename "$programm")

for werkzeug in Xvfb xdotool xwininfo od awk perl cmp; do
    command -v "$werkzeug" >/dev/null \
        || { echo "FAIL: $werkzeug is not installed (packages: xvfb xdotool x11-utils)" >&2; exit 1; }
done

tmp=$(mktemp -d)
arbeit=$tmp/arbeit
mkdir "$arbeit" "$tmp/fb" "$tmp/laufzeit"
chmod 700 "$tmp/laufzeit"
xvfb_pid=
prog_pid=
prog_status=
fenster=

pruefe() { echo "-- $*"; }
gut() { echo "   ok: $*"; }

scheitern() {
    echo "FAIL: $*" >&2
    if [[ -s $tmp/programm.log ]]; then
        echo "---- program output:" >&2
        cat "$tmp/programm.log" >&2
    fi
    # From inside $(...) an exit would end only that subshell.
    [[ $BASHPID == "$$" ]] || kill -TERM "$$"
    exit 1
}

aufraeumen() {
    local pid
    for pid in $prog_pid $xvfb_pid; do
        if kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
            kill -9 "$pid" 2>/dev/null || true
        fi
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$tmp"
}
trap aufraeumen EXIT
trap 'exit 1' INT TERM HUP
# A tool failing where no check expects it still names the culprit.
trap '[[ $BASHPID != "$$" ]] || scheitern "unexpected failure in line $LINENO: $BASH_COMMAND"' ERR

programm_lebt() { [[ -n $prog_pid ]] && kill -0 "$prog_pid" 2>/dev/null; }

# warte SECONDS WHAT COMMAND...: polls COMMAND every 0.1 s. Unless WHAT is
# the program's end, the program dying meanwhile fails the test at once.
warte() {
    local sekunden=$1 was=$2
    shift 2
    local ende=$((SECONDS + sekunden))
    while ((SECONDS < ende)); do
        "$@" && return 0
        if [[ $1 != programm_beendet && -n $prog_pid ]] && ! programm_lebt; then
            wait "$prog_pid" && prog_status=0 || prog_status=$?
            scheitern "the program ended (status $prog_status) while waiting for $was"
        fi
        sleep 0.1
    done
    scheitern "timed out after $sekunden s waiting for $was"
}

xvfb_bereit() {
    local n
    n=$(cat "$tmp/display" 2>/dev/null) || return 1
    [[ $n =~ ^[0-9]+$ ]] || return 1
    export DISPLAY=:$n
}

xvfb_lebt() {
    kill -0 "$xvfb_pid" 2>/dev/null || scheitern "Xvfb did not start: $(cat "$tmp/xvfb.log")"
}

xvfb_starten() {
    # -displayfd takes the first free display and says which once it listens.
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -dpi 96 -br -nolisten tcp -fbdir "$tmp/fb" \
        3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local ende=$((SECONDS + 20))
    until xvfb_bereit; do
        xvfb_lebt
        ((SECONDS < ende)) || scheitern "Xvfb did not report its display within 20 s"
        sleep 0.1
    done
    fb_lesen
}

# The XWD header: 25 big-endian 32-bit numbers, then the name and the
# colour map; then the rows of pixels.
fb_lesen() {
    local -a k
    read -r -a k <<<"$(od -An -v -tu4 --endian=big -N 100 "$tmp/fb/Xvfb_screen0" | tr -s ' \n' '  ')"
    ((${#k[@]} == 25 && k[1] == 7 && k[2] == 2 && k[11] == 32)) \
        || scheitern "the Xvfb framebuffer file is not a 32-bit ZPixmap XWD file: ${k[*]}"
    fb_daten=$((k[0] + 12 * k[19]))
    fb_zeile=${k[12]}
    fb_lsb=$((k[7] == 0 ? 1 : 0))
    fb_breite=${k[4]}
    fb_hoehe=${k[5]}
    local maske i
    fb_schiebe=()
    for maske in "${k[14]}" "${k[15]}" "${k[16]}"; do
        for ((i = 0; i < 32 && (maske >> i & 1) == 0; ++i)); do :; done
        (((maske >> i) == 255)) || scheitern "unexpected colour mask $maske in the framebuffer file"
        fb_schiebe+=("$i")
    done
}

# Freezes the screen, so that all checks of one step read the same picture.
aufnehmen() { cp "$tmp/fb/Xvfb_screen0" "$tmp/${1:-bild}.xwd"; }

# roh FORMAT PICTURE X Y W H (window-relative): the region's bytes, by od.
roh() {
    local format=$1 bild=$tmp/$2.xwd x=$3 y=$4 b=$5 h=$6 zeile
    ((fx + x >= 0 && fy + y >= 0 && fx + x + b <= fb_breite && fy + y + h <= fb_hoehe)) \
        || scheitern "region $x,$y ${b}x$h lies off the screen"
    for ((zeile = y; zeile < y + h; ++zeile)); do
        od -An -v "-t$format" -j $((fb_daten + (fy + zeile) * fb_zeile + (fx + x) * 4)) \
            -N $((b * 4)) "$bild"
    done
}

# bereich PICTURE X Y W H: "R,G,B count" per colour, most frequent first.
bereich() {
    roh u1 "$@" | awk -v lsb="$fb_lsb" -v rs="${fb_schiebe[0]}" -v gs="${fb_schiebe[1]}" \
        -v bs="${fb_schiebe[2]}" '
        { for (i = 1; i <= NF; ++i) { p[n++] = $i; if (n == 4) { pixel(); n = 0 } } }
        function pixel(  v) {
            v = lsb ? p[0] + 256 * (p[1] + 256 * (p[2] + 256 * p[3])) \
                    : p[3] + 256 * (p[2] + 256 * (p[1] + 256 * p[0]))
            zahl[int(v / 2 ^ rs) % 256 "," int(v / 2 ^ gs) % 256 "," int(v / 2 ^ bs) % 256]++
        }
        END { for (f in zahl) print f, zahl[f] }' | sort -k2,2nr
}

# anzahl COLOUR PICTURE X Y W H: how many pixels of the region have COLOUR.
anzahl() {
    local farbe=$1
    shift
    bereich "$@" | awk -v f="$farbe" '$1 == f { print $2; gefunden = 1 } END { if (!gefunden) print 0 }'
}

# roetlich PICTURE X Y W H: pixels of red text, smoothed edges included.
roetlich() {
    bereich "$@" | awk '{ split($1, f, ","); if (f[1] >= f[2] + 80 && f[1] >= f[3] + 80) n += $2 }
                        END { print n + 0 }'
}

# haeufigste PICTURE X Y W H: the region's most frequent colour.
haeufigste() { bereich "$@" | awk 'NR == 1 { print $1 }'; }

# For a failure message: the few most frequent colours of a region.
farben() { bereich "$@" | awk 'NR <= 5 { printf "%s ", $0 }'; }

programm_starten() {
    # Whatever the caller's session uses, this test needs the X11 platform.
    # A bus address that leads nowhere keeps the program out of the caller's
    # desktop session and stops libdbus from autolaunching a bus, whose
    # failure leaks memory under LeakSanitizer.
    (cd "$arbeit" && exec env -u WAYLAND_DISPLAY -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS \
        QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0 XDG_RUNTIME_DIR="$tmp/laufzeit" \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/kein-bus" \
        "$programm") >"$tmp/programm.log" 2>&1 &
    prog_pid=$!
}

programm_beendet() {
    programm_lebt && return 1
    wait "$prog_pid" && prog_status=0 || prog_status=$?
    return 0
}

# Sets fenster to the main window, once it is mapped.
fenster_da() {
    local -a gefunden
    read -r -d '' -a gefunden < <(xdotool search --onlyvisible --name '^Tabulon\.\.\.$' 2>/dev/null) || true
    ((${#gefunden[@]} == 1)) || return 1
    fenster=${gefunden[0]}
}

# Sets popup to a mapped window of the program other than the main window.
popup_da() {
    local w
    popup=
    for w in $(xdotool search --onlyvisible --pid "$prog_pid" 2>/dev/null || true); do
        [[ $w == "$fenster" ]] || popup=$w
    done
    [[ -n $popup ]]
}

# Sets fx, fy, fw (width), fh (height) of the window's client area.
geometrie() {
    local info
    info=$(xwininfo -id "$fenster") || scheitern "xwininfo cannot read window $fenster"
    fx=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    fy=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    fw=$(sed -n 's/^ *Width: *//p' <<<"$info")
    fh=$(sed -n 's/^ *Height: *//p' <<<"$info")
}

# Painted and at rest: two pictures 0.1 s apart are the same, and the window
# no longer shows the black root behind it.
ruhig() {
    aufnehmen ruhe1
    sleep 0.1
    aufnehmen bild
    cmp -s "$tmp/ruhe1.xwd" "$tmp/bild.xwd" || return 1
    (($(anzahl 0,0,0 bild 0 0 "$fw" 1) < fw))
}

fenster_abwarten() {
    warte 20 'the window titled "Tabulon..."' fenster_da
    geometrie
    warte 20 "the window to be painted and at rest" ruhig
}

# The pointer is drawn into the screen: it waits in a corner off the window
# while pictures are compared.
zeiger_parken() { xdotool mousemove $((fb_breite - 1)) $((fb_hoehe - 1)); }

# gleich PICTURE1 PICTURE2 X Y W H: the region is the same in both.
gleich() {
    local a=$1 b=$2
    shift 2
    # Files, not <(...): a reader left behind by cmp would race the next picture.
    roh x1 "$a" "$@" >"$tmp/gleich1"
    roh x1 "$b" "$@" >"$tmp/gleich2"
    cmp -s "$tmp/gleich1" "$tmp/gleich2"
}

klicken() {
    xdotool mousemove --window "$fenster" "$1" "$2" click 1 \
        || scheitern "xdotool could not click at $1,$2"
}

# What a window manager sends when the user clicks the close box.
schliessen_bitten() {
    perl -e '
        use strict; use warnings; use Socket;
        my $fenster = $ARGV[0] + 0;
        my ($d) = $ENV{DISPLAY} =~ /^:(\d+)/ or die "DISPLAY is not :N\n";
        socket(my $s, AF_UNIX, SOCK_STREAM, 0) or die "socket: $!\n";
        # The file socket, or else the abstract one Linux servers also offer.
        connect($s, pack_sockaddr_un("/tmp/.X11-unix/X$d"))
            or connect($s, pack_sockaddr_un("\0/tmp/.X11-unix/X$d")) or die "connect: $!\n";
        sub lies {
            my $n = shift; my $b = "";
            while (length($b) < $n) {
                sysread($s, $b, $n - length($b), length($b)) or die "X server hung up\n";
            }
            return $b;
        }
        sub antwort {
            my $paket = lies(32);
            my ($art, $code) = unpack("CC", $paket);
            die "X error $code\n" if $art == 0;
            return $paket;
        }
        sub atom {
            my $n = shift;
            my $p = $n . ("\0" x ((4 - length($n) % 4) % 4));
            syswrite($s, pack("CCSSxx", 16, 0, 2 + length($p) / 4, length($n)) . $p);
            return unpack("x8L", antwort());
        }
        syswrite($s, pack("CxSSSSxx", 0x6c, 11, 0, 0, 0));
        my ($ok, undef, undef, undef, $mehr) = unpack("CCSSS", lies(8));
        lies(4 * $mehr);
        die "the X server refused the connection\n" unless $ok == 1;
        my $protokolle = atom("WM_PROTOCOLS");
        my $loeschen = atom("WM_DELETE_WINDOW");
        syswrite($s, pack("CCSLL", 25, 0, 11, $fenster, 0)
                     . pack("CCSLLLLLLL", 33, 32, 0, $fenster, $protokolle, $loeschen, 0, 0, 0, 0));
        # A reply after the event means the server took it without an error.
        syswrite($s, pack("CxS", 43, 1));
        antwort();
    ' "$1"
}

# Fixture lines: Windows-1252 bytes, each ended by CR LF.
zeilen() { printf '%s\r\n' "$@"; }
