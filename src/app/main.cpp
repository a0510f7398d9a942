#include <QApplication>
#include <filesystem>

#include "state/Context.h"
#include "shell/StartUp.h"
#include "app/PlatformChoice.h"
#include "app/QtHost.h"
#include "shell/FontsQt.h"
#include "shell/FrontQt.h"
#include "shell/Palette.h"
#include "store/WorkFolder.h"

namespace {

// When the program's folder cannot hold the work files, the work folder is
// elsewhere: the pictures and the template the program reads there come along.
void bringProgramFiles(const std::string& programFolder, const std::string& workFolder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::equivalent(programFolder, workFolder, ec)) return;
    std::vector<std::string> names{"inic.lzt", "acondic.bmp"};
    for (const tz::PaletteEntry& e : tz::kPalette) {
        names.emplace_back(e.normal);
        names.emplace_back(e.selected);
    }
    for (const std::string& n : names) {
        fs::path from = fs::path(programFolder) / n, to = fs::path(workFolder) / n;
        if (fs::exists(from, ec) && !fs::exists(to, ec)) fs::copy_file(from, to, ec);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The windows are placed by the program, which needs X11 rather than Wayland.
    if (const auto platform = tz::ChooseWindowPlatform(qEnvironmentVariable("QT_QPA_PLATFORM").toStdString(),
                                                       qEnvironmentVariable("DISPLAY").toStdString(),
                                                       qEnvironmentVariable("WAYLAND_DISPLAY").toStdString()))
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*platform));
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    tz::front::useWindowFonts();

    tz::QtHost host;
    tz::Context c(host, tz::ProgramAnswers());
    tz::front::Front front(c);
    const std::string programFolder = QCoreApplication::applicationDirPath().toStdString();
    const std::string workFolder = tz::ChooseWorkFolder(programFolder);
    bringProgramFiles(programFolder, workFolder);
    if (int rc = front.start(workFolder)) return rc;
    return app.exec();
}
