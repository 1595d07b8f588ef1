// How fast the window answers, in process on the offscreen platform. Every
// measured step ends with a synchronous repaint of the whole window, so the
// floor is that repaint alone on the unchanged window.

#include "hauptfenster.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Points to the window on main's stack, which owns it. It is null until main has shown the window,
// so the benchmarks may run only after that.
Hauptfenster* fenster = nullptr;

// Searches all levels, so lists inside the frame are found too. Gives null when the name or the
// type does not fit, which the callers check.
template <class T>
T* Kind(const QString& name)
{
    return fenster->findChild<T*>(name);
}

// The two tabs lie in different rows, so each click moves the highlight.
constexpr int tabs[2] = {3, 20};
constexpr int katalog_eintraege = 100;

// Builds one line per entry, four fields parted by semicolons. Entry 0 reads "r;8';Gedackt
// 1;Gedackt 8' (Holz gedeckt)".
QByteArray Katalog()
{
    // Windows-1252, as the program's files are.
    const char* const namen[] = {
        "Gedackt",       "Rohrfl\xf6te", "Holzfl\xf6te", "Fl\xfbte harmonique",
        "Spitzfl\xf6te", "Quintat\xf6n", "Bourdon",      "Koppelfl\xf6te"};
    // One literal is split after \xfc because a hex escape takes in every hex digit that follows,
    // and the "be" of the next letters would count as such.
    const char* const zusatz[] = {"Holz gedeckt",
                                  "Barock weit",
                                  "offen",
                                  "\xfc"
                                  "berblasend",
                                  "romantisch",
                                  "eng",
                                  "konisch",
                                  "franz\xf6sisch"};
    QByteArray text;
    for (int i = 0; i < katalog_eintraege; ++i) {
        const char* name = namen[i % 8];
        // Every seventh entry is marked "r", from 0 to 98, which makes 15 of the 100.
        text += (i % 7 == 0) ? "r;8';" : "-;8';";
        text += name;
        text += ' ';
        text += QByteArray::number(i + 1);
        text += ';';
        text += name;
        text += " 8' (";
        // The addition changes after each run of eight names. From entry 64 on the pairs repeat,
        // and the running number keeps the entries distinct.
        text += zusatz[(i / 8) % 8];
        text += ")\r\n";
    }
    return text;
}

// repaint() paints before it returns, where update() would only queue the work; processEvents then
// handles what is still waiting.
void Wiederholen()
{
    fenster->repaint();
    QCoreApplication::processEvents();
}

void BM_Wippe_Klick(benchmark::State& state)
{
    Bild* const tab[2] = {Kind<Bild>(QStringLiteral("Image1_%1").arg(tabs[0])),
                          Kind<Bild>(QStringLiteral("Image1_%1").arg(tabs[1]))};
    if (!tab[0] || !tab[1]) {
        state.SkipWithError("a tab picture is missing");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        // Alternates 0, 1, 0, so tabs 3 and 20 take turns.
        const int k = n++ & 1;
        // The top band: the part of the tab picture no text box covers.
        QTest::mouseClick(tab[k], Qt::LeftButton, {}, QPoint(tab[k]->width() / 2, 15));
        Wiederholen();
        // Keeps a click that missed its tab from being timed as a fast answer.
        if (fenster->AktWippe() != tabs[k]) {
            state.SkipWithError("the click did not reach the tab");
            break;
        }
    }
}

void BM_Familie_waehlen(benchmark::State& state)
{
    Bild* tab = Kind<Bild>(QStringLiteral("Image1_5"));
    auto* fusslage = Kind<QComboBox>(QStringLiteral("Fußlage"));
    auto* klangfamilie = Kind<QComboBox>(QStringLiteral("Klangfamilie"));
    auto* register_ = Kind<QComboBox>(QStringLiteral("Register"));
    if (!tab || !fusslage || !klangfamilie || !register_) {
        state.SkipWithError("a control is missing");
        return;
    }
    // The tab and the length are chosen outside the loop and are not timed.
    QTest::mouseClick(tab, Qt::LeftButton, {}, QPoint(tab->width() / 2, 15));
    // Emitting the signal runs Fußlage_Click without opening the list, and leaves "08" in fl.
    emit fusslage->activated(2);  // "8' Lage"
    Wiederholen();
    for (auto _ : state) {
        emit klangfamilie->activated(0);  // "Flöten": 08F.txt
        Wiederholen();
        // Exactly 100 also proves that the list was emptied in between; without that the second
        // round would give 200.
        if (register_->count() != katalog_eintraege) {
            state.SkipWithError("the catalogue did not load 100 entries");
            break;
        }
    }
}

void BM_Boden_Neuzeichnen(benchmark::State& state)
{
    for (auto _ : state)
        Wiederholen();
}

}  // namespace

BENCHMARK(BM_Wippe_Klick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Familie_waehlen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Boden_Neuzeichnen)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // Must be set before QApplication is made, which picks its platform then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // QApplication has already taken its own arguments out of argv, so what is left belongs to the
    // benchmark library or is refused.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    // The folder and its contents are removed when main returns.
    QTemporaryDir ordner;
    if (!ordner.isValid())
        return 1;
    const QDir beispiele(QStringLiteral(TABULON_BEISPIELE));
    for (const QString& name : beispiele.entryList({QStringLiteral("*.txt")}, QDir::Files))
        QFile::copy(beispiele.filePath(name), ordner.filePath(name));
    // Written after the samples are copied, so it replaces a sample of the same name.
    QFile katalog(ordner.filePath(QStringLiteral("08F.txt")));
    if (!katalog.open(QIODevice::WriteOnly | QIODevice::Truncate) || katalog.write(Katalog()) < 0)
        return 1;
    // Closing flushes the buffered text, so the window reads a complete file.
    katalog.close();
    // Relative file names resolve in this folder from here on, which has to hold before
    // VorgabeLaden runs.
    QDir::setCurrent(ordner.path());

    Hauptfenster f;
    f.VorgabeLaden();
    f.show();
    // An unexposed window would not be painted, and the timings would leave out the repaint.
    if (!QTest::qWaitForWindowExposed(&f)) {
        std::fprintf(stderr, "antwort_bench: the window was never exposed\n");
        return 1;
    }
    fenster = &f;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
