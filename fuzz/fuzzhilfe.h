#pragma once

#include "datendatei.h"
#include "reg_eintrag.h"
#include "text.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace fuzzhilfe {

// An abort is what libFuzzer reports as a finding, with the input.
[[noreturn]] inline void Verletzt(const char* bedingung, const char* datei, int zeile)
{
    std::fprintf(stderr, "verletzt: %s (%s:%d)\n", bedingung, datei, zeile);
    std::abort();
}

#define PRUEFEN(bedingung)                                                                         \
    ((bedingung) ? (void)0 : ::fuzzhilfe::Verletzt(#bedingung, __FILE__, __LINE__))

namespace detail {

inline char ordner_pfad[4096];

inline void Aufraeumen()
{
    std::error_code egal;
    std::filesystem::remove_all(ordner_pfad, egal);
}

inline int OrdnerAnlegen()
{
    const char* tmp = std::getenv("TMPDIR");
    std::snprintf(ordner_pfad, sizeof ordner_pfad, "%s/tabulon-fuzz-XXXXXX",
                  tmp && *tmp ? tmp : "/tmp");
    if (!::mkdtemp(ordner_pfad))
        std::abort();
    const int fd = ::open(ordner_pfad, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        std::abort();
    std::atexit(Aufraeumen);
    return fd;
}

}  // namespace detail

// The library takes bare names only, so each run works in the process's own
// directory. It goes back afterwards: libFuzzer resolves relative corpus
// paths, which it writes to while fuzzing, against the starting directory.
class ImOrdner {
public:
    ImOrdner()
    {
        static const int start = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        static const int ordner = detail::OrdnerAnlegen();
        start_ = start;
        if (start_ < 0 || ::fchdir(ordner) != 0)
            std::abort();
    }
    ~ImOrdner()
    {
        if (::fchdir(start_) != 0)
            std::abort();
    }
    ImOrdner(const ImOrdner&) = delete;
    ImOrdner& operator=(const ImOrdner&) = delete;

private:
    int start_;
};

inline void DateiSchreiben(const char* name, std::string_view bytes)
{
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    PRUEFEN(fd >= 0);
    std::size_t geschrieben = 0;
    while (geschrieben < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + geschrieben, bytes.size() - geschrieben);
        PRUEFEN(n > 0);
        geschrieben += static_cast<std::size_t>(n);
    }
    PRUEFEN(::close(fd) == 0);
}

inline std::string DateiLesen(const char* name)
{
    const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
    PRUEFEN(fd >= 0);
    std::string bytes;
    char puffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        PRUEFEN(n >= 0);
        if (n == 0)
            break;
        bytes.append(puffer, static_cast<std::size_t>(n));
    }
    PRUEFEN(::close(fd) == 0);
    return bytes;
}

// A file the library leaves open shows here.
inline int OffeneDateien()
{
    DIR* d = ::opendir("/proc/self/fd");
    PRUEFEN(d != nullptr);
    int n = 0;
    while (::readdir(d))
        ++n;
    ::closedir(d);
    return n;
}

// The reading rules, byte by byte and without any buffer, for the reader to
// be compared with.
inline std::vector<std::string> ModellElemente(std::string_view b)
{
    const std::size_t n = b.size();
    std::size_t i = 0;
    const auto blanks = [&] {
        while (i < n && (b[i] == ' ' || b[i] == '\t'))
            ++i;
    };
    const auto zeilenende = [&] {
        if (i < n && b[i] == '\n') {
            ++i;
        } else if (i < n && b[i] == '\r') {
            ++i;
            if (i < n && b[i] == '\n')
                ++i;
        }
    };
    std::vector<std::string> elemente;
    while (i < n) {
        blanks();
        std::string e;
        if (i < n && b[i] == '"') {
            ++i;
            while (i < n && b[i] != '"')
                e += b[i++];
            // Longer than the bound: read to its end, given as an empty item.
            if (e.size() > disposition::element_hoechstlaenge)
                e.clear();
            if (i < n) {
                ++i;
                blanks();
                if (i < n && b[i] == ',')
                    ++i;
                else
                    zeilenende();
            }
        } else {
            while (i < n && b[i] != ',' && b[i] != '\r' && b[i] != '\n')
                e += b[i++];
            if (i < n && b[i] == ',')
                ++i;
            else
                zeilenende();
            // Spaces at the end count, though dropped.
            if (e.size() > disposition::element_hoechstlaenge)
                e.clear();
            while (!e.empty() && e.back() == ' ')
                e.pop_back();
        }
        elemente.push_back(std::move(e));
    }
    return elemente;
}

// A register line: marker, one separator, then foot label, register name and
// list text split at the first two ";" from the third character on.
inline std::optional<disposition::RegEintrag> ModellZerlegen(const disposition::Text& s)
{
    std::vector<std::size_t> semikolons;
    for (std::size_t i = 2; i < s.size() && semikolons.size() < 2; ++i)
        if (s[i] == U';')
            semikolons.push_back(i);
    if (semikolons.size() < 2)
        return std::nullopt;
    const std::size_t a = semikolons[0];
    const std::size_t b = semikolons[1];
    return disposition::RegEintrag{s.substr(0, 1), s.substr(2, a - 2), s.substr(a + 1, b - a - 1),
                                   s.substr(b + 1)};
}

}  // namespace fuzzhilfe
