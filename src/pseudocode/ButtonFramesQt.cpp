// The eight animation frames of the code panel's Show and Hide buttons,
// drawn and written as GIF files.
// Qt reads GIF but does not write it, so the files are encoded here: one
// colour table, and LZW codes kept 9 bits wide by a clear code every few
// pixels (plain, larger files, read by every GIF reader).
#include "pseudocode/ButtonFramesQt.h"

#include <QImage>
#include <QPainter>
#include <cstdio>
#include <string>
#include <vector>

#include "pseudocode/CodePanel.h"

namespace {

constexpr int kSize = 32;

// An arrow pointing right (or left), its tip `step` pixels along its way.
QImage frame(bool right, int step) {
    QImage img(kSize, kSize, QImage::Format_RGB32);
    img.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 160));
    const int shift = 2 + 3 * step;
    QPolygon arrow;
    if (right)
        arrow << QPoint(shift, 12) << QPoint(shift + 10, 12) << QPoint(shift + 10, 6) << QPoint(shift + 19, 16)
              << QPoint(shift + 10, 26) << QPoint(shift + 10, 20) << QPoint(shift, 20);
    else
        arrow << QPoint(kSize - 1 - shift, 12) << QPoint(kSize - 11 - shift, 12) << QPoint(kSize - 11 - shift, 6)
              << QPoint(kSize - 20 - shift, 16) << QPoint(kSize - 11 - shift, 26) << QPoint(kSize - 11 - shift, 20)
              << QPoint(kSize - 1 - shift, 20);
    p.drawPolygon(arrow);
    return img;
}

void put16(std::vector<unsigned char>& out, int v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

std::vector<unsigned char> encodeGif(const QImage& source) {
    const QImage img = source.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    std::vector<unsigned char> out = {'G', 'I', 'F', '8', '9', 'a'};
    put16(out, img.width());
    put16(out, img.height());
    out.insert(out.end(), {0xF7, 0, 0});  // a 256-entry colour table follows
    const QList<QRgb> table = img.colorTable();
    for (int i = 0; i < 256; ++i) {
        QRgb c = i < table.size() ? table[i] : 0;
        out.insert(out.end(), {static_cast<unsigned char>(qRed(c)), static_cast<unsigned char>(qGreen(c)),
                               static_cast<unsigned char>(qBlue(c))});
    }
    out.push_back(0x2C);
    put16(out, 0);
    put16(out, 0);
    put16(out, img.width());
    put16(out, img.height());
    out.push_back(0);
    out.push_back(8);  // LZW minimum code size

    std::vector<unsigned char> data;
    unsigned bits = 0;
    int nbits = 0;
    auto code = [&](unsigned v) {
        bits |= v << nbits;
        nbits += 9;
        while (nbits >= 8) {
            data.push_back(static_cast<unsigned char>(bits & 0xFF));
            bits >>= 8;
            nbits -= 8;
        }
    };
    const unsigned clear = 256, end = 257;
    int run = 0;
    code(clear);
    for (int y = 0; y < img.height(); ++y) {
        const uchar* line = img.constScanLine(y);
        for (int x = 0; x < img.width(); ++x) {
            if (run == 250) {  // before the table would need 10-bit codes
                code(clear);
                run = 0;
            }
            code(line[x]);
            ++run;
        }
    }
    code(end);
    if (nbits > 0) data.push_back(static_cast<unsigned char>(bits & 0xFF));
    for (size_t at = 0; at < data.size(); at += 255) {
        const size_t n = std::min<size_t>(255, data.size() - at);
        out.push_back(static_cast<unsigned char>(n));
        out.insert(out.end(), data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + n));
    }
    out.push_back(0);
    out.push_back(0x3B);
    return out;
}

}  // namespace

namespace tz::front {

bool WriteButtonFrames(const std::string& folder) {
    for (int f = 0; f < 4; ++f) {
        for (bool right : {true, false}) {
            const std::vector<unsigned char> bytes = encodeGif(frame(right, f));
            const std::string path = folder + (right ? ShowButtonFrame(f) : HideButtonFrame(f));
            std::FILE* fp = std::fopen(path.c_str(), "wb");
            if (!fp) return false;
            const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), fp) == bytes.size();
            if (std::fclose(fp) != 0 || !ok) return false;
        }
    }
    return true;
}

}  // namespace tz::front

