#pragma once
// The program started through its real windows on the offscreen platform, in a
// fresh work folder: with a scripted Host answering every box (FrontProgram),
// or on the desktop's own host, its screen and clipboard, with the built
// pictures in the work folder (DesktopProgram).
#include <QApplication>
#include <QMouseEvent>

#include "shell/StartUp.h"
#include "codegen/LanguageArtQt.h"
#include "app/QtHost.h"
#include "shell/CanvasWidget.h"
#include "shell/FontsQt.h"
#include "shell/FrontQt.h"
#include "shell/FrontUnitsQt.h"
#include "shell/MenupriWindow.h"
#include "shell/MesaWindow.h"
#include "shell/PictureArtQt.h"
#include "support/ScopedSetting.h"
#include "support/TempDir.h"
#include "support/TestHost.h"

namespace tz::test {

inline void ensureApp() {
    static int argc = 1;
    static char name[] = "front_tests";
    static char* argv[] = {name, nullptr};
    if (qApp) return;
    new QApplication(argc, argv);
    front::useWindowFonts();  // as the program does
}

// A left click as the mouse gives it: press, then release.
inline void leftClick(QWidget* w, QPointF at) {
    const QPointF global = w->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

// The pictures written into the work folder before the program starts.
enum class Pictures {
    None,
    Palette,               // the palette bitmaps
    PaletteAndLanguages,   // and the source languages' logos
};

inline void writePictures(const TempDir& dir, Pictures pictures) {
    if (pictures == Pictures::None) return;
    for (const art::BitmapFile& b : art::paletteBitmapFiles())
        art::paletteImage(b.code, b.selected).save(QString::fromStdString(dir.file(b.name)), "BMP");
    if (pictures == Pictures::PaletteAndLanguages) art::writeLanguagePictures(QString::fromStdString(dir.folder()));
}

template <class HostType>
struct BasicFrontProgram {
    struct App {
        App() { ensureApp(); }
    } app;  // before any window
    TempDir dir;
    HostType host;
    Context c{host, ProgramAnswers()};
    front::Front f{c};
    int rc = -1;

    explicit BasicFrontProgram(Pictures pictures = Pictures::None) {
        writePictures(dir, pictures);
        rc = f.start(dir.folder());
        QApplication::processEvents();
    }
    ~BasicFrontProgram() {
        if (!f.ended()) f.endProgram();
    }
    void trigger(const char* item) { f.menupri()->action(QString::fromLatin1(item))->trigger(); }
    front::CanvasWidget* canvas() { return f.mesa()->canvas(); }
    // A point of the canvas in its window's coordinates, from canvas twips.
    QPoint inWindow(double x, double y) { return canvas()->mapTo(f.mesa(), QPoint(front::px(x), front::px(y))); }
    // A left click on the bare canvas: with the process box chosen, a new box
    // under the selected element.
    void pressCanvas() { leftClick(canvas(), QPointF(146000.0 / 15, 4000.0 / 15)); }
};

using FrontProgram = BasicFrontProgram<TestHost>;

// The program as the desktop runs it: on the desktop's own host, with the built
// palette pictures in its work folder.
struct DesktopProgram : BasicFrontProgram<QtHost> {
    explicit DesktopProgram(Pictures pictures = Pictures::Palette) : BasicFrontProgram(pictures) {}
};

}  // namespace tz::test
