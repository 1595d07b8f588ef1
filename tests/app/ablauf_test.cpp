/*
 * Drives the main window through tab clicks and list picks and compares what it shows and holds
 * with written expectations. The fixtures serve twice: Zeile turns them into lines of the text
 * files the window reads, and the same entries are the expected result. The table test replays
 * short step lists, each with fresh files and a new window, through Dateien, Ausfuehren and
 * Pruefen. The other tests cover catalogue names, mouse and key input, and typing or wheel turns
 * that must pick nothing. Files must be written before the window loads or picks from them.
 */
#include "fensterhilfe.h"

#include <QWheelEvent>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace fensterhilfe;
using disposition::RegEintrag;
using disposition::Text;

// In the order of the list's items, because steps pick by index: {'F', 2} is the 8' item, 6 is
// Mixturen and 7 is Nicht belegt.
const std::vector<std::string> fusslagen = {"32' Lage", "16' Lage", "8' Lage",  "4' Lage",
                                            "2' Lage",  "1' Lage",  "Mixturen", "Nicht belegt"};
// Index 0 to 3 stand for the catalogue letters F, S, P and Z, so {'K', 3} after {'F', 1} leads to
// 16Z.txt.
const std::vector<std::string> familien = {"Flöten", "Streicher", "Prinzipale", "Zungen"};

Text T(const std::string& s)
{
    // The literals are read as UTF-8. In the result "ö" is a single element, which Zeile needs to
    // write it as a single byte.
    return QString::fromStdString(s).toStdU32String();
}

RegEintrag E(const std::string& k, const std::string& f, const std::string& r, const std::string& l)
{
    return {T(k), T(f), T(r), T(l)};
}

// The fixtures, with what the window must make of them.
const RegEintrag principal = E("r", "16'", "Principal", "Principal 16'");
// Together with principal this gives one tab marked "r", expected in red, and one marked "s",
// expected in black.
const RegEintrag oktave = E("s", "4'", "Oktave", "Oktave 4'");
// The three marks differ on purpose of the cases: "s" and capital "R" must come out black, only
// small "r" red. Name and list text differ too, so a tab showing the list text would be noticed.
const std::vector<RegEintrag> katalog_08F = {E("s", "8'", "Hohlflöte", "Hohlflöte 8'"),
                                             E("r", "8'", "Rohrflöte", "Rohrflöte 8' hell"),
                                             E("R", "8'", "Gedackt", "Gedackt 8'")};
// The second entry has an empty name but a list text: it can be picked, and the tab then shows its
// foot text alone.
const std::vector<RegEintrag> katalog_16Z = {E("r", "16'", "Posaune", "Posaune 16'"),
                                             E("s", "16'", "", "ohne Namen")};
const std::vector<RegEintrag> katalog_MI = {E("s", "IV", "Mixtur", "Mixtur IV"),
                                            E("r", "III", "Cymbel", "Cymbel III")};
// Belongs to a file whose name is built from the unshortened text "Nicht belegt" plus "F". The
// table adds that file in a single case.
const std::vector<RegEintrag> katalog_NBF = {E("s", "?", "Seltsam", "aus Nicht belegtF")};

// Builds n entries numbered from 0. The name has no space before the number and the list text has
// one: entry 29 is "Streicher29" on the tab and "Streicher 29" in the list.
std::vector<RegEintrag> Reihe(const std::string& kennung, const std::string& name, int n)
{
    std::vector<RegEintrag> v;
    for (int i = 0; i < n; ++i)
        v.push_back(E(kennung, "4'", name + std::to_string(i), name + " " + std::to_string(i)));
    return v;
}
// Longer than katalog_04S, so that loading 30 entries after these 80 shows what becomes of rows 30
// to 79.
const std::vector<RegEintrag> katalog_04P = Reihe("s", "Prinzipal", 80);
const std::vector<RegEintrag> katalog_04S = Reihe("r", "Streicher", 30);

// Back to Windows-1252 bytes with a separator of the file's choosing.
std::string Zeile(const RegEintrag& e, char trenner = ';')
{
    // Cuts each code point down to one byte. That matches Windows-1252 for ASCII and for letters
    // such as "ö" (0xF6), but not for characters above 0xFF such as the euro sign, so fixtures
    // must not use those.
    auto b = [](const Text& t) {
        std::string s;
        for (char32_t c : t)
            s += static_cast<char>(c);
        return s;
    };
    // Only the separator after the mark varies; the other two are fixed semicolons. With '-' the
    // second entry of katalog_08F begins "r-8';Rohrflöte;".
    return b(e.kennung) + trenner + b(e.fuss_text) + ";" + b(e.reg_text) + ";" + b(e.listen_text);
}

std::vector<std::string> Zeilen(const std::vector<RegEintrag>& v)
{
    // The number of lines already written picks the separator: even rows get ';', odd rows '-'. A
    // catalogue of two or more entries therefore exercises both forms.
    std::vector<std::string> z;
    for (const RegEintrag& e : v)
        z.push_back(Zeile(e, z.size() % 2 ? '-' : ';'));
    return z;
}

// 08P.txt and 08S.txt are left out deliberately: the cases for a missing catalogue pick exactly
// these. Adding them here would break those cases.
std::map<std::string, std::vector<std::string>> Standarddateien()
{
    std::vector<std::string> vorgabe(56, "Nicht belegt");
    vorgabe[0] = Zeile(principal);
    vorgabe[40] = Zeile(oktave);
    return {{"Vorgabe.txt", vorgabe},         {"08F.txt", Zeilen(katalog_08F)},
            {"16Z.txt", Zeilen(katalog_16Z)}, {"MI.txt", Zeilen(katalog_MI)},
            {"04P.txt", Zeilen(katalog_04P)}, {"04S.txt", Zeilen(katalog_04S)}};
}

// The items expected in Register, in file order, since a pick goes by row.
std::vector<std::string> Listentexte(const std::vector<RegEintrag>& v)
{
    std::vector<std::string> l;
    for (const RegEintrag& e : v)
        l.push_back(U8(e.listen_text));
    return l;
}

// Expected look of one tab. The one colour is checked on both the foot and the name field.
struct Sicht {
    std::string fuss, reg;
    QColor farbe;
};

// What the window shows and holds; unnamed tabs are as loaded from the
// standard Vorgabe.txt.
struct Erwartung {
    // The defaults describe the window just after loading, so a case names only what its steps
    // change. Designated initialisers must follow the order of these members; moving one breaks
    // the table.
    int akt = 0;
    // The short codes that make up a catalogue name: 8' gives "08" and Flöten gives "F", hence
    // 08F.txt. Mixturen gives "MI" and needs no family; Nicht belegt stays as the full text.
    std::string fl = {}, kf = {};
    // Tabs with a yellow background; those not listed must be grey.
    std::set<int> gelb = {};
    // Changes against the loaded state, by tab number. An entry replaces the whole expectation for
    // its tab, so text and colour must both be given.
    std::map<int, Sicht> texte = {};
    // Kept apart from texte because the two can diverge: Nicht belegt blanks the fields of a tab
    // while its stored entry stays.
    std::map<int, RegEintrag> belegung = {};
    // Which of the three controls is visible. They are stated separately because none may be:
    // after Nicht belegt on a marked tab all three are false.
    bool regwahl = false, ende = true, keine_datei = false;
    // -1 means nothing picked; the field then shows the list's own name.
    int fusslage = -1, klangfamilie = -1;
    bool klang_an = false, register_an = false;
    // Separate from auswahl, because a missing catalogue empties the list but leaves the earlier
    // rows in memory.
    std::vector<RegEintrag> register_ = {};  // its items are their list texts
    std::vector<RegEintrag> auswahl = {};    // rows from 0; the rest stay empty
};

// One user action. The number k is a tab for 'W' and an item index for the other three.
struct Schritt {
    char art;  // W tab click, F Fußlage, K Klangfamilie, R Register
    int k;
};

// FAIL returns from this function only, which is why it must be void. The caller still goes on to
// Pruefen.
void Ausfuehren(Hauptfenster& f, const std::vector<Schritt>& schritte)
{
    for (const Schritt& s : schritte) {
        switch (s.art) {
        case 'W': WippeKlicken(f, s.k); break;
        case 'F': Waehlen(Fußlage(f), s.k); break;
        case 'K': Waehlen(Klangfamilie(f), s.k); break;
        case 'R': Waehlen(Register(f), s.k); break;
        default: FAIL() << s.art;
        }
    }
}

// Uses EXPECT throughout, so one run reports every difference of a case instead of stopping at the
// first.
void Pruefen(const Hauptfenster& f, const Erwartung& soll)
{
    EXPECT_EQ(f.AktWippe(), soll.akt);
    EXPECT_EQ(U8(f.Fl()), soll.fl);
    EXPECT_EQ(U8(f.Kf()), soll.kf);

    // The loaded state that Standarddateien produces: tab 0 red, tab 40 black. The loops below lay
    // the case's own values over it, so a case that rewrites tab 0 replaces Principal.
    std::map<int, Sicht> texte = {{0, {"16'", "Principal", rot}}, {40, {"4'", "Oktave", schwarz}}};
    std::map<int, RegEintrag> belegung = {{0, principal}, {40, oktave}};
    for (const auto& [i, s] : soll.texte)
        texte[i] = s;
    for (const auto& [i, e] : soll.belegung)
        belegung[i] = e;
    // Every tab is checked, not just those touched, so a pick that lands on the wrong tab or a
    // mark left behind also fails.
    for (int i = 0; i < 56; ++i) {
        SCOPED_TRACE("Wippe " + std::to_string(i));
        // A tab without an entry must be blank and black.
        const Sicht s = texte.count(i) ? texte[i] : Sicht{"", "", schwarz};
        EXPECT_EQ(U8(Fuß(f, i)->Text()), s.fuss);
        EXPECT_EQ(U8(Reg(f, i)->Text()), s.reg);
        EXPECT_EQ(Rgb(Fuß(f, i)->Textfarbe()), Rgb(s.farbe));
        EXPECT_EQ(Rgb(Reg(f, i)->Textfarbe()), Rgb(s.farbe));
        const QColor grund = soll.gelb.count(i) ? hellgelb : grau;
        EXPECT_EQ(Rgb(Fuß(f, i)->Hintergrund()), Rgb(grund));
        EXPECT_EQ(Rgb(Reg(f, i)->Hintergrund()), Rgb(grund));
        // The qualification is needed: the Zeilen of this namespace takes a whole catalogue and
        // hides the helper of the same name.
        EXPECT_EQ(fensterhilfe::Zeilen(f.Belegung()[i]),
                  fensterhilfe::Zeilen(belegung.count(i) ? belegung[i] : RegEintrag{}));
    }

    EXPECT_EQ(RegWahl(f)->isVisible(), soll.regwahl);
    EXPECT_EQ(Ende(f)->isVisible(), soll.ende);
    EXPECT_EQ(Keine_Datei(f)->isVisible(), soll.keine_datei);
    // No step saves anything, so this must stay hidden in every case.
    EXPECT_FALSE(Speicherfehler(f)->isVisible());

    // Expected to be enabled in every state, which is why Erwartung has no member for it, unlike
    // the other two lists.
    EXPECT_TRUE(Fußlage(f)->isEnabled());
    EXPECT_EQ(Eintraege(Fußlage(f)), fusslagen);
    EXPECT_EQ(Fußlage(f)->currentIndex(), soll.fusslage);
    EXPECT_EQ(Feld(Fußlage(f)), soll.fusslage < 0 ? "Fußlage" : fusslagen[soll.fusslage]);
    EXPECT_EQ(Klangfamilie(f)->isEnabled(), soll.klang_an);
    EXPECT_EQ(Eintraege(Klangfamilie(f)), familien);
    EXPECT_EQ(Klangfamilie(f)->currentIndex(), soll.klangfamilie);
    EXPECT_EQ(Feld(Klangfamilie(f)),
              soll.klangfamilie < 0 ? "Klangfamilie" : familien[soll.klangfamilie]);
    EXPECT_EQ(Register(f)->isEnabled(), soll.register_an);
    EXPECT_EQ(Eintraege(Register(f)), Listentexte(soll.register_));

    for (int k = 0; k < disposition::auswahl_zeilen; ++k) {
        SCOPED_TRACE("auswahl " + std::to_string(k));
        // Rows past the end of the expectation must be empty. Leftovers of an earlier catalogue
        // therefore have to be spelled out in the case.
        const RegEintrag e =
            k < static_cast<int>(soll.auswahl.size()) ? soll.auswahl[k] : RegEintrag{};
        EXPECT_EQ(fensterhilfe::Zeilen(f.Auswahl()[k]), fensterhilfe::Zeilen(e));
    }
}

// The table fills these by position, so a case that needs dazu or ordner must write {} for the
// members before it.
struct Ablauf {
    std::string was;
    std::vector<Schritt> schritte;
    Erwartung soll;
    std::vector<std::string> ohne = {};  // standard files taken away
    std::map<std::string, std::vector<std::string>> dazu = {};
    std::vector<std::string> ordner = {};  // folders under a catalogue's name
};

// Models a shorter catalogue loaded over a longer one: the new rows come first, and from there on
// the old ones stay. With 30 over 80, rows 0 to 29 are Streicher and 30 to 79 Prinzipal. If alt is
// not longer, vorn comes back unchanged.
std::vector<RegEintrag> Verbunden(std::vector<RegEintrag> vorn, const std::vector<RegEintrag>& alt)
{
    for (std::size_t k = vorn.size(); k < alt.size(); ++k)
        vorn.push_back(alt[k]);
    return vorn;
}

class FensterAblauf : public Arbeitsordner {
protected:
    // The order matters: removals act on the standard set, and additions may replace standard
    // files. Folders come last and need a name no file holds, as create_directory throws on an
    // existing file. All names are relative to the current directory.
    void Dateien(const Ablauf& fall)
    {
        for (const auto& [name, zeilen] : Standarddateien())
            Schreiben(name, zeilen);
        for (const std::string& n : fall.ohne)
            fs::remove(n);
        for (const auto& [name, zeilen] : fall.dazu)
            Schreiben(name, zeilen);
        for (const std::string& n : fall.ordner)
            fs::create_directory(n);
    }
};

// Each case builds on a rule seen in the simpler ones: a tab click marks one tab, a Register pick
// fills it and ends the marking, and a missing catalogue ends it without filling. Several cases
// repeat the steps of the one before and add a single step, so a failure points to that step.
TEST_F(FensterAblauf, Zustandstabelle)
{
    // Shared by the first two click cases: clicking the marked tab again must not unmark it.
    const Erwartung bearbeitet20 = {.akt = 20, .gelb = {20}, .regwahl = true, .ende = false};
    // clang-format off
    const std::vector<Ablauf> faelle = {
        {"nichts getan", {}, {}},
        {"Klick auf Wippe 20", {{'W', 20}}, bearbeitet20},
        {"dieselbe Wippe noch einmal", {{'W', 20}, {'W', 20}}, bearbeitet20},
        {"Klick auf eine gefüllte Wippe",
         {{'W', 0}},
         {.akt = 0, .gelb = {0}, .regwahl = true, .ende = false}},
        {"Fußlage 8'",
         {{'W', 20}, {'F', 2}},
         {.akt = 20, .fl = "08", .gelb = {20}, .regwahl = true, .ende = false, .fusslage = 2,
          .klang_an = true}},
        {"Klangfamilie Flöten lädt 08F",
         {{'W', 20}, {'F', 2}, {'K', 0}},
         {.akt = 20, .fl = "08", .kf = "F", .gelb = {20}, .regwahl = true, .ende = false,
          .fusslage = 2, .klangfamilie = 0, .klang_an = true, .register_an = true,
          .register_ = katalog_08F, .auswahl = katalog_08F}},
        {"Wippenklick behält Listen, Auswahl und Freigaben",
         {{'W', 20}, {'F', 2}, {'K', 0}, {'W', 31}},
         {.akt = 31, .fl = "08", .kf = "F", .gelb = {31}, .regwahl = true, .ende = false,
          .fusslage = 2, .klangfamilie = 0, .klang_an = true, .register_an = true,
          .register_ = katalog_08F, .auswahl = katalog_08F}},
        {"Register rot",
         {{'W', 20}, {'F', 2}, {'K', 0}, {'R', 1}},
         {.akt = 20, .fl = "08", .kf = "F", .texte = {{20, {"8'", "Rohrflöte", rot}}},
          .belegung = {{20, katalog_08F[1]}}, .fusslage = 2, .klangfamilie = 0, .klang_an = true,
          .register_an = true, .register_ = katalog_08F, .auswahl = katalog_08F}},
        {"Register R ist schwarz",
         {{'W', 20}, {'F', 2}, {'K', 0}, {'R', 2}},
         {.akt = 20, .fl = "08", .kf = "F", .texte = {{20, {"8'", "Gedackt", schwarz}}},
          .belegung = {{20, katalog_08F[2]}}, .fusslage = 2, .klangfamilie = 0, .klang_an = true,
          .register_an = true, .register_ = katalog_08F, .auswahl = katalog_08F}},
        {"rot durch schwarz ersetzt, dann Wippe 0 überschrieben",
         {{'W', 20}, {'F', 2}, {'K', 0}, {'R', 1}, {'W', 20}, {'R', 2}, {'W', 0}, {'R', 0}},
         {.akt = 0, .fl = "08", .kf = "F",
          .texte = {{20, {"8'", "Gedackt", schwarz}}, {0, {"8'", "Hohlflöte", schwarz}}},
          .belegung = {{20, katalog_08F[2]}, {0, katalog_08F[0]}}, .fusslage = 2,
          .klangfamilie = 0, .klang_an = true, .register_an = true, .register_ = katalog_08F,
          .auswahl = katalog_08F}},
        {"Wippe gewechselt: die alte wird grau und behält ihre Texte, die Wahl geht an die neue",
         {{'W', 20}, {'F', 2}, {'K', 0}, {'R', 0}, {'W', 20}, {'W', 30}},
         {.akt = 30, .fl = "08", .kf = "F", .gelb = {30},
          .texte = {{20, {"8'", "Hohlflöte", schwarz}}}, .belegung = {{20, katalog_08F[0]}},
          .regwahl = true, .ende = false, .fusslage = 2, .klangfamilie = 0, .klang_an = true,
          .register_an = true, .register_ = katalog_08F, .auswahl = katalog_08F}},
        {"... und der nächste Registerklick",
         {{'W', 20}, {'F', 2}, {'K', 0}, {'R', 0}, {'W', 20}, {'W', 30}, {'R', 1}},
         {.akt = 30, .fl = "08", .kf = "F",
          .texte = {{20, {"8'", "Hohlflöte", schwarz}}, {30, {"8'", "Rohrflöte", rot}}},
          .belegung = {{20, katalog_08F[0]}, {30, katalog_08F[1]}}, .fusslage = 2,
          .klangfamilie = 0, .klang_an = true, .register_an = true, .register_ = katalog_08F,
          .auswahl = katalog_08F}},
        {"Register ohne Namen lässt Reg leer",
         {{'W', 20}, {'F', 1}, {'K', 3}, {'R', 1}},
         {.akt = 20, .fl = "16", .kf = "Z", .texte = {{20, {"16'", "", schwarz}}},
          .belegung = {{20, katalog_16Z[1]}}, .fusslage = 1, .klangfamilie = 3, .klang_an = true,
          .register_an = true, .register_ = katalog_16Z, .auswahl = katalog_16Z}},
        {"Nicht belegt leert die Kästen, behält Markierung und Zeile",
         {{'W', 20}, {'F', 2}, {'K', 0}, {'R', 0}, {'W', 20}, {'F', 7}},
         {.akt = 20, .fl = "Nicht belegt", .kf = "F", .gelb = {20},
          .texte = {{20, {"", "", schwarz}}}, .belegung = {{20, katalog_08F[0]}}, .ende = false,
          .fusslage = 7, .klangfamilie = 0, .klang_an = true, .register_an = true,
          .register_ = katalog_08F, .auswahl = katalog_08F}},
        {"Nicht belegt auf einer geladenen roten Wippe",
         {{'W', 0}, {'F', 7}},
         {.akt = 0, .fl = "Nicht belegt", .gelb = {0}, .texte = {{0, {"", "", rot}}},
          .ende = false, .fusslage = 7}},
        {"andere Fußlage nach der Familie: Register bleibt",
         {{'W', 20}, {'F', 2}, {'K', 0}, {'F', 0}},
         {.akt = 20, .fl = "32", .kf = "F", .gelb = {20}, .regwahl = true, .ende = false,
          .fusslage = 0, .klangfamilie = 0, .klang_an = true, .register_an = true,
          .register_ = katalog_08F, .auswahl = katalog_08F}},
        {"Mixturen",
         {{'W', 20}, {'F', 2}, {'F', 6}},
         {.akt = 20, .fl = "MI", .gelb = {20}, .regwahl = true, .ende = false, .fusslage = 6,
          .klang_an = false, .register_an = true, .register_ = katalog_MI,
          .auswahl = katalog_MI}},
        {"Mixturen, dann Register",
         {{'W', 20}, {'F', 6}, {'R', 1}},
         {.akt = 20, .fl = "MI", .texte = {{20, {"III", "Cymbel", rot}}},
          .belegung = {{20, katalog_MI[1]}}, .fusslage = 6, .register_an = true,
          .register_ = katalog_MI, .auswahl = katalog_MI}},
        {"Mixturen ohne MI.txt",
         {{'W', 20}, {'F', 2}, {'K', 0}, {'F', 6}},
         {.akt = 20, .fl = "MI", .kf = "F", .ende = false, .keine_datei = true, .fusslage = 6,
          .klangfamilie = 0, .klang_an = false, .register_an = true, .auswahl = katalog_08F},
         {"MI.txt"}},
        {"fehlender Katalog 08P: alte Auswahl bleibt",
         {{'W', 20}, {'F', 2}, {'K', 0}, {'K', 2}},
         {.akt = 20, .fl = "08", .kf = "P", .ende = false, .keine_datei = true, .fusslage = 2,
          .klangfamilie = 2, .klang_an = true, .register_an = true, .auswahl = katalog_08F}},
        {"fehlender Katalog als Ordner",
         {{'W', 20}, {'F', 2}, {'K', 1}},
         {.akt = 20, .fl = "08", .kf = "S", .ende = false, .keine_datei = true, .fusslage = 2,
          .klangfamilie = 1, .klang_an = true, .register_an = true},
         {},
         {},
         {"08S.txt"}},
        {"Wippenklick nach fehlendem Katalog",
         {{'W', 20}, {'F', 2}, {'K', 2}, {'W', 21}},
         {.akt = 21, .fl = "08", .kf = "P", .gelb = {21}, .regwahl = true, .ende = false,
          .fusslage = 2, .klangfamilie = 2, .klang_an = true, .register_an = true}},
        {"Familie bei Nicht belegt sucht Nicht belegtF.txt",
         {{'W', 20}, {'F', 2}, {'F', 7}, {'W', 20}, {'K', 0}},
         {.akt = 20, .fl = "Nicht belegt", .kf = "F", .ende = false, .keine_datei = true,
          .fusslage = 7, .klangfamilie = 0, .klang_an = true, .register_an = true}},
        {"... und findet sie, wenn es sie gibt",
         {{'W', 20}, {'F', 2}, {'F', 7}, {'W', 20}, {'K', 0}},
         {.akt = 20, .fl = "Nicht belegt", .kf = "F", .gelb = {20}, .regwahl = true,
          .ende = false, .fusslage = 7, .klangfamilie = 0, .klang_an = true,
          .register_an = true, .register_ = katalog_NBF, .auswahl = katalog_NBF},
         {},
         {{"Nicht belegtF.txt", Zeilen(katalog_NBF)}}},
        {"30 Einträge nach 80",
         {{'W', 20}, {'F', 3}, {'K', 2}, {'K', 1}},
         {.akt = 20, .fl = "04", .kf = "S", .gelb = {20}, .regwahl = true, .ende = false,
          .fusslage = 3, .klangfamilie = 1, .klang_an = true, .register_an = true,
          .register_ = katalog_04S, .auswahl = Verbunden(katalog_04S, katalog_04P)}},
        {"Register 29 aus den 30",
         {{'W', 7}, {'F', 3}, {'K', 2}, {'K', 1}, {'R', 29}},
         {.akt = 7, .fl = "04", .kf = "S", .texte = {{7, {"4'", "Streicher29", rot}}},
          .belegung = {{7, katalog_04S[29]}}, .fusslage = 3, .klangfamilie = 1, .klang_an = true,
          .register_an = true, .register_ = katalog_04S,
          .auswahl = Verbunden(katalog_04S, katalog_04P)}},
    };
    // clang-format on
    for (const Ablauf& fall : faelle) {
        SCOPED_TRACE(fall.was);
        Dateien(fall);
        // A new window for each case, created after its files, so no pick or loaded row carries
        // over.
        Hauptfenster f;
        f.VorgabeLaden();
        Zeigen(f);
        Ausfuehren(f, fall.schritte);
        Pruefen(f, fall.soll);
        // The cases share one folder. Without this, an added "Nicht belegtF.txt" or the folder
        // "08S.txt" would still be there for later cases. remove_all handles files and folders
        // alike.
        for (const auto& e : fs::directory_iterator("."))
            fs::remove_all(e.path());
    }
}

// Runs all 24 pairs in one window. Each file holds one entry that carries its own name, so a wrong
// file or a stale list shows up at once: 8' with Flöten must offer just "Katalog 08F".
TEST_F(FensterAblauf, JedeFußlageUndFamilieFindetIhrenKatalog)
{
    // Same order as fusslagen and, below, familien: p and q serve both as item index and as index
    // into these codes.
    const std::vector<std::string> fl = {"32", "16", "08", "04", "02", "01"};
    const std::vector<std::string> kf = {"F", "S", "P", "Z"};
    for (const std::string& a : fl)
        for (const std::string& b : kf)
            Schreiben(a + b + ".txt", {"s;x;" + a + b + ";Katalog " + a + b});
    Hauptfenster f;
    Zeigen(f);
    for (int p = 0; p < 6; ++p) {
        for (int q = 0; q < 4; ++q) {
            SCOPED_TRACE(fl[p] + kf[q]);
            // Clicked anew each round because the Register pick at the end of the previous round
            // ended the marking. Tabs 10 to 13 are reused for every foot, so their texts must be
            // overwritten.
            WippeKlicken(f, 10 + q);
            Waehlen(Fußlage(f), p);
            EXPECT_EQ(U8(f.Fl()), fl[p]);
            Waehlen(Klangfamilie(f), q);
            EXPECT_EQ(U8(f.Kf()), kf[q]);
            EXPECT_EQ(Eintraege(Register(f)), std::vector<std::string>{"Katalog " + fl[p] + kf[q]});
            EXPECT_FALSE(Keine_Datei(f)->isVisible());
            Waehlen(Register(f), 0);
            EXPECT_EQ(U8(Reg(f, 10 + q)->Text()), fl[p] + kf[q]);
        }
    }
}

// The whole road once with the user's own means: mouse on the pictures,
// opened lists clicked, keys.
TEST_F(FensterAblauf, MitMausUndTastatur)
{
    for (const auto& [name, zeilen] : Standarddateien())
        Schreiben(name, zeilen);
    Hauptfenster f;
    f.VorgabeLaden();
    ZeigenUndAktivieren(f);

    WippeKlicken(f, 12);
    ImPopupWaehlen(Fußlage(f), 2);
    EXPECT_EQ(U8(f.Fl()), "08");
    EXPECT_EQ(Feld(Fußlage(f)), "8' Lage");
    MitTastenWaehlen(Klangfamilie(f), 0);
    EXPECT_EQ(U8(f.Kf()), "F");
    // ASSERT, since the next pick needs row 1 to exist.
    ASSERT_EQ(Eintraege(Register(f)), Listentexte(katalog_08F));
    ImPopupWaehlen(Register(f), 1);
    EXPECT_EQ(U8(Reg(f, 12)->Text()), "Rohrflöte");
    EXPECT_EQ(Rgb(Reg(f, 12)->Textfarbe()), Rgb(rot));
    EXPECT_EQ(fensterhilfe::Zeilen(f.Belegung()[12]), fensterhilfe::Zeilen(katalog_08F[1]));
    EXPECT_FALSE(RegWahl(f)->isVisible());
    EXPECT_TRUE(Ende(f)->isVisible());

    // The second round swaps the means: keys where the popup was used before and the other way
    // round, so each list is operated both ways.
    WippeKlicken(f, 13);
    MitTastenWaehlen(Fußlage(f), 1);
    EXPECT_EQ(U8(f.Fl()), "16");
    ImPopupWaehlen(Klangfamilie(f), 3);
    EXPECT_EQ(U8(f.Kf()), "Z");
    MitTastenWaehlen(Register(f), 0);
    EXPECT_EQ(U8(Reg(f, 13)->Text()), "Posaune");
    EXPECT_EQ(fensterhilfe::Zeilen(f.Belegung()[13]), fensterhilfe::Zeilen(katalog_16Z[0]));

    // An arrow on the closed list is a pick of the next item.
    WippeKlicken(f, 14);
    // The list still stands at index 1 from tab 13. Down leads to 2 ("08"), then two steps up lead
    // to 0 ("32").
    Fußlage(f)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Fußlage(f), Qt::Key_Down);
    EXPECT_EQ(Fußlage(f)->currentIndex(), 2);
    EXPECT_EQ(U8(f.Fl()), "08");
    QTest::keyClick(Fußlage(f), Qt::Key_Up);
    QTest::keyClick(Fußlage(f), Qt::Key_Up);
    EXPECT_EQ(U8(f.Fl()), "32");
    // Picks by arrow key must neither move the current tab nor touch tabs filled earlier.
    EXPECT_EQ(f.AktWippe(), 14);
    EXPECT_EQ(U8(Reg(f, 12)->Text()), "Rohrflöte");
}

// Tab key or mouse click on another widget.
enum class Weg { tab, klick };

struct Eingabe {
    const char* liste;
    QString text;
    Weg weg;  // how the focus then leaves the field
};

TEST_F(FensterAblauf, TippenInDieListenWaehltNichts)
{
    for (const auto& [name, zeilen] : Standarddateien())
        Schreiben(name, zeilen);
    // Item texts typed exactly, so anything that looks the text up in the
    // list would find it and pick it.
    const std::vector<Eingabe> faelle = {
        {"Fußlage", QStringLiteral("16' Lage"), Weg::tab},
        {"Fußlage", QStringLiteral("Mixturen"), Weg::klick},
        {"Klangfamilie", QStringLiteral("Zungen"), Weg::tab},
        {"Register", QStringLiteral("Gedackt 8'"), Weg::klick},
    };
    // A new window per input, so text typed in one case cannot affect the next.
    for (const Eingabe& fall : faelle) {
        SCOPED_TRACE(std::string(fall.liste) + " " + fall.text.toStdString());
        Hauptfenster f;
        f.VorgabeLaden();
        ZeigenUndAktivieren(f);
        WippeKlicken(f, 20);
        // These two picks enable all three lists and load 08F, which holds "Gedackt 8'". Each text
        // typed later names an item other than the current one, so a wrongly made pick would
        // change the state.
        Waehlen(Fußlage(f), 2);
        Waehlen(Klangfamilie(f), 0);
        const Zustand vorher = Aufnehmen(f);
        // Looked up by object name; the ASSERT below stops a misspelt name before the pointer is
        // used.
        auto* liste = f.findChild<QComboBox*>(QString::fromUtf8(fall.liste));
        ASSERT_NE(liste, nullptr);

        liste->setFocus(Qt::TabFocusReason);
        // Typing then replaces the text shown instead of being inserted into it.
        liste->lineEdit()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), fall.text);
        EXPECT_EQ(Feld(liste), fall.text.toStdString());
        // Return and the keypad's Enter are different keys in Qt, so both are tried.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        EXPECT_FALSE(liste->view()->window()->isVisible());
        {
            // The braces end this trace early, so it does not label failures from the later steps.
            SCOPED_TRACE("nach Enter");
            ErwarteGleich(vorher, Aufnehmen(f), false);
        }

        // Leaving the field is no pick either.
        if (fall.weg == Weg::tab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else
            QTest::mouseClick(Reg(f, 30), Qt::LeftButton);
        // Confirms that the focus really left; otherwise the comparison below would say nothing
        // about leaving the field.
        EXPECT_NE(Fokus(), static_cast<QWidget*>(liste));
        SCOPED_TRACE("nach dem Verlassen des Feldes");
        ErwarteGleich(vorher, Aufnehmen(f), false);
    }
}

TEST_F(FensterAblauf, MausradWaehltNichts)
{
    for (const auto& [name, zeilen] : Standarddateien())
        Schreiben(name, zeilen);
    Hauptfenster f;
    f.VorgabeLaden();
    ZeigenUndAktivieren(f);
    WippeKlicken(f, 20);
    Waehlen(Fußlage(f), 2);
    Waehlen(Klangfamilie(f), 1);  // 08S is missing: Register stays empty
    // The missing catalogue ended the marking, so the tab is clicked again before going on.
    WippeKlicken(f, 20);
    Waehlen(Klangfamilie(f), 0);
    Waehlen(Register(f), 1);
    // Marks a tab once more, so the wheel is tried while a pick is pending. Fußlage and Register
    // stand on a middle item and could move either way; Klangfamilie stands on its first and could
    // only move down.
    WippeKlicken(f, 21);
    const Zustand vorher = Aufnehmen(f);

    // What reaches the list when the wheel turns over its field or arrow.
    for (QComboBox* liste : {Fußlage(f), Klangfamilie(f), Register(f)}) {
        // 120 is one notch in Qt's units: positive turns towards earlier items, negative towards
        // later ones.
        for (int delta : {120, -120}) {
            SCOPED_TRACE(liste->objectName().toStdString() + " " + std::to_string(delta));
            // Five pixels in from the right edge, at half height.
            const QPointF innen(liste->width() - 5, liste->height() / 2.0);
            QWheelEvent rad(innen, liste->mapToGlobal(innen), QPoint(), QPoint(0, delta),
                            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            // Delivered directly and handled before the call returns, so the snapshot taken next
            // already shows any effect. The event stays owned here.
            QApplication::sendEvent(liste, &rad);
            ErwarteGleich(vorher, Aufnehmen(f));
        }
    }
}

}  // namespace
