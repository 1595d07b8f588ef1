// Throughput of the item reader with ZeileZerlegen over a large file of
// register lines, against the floor of reading the same file in large
// blocks and only counting line ends.
//
//   lesen_bench [MIB] [benchmark flags]   (the file is made in a temporary
//   directory, MIB mebibytes, 64 unless given)

#include "datendatei.h"
#include "reg_eintrag.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

namespace {

// Relative on purpose: main changes into the temporary directory before the file is written, and
// the writer and both benchmarks open it from there. BM_Lesen_Zerlegen repeats the name as a
// literal, so the two must change together.
const char* const dateiname = "zeilen.txt";
// DateiErzeugen fills both counters before any benchmark runs; afterwards they are only read,
// dateigroesse for the throughput and zeilen as the expected count of every pass.
std::size_t dateigroesse = 0;
std::size_t zeilen = 0;

// Windows-1252 bytes, as in the voice catalogues.
const char* const namen[] = {
    "Trompete",        "Gedackt",         "Rohrfl\xf6te",  "Prinzipal",
    "Oktave",          "Salicional",      "Vox coelestis", "Bourdon",
    "Quintat\xf6n",    "Fagott",          "Oboe",          "Krummhorn",
    "Posaune",         "Gamba",           "Spitzfl\xf6te", "Fl\xfbte harmonique",
    "Voix c\xe9leste", "Geigenprincipal", "Subba\xdf",     "Holzfl\xf6te",
    "Nachthorn",       "Sesquialtera",    "Mixtur",        "Cornett",
    "Schalmei",        "Dulzian",         "Clairon",       "Bombarde",
};
const char* const fuesse[] = {"32'",    "16'",    "8'",     "4'",      "2'",    "1'",
                              "2 2/3'", "1 3/5'", "5 1/3'", "10 2/3'", "IV-VI", "III"};
// One entry is split after its hex escape because the escape would otherwise take the following
// "be" as further hex digits.
const char* const zusaetze[] = {
    "franz\xf6sisch",
    "Holz gedeckt",
    "Barock weit",
    "eng - streichend",
    "romantisch",
    "schwebend ab c",
    "offen",
    "\xfc"
    "berblasend",
    "Zinn 75%",
    "englisch",
    "spanisch",
    "Holz - romantisch",
    "konisch",
    "labial",
    "Becher halbe L\xe4nge",
};

template <std::size_t N>
const char* Wahl(const char* const (&liste)[N], std::mt19937& zufall)
{
    return liste[zufall() % N];
}

// No line holds a comma, so every line is one item and one register line.
bool DateiErzeugen(std::size_t mib)
{
    std::FILE* f = std::fopen(dateiname, "wb");
    if (!f)
        return false;
    // A fixed seed with plain modulo picks makes the same MIB value yield the same bytes on each
    // run, so results stay comparable.
    std::mt19937 zufall(1252);
    std::string zeile;
    const std::size_t ziel = mib << 20;
    while (dateigroesse < ziel) {
        const char* name = Wahl(namen, zufall);
        const char* fuss = Wahl(fuesse, zufall);
        // A finished line looks like "-;8';Oboe;Oboe 8' (offen)" plus CR LF, 27 bytes; the
        // bracketed part is missing in about a quarter of the lines.
        zeile = (zufall() % 6 == 0) ? "r;" : "-;";
        zeile += fuss;
        zeile += ';';
        zeile += name;
        zeile += ';';
        zeile += name;
        zeile += ' ';
        zeile += fuss;
        if (zufall() % 4 != 0) {
            zeile += " (";
            zeile += Wahl(zusaetze, zufall);
            zeile += ')';
        }
        zeile += "\r\n";
        if (std::fwrite(zeile.data(), 1, zeile.size(), f) != zeile.size()) {
            std::fclose(f);
            return false;
        }
        // Counted only after the whole line was accepted. The last line may carry the file
        // slightly past ziel.
        dateigroesse += zeile.size();
        ++zeilen;
    }
    // Buffered bytes may reach the disk only here, so a failing close counts as a failed file.
    return std::fclose(f) == 0;
}

void BM_Lesen_Zerlegen(benchmark::State& state)
{
    // Kept outside the loop so that its storage can be reused; ElementLesen clears it on each
    // call.
    disposition::Text zeile;
    for (auto _ : state) {
        // A new reader per pass, so opening, allocating its buffer and closing in the destructor
        // are part of the measured time.
        disposition::Datendatei datei;
        if (!datei.ZumLesenOeffnen(U"zeilen.txt")) {
            state.SkipWithError("cannot open the file");
            break;
        }
        std::size_t eintraege = 0;
        std::size_t zeichen = 0;
        disposition::RegEintrag eintrag;
        while (datei.ElementLesen(zeile)) {
            if (disposition::ZeileZerlegen(zeile, eintrag)) {
                ++eintraege;
                zeichen += eintrag.listen_text.size();
            }
        }
        benchmark::DoNotOptimize(zeichen);
        // ElementLesen returns false on a read error as well as at the end, so this comparison
        // also catches a pass that broke off early.
        if (eintraege != zeilen) {
            state.SkipWithError("not every line read as a register line");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * dateigroesse));
}

void BM_Boden_Bloecke(benchmark::State& state)
{
    constexpr std::size_t block = 1 << 20;
    const auto puffer = std::make_unique<char[]>(block);
    for (auto _ : state) {
        std::FILE* f = std::fopen(dateiname, "rb");
        if (!f) {
            state.SkipWithError("cannot open the file");
            break;
        }
        std::size_t enden = 0;
        std::size_t n;
        while ((n = std::fread(puffer.get(), 1, block, f)) > 0) {
            const char* p = puffer.get();
            const char* const e = p + n;
            // After a line end in the last byte p equals e; memchr then searches zero bytes and
            // returns null, which ends the loop.
            while ((p = static_cast<const char*>(std::memchr(p, '\n', e - p)))) {
                ++enden;
                ++p;
            }
        }
        std::fclose(f);
        benchmark::DoNotOptimize(enden);
        if (enden != zeilen) {
            state.SkipWithError("line count differs");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * dateigroesse));
}

}  // namespace

BENCHMARK(BM_Lesen_Zerlegen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Boden_Bloecke)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Takes the benchmark flags it knows out of argv, so a size given beside them moves to
    // argv[1].
    benchmark::Initialize(&argc, argv);
    std::size_t mib = 64;
    if (argc > 1 && argv[1][0] != '-') {
        mib = std::strtoul(argv[1], nullptr, 10);
        // The size is shifted out so that the check below sees only leftovers. Text that is no
        // number gives 0 and ends with status 2, before any directory is made.
        --argc;
        ++argv;
    }
    if (benchmark::ReportUnrecognizedArguments(argc, argv) || mib == 0)
        return 2;

    // Datendatei opens bare names only, so the file lies in the working
    // directory: a temporary one.
    std::error_code fehler;
    const auto ordner = std::filesystem::temp_directory_path() / "tabulon-lesen-XXXXXX";
    std::string vorlage = ordner.string();
    // mkdtemp replaces the X's inside vorlage itself, so from here on it holds the real directory
    // name, which the removal at the end needs.
    if (!mkdtemp(vorlage.data()) || chdir(vorlage.c_str()) != 0) {
        std::perror("lesen_bench");
        return 1;
    }
    const bool erzeugt = DateiErzeugen(mib);
    if (erzeugt) {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    } else {
        std::perror("lesen_bench: writing the file");
    }
    std::filesystem::remove_all(vorlage, fehler);
    return erzeugt ? 0 : 1;
}
