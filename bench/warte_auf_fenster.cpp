// Starts a program on an X display without a window manager and measures,
// from just before its exec, until its top-level window is mapped, until the
// server first asks it to draw (Expose) and until it has drawn (the first
// DAMAGE report on the window). Then it reads the program's peak resident
// memory and kills it.
//
//   warte_auf_fenster [-v] [-s SETTLE_MS] [-t TIMEOUT_S] PROGRAM [ARGS...]
//
// -v lists every X event seen, with its time, on stderr.
//
// Prints one line: map_ms expose_ms drawn_ms vmhwm_kib (-1 for a figure not
// seen). Exit status 0 only when map and drawing were both seen; 3 when the
// window was mapped before this client's selection on it took effect, so
// the run must be repeated.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <set>
#include <signal.h>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double Jetzt()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

long SpitzeKib(pid_t pid)
{
    const std::string pfad = "/proc/" + std::to_string(pid) + "/status";
    std::FILE* f = std::fopen(pfad.c_str(), "r");
    if (!f)
        return -1;
    char zeile[256];
    long kib = -1;
    while (std::fgets(zeile, sizeof zeile, f))
        if (std::sscanf(zeile, "VmHWM: %ld kB", &kib) == 1)
            break;
    std::fclose(f);
    return kib;
}

int Fehler(Display*, XErrorEvent*)
{
    // A window that is gone before we select on it is no failure.
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    int settle_ms = 250;
    int timeout_s = 20;
    bool laut = false;
    int opt;
    while ((opt = getopt(argc, argv, "+vs:t:")) != -1) {
        if (opt == 'v')
            laut = true;
        else if (opt == 's')
            settle_ms = std::atoi(optarg);
        else if (opt == 't')
            timeout_s = std::atoi(optarg);
        else
            return 2;
    }
    if (optind >= argc) {
        std::fprintf(stderr, "usage: %s [-v] [-s settle_ms] [-t timeout_s] program [args...]\n",
                     argv[0]);
        return 2;
    }

    // A server that resets after its last client left refuses for a moment.
    Display* dpy = XOpenDisplay(nullptr);
    for (int versuch = 0; !dpy && versuch < 100; ++versuch) {
        usleep(20000);
        dpy = XOpenDisplay(nullptr);
    }
    if (!dpy) {
        std::fprintf(stderr, "warte_auf_fenster: cannot open display\n");
        return 1;
    }
    XSetErrorHandler(Fehler);
    int damage_ereignis = 0, damage_fehler = 0;
    if (!XDamageQueryExtension(dpy, &damage_ereignis, &damage_fehler)) {
        std::fprintf(stderr, "warte_auf_fenster: the server has no DAMAGE extension\n");
        return 1;
    }
    const Window wurzel = DefaultRootWindow(dpy);
    XSelectInput(dpy, wurzel, SubstructureNotifyMask);
    XSync(dpy, False);
    const int xfd = ConnectionNumber(dpy);
    fcntl(xfd, F_SETFD, FD_CLOEXEC);

    // The child writes its start time here, right before exec.
    auto* start = static_cast<double*>(
        mmap(nullptr, sizeof(double), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    int rohr[2];
    if (start == MAP_FAILED || pipe2(rohr, O_CLOEXEC) != 0) {
        std::perror("warte_auf_fenster");
        return 1;
    }

    const pid_t kind = fork();
    if (kind < 0) {
        std::perror("warte_auf_fenster: fork");
        return 1;
    }
    if (kind == 0) {
        close(rohr[0]);
        // Our stdout carries the result line only.
        dup2(2, 1);
        *start = Jetzt();
        execvp(argv[optind], argv + optind);
        const int e = errno;
        (void)!write(rohr[1], &e, sizeof e);
        _exit(127);
    }
    close(rohr[1]);
    int exec_fehler = 0;
    if (read(rohr[0], &exec_fehler, sizeof exec_fehler) == sizeof exec_fehler) {
        std::fprintf(stderr, "warte_auf_fenster: exec %s: %s\n", argv[optind],
                     std::strerror(exec_fehler));
        waitpid(kind, nullptr, 0);
        return 1;
    }
    close(rohr[0]);

    // Selected as soon as a window is created, so the Expose sent at its map
    // and the damage of its first drawing are not missed.
    std::set<Window> kandidaten;
    std::set<Window> rechtzeitig;
    Window fenster = 0;
    double t_map = -1, t_expose = -1, t_drawn = -1;
    bool beendet = false;
    const double frist = Jetzt() + timeout_s * 1e3;

    while (t_drawn < 0 && !beendet && Jetzt() < frist) {
        if (!XPending(dpy)) {
            pollfd p{xfd, POLLIN, 0};
            poll(&p, 1, 20);
            int status;
            if (waitpid(kind, &status, WNOHANG) == kind) {
                beendet = true;
                break;
            }
            continue;
        }
        XEvent e;
        XNextEvent(dpy, &e);
        const double t = Jetzt();
        if (laut)
            std::fprintf(stderr, "%9.3f event %d window 0x%lx\n", t - *start, e.type,
                         e.xany.window);
        if (e.type == CreateNotify && e.xcreatewindow.parent == wurzel
            && !e.xcreatewindow.override_redirect) {
            const Window w = e.xcreatewindow.window;
            kandidaten.insert(w);
            // Damage first: once the window's own MapNotify arrives, the
            // damage object is known to predate the map.
            XDamageCreate(dpy, w, XDamageReportNonEmpty);
            XSelectInput(dpy, w, ExposureMask | StructureNotifyMask);
            XFlush(dpy);
        } else if (e.type == MapNotify && e.xmap.event == wurzel && !fenster
                   && kandidaten.count(e.xmap.window) && !e.xmap.override_redirect) {
            fenster = e.xmap.window;
            t_map = t;
        } else if (e.type == MapNotify && e.xmap.event == e.xmap.window) {
            rechtzeitig.insert(e.xmap.window);
        } else if (e.type == Expose && fenster && e.xexpose.window == fenster && t_expose < 0) {
            t_expose = t;
        } else if (e.type == damage_ereignis + XDamageNotify && fenster
                   && reinterpret_cast<XDamageNotifyEvent*>(&e)->drawable == fenster) {
            t_drawn = t;
        }
    }
    // Mapped before our selection took effect: the server then reports a
    // new damage object's whole window at once, so this run says nothing.
    const bool zu_spaet = fenster && !rechtzeitig.count(fenster);

    long kib = -1;
    if (!beendet) {
        if (t_drawn >= 0)
            usleep(static_cast<useconds_t>(settle_ms) * 1000);
        kib = SpitzeKib(kind);
        kill(kind, SIGKILL);
    }
    waitpid(kind, nullptr, 0);

    // The next run should start on a server that has dropped this window.
    if (fenster) {
        const double bis = Jetzt() + 2000;
        bool weg = false;
        while (!weg && Jetzt() < bis) {
            if (!XPending(dpy)) {
                pollfd p{xfd, POLLIN, 0};
                poll(&p, 1, 20);
                continue;
            }
            XEvent e;
            XNextEvent(dpy, &e);
            weg = e.type == DestroyNotify && e.xdestroywindow.window == fenster;
        }
    }
    XCloseDisplay(dpy);

    const auto ab = [&](double t) { return t < 0 ? -1.0 : t - *start; };
    std::printf("%.3f %.3f %.3f %ld\n", ab(t_map), ab(t_expose), ab(t_drawn), kib);
    if (beendet)
        std::fprintf(stderr, "warte_auf_fenster: %s ended before it had drawn\n", argv[optind]);
    if (zu_spaet)
        return 3;
    return t_map >= 0 && t_drawn >= 0 ? 0 : 1;
}
