// Draws the window's pictures and writes them as uncompressed BMP files into
// the folder given as the only argument. Run by hand after changing a
// picture, then commit the BMP files:
//   cmake -S . -B /tmp/bilder-build -DTABULON_BILDER_ERZEUGEN=ON -DTABULON_APP=OFF \
//       -DBUILD_TESTING=OFF
//   cmake --build /tmp/bilder-build --target bilder_erzeugen
//   /tmp/bilder-build/resources/bilder_erzeugen resources/

#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// A new QImage has undefined pixels, so the fill is needed before anything is blended over it.
// Format_RGB32 has 32 bits per pixel, which lets other functions treat a scan line as an array of
// QRgb.
QImage Leer(int breite, int hoehe, const QColor& farbe)
{
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(farbe);
    return bild;
}

// Scales a colour's brightness by f. Results are cut to whole numbers and held in 0 to 255: 150 at
// 0.9 gives 135, 200 at 1.5 gives 255.
QColor Mal(const QColor& c, double f)
{
    return QColor(std::clamp(int(c.red() * f), 0, 255), std::clamp(int(c.green() * f), 0, 255),
                  std::clamp(int(c.blue() * f), 0, 255));
}

// Grain lines run along the plank and wander slowly; a fixed seed keeps the
// committed files reproducible.
void Holz(QPainter& p, const QRect& r, const QColor& grund, bool waagrecht, quint32 saat)
{
    // The grain is computed in coordinates that start at 0 for each plank, so moving r does not
    // change the pattern, while another size or seed does.
    QImage bild(r.size(), QImage::Format_RGB32);
    QRandomGenerator zufall(saat);
    // Both phases come from the generator before the per-pixel noise. Changing the order or number
    // of draws changes the picture for the same seed.
    const double phase = zufall.bounded(6.28), phase2 = zufall.bounded(6.28);
    for (int y = 0; y < bild.height(); ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y));
        for (int x = 0; x < bild.width(); ++x) {
            const double laengs = waagrecht ? x : y, quer = waagrecht ? y : x;
            // Across the plank the sine repeats about every 27 pixels (6.28 / 0.23). The two terms
            // along the plank shift it by at most 3.9, or about 17 pixels, which bends the lines
            // without breaking them.
            const double g = std::sin(quer * 0.23 + 3.0 * std::sin(laengs * 0.011 + phase)
                                      + 0.9 * std::sin(laengs * 0.047 + phase2));
            // As g lies in -1 to 1, f runs from 0.82 to just under 1.0: grund is the brightest
            // tone the wood can reach.
            const double f = 0.9 + 0.08 * g + 0.02 * zufall.generateDouble();
            zeile[x] = Mal(grund, f).rgb();
        }
    }
    p.drawImage(r.topLeft(), bild);
}

// Bevelled frame: light on top and left, dark on bottom and right.
void Fase(QPainter& p, const QRectF& r, const QColor& hell, const QColor& dunkel, double breite)
{
    // The pen is centred on the edge, so half of breite falls outside r. Callers that need the
    // whole line inside must pass a smaller rectangle. Passing the dark colour as hell and the
    // light one as dunkel makes the frame look sunken. The pen stays changed afterwards.
    p.setPen(QPen(hell, breite));
    p.drawLine(r.bottomLeft(), r.topLeft());
    p.drawLine(r.topLeft(), r.topRight());
    p.setPen(QPen(dunkel, breite));
    p.drawLine(r.topRight(), r.bottomRight());
    p.drawLine(r.bottomRight(), r.bottomLeft());
}

// Text as a path, squeezed sideways when it does not fit the width.
void Gravur(QPainter& p, const QString& text, const QFont& schrift, const QRectF& feld,
            const QColor& farbe, const QColor& licht)
{
    // Working on the outline lets the text be centred by its actual shape instead of by the font's
    // line height.
    QPainterPath pfad;
    pfad.addText(0, 0, schrift, text);
    const QRectF umriss = pfad.boundingRect();
    // Text is narrowed but never widened: an outline 80 wide in a field of 52 gets 0.65, one 40
    // wide keeps 1.0. The height is not fitted, so the font size must suit the field.
    const double sx = std::min(1.0, feld.width() / umriss.width());
    QTransform t;
    // QTransform applies the later call first: points are scaled, then moved. That is why the
    // outline's centre is multiplied by sx in x here.
    t.translate(feld.center().x() - umriss.center().x() * sx,
                feld.center().y() - umriss.center().y());
    t.scale(sx, 1.0);
    pfad = t.map(pfad);
    p.setPen(Qt::NoPen);
    // The light edge below and to the right makes the letters look cut in.
    p.setBrush(licht);
    p.drawPath(pfad.translated(0.7, 0.8));
    p.setBrush(farbe);
    p.drawPath(pfad);
}

// The size is in pixels, so it does not depend on the screen's resolution, and its fraction is cut
// off: 23.5 becomes 23. Where DejaVu Serif is not installed, Qt substitutes another font and the
// lettering comes out different.
QFont Serif(double pixel, bool fett)
{
    QFont schrift(QStringLiteral("DejaVu Serif"));
    schrift.setPixelSize(int(pixel));
    schrift.setBold(fett);
    return schrift;
}

// A metal flue pipe standing on `fuss_unten`: conical foot, mouth, body.
void Pfeife(QPainter& p, double x, double breite, double oben, double fuss_unten, double fuss)
{
    // y grows downwards, so mund lies above fuss_unten and the body spans oben to mund. The pipe's
    // full height must therefore be greater than fuss.
    const double mund = fuss_unten - fuss;
    // The gradient runs sideways over the pipe's own width, which makes the flat rectangle look
    // round.
    QLinearGradient metall(x, 0, x + breite, 0);
    metall.setColorAt(0.0, QColor(118, 122, 128));
    metall.setColorAt(0.3, QColor(236, 238, 240));
    metall.setColorAt(0.55, QColor(196, 200, 206));
    metall.setColorAt(1.0, QColor(104, 108, 116));
    QPolygonF kegel;
    // The foot narrows from the full width to 24 percent of it, centred under the body.
    kegel << QPointF(x, mund) << QPointF(x + breite, mund) << QPointF(x + breite * 0.62, fuss_unten)
          << QPointF(x + breite * 0.38, fuss_unten);
    const QRectF koerper(x, oben, breite, mund - oben);
    p.setPen(Qt::NoPen);
    // The translucent shadow is drawn before the metal, so it shows just at the right and lower
    // edges.
    p.setBrush(QColor(60, 50, 40, 45));
    p.drawRect(koerper.translated(1.5, 1));
    p.drawPolygon(kegel.translated(1.5, 1));
    p.setBrush(metall);
    p.drawPolygon(kegel);
    p.drawRect(koerper);
    p.setBrush(QColor(70, 72, 78));
    // A flat ellipse over the upper edge makes the top look open. It reaches 0.12 of the width
    // above oben, which needs room in the picture.
    p.drawEllipse(QRectF(x + 0.5, oben - breite * 0.12, breite - 1, breite * 0.24));
    // The mouth: a dark slit under the flattened, pointed upper lip.
    const double mb = breite * 0.6, mh = std::max(1.2, breite * 0.3), links = x + (breite - mb) / 2;
    QPolygonF lippe;
    lippe << QPointF(links, mund - mh) << QPointF(links + mb, mund - mh)
          << QPointF(links + mb, mund - mh - breite * 0.35)
          << QPointF(x + breite / 2, mund - mh - breite * 1.1)
          << QPointF(links, mund - mh - breite * 0.35);
    p.setBrush(QColor(120, 124, 132, 150));
    p.drawPolygon(lippe);
    p.setBrush(QColor(34, 34, 40));
    p.drawRect(QRectF(links, mund - mh, mb, mh));
    p.setBrush(QColor(250, 250, 252, 170));
    // Angles count in sixteenths of a degree: from 180 degrees, a span of 180 gives the lower half
    // of the ellipse. It forms the bright lower lip, from just below mund down to mund + mh.
    p.drawChord(QRectF(links, mund - mh * 0.6, mb, mh * 1.6), 180 * 16, 180 * 16);
}

// Heights from the outer end to the middle; the other half mirrors them.
void Prospekt(QPainter& p, const std::vector<double>& haelfte, double links, double rechts,
              double fuss_unten, double fuss, double luecke)
{
    std::vector<double> hoehen(haelfte);
    // The last height is the middle pipe and is skipped in the mirrored part: 24, 31, 38 becomes
    // 24, 31, 38, 31, 24. haelfte must not be empty, as rbegin() + 1 would then pass the end.
    hoehen.insert(hoehen.end(), haelfte.rbegin() + 1, haelfte.rend());
    std::vector<double> breiten;
    double summe = 0;
    // Taller pipes are wider, but less than in proportion. These are relative widths: 30 gives 5,
    // 60 gives 7.
    for (double h : hoehen)
        summe += breiten.emplace_back(3.0 + h / 15.0);
    // Scales the widths so that pipes and gaps together fill links to rechts exactly. For 24, 31,
    // 38 between 5 and 42 with gaps of 1.5, 31 pixels remain for a sum of about 24.9, so f is
    // about 1.25.
    const double f = (rechts - links - luecke * (hoehen.size() - 1)) / summe;
    double x = links;
    for (size_t i = 0; i < hoehen.size(); ++i) {
        // The height is measured from the foot's lower end, so it includes fuss.
        Pfeife(p, x, breiten[i] * f, fuss_unten - hoehen[i], fuss_unten, fuss);
        x += breiten[i] * f + luecke;
    }
}

// Median cut over the image's colours, padded to a full 256-colour table.
QImage Palettiert(const QImage& bild)
{
    struct Eintrag {
        QRgb farbe;
        qint64 anzahl;
    };
    QHash<QRgb, qint64> zaehler;
    // Counts how many pixels have each colour. With alpha fixed at full, the sort below orders by
    // colour alone.
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            ++zaehler[bild.pixel(x, y) | 0xff000000u];
    // Starts with one box that holds each colour once. bild needs at least one pixel, since the
    // search below dereferences the smallest and largest entry of a box.
    std::vector<std::vector<Eintrag>> kisten(1);
    for (auto it = zaehler.cbegin(); it != zaehler.cend(); ++it)
        kisten[0].push_back({it.key(), it.value()});
    // QHash order changes from run to run; the palette must not.
    std::sort(kisten[0].begin(), kisten[0].end(),
              [](const Eintrag& a, const Eintrag& b) { return a.farbe < b.farbe; });
    const auto kanal = [](QRgb c, int k) {
        return k == 0 ? qRed(c) : k == 1 ? qGreen(c) : qBlue(c);
    };
    while (kisten.size() < 256) {
        size_t beste = 0;
        int bester_kanal = 0, weite = 0;
        // Looks for the box and channel with the widest spread. The strict comparison keeps the
        // first of equal candidates, so the choice is the same in each run.
        for (size_t i = 0; i < kisten.size(); ++i)
            for (int k = 0; k < 3; ++k) {
                const auto [lo, hi] = std::minmax_element(
                    kisten[i].begin(), kisten[i].end(), [&](const Eintrag& a, const Eintrag& b) {
                        return kanal(a.farbe, k) < kanal(b.farbe, k);
                    });
                if (kanal(hi->farbe, k) - kanal(lo->farbe, k) > weite) {
                    weite = kanal(hi->farbe, k) - kanal(lo->farbe, k);
                    beste = i;
                    bester_kanal = k;
                }
            }
        // No spread is left, so each box holds a single colour. The image then has fewer than 256
        // colours and keeps them exactly.
        if (weite == 0)
            break;
        auto& kiste = kisten[beste];
        // Entries with equal channel values stay in their earlier order, which keeps the cut
        // reproducible.
        std::stable_sort(kiste.begin(), kiste.end(), [&](const Eintrag& a, const Eintrag& b) {
            return kanal(a.farbe, bester_kanal) < kanal(b.farbe, bester_kanal);
        });
        qint64 gesamt = 0, bisher = 0;
        for (const Eintrag& e : kiste)
            gesamt += e.anzahl;
        // Cuts where about half the pixels, not half the colours, lie on each side. Counts of 10,
        // 10, 70, 10 give mitte 3, so 90 pixels stay and 10 go. The chosen box has at least two
        // colours, and mitte stays between 1 and size - 1, so neither part is empty.
        size_t mitte = 1;
        while (mitte < kiste.size() - 1 && bisher + kiste[mitte - 1].anzahl < gesamt / 2)
            bisher += kiste[mitte++ - 1].anzahl;
        // The upper part is copied out before the box is shortened. kiste must not be used after
        // the push_back, which may move the boxes and leave the reference dangling.
        std::vector<Eintrag> rest(kiste.begin() + mitte, kiste.end());
        kiste.resize(mitte);
        kisten.push_back(std::move(rest));
    }
    QList<QRgb> palette;
    for (const auto& kiste : kisten) {
        qint64 r = 0, g = 0, b = 0, n = 0;
        // Each box becomes its mean colour, weighted by pixel count, so a rare colour hardly
        // shifts it. n is not 0 because no box is empty.
        for (const Eintrag& e : kiste) {
            r += qRed(e.farbe) * e.anzahl;
            g += qGreen(e.farbe) * e.anzahl;
            b += qBlue(e.farbe) * e.anzahl;
            n += e.anzahl;
        }
        palette.append(qRgb(int(r / n), int(g / n), int(b / n)));
    }
    while (palette.size() < 256)
        palette.append(qRgb(0, 0, 0));
    QImage ergebnis = bild.convertToFormat(QImage::Format_Indexed8, palette);
    // The BMP writer copies whole scan lines; unset padding would make every
    // run give different bytes.
    for (int y = 0; y < ergebnis.height(); ++y)
        std::fill(ergebnis.scanLine(y) + ergebnis.width(),
                  ergebnis.scanLine(y) + ergebnis.bytesPerLine(), 0);
    return ergebnis;
}

void Tastatur(QPainter& p, double links, double rechts, double oben, double hoehe)
{
    const int weisse = 36;  // 61 keys, C to C
    // The keys share the width evenly, and b may be fractional.
    const double b = (rechts - links) / weisse;
    p.setPen(QPen(QColor(120, 110, 100), 1));
    for (int i = 0; i < weisse; ++i) {
        QLinearGradient elfenbein(0, oben, 0, oben + hoehe);
        elfenbein.setColorAt(0, QColor(236, 230, 214));
        elfenbein.setColorAt(1, QColor(252, 250, 242));
        p.setBrush(elfenbein);
        p.drawRect(QRectF(links + i * b, oben, b, hoehe));
    }
    p.setPen(Qt::NoPen);
    // Black keys come after the white ones because they lie on top. The loop ends one key early,
    // as nothing follows the last C.
    for (int i = 0; i < weisse - 1; ++i) {
        const int stufe = i % 7;  // C D E F G A H: no black key after E and H
        if (stufe == 2 || stufe == 6)
            continue;
        p.setBrush(QColor(30, 24, 20));
        // Centred on the border between key i and the next: with b = 10 the first black key runs
        // from 7 to 13 behind links.
        p.drawRect(QRectF(links + (i + 1) * b - b * 0.3, oben, b * 0.6, hoehe * 0.6));
        p.setBrush(QColor(90, 80, 72));
        p.drawRect(
            QRectF(links + (i + 1) * b - b * 0.18, oben + hoehe * 0.5, b * 0.36, hoehe * 0.08));
    }
}

// A jamb with rows of stop tabs, some of them red like reeds.
void Registerfeld(QPainter& p, const QRect& r, quint32 saat)
{
    Holz(p, r, QColor(120, 70, 38), false, saat);
    Fase(p, r, QColor(190, 140, 95), QColor(60, 32, 16), 4);
    const int spalten = 6, reihen = 4;
    const double sb = r.width() / double(spalten), sh = r.height() / double(reihen);
    for (int j = 0; j < reihen; ++j)
        for (int i = 0; i < spalten; ++i) {
            // Each tab takes 64 by 76 percent of its cell, with equal margins on opposite sides.
            const QRectF wippe(r.left() + i * sb + sb * 0.18, r.top() + j * sh + sh * 0.12,
                               sb * 0.64, sh * 0.76);
            // The seed also picks the red tabs. With saat 2, the four rows get theirs in columns
            // 5, 0, 2 and 4, counted from 0.
            const bool rot = (i + j * 5 + int(saat)) % 7 == 0;
            p.setPen(QPen(QColor(70, 50, 30), 1.5));
            p.setBrush(rot ? QColor(200, 70, 60) : QColor(240, 228, 196));
            p.drawRoundedRect(wippe, 5, 5);
            p.setPen(QPen(QColor(80, 60, 40), 1.5));
            p.drawLine(QPointF(wippe.left() + 7, wippe.center().y() - 4),
                       QPointF(wippe.right() - 7, wippe.center().y() - 4));
            p.drawLine(QPointF(wippe.left() + 11, wippe.center().y() + 5),
                       QPointF(wippe.right() - 11, wippe.center().y() + 5));
        }
}

QImage Konsole()
{
    QImage bild = Leer(1200, 800, Qt::black);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    Holz(p, bild.rect(), QColor(150, 92, 50), true, 1);
    Registerfeld(p, QRect(40, 60, 330, 370), 2);
    Registerfeld(p, QRect(830, 60, 330, 370), 3);

    // Music desk with a sheet of music in the middle.
    const QRect pult(420, 110, 360, 300);
    Holz(p, pult, QColor(135, 80, 42), false, 4);
    Fase(p, pult, QColor(190, 140, 95), QColor(60, 32, 16), 4);
    const QRectF blatt(455, 135, 290, 240);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 244, 226));
    p.drawRect(blatt);
    p.setPen(QPen(QColor(90, 80, 70), 1));
    for (int system = 0; system < 5; ++system)
        for (int linie = 0; linie < 5; ++linie) {
            const double y = blatt.top() + 25 + system * 44 + linie * 5;
            p.drawLine(QPointF(blatt.left() + 15, y), QPointF(blatt.right() - 15, y));
        }
    QRandomGenerator noten(5);
    p.setBrush(QColor(40, 34, 30));
    // Note heights are multiples of 2.5, half a line distance: 0 sits on the top line, 8 on the
    // bottom line. The fixed seed keeps the notes the same in each run.
    for (int system = 0; system < 5; ++system)
        for (int n = 0; n < 16; ++n)
            p.drawEllipse(QPointF(blatt.left() + 32 + n * 15.5,
                                  blatt.top() + 25 + system * 44 + noten.bounded(9) * 2.5),
                          3.2, 2.4);

    // Three manuals, the upper ones set back and a little narrower.
    for (int m = 0; m < 3; ++m) {
        // The manuals start at 465, 573 and 681 and are 100 high, so the lowest ends at 781 of
        // 800. The insets are 28, 14 and 0 on each side.
        const double oben = 465 + m * 108, einzug = (2 - m) * 14;
        const QRect backe(int(140 + einzug), int(oben), int(920 - 2 * einzug), 100);
        Holz(p, backe, QColor(110, 62, 32), true, 10 + m);
        Fase(p, backe, QColor(180, 125, 80), QColor(50, 26, 12), 3);
        Tastatur(p, backe.left() + 40, backe.right() - 40, oben + 18, 78);
    }
    // Painting must be finished before the pixels are changed directly through scanLine.
    p.end();

    // Behind dark text the picture must stay light, so everything is pulled
    // most of the way towards a warm white.
    const QColor weiss(255, 252, 246);
    const double stark = 0.2;
    // Keeps a fifth of each pixel's distance from the warm white. Even pure black rises to about
    // 204, 201, 196.
    for (int y = 0; y < bild.height(); ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y));
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb c = zeile[x];
            zeile[x] = qRgb(int(weiss.red() - (weiss.red() - qRed(c)) * stark),
                            int(weiss.green() - (weiss.green() - qGreen(c)) * stark),
                            int(weiss.blue() - (weiss.blue() - qBlue(c)) * stark));
        }
    }
    // The palette is built after the lightening, so its 256 entries are spent on the tones that
    // are really shown.
    return Palettiert(bild);
}

QImage Wippe()
{
    // The format has no transparency, so this colour stays visible in the corners outside the
    // rounded shape.
    QImage bild = Leer(68, 170, QColor(176, 140, 102));
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF koerper(1.5, 1.5, 65, 167);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 90, 62));
    p.drawRoundedRect(koerper.translated(1, 1), 9, 9);
    QLinearGradient creme(0, 0, 68, 170);
    creme.setColorAt(0, QColor(250, 240, 212));
    creme.setColorAt(1, QColor(226, 208, 168));
    p.setBrush(creme);
    p.setPen(QPen(QColor(150, 122, 84), 1));
    p.drawRoundedRect(koerper, 9, 9);
    p.setPen(QPen(QColor(255, 251, 236), 1.2));
    p.drawLine(QPointF(6, 3.5), QPointF(62, 3.5));
    p.drawLine(QPointF(3.5, 8), QPointF(3.5, 160));

    // The name field lies where the window puts the register's text boxes.
    const QRectF feld(5, 50, 58, 66);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(254, 251, 242));
    p.drawRoundedRect(feld, 3, 3);
    // The darker tone goes to the top and left here, so the field looks recessed. The half-pixel
    // inset keeps the 1-pixel line inside it.
    Fase(p, feld.adjusted(0.5, 0.5, -0.5, -0.5), QColor(205, 190, 160), QColor(255, 255, 250), 1);
    const QColor tinte(36, 28, 22), licht(255, 255, 255);
    // Both texts keep 3 pixels from the field's sides. Gravur narrows the name if it is wider than
    // 52.
    Gravur(p, QStringLiteral("Principal"), Serif(13, false), QRectF(8, 58, 52, 28), tinte, licht);
    Gravur(p, QStringLiteral("8'"), Serif(14, true), QRectF(8, 94, 52, 18), tinte, licht);
    return bild;
}

QImage Platte(int hoehe, const QString& wort)
{
    const int breite = 200;
    QImage bild = Leer(breite, hoehe, QColor(90, 64, 20));
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient messing(0, 0, 0, hoehe);
    messing.setColorAt(0.0, QColor(240, 214, 130));
    messing.setColorAt(0.35, QColor(214, 176, 84));
    messing.setColorAt(0.7, QColor(186, 146, 60));
    messing.setColorAt(1.0, QColor(156, 118, 44));
    p.setPen(Qt::NoPen);
    p.setBrush(messing);
    p.drawRect(bild.rect());
    // A soft sheen across the plate, as on brushed brass.
    QLinearGradient glanz(0, 0, breite, 0);
    glanz.setColorAt(0.0, QColor(255, 255, 255, 0));
    glanz.setColorAt(0.4, QColor(255, 248, 220, 70));
    glanz.setColorAt(0.6, QColor(255, 248, 220, 0));
    p.setBrush(glanz);
    p.drawRect(bild.rect());
    // The outer frame looks raised; the inner one has its tones swapped and looks sunken, which
    // gives a groove. The inset of 1 keeps the 2-pixel pen inside the picture.
    Fase(p, QRectF(1, 1, breite - 2, hoehe - 2), QColor(255, 240, 180), QColor(110, 78, 26), 2);
    Fase(p, QRectF(3, 3, breite - 6, hoehe - 6), QColor(140, 104, 38), QColor(246, 224, 150), 1);

    for (double mx : {14.0, breite - 14.0}) {
        const QPointF mitte(mx, hoehe / 2.0);
        // The gradient's centre is shifted up and to the left, so the screw head looks round and
        // lit from there.
        QRadialGradient kopf(mitte - QPointF(2, 2), 8);
        kopf.setColorAt(0, QColor(250, 236, 180));
        kopf.setColorAt(1, QColor(140, 104, 40));
        p.setPen(QPen(QColor(90, 64, 22), 1));
        p.setBrush(kopf);
        p.drawEllipse(mitte, 6, 6);
        p.setPen(QPen(QColor(60, 40, 12), 1.6));
        // Half the slot as a vector, 4.2 long at 0.6 radians, so it stays inside the head's radius
        // of 6.
        const QPointF schlitz(4.2 * std::cos(0.6), 4.2 * std::sin(0.6));
        p.drawLine(mitte - schlitz, mitte + schlitz);
    }
    QFont schrift = Serif(hoehe * 0.5, true);
    schrift.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    // The screws reach 20 pixels in from each end, so a margin of 28 keeps the word clear of them.
    // On the 200-pixel plate it has 144 left and is squeezed if longer.
    Gravur(p, wort, schrift, QRectF(28, 0, breite - 56, hoehe), QColor(16, 12, 6),
           QColor(255, 236, 170));
    return bild;
}

QImage Dekoration()
{
    QImage bild = Leer(180, 90, Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient grund(0, 0, 0, 90);
    grund.setColorAt(0, QColor(252, 249, 240));
    grund.setColorAt(1, QColor(234, 224, 200));
    p.fillRect(bild.rect(), grund);
    QRadialGradient schein(90, 40, 70);
    schein.setColorAt(0, QColor(255, 255, 250, 200));
    schein.setColorAt(1, QColor(255, 255, 250, 0));
    p.fillRect(bild.rect(), schein);
    // Impost the pipes stand on.
    Holz(p, QRect(0, 80, 180, 10), QColor(140, 86, 46), true, 6);
    Fase(p, QRectF(0, 80, 180, 9.5), QColor(196, 146, 100), QColor(80, 46, 22), 1);
    // Ten heights give 19 pipes. The tallest, 76, stands in the middle and starts at y = 4, which
    // leaves room for the ellipse on its top.
    Prospekt(p, {50, 58, 46, 41, 37, 34, 31, 55, 65, 76}, 5, 175, 80, 16, 2.2);
    return bild;
}

QImage Symbol()
{
    QImage bild = Leer(47, 50, QColor(252, 248, 236));
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(128, 54, 32));
    p.drawRoundedRect(QRectF(0.5, 0.5, 46, 49), 7, 7);
    p.setBrush(QColor(170, 92, 52));
    p.drawRect(QRectF(4, 42, 39, 5));
    // The pipes stand on the bar's upper edge at 42, and the tallest also reaches up to y = 4.
    Prospekt(p, {24, 31, 38}, 5, 42, 42, 9, 1.5);
    p.end();
    return Palettiert(bild);
}

}  // namespace

// Returns 2 for a wrong call and 1 at the first file that cannot be written; files saved before
// that stay.
int main(int argc, char** argv)
{
    // Must happen before QGuiApplication is created, which reads the variable to choose its
    // platform. Offscreen needs no display; a value already set is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QDir ziel(QString::fromLocal8Bit(argv[1]));
    // The pictures are drawn here, before the first is saved, and after app exists, which Qt needs
    // for text.
    const std::pair<const char*, QImage> bilder[] = {
        {"konsole.bmp", Konsole()},
        {"wippe.bmp", Wippe()},
        {"schwellwerk.bmp", Platte(47, QStringLiteral("SCHWELLWERK"))},
        {"hauptwerk.bmp", Platte(46, QStringLiteral("HAUPTWERK"))},
        {"positiv.bmp", Platte(48, QStringLiteral("POSITIV"))},
        {"pedal.bmp", Platte(47, QStringLiteral("PEDAL"))},
        {"dekoration.bmp", Dekoration()},
        {"icon.bmp", Symbol()},
    };
    for (const auto& [name, bild] : bilder) {
        const QString pfad = ziel.filePath(QString::fromLatin1(name));
        // save does not create a missing folder; it returns false.
        if (!bild.save(pfad, "BMP")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(pfad));
            return 1;
        }
    }
    return 0;
}
