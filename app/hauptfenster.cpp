/*
 * Builds the console window from the measures in masse and runs the dialogue that puts a register
 * on a tab. A click on a tab picture sets akt_wippe and opens the frame; the picks in its first
 * two lists become the codes fl and kf, from which a catalogue name is made. The catalogue fills
 * auswahl and the Register list row by row, so a pick there is also an index into auswahl, and
 * that row is copied to belegung and shown in the tab's boxes. Saving hands belegung and the box
 * texts to the writer and ends the program if that succeeds.
 */
#include "hauptfenster.h"

#include "datendatei.h"
#include "masse.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <ctime>

using disposition::RegEintrag;
using disposition::Text;

namespace {

// Each of the four values is rounded by itself. Image3, {60, 60, 2650, 470} in twips, becomes 4,
// 4, 177, 31.
QRect Pixel(const masse::Rechteck& r)
{
    return QRect(masse::Pixel(r.links), masse::Pixel(r.oben), masse::Pixel(r.breite),
                 masse::Pixel(r.hoehe));
}

QColor Farbe(const masse::Farbe& f)
{
    return QColor(f.r, f.g, f.b);
}

// QFont accepts a family that is not installed and silently substitutes another, so the fonts
// below ask here before they choose.
bool Vorhanden(const QString& familie)
{
    return QFontDatabase::families().contains(familie, Qt::CaseInsensitive);
}

QFont Schmal(int pixel, bool fett)
{
    // Looked up once, at the first call, and kept for the rest of the run. That first call needs a
    // running QApplication, as the font database does.
    static const QString familie = Vorhanden(QStringLiteral("Arial Narrow"))
                                       ? QStringLiteral("Arial Narrow")
                                       : QStringLiteral("Liberation Sans Narrow");
    QFont f(familie);
    f.setPixelSize(pixel);
    f.setBold(fett);
    return f;
}

QFont Schwer(int pixel)
{
    // Arial Black is heavy by itself; its stand-in needs the black weight.
    QFont f;
    if (Vorhanden(QStringLiteral("Arial Black"))) {
        f.setFamily(QStringLiteral("Arial Black"));
    } else {
        f.setFamily(QStringLiteral("Lato"));
        f.setWeight(QFont::Black);
    }
    f.setPixelSize(pixel);
    return f;
}

// The label belongs to eltern, which deletes it. The object name is the key by which findChild
// finds a control.
QLabel* Beschriftung(const QString& name, const QString& text, const masse::Rechteck& platz,
                     QWidget* eltern)
{
    auto* l = new QLabel(text, eltern);
    l->setObjectName(name);
    l->setGeometry(Pixel(platz));
    return l;
}

// Changes one role in a copy of the widget's palette, so its other colours stay as they were.
void Textfarbe(QWidget* w, const masse::Farbe& f)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, Farbe(f));
    w->setPalette(p);
}

const QString fußlage_text = QStringLiteral("Fußlage");

// Only the part of the console that the client area shows is ever drawn,
// so only that part is kept, already in the screen's format.
QPixmap KonsoleLaden(const QString& name, QSize sichtbar)
{
    const QImage bild(name);
    // The intersection matters when the picture is smaller than the client area: copy() would
    // otherwise pad the result with empty pixels up to the requested size.
    return QPixmap::fromImage(bild.copy(bild.rect().intersected(QRect(QPoint(0, 0), sichtbar))));
}

}  // namespace

// Creates every control as a child of the window, or of RegWahl for the three lists, so Qt deletes
// them all. Siblings stack in the order of their creation, so moving a block here can change what
// covers what.
Hauptfenster::Hauptfenster()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Hauptfenster"));
    setWindowTitle(QStringLiteral("Tabulon..."));
    setWindowIcon(QIcon(QPixmap(QStringLiteral(":/icon.bmp"))));
    // Must come before the console is loaded, since size() is read there. 15465 by 10845 twips
    // give 1031 by 723 pixels.
    setFixedSize(masse::Pixel(masse::fenster.breite), masse::Pixel(masse::fenster.hoehe));
    move(masse::Pixel(masse::fenster.links), masse::Pixel(masse::fenster.oben));
    konsole_ = KonsoleLaden(QStringLiteral(":/konsole.bmp"), size());
    // The console covers the whole client area; nothing below needs erasing.
    setAttribute(Qt::WA_OpaquePaintEvent);

    // Pictures and labels first: they lie below every box, the frame and the
    // button. Among the tabs, a later one lies above the one before it.
    const QPixmap wippe = QPixmap(QStringLiteral(":/wippe.bmp"))
                              .scaled(masse::Pixel(915), masse::Pixel(2055), Qt::IgnoreAspectRatio,
                                      Qt::SmoothTransformation);
    // Turns a place in a row into the running tab number: the second row starts at 17, so its k =
    // 3 is tab 20, 184 pixels from the left.
    for (const masse::Reihe& reihe : masse::reihen) {
        for (int k = 0; k < reihe.anzahl; ++k) {
            const int i = reihe.erste_wippe + k;
            // The pixmap is scaled once to 61 by 137 pixels, the size each tab gets below, so
            // painting needs no further scaling. The tabs stand 60 pixels apart and so overlap by
            // one.
            Image1[i] = new Bild(wippe, i, this);
            Image1[i]->setObjectName(QStringLiteral("Image1_%1").arg(i));
            Image1[i]->setGeometry(Pixel(masse::Image1(k, reihe.oben)));
            connect(Image1[i], &Bild::Click, this, &Hauptfenster::Image1_Click);
        }
    }

    // These pictures carry the index -1 and their Click is connected to nothing, so they never
    // reach Image1_Click, which uses its index unchecked.
    const auto platte = [this](const char* name, const char* datei, const masse::Rechteck& r) {
        auto* b = new Bild(QPixmap(QString::fromLatin1(datei)), -1, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(Pixel(r));
        return b;
    };
    Image3 = platte("Image3", ":/schwellwerk.bmp", masse::Image3);
    Image4 = platte("Image4", ":/hauptwerk.bmp", masse::Image4);
    Image5 = platte("Image5", ":/positiv.bmp", masse::Image5);
    Image6 = platte("Image6", ":/pedal.bmp", masse::Image6);
    Image7 = platte("Image7", ":/dekoration.bmp", masse::Image7);

    Label1 =
        Beschriftung(QStringLiteral("Label1"), QStringLiteral("Tabulon?"), masse::Label1, this);
    Label1->setFont(Schwer(masse::punkt_18));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Textfarbe(Label1, masse::gruen);

    Keine_Datei = Beschriftung(QStringLiteral("Keine_Datei"),
                               QStringLiteral("Keine Register zur gewählten Kombination aus "
                                              "Fußlage und Stimmenfamilie verfügbar."),
                               masse::Keine_Datei, this);
    Keine_Datei->setFont(Schmal(masse::punkt_9_75, true));
    Keine_Datei->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Keine_Datei->setWordWrap(true);
    Textfarbe(Keine_Datei, masse::rot);
    Keine_Datei->hide();

    Label2 = Beschriftung(QStringLiteral("Label2"),
                          QStringLiteral("V" TABULON_VERSION " für Linux"), masse::Label2, this);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignTop);

    // Takes the same rectangle as RegWahl. The two do not meet: Image1_Click hides this label when
    // it opens the frame, and hides the save button as long as the frame is in use.
    Speicherfehler =
        Beschriftung(QStringLiteral("Speicherfehler"), QString(), masse::RegWahl, this);
    Speicherfehler->setFont(Schmal(masse::punkt_9_75, true));
    Speicherfehler->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Speicherfehler->setWordWrap(true);
    Textfarbe(Speicherfehler, masse::rot);
    Speicherfehler->hide();

    for (const masse::Reihe& reihe : masse::reihen) {
        for (int k = 0; k < reihe.anzahl; ++k) {
            const int i = reihe.erste_wippe + k;
            Reg[i] = new Textfeld(Textfeld::Zeilen::mehrere, this);
            Reg[i]->setObjectName(QStringLiteral("Reg_%1").arg(i));
            Reg[i]->setGeometry(Pixel(masse::Reg(k, reihe.oben)));
            Reg[i]->setFont(Schmal(masse::punkt_9, true));
            // Created after Reg[i] because the two overlap by a pixel row: in the top row Reg
            // covers 80 to 116 and Fuß begins at 116, so Fuß lies on top there.
            Fuß[i] = new Textfeld(Textfeld::Zeilen::eine, this);
            Fuß[i]->setObjectName(QStringLiteral("Fuß_%1").arg(i));
            Fuß[i]->setGeometry(Pixel(masse::Fuß(k, reihe.oben)));
            // Tab 1 is the one exception, with 13 pixels instead of 12.
            Fuß[i]->setFont(Schmal(i == 1 ? masse::punkt_9_75 : masse::punkt_9, true));
            // A new Textfeld holds invalid colours, so both are set before it is first painted.
            for (Textfeld* t : {Reg[i], Fuß[i]}) {
                t->SetzeHintergrund(Farbe(masse::grau));
                t->SetzeTextfarbe(Farbe(masse::schwarz));
            }
        }
    }

    RegWahl = new Rahmen(QStringLiteral("Register auswählen"), Farbe(masse::hellgrau), this);
    RegWahl->setObjectName(QStringLiteral("RegWahl"));
    RegWahl->setGeometry(Pixel(masse::RegWahl));
    RegWahl->setFont(Schmal(masse::punkt_9_75, false));

    // The name serves twice, as object name and as the start text shown while nothing is picked.
    // The rectangle counts from the corner of RegWahl, not of the window.
    const auto liste = [this](const QString& name, const masse::Rechteck& r) {
        auto* l = new Liste(name, RegWahl);
        l->setObjectName(name);
        l->setGeometry(Pixel(r));
        l->setFont(Schmal(masse::punkt_9_75, false));
        return l;
    };
    // The item texts are also keys: Fußlage_Click compares them letter by letter. A text changed
    // only here would no longer be turned into its code and would end up whole in the catalogue
    // name.
    Fußlage = liste(fußlage_text, masse::Fußlage);
    for (const char* t : {"32' Lage", "16' Lage", "8' Lage", "4' Lage", "2' Lage", "1' Lage",
                          "Mixturen", "Nicht belegt"})
        Fußlage->addItem(QString::fromUtf8(t));
    // Klangfamilie_Click compares these texts in the same way.
    Klangfamilie = liste(QStringLiteral("Klangfamilie"), masse::Klangfamilie);
    for (const char* t : {"Flöten", "Streicher", "Prinzipale", "Zungen"})
        Klangfamilie->addItem(QString::fromUtf8(t));
    // A family means nothing without a length, so this list waits for Fußlage_Click, and Register
    // below waits for a catalogue.
    Klangfamilie->setEnabled(false);
    Register = liste(QStringLiteral("Register"), masse::Register);
    Register->setEnabled(false);
    // activated comes from a pick by the user, not from changes made by the program, so emptying
    // or filling a list does not call a handler.
    connect(Fußlage, &QComboBox::activated, this, &Hauptfenster::Fußlage_Click);
    connect(Klangfamilie, &QComboBox::activated, this, &Hauptfenster::Klangfamilie_Click);
    connect(Register, &QComboBox::activated, this, &Hauptfenster::Register_Click);
    RegWahl->hide();

    Ende = new QPushButton(QStringLiteral("Speichern und Ende"), this);
    Ende->setObjectName(QStringLiteral("Ende"));
    Ende->setGeometry(Pixel(masse::Ende));
    Ende->setFont(Schmal(masse::punkt_11_25, false));
    connect(Ende, &QPushButton::clicked, this, &Hauptfenster::Ende_Click);

    // The console's own keyboard order, not the order of creation.
    std::vector<QWidget*> reihenfolge = {Reg[2], Fuß[2], Fuß[0], Reg[0], Fuß[1], Reg[1]};
    // Up to tab 16 the order goes tab by tab, Fuß before Reg; from 17 on it runs through all Reg
    // boxes and then through all Fuß boxes.
    for (int i = 3; i <= 16; ++i) {
        reihenfolge.push_back(Fuß[i]);
        reihenfolge.push_back(Reg[i]);
    }
    reihenfolge.insert(reihenfolge.end(), {Klangfamilie, Fußlage, Register, Ende});
    for (int i = 17; i < disposition::wippen; ++i)
        reihenfolge.push_back(Reg[i]);
    for (int i = 17; i < disposition::wippen; ++i)
        reihenfolge.push_back(Fuß[i]);
    // setTabOrder links two widgets at a time, so the chain is built from neighbouring pairs and
    // starts with the second entry.
    for (std::size_t n = 1; n < reihenfolge.size(); ++n)
        setTabOrder(reihenfolge[n - 1], reihenfolge[n]);
    Reg[2]->setFocus();
}

// findChildren searches all levels, so the lists inside RegWahl are cut off as well as the direct
// children. Only connections to this window are removed.
Hauptfenster::~Hauptfenster()
{
    // The children outlive our members by a moment; a signal they send as
    // they go (a list losing the focus) must not reach a handler.
    for (QObject* kind : findChildren<QObject*>())
        disconnect(kind, nullptr, this, nullptr);
}

void Hauptfenster::paintEvent(QPaintEvent*)
{
    // At its own size from the corner, cut off at the edges; never stretched.
    QPainter p(this);
    p.drawPixmap(0, 0, konsole_);
}

// Takes back the highlight wherever it is. Boxes that are already grey ignore the call, so only
// the formerly marked ones are repainted.
void Hauptfenster::AllesGrau()
{
    for (int i = 0; i < disposition::wippen; ++i) {
        Reg[i]->SetzeHintergrund(Farbe(masse::grau));
        Fuß[i]->SetzeHintergrund(Farbe(masse::grau));
    }
}

// Changes only what the tab shows; belegung is the caller's business. Black is set first so that a
// tab that was red turns black again when its new entry is not marked "r".
void Hauptfenster::WippeBeschriften(int i, const RegEintrag& e)
{
    Fuß[i]->SetzeTextfarbe(Farbe(masse::schwarz));
    Reg[i]->SetzeTextfarbe(Farbe(masse::schwarz));
    if (e.kennung == U"r") {
        Fuß[i]->SetzeTextfarbe(Farbe(masse::rot));
        Reg[i]->SetzeTextfarbe(Farbe(masse::rot));
    }
    Fuß[i]->SetzeText(e.fuss_text);
    Reg[i]->SetzeText(e.reg_text);
}

// Needs the finished constructor, because the callback writes into the boxes. The qualified name
// is required: a plain VorgabeLaden would mean this method.
void Hauptfenster::VorgabeLaden()
{
    disposition::VorgabeLaden(belegung,
                              [this](int i, const RegEintrag& e) { WippeBeschriften(i, e); });
}

void Hauptfenster::Image1_Click(int index)
{
    // Has to run before the new highlight is set, or it would wipe it out again.
    AllesGrau();
    Reg[index]->SetzeHintergrund(Farbe(masse::hellgelb));
    Fuß[index]->SetzeHintergrund(Farbe(masse::hellgelb));
    Speicherfehler->hide();
    RegWahl->show();
    // Register_Click and Fußlage_Click act on this tab. fl, kf and the lists are left alone, so
    // earlier picks still count for the newly chosen tab.
    akt_wippe = static_cast<std::int16_t>(index);
    Ende->hide();
    Keine_Datei->hide();
}

// Completes the assignment: row index of auswahl goes to the boxes and to belegung, then the frame
// gives way to the save button.
void Hauptfenster::Register_Click(int index)
{
    // A pick always names an item; anything else must not read outside
    // auswahl.
    if (index < 0 || index >= Register->count() || index >= disposition::auswahl_zeilen)
        return;
    AllesGrau();
    WippeBeschriften(akt_wippe, auswahl[index]);
    for (int feld = 0; feld < RegEintrag::felder; ++feld)
        belegung[akt_wippe][feld] = auswahl[index][feld];
    RegWahl->hide();
    Ende->show();
}

void Hauptfenster::Fußlage_Click(int index)
{
    if (index < 0 || index >= Fußlage->count())
        return;
    // fl first holds the item's text and is then replaced by a two-character code, "8' Lage"
    // becoming "08". No code equals a later item text, so the separate comparisons cannot match
    // twice.
    fl = Fußlage->Eintrag(index);
    // clang-format off
    if (fl == U"32' Lage") fl = U"32";
    if (fl == U"16' Lage") fl = U"16";
    if (fl == U"8' Lage") fl = U"08";
    if (fl == U"4' Lage") fl = U"04";
    if (fl == U"2' Lage") fl = U"02";
    if (fl == U"1' Lage") fl = U"01";
    // clang-format on
    if (fl == disposition::nicht_belegt) {
        Reg[akt_wippe]->SetzeText(Text());
        Fuß[akt_wippe]->SetzeText(Text());
        RegWahl->hide();
        return;
    }
    Klangfamilie->setEnabled(true);
    // A length alone does not name a catalogue; loading waits for Klangfamilie_Click.
    if (fl != U"Mixturen")
        return;
    // Mixtures have one catalogue without families, so it is loaded at once and the family list,
    // enabled just above, is locked again.
    fl = U"MI";
    Register->setEnabled(true);
    Klangfamilie->setEnabled(false);
    // Emptied before the file is looked for, so items of an earlier catalogue do not stay in the
    // list when this one is missing.
    Register->Leeren();
    const Text name = disposition::KatalogName(fl, Text());
    if (!disposition::DateiVorhanden(name)) {
        FehlendenKatalogMelden();
        return;
    }
    KatalogLaden(name);
}

// Joins the family's letter to the length already in fl: "08" and "Flöten" lead to 08F.txt.
void Hauptfenster::Klangfamilie_Click(int index)
{
    if (index < 0 || index >= Klangfamilie->count())
        return;
    Register->setEnabled(true);
    kf = Klangfamilie->Eintrag(index);
    // clang-format off
    if (kf == U"Flöten") kf = U"F";
    if (kf == U"Streicher") kf = U"S";
    if (kf == U"Prinzipale") kf = U"P";
    if (kf == U"Zungen") kf = U"Z";
    // clang-format on
    Register->Leeren();
    const Text name = disposition::KatalogName(fl, kf);
    if (!disposition::DateiVorhanden(name)) {
        FehlendenKatalogMelden();
        return;
    }
    KatalogLaden(name);
}

// Closes the dialogue with a message in place of a list. The message stays until the next click on
// a tab.
void Hauptfenster::FehlendenKatalogMelden()
{
    Keine_Datei->show();
    AllesGrau();
    RegWahl->hide();
}

// Expects an emptied Register list, because entries are only appended. Old items left in front
// would shift the list against auswahl, and Register_Click would take the wrong row.
void Hauptfenster::KatalogLaden(const Text& name)
{
    disposition::KatalogLaden(name, auswahl, [this](int, const Text& listen_text) {
        Register->Hinzufuegen(listen_text);
    });
    Register->setEnabled(true);
}

void Hauptfenster::Ende_Click()
{
    // One reading of the clock gives all six numbers of the name.
    const std::time_t jetzt = std::time(nullptr);
    // localtime returns a pointer to storage that later calls may overwrite, so the result is
    // copied at once.
    const std::tm zeit = *std::localtime(&jetzt);
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections; January arrives as 0
    // and is passed as 1.
    const Text name = disposition::DateinameBilden(
        zeit.tm_year + 1900, zeit.tm_mon + 1, zeit.tm_mday, zeit.tm_hour, zeit.tm_min, zeit.tm_sec);
    disposition::RegTexte reg_texte;
    // The register texts are taken from the boxes as they stand, and go to the writer beside
    // belegung.
    for (int i = 0; i < disposition::wippen; ++i)
        reg_texte[i] = Reg[i]->Text();
    // An empty result means success. The namespace must be written out, since plain Speicherfehler
    // is the label in this class.
    const std::optional<disposition::Speicherfehler> fehler =
        disposition::DispositionSchreiben(name, belegung, reg_texte);
    if (!fehler) {
        QCoreApplication::exit(0);
        return;
    }
    // Ending now would lose the whole disposition: stay, say why, and let
    // the user try again once the folder or the disk is fixed.
    Speicherfehler->setText(
        QStringLiteral("Die Disposition wurde nicht gespeichert. Die Datei „%1“ konnte im "
                       "aktuellen Ordner nicht geschrieben werden: %2.")
            .arg(Anzeige(fehler->datei), Anzeige(disposition::FehlerGrund(fehler->fehlernummer))));
    // The save button stays visible, and another try reads the clock again and so forms its name
    // anew.
    Speicherfehler->show();
}
