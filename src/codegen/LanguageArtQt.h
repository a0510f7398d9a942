#pragma once
// The language pictures, drawn by code: the code view's logo, the Language
// button's picture and the language buttons of the code view and the picker.
// Also a small GIF writer, since the program loads these pictures as ".gif"
// files and Qt reads GIF but does not write it.
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <vector>

namespace tz::art {

struct LanguageLook {
    const char* shortName;
    QRgb back;
    QRgb fore;
};

// By language 1..5: Delphi/Pascal, Visual FoxPro, Visual Basic/.NET, Java, PHP.
inline LanguageLook languageLook(int language) {
    static const LanguageLook looks[5] = {
        {"Pascal", qRgb(200, 40, 40), qRgb(255, 255, 255)},  {"Fox", qRgb(230, 160, 30), qRgb(40, 20, 0)},
        {"VB", qRgb(40, 90, 190), qRgb(255, 255, 255)},      {"Java", qRgb(250, 250, 245), qRgb(200, 60, 20)},
        {"PHP", qRgb(110, 115, 170), qRgb(255, 255, 255)},
    };
    return looks[std::clamp(language, 1, 5) - 1];
}

// A badge: the language's short name on its colour, with a frame.
inline QImage languagePicture(int language, int width, int height) {
    const LanguageLook look = languageLook(language);
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(qRgb(192, 192, 192));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    QRect badge = img.rect().adjusted(1, 1, -2, -2);
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.setBrush(QColor(look.back));
    p.drawRect(badge);
    QFont font(QStringLiteral("Sans Serif"));
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setPixelSize(std::max(8, std::min(height / 2, width / 4)));
    p.setFont(font);
    p.setPen(QColor(look.fore));
    p.drawText(badge, Qt::AlignCenter, QString::fromLatin1(look.shortName));
    p.end();
    return img;
}

// Writes the picture as a GIF file: a 256-colour table and LZW data that
// restarts its table often enough to keep 9-bit codes.
inline bool writeGif(const QImage& source, const QString& path) {
    const QImage img = source.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    const QList<QRgb> table = img.colorTable();
    const int w = img.width(), h = img.height();
    QByteArray out("GIF89a");
    auto u16 = [&](int v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>((v >> 8) & 0xFF);
    };
    u16(w);
    u16(h);
    out += static_cast<char>(0xF7);  // a global table of 256 colours
    out += '\0';
    out += '\0';
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < table.size() ? table[i] : 0;
        out += static_cast<char>(qRed(c));
        out += static_cast<char>(qGreen(c));
        out += static_cast<char>(qBlue(c));
    }
    out += ',';
    u16(0);
    u16(0);
    u16(w);
    u16(h);
    out += '\0';
    out += static_cast<char>(8);  // minimum code size
    QByteArray data;
    quint32 acc = 0;
    int bits = 0;
    auto code = [&](int c) {
        acc |= static_cast<quint32>(c) << bits;
        bits += 9;
        while (bits >= 8) {
            data += static_cast<char>(acc & 0xFF);
            acc >>= 8;
            bits -= 8;
        }
    };
    constexpr int kClear = 256, kEnd = 257, kRun = 250;
    int run = 0;
    code(kClear);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (run == kRun) {
                code(kClear);
                run = 0;
            }
            code(img.pixelIndex(x, y));
            ++run;
        }
    code(kEnd);
    if (bits > 0) data += static_cast<char>(acc & 0xFF);
    for (qsizetype i = 0; i < data.size(); i += 255) {
        const qsizetype n = std::min<qsizetype>(255, data.size() - i);
        out += static_cast<char>(n);
        out += data.mid(i, n);
    }
    out += '\0';
    out += ';';
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(out) == out.size();
}

// The picture files the program loads from its folder, in pixels. The Language
// button's pictures are written under the picker's spelling; the menu's
// spelling of the same names differs only in letter case.
struct LanguagePictureFile {
    const char* name;
    int language;
    int width, height;
};
inline std::vector<LanguagePictureFile> languagePictureFiles() {
    return {
        {"logon2delphi.gif", 1, 60, 37}, {"logon2fox.gif", 2, 60, 37},     {"logon2vb.gif", 3, 60, 37},
        {"logon2java.gif", 4, 60, 37},   {"logon2php.gif", 5, 60, 37},     {"logonPdelphi.gif", 1, 44, 26},
        {"logonPfox.gif", 2, 44, 26},    {"logonPvb.gif", 3, 44, 26},      {"logonPjava.gif", 4, 44, 26},
        {"logonPphp.gif", 5, 44, 26},
    };
}

// Writes every language picture into the folder (with a trailing slash).
inline int writeLanguagePictures(const QString& folder) {
    int failed = 0;
    for (const LanguagePictureFile& f : languagePictureFiles())
        if (!writeGif(languagePicture(f.language, f.width, f.height), folder + QString::fromLatin1(f.name))) ++failed;
    return failed;
}

}  // namespace tz::art
