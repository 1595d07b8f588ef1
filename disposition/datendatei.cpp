#include "datendatei.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace disposition {

namespace {

constexpr std::size_t puffergroesse = 1 << 16;

bool IstBlosserName(const Text& name)
{
    return !name.empty() && name != U"." && name != U".."
           && name.find(U'/') == Text::npos && name.find(U'\0') == Text::npos;
}

std::filesystem::path Pfad(const Text& name)
{
    return std::filesystem::path(name);
}

// The first comma, CR or LF in [p, e), or e.
const char* ElementEnde(const char* p, const char* const e)
{
#ifdef __SSE2__
    const __m128i komma = _mm_set1_epi8(',');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; e - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i treffer = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(v, komma), _mm_cmpeq_epi8(v, cr)),
            _mm_cmpeq_epi8(v, lf));
        if (const int maske = _mm_movemask_epi8(treffer))
            return p + __builtin_ctz(static_cast<unsigned>(maske));
    }
#endif
    while (p != e && *p != ',' && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

bool IstLeerzeichen(int c)
{
    return c == ' ' || c == '\t';
}

}  // namespace

bool DateiVorhanden(const Text& name)
{
    if (!IstBlosserName(name))
        return false;
    std::error_code fehler;
    if (!std::filesystem::is_regular_file(Pfad(name), fehler))
        return false;
    std::FILE* f = std::fopen(Pfad(name).c_str(), "rb");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

Text FehlerGrund(int fehlernummer)
{
    switch (fehlernummer) {
    case 0: return U"unbekannter Fehler";
    case ENOSPC: return U"Kein Speicherplatz mehr auf dem Datenträger";
    case EDQUOT: return U"Das Speicherkontingent ist erschöpft";
    case EFBIG: return U"Die Datei wird zu groß";
    case EACCES:
    case EPERM: return U"Keine Berechtigung zum Schreiben in diesem Ordner";
    case EROFS: return U"Der Datenträger ist schreibgeschützt";
    case EISDIR: return U"Unter diesem Namen steht ein Ordner";
    case ENOENT: return U"Der Ordner ist nicht mehr vorhanden";
    case EIO: return U"Ein-/Ausgabefehler des Datenträgers";
    case EINVAL: return U"Ungültiger Dateiname";
    default: break;
    }
    // Anything rarer is named as the system names it.
    const char* s = std::strerror(fehlernummer);
    Text t;
    for (const char* p = s; *p; ++p)
        t += static_cast<unsigned char>(*p);
    return t;
}

Datendatei::Datendatei() = default;

Datendatei::~Datendatei()
{
    if (datei_)
        std::fclose(datei_);
}

bool Datendatei::Oeffnen(const Text& name, const char* modus, bool lesen)
{
    if (datei_)
        Schliessen();
    fehler_ = 0;
    pos_ = ende_ = 0;
    if (!IstBlosserName(name)) {
        fehler_ = EINVAL;
        return false;
    }
    // fopen would block on a FIFO until a writer comes.
    if (lesen) {
        std::error_code fehler;
        if (!std::filesystem::is_regular_file(Pfad(name), fehler)) {
            fehler_ = fehler ? fehler.value() : EISDIR;
            return false;
        }
    }
    errno = 0;
    datei_ = std::fopen(Pfad(name).c_str(), modus);
    if (!datei_) {
        fehler_ = errno ? errno : EIO;
        return false;
    }
    lesen_ = lesen;
    if (!puffer_)
        puffer_ = std::make_unique<char[]>(puffergroesse);
    if (!lesen)
        std::setvbuf(datei_, nullptr, _IOFBF, puffergroesse);
    return true;
}

bool Datendatei::ZumLesenOeffnen(const Text& name)
{
    return Oeffnen(name, "rb", true);
}

bool Datendatei::ZumSchreibenOeffnen(const Text& name)
{
    return Oeffnen(name, "wb", false);
}

bool Datendatei::NeuZumSchreibenOeffnen(const Text& name)
{
    return Oeffnen(name, "wbx", false);
}

bool Datendatei::Nachfuellen()
{
    if (!datei_ || !lesen_ || fehler_)
        return false;
    pos_ = 0;
    ende_ = std::fread(puffer_.get(), 1, puffergroesse, datei_);
    if (ende_ == 0 && std::ferror(datei_))
        fehler_ = errno ? errno : EIO;
    return ende_ > 0;
}

int Datendatei::NaechstesByte()
{
    if (pos_ == ende_ && !Nachfuellen())
        return -1;
    return static_cast<unsigned char>(puffer_[pos_]);
}

bool Datendatei::DateiEnde()
{
    return NaechstesByte() < 0;
}

void Datendatei::ZeilenendeVerbrauchen()
{
    // CR LF, a lone CR or a lone LF: Windows and Linux files read alike.
    const int c = NaechstesByte();
    if (c == '\n') {
        Ueberspringen();
    } else if (c == '\r') {
        Ueberspringen();
        if (NaechstesByte() == '\n')
            Ueberspringen();
    }
}

bool Datendatei::ElementLesen(Text& zeile)
{
    zeile.clear();
    int c = NaechstesByte();
    if (c < 0)
        return false;
    while (IstLeerzeichen(c)) {
        Ueberspringen();
        c = NaechstesByte();
    }

    if (c == '"') {
        Ueberspringen();
        // Runs over commas and line ends to the next quote, or to the end.
        for (;;) {
            if (pos_ == ende_ && !Nachfuellen())
                return true;
            const char* anfang = puffer_.get() + pos_;
            const std::size_t rest = ende_ - pos_;
            const void* q = std::memchr(anfang, '"', rest);
            const std::size_t n = q ? static_cast<const char*>(q) - anfang : rest;
            Dekodieren1252(std::string_view(anfang, n), zeile);
            pos_ += n;
            if (q) {
                Ueberspringen();
                break;
            }
        }
        c = NaechstesByte();
        while (IstLeerzeichen(c)) {
            Ueberspringen();
            c = NaechstesByte();
        }
        if (c == ',')
            Ueberspringen();
        else
            ZeilenendeVerbrauchen();
        return true;
    }

    for (;;) {
        if (pos_ == ende_ && !Nachfuellen())
            break;
        const char* anfang = puffer_.get() + pos_;
        const char* const e = puffer_.get() + ende_;
        const char* const p = ElementEnde(anfang, e);
        Dekodieren1252(std::string_view(anfang, p - anfang), zeile);
        pos_ += p - anfang;
        if (p != e) {
            if (*p == ',')
                Ueberspringen();
            else
                ZeilenendeVerbrauchen();
            break;
        }
    }
    // Blanks at the end are dropped, tabs are kept.
    std::size_t n = zeile.size();
    while (n > 0 && zeile[n - 1] == U' ')
        --n;
    zeile.resize(n);
    return true;
}

bool Datendatei::ZeileSchreiben(const Text& zeile)
{
    if (!datei_ || lesen_) {
        if (!fehler_)
            fehler_ = EBADF;
        return false;
    }
    if (fehler_)
        return false;
    std::string bytes = Kodieren1252(zeile);
    bytes += "\r\n";
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), datei_) != bytes.size()) {
        fehler_ = errno ? errno : EIO;
        return false;
    }
    return true;
}

bool Datendatei::Schliessen()
{
    if (!datei_)
        return fehler_ == 0;
    errno = 0;
    if (!lesen_ && std::fflush(datei_) != 0 && !fehler_)
        fehler_ = errno ? errno : EIO;
    errno = 0;
    if (std::fclose(datei_) != 0 && !fehler_)
        fehler_ = errno ? errno : EIO;
    datei_ = nullptr;
    pos_ = ende_ = 0;
    return fehler_ == 0;
}

}  // namespace disposition
