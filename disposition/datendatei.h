#pragma once

#include "text.h"

#include <cstddef>
#include <memory>
#include <string>

namespace disposition {

// Bytes of one item at most: the bytes between its first byte (behind any
// blanks and an opening quote) and its end. A longer item is read to its end
// but comes back empty, which no reader takes for a register line or for
// "Nicht belegt", so no file can make an item use more memory than this.
inline constexpr std::size_t element_hoechstlaenge = 64 * 1024;

// True only for a regular file of that name in the working directory that
// can be opened for reading. A directory, FIFO or device counts as missing,
// so no caller ever blocks on one.
bool DateiVorhanden(const Text& name);

// The system's reason for an errno value, in German.
Text FehlerGrund(int fehlernummer);

// Brings what was written through a descriptor onto the disk: ::fsync,
// unless a test puts its stand-in here.
extern int (*festschreiben)(int fd);

// Makes the working directory's entries durable, a rename among them.
// 0, or the errno of the failure.
int OrdnerFestschreiben();

// The one data file: read item by item or written line by line.
class Datendatei {
public:
    Datendatei();
    ~Datendatei();
    Datendatei(const Datendatei&) = delete;
    Datendatei& operator=(const Datendatei&) = delete;

    // Names are bare: a name with a directory part is refused. A name that
    // is no regular file is refused as missing, whatever it becomes between
    // a DateiVorhanden and this call.
    bool ZumLesenOeffnen(const Text& name);
    // Creates the file, or empties one that is already there.
    bool ZumSchreibenOeffnen(const Text& name);
    // Creates the file only if no file of that name exists yet.
    bool NeuZumSchreibenOeffnen(const Text& name);

    // False, with zeile empty, when no byte is left (or nothing is open).
    bool ElementLesen(Text& zeile);
    bool DateiEnde();

    // Writes the text in Windows-1252 and CR LF.
    bool ZeileSchreiben(const Text& zeile);

    // For a written file, its bytes are on the disk (festschreiben) before
    // it closes. False when a write, the sync or the close failed.
    bool Schliessen();

    bool Offen() const { return fd_ >= 0; }
    // errno of the first failure since the last open, 0 when none.
    int Fehler() const { return fehler_; }

private:
    bool Oeffnen(const Text& name, int flags, bool lesen);
    bool Nachfuellen();
    bool Leeren();
    int NaechstesByte();
    void Ueberspringen() { ++pos_; }
    void ZeilenendeVerbrauchen();

    int fd_ = -1;
    bool lesen_ = false;
    int fehler_ = 0;
    // Read ahead when reading, the lines not yet written when writing.
    std::unique_ptr<char[]> puffer_;
    std::size_t pos_ = 0;
    std::size_t ende_ = 0;
};

}  // namespace disposition
