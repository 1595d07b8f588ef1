#include "datendatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace disposition {

namespace {

// Serves as the size of the read buffer and of the stdio buffer for writing.
constexpr std::size_t puffergroesse = 1 << 16;

bool IstBlosserName(const Text& name)
{
    return !name.empty() && name != U"." && name != U".." && name.find(U'/') == Text::npos
           && name.find(U'\0') == Text::npos;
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
            _mm_or_si128(_mm_cmpeq_epi8(v, komma), _mm_cmpeq_epi8(v, cr)), _mm_cmpeq_epi8(v, lf));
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

// Opens without blocking and looks at what was opened, not at what the name
// meant a moment before: a FIFO or device put under the name at any time is
// never waited on nor read. The descriptor, or -1 and fehler.
int DeskriptorOeffnen(const Text& name, int flags, bool nur_regulaer, int& fehler)
{
    if (!IstBlosserName(name)) {
        fehler = EINVAL;
        return -1;
    }
    const int fd = ::open(Pfad(name).c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        fehler = errno ? errno : EIO;
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        fehler = errno ? errno : EIO;
        ::close(fd);
        return -1;
    }
    if (nur_regulaer && !S_ISREG(st.st_mode)) {
        fehler = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return -1;
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        fehler = errno ? errno : EIO;
        ::close(fd);
        return -1;
    }
    return fd;
}

// Where the file system cannot sync this kind of file at all, there is
// nothing more to wait for; refusing every save there would only lose the
// disposition.
bool SyncUnmoeglich(int fehlernummer)
{
    return fehlernummer == EINVAL || fehlernummer == EROFS;
}

}  // namespace

int (*festschreiben)(int fd) = ::fsync;

bool DateiVorhanden(const Text& name)
{
    int fehler = 0;
    const int fd = DeskriptorOeffnen(name, O_RDONLY, true, fehler);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

int OrdnerFestschreiben()
{
    const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno ? errno : EIO;
    errno = 0;
    int fehler = festschreiben(fd) == 0 ? 0 : (errno ? errno : EIO);
    if (SyncUnmoeglich(fehler))
        fehler = 0;
    ::close(fd);
    return fehler;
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
    // The process stays in the deleted folder even if one of that name is
    // made again, so no later click can save.
    case ENOENT:
        return U"Der Arbeitsordner wurde gelöscht. In diesem Programmlauf lässt sich "
               U"nicht mehr speichern, nur noch das Fenster schließen";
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
    if (fd_ >= 0)
        ::close(fd_);
}

bool Datendatei::Oeffnen(const Text& name, int flags, bool lesen)
{
    if (fd_ >= 0)
        Schliessen();
    fehler_ = 0;
    pos_ = ende_ = 0;
    fd_ = DeskriptorOeffnen(name, flags, lesen, fehler_);
    if (fd_ < 0)
        return false;
    lesen_ = lesen;
    if (!puffer_)
        puffer_ = std::make_unique<char[]>(puffergroesse);
    return true;
}

bool Datendatei::ZumLesenOeffnen(const Text& name)
{
    return Oeffnen(name, O_RDONLY, true);
}

bool Datendatei::ZumSchreibenOeffnen(const Text& name)
{
    return Oeffnen(name, O_WRONLY | O_CREAT | O_TRUNC, false);
}

bool Datendatei::NeuZumSchreibenOeffnen(const Text& name)
{
    return Oeffnen(name, O_WRONLY | O_CREAT | O_EXCL, false);
}

bool Datendatei::Nachfuellen()
{
    if (fd_ < 0 || !lesen_ || fehler_)
        return false;
    pos_ = ende_ = 0;
    ssize_t n;
    do
        n = ::read(fd_, puffer_.get(), puffergroesse);
    while (n < 0 && errno == EINTR);
    if (n < 0) {
        fehler_ = errno ? errno : EIO;
        return false;
    }
    ende_ = static_cast<std::size_t>(n);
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

    // Once past the bound the item is only searched for its end, a buffer
    // at a time: nothing of it is decoded or kept.
    std::size_t laenge = 0;
    bool zu_lang = false;
    const auto behalten = [&](const char* anfang, std::size_t n) {
        if (zu_lang)
            return;
        if (n > element_hoechstlaenge - laenge) {
            zu_lang = true;
            zeile.clear();
            return;
        }
        laenge += n;
        Dekodieren1252(std::string_view(anfang, n), zeile);
    };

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
            behalten(anfang, n);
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
        behalten(anfang, static_cast<std::size_t>(p - anfang));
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

// Writes the buffered lines; false, with fehler_ set, when that failed.
bool Datendatei::Leeren()
{
    std::size_t geschrieben = 0;
    while (geschrieben < ende_) {
        const ssize_t n = ::write(fd_, puffer_.get() + geschrieben, ende_ - geschrieben);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            fehler_ = n < 0 && errno ? errno : EIO;
            break;
        }
        geschrieben += static_cast<std::size_t>(n);
    }
    ende_ = 0;
    return fehler_ == 0;
}

bool Datendatei::ZeileSchreiben(const Text& zeile)
{
    if (fd_ < 0 || lesen_) {
        if (!fehler_)
            fehler_ = EBADF;
        return false;
    }
    if (fehler_)
        return false;
    std::string bytes = Kodieren1252(zeile);
    bytes += "\r\n";
    for (std::string_view rest = bytes; !rest.empty();) {
        if (ende_ == puffergroesse && !Leeren())
            return false;
        const std::size_t n = std::min(rest.size(), puffergroesse - ende_);
        std::memcpy(puffer_.get() + ende_, rest.data(), n);
        ende_ += n;
        rest.remove_prefix(n);
    }
    return true;
}

bool Datendatei::Schliessen()
{
    if (fd_ < 0)
        return fehler_ == 0;
    if (!lesen_ && Leeren()) {
        // Without this a power cut after the rename onto the name can bring
        // back an empty file.
        errno = 0;
        if (festschreiben(fd_) != 0) {
            const int fehler = errno ? errno : EIO;
            if (!SyncUnmoeglich(fehler))
                fehler_ = fehler;
        }
    }
    if (::close(fd_) != 0 && !fehler_ && errno != EINTR)
        fehler_ = errno ? errno : EIO;
    fd_ = -1;
    pos_ = ende_ = 0;
    return fehler_ == 0;
}

}  // namespace disposition
