#pragma once

#include "auswahl.h"
#include "belegung.h"
#include "steuerelemente.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <cstdint>

class Hauptfenster : public QWidget {
    Q_OBJECT
public:
    Hauptfenster();
    ~Hauptfenster() override;

    // The load step: runs once, before the window is first shown.
    void VorgabeLaden();

    void AllesGrau();
    void WippeBeschriften(int i, const disposition::RegEintrag& e);

    // The window-level values, for reading; only the handlers change them.
    const disposition::Belegung& Belegung() const { return belegung; }
    const disposition::Auswahl& Auswahl() const { return auswahl; }
    std::int16_t AktWippe() const { return akt_wippe; }
    const disposition::Text& Fl() const { return fl; }
    const disposition::Text& Kf() const { return kf; }

private:
    disposition::Belegung belegung;
    disposition::Auswahl auswahl;
    std::int16_t akt_wippe = 0;
    disposition::Text fl;
    disposition::Text kf;

    // Each control's object name is its own name, Reg(3) being "Reg_3".
    std::array<Bild*, disposition::wippen> Image1{};
    std::array<Textfeld*, disposition::wippen> Reg{};
    std::array<Textfeld*, disposition::wippen> Fuß{};
    Bild* Image3 = nullptr;
    Bild* Image4 = nullptr;
    Bild* Image5 = nullptr;
    Bild* Image6 = nullptr;
    QLabel* Label1 = nullptr;
    Bild* Image7 = nullptr;
    QLabel* Keine_Datei = nullptr;
    Rahmen* RegWahl = nullptr;
    Liste* Fußlage = nullptr;
    Liste* Klangfamilie = nullptr;
    Liste* Register = nullptr;
    QPushButton* Ende = nullptr;
    QLabel* Label2 = nullptr;
    // Shown only when a save failed, in the place of the hidden frame.
    QLabel* Speicherfehler = nullptr;

    void Image1_Click(int index);
    void Register_Click(int index);
    void Fußlage_Click(int index);
    void Klangfamilie_Click(int index);
    void Ende_Click();

    void KatalogLaden(const disposition::Text& name);
    void FehlendenKatalogMelden();

    void paintEvent(QPaintEvent*) override;

    QPixmap konsole_;
};
