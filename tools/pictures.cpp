// Writes the palette bitmaps under their exact names into the given folder.
// Run at build time; the pictures are drawn by code so they can be reviewed.
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "codegen/LanguageArtQt.h"
#include "help/HelpArtQt.h"
#include "shell/PictureArtQt.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: trazalin_pictures OUTPUT_FOLDER\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    int failed = 0;
    for (const tz::art::BitmapFile& f : tz::art::paletteBitmapFiles()) {
        QImage img = tz::art::toSixteenColours(tz::art::paletteImage(f.code, f.selected));
        if (!img.save(out + QString::fromLatin1(f.name), "BMP")) {
            std::fprintf(stderr, "cannot write %s\n", f.name);
            ++failed;
        }
    }
    // The language logos and the Language button's pictures.
    if (int n = tz::art::writeLanguagePictures(out)) {
        std::fprintf(stderr, "cannot write %d language pictures\n", n);
        failed += n;
    }
    // The picture on which the tutorial prints its condition.
    if (!tz::art::conditionDialogPicture().save(out + QStringLiteral("acondic.bmp"), "BMP")) {
        std::fprintf(stderr, "cannot write acondic.bmp\n");
        ++failed;
    }
    return failed ? 1 : 0;
}
