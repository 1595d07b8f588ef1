#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>

#include <filesystem>

namespace {

// ctest sets these; the discovery run at build time and a run by hand do
// not, and must neither need a display nor touch the user's folders.
void Vorgabe(const char* name, const QByteArray& wert)
{
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, wert);
}

void OrdnerAnlegen(const char* name, bool privat)
{
    const std::filesystem::path p(qgetenv(name).toStdString());
    std::error_code f;
    std::filesystem::create_directories(p, f);
    if (privat)
        std::filesystem::permissions(p, std::filesystem::perms::owner_all, f);
}

}  // namespace

int main(int argc, char** argv)
{
    const QByteArray xdg(FENSTER_XDG);
    Vorgabe("QT_QPA_PLATFORM", "offscreen");
    Vorgabe("XDG_RUNTIME_DIR", xdg + "/runtime");
    Vorgabe("XDG_CONFIG_HOME", xdg + "/config");
    Vorgabe("XDG_CACHE_HOME", xdg + "/cache");
    Vorgabe("XDG_DATA_HOME", xdg + "/data");
    // Qt refuses a runtime folder that others may read.
    OrdnerAnlegen("XDG_RUNTIME_DIR", true);
    for (const char* n : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        OrdnerAnlegen(n, false);

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
