#!/usr/bin/env python3
"""Prints bench/run's table from the raw figures in the folder given."""

import json
import os
import statistics
import sys

ordner = sys.argv[1]


def starts(name):
    """Columns: map_ms expose_ms drawn_ms vmhwm_kib, one line a run."""
    with open(os.path.join(ordner, name)) as f:
        return [[float(x) for x in zeile.split()] for zeile in f if zeile.strip()]


def median_spalte(laeufe, i):
    werte = [lauf[i] for lauf in laeufe if lauf[i] >= 0]
    return statistics.median(werte) if werte else float("nan")


def mediane(name):
    """The benchmarks' median aggregates by name."""
    with open(os.path.join(ordner, name)) as f:
        daten = json.load(f)
    return {
        b["run_name"]: b
        for b in daten["benchmarks"]
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") == "median"
    }


programm = starts("start_tabulon.txt")
boden = starts("start_leer.txt")
bild = starts("start_bild.txt")
antwort = mediane("antwort.json")
lesen = mediane("lesen.json")


def real_us(b):
    faktor = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b["time_unit"]]
    return b["real_time"] * faktor


zeilen = []


def zeile(figur, p, f, ziel, hoechstens=True):
    q = p / f
    if ziel is None:
        zeilen.append((figur, p, f, q, "-", ""))
        return
    erreicht = q <= ziel if hoechstens else q >= ziel
    zeilen.append((figur, p, f, q, ("<= " if hoechstens else ">= ") + f"{ziel:.2f}",
                   "yes" if erreicht else "NO"))


n = min(len(programm), len(boden), len(bild))
for spalte, figur, ziel in ((0, "start-up to map, ms", None),
                            (2, "start-up to first drawn, ms", 1.30)):
    p = median_spalte(programm, spalte)
    zeile(f"{figur} (median of {n})", p, median_spalte(boden, spalte), ziel)
    zeile("- the same against picture and text", p, median_spalte(bild, spalte), None)
p = median_spalte(programm, 3) / 1024
zeile(f"peak resident memory, MiB (median of {n})", p, median_spalte(boden, 3) / 1024, 1.25)
zeile("- the same against picture and text", p, median_spalte(bild, 3) / 1024, None)
repaint = real_us(antwort["BM_Boden_Neuzeichnen"])
zeile("tab click + repaint, us (median)", real_us(antwort["BM_Wippe_Klick"]), repaint, 3.00)
zeile("family pick, 100 entries + repaint, us (median)",
      real_us(antwort["BM_Familie_waehlen"]), repaint, 3.00)
# Files are read up to 100 entries or 56 items, well under a millisecond:
# the speed is shown, not held to a target.
zeile("reading 64 MiB of register lines, MB/s (median)",
      lesen["BM_Lesen_Zerlegen"]["bytes_per_second"] / 1e6,
      lesen["BM_Boden_Bloecke"]["bytes_per_second"] / 1e6, None)

kopf = ("figure", "program", "floor", "ratio", "target", "met")
text = [kopf] + [(f, f"{p:.1f}", f"{b:.1f}", f"{q:.2f}", z, e) for f, p, b, q, z, e in zeilen]
breiten = [max(len(r[i]) for r in text) for i in range(len(kopf))]


def drucken(r):
    print("| " + " | ".join(x.ljust(w) for x, w in zip(r, breiten)) + " |")


drucken(text[0])
print("|" + "|".join("-" * (w + 2) for w in breiten) + "|")
for r in text[1:]:
    drucken(r)
try:
    with open(os.path.join(ordner, "wiederholt.txt")) as f:
        wiederholt = sum(1 for z in f if z.strip())
except FileNotFoundError:
    wiederholt = 0
print()
print(f"nproc: {os.environ['NPROC']}")
print("floors: start-up and memory: bench/leeres_fenster (empty 1031x723 Qt window) and "
      "bench/fenster_mit_bild (the same window painting the console picture over its whole "
      "client area and one line of text), in rounds with the program; response: a repaint of the unchanged window; "
      "reading: fread 1 MiB blocks + memchr for line ends")
print("start-up: from just before exec until the top-level window's MapNotify, and until "
      "the first DAMAGE report on it (its contents drawn); memory: VmHWM read "
      f"{os.environ.get('SETTLE_MS', '250')} ms after that, just before the kill"
      + (f"; {wiederholt} runs repeated (window mapped before the selection on it "
         "took effect)" if wiederholt else ""))
