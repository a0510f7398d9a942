// Draws the eight animation frames of the code panel's Show and Hide buttons
// and writes them as GIF files into the folder given as the only argument.
// Qt reads GIF but does not write it, so the files are encoded here: one
// colour table, and LZW codes kept 9 bits wide by a clear code every few
// pixels (plain, larger files, read by every GIF reader).
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <string>
#include <vector>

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

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) return 2;
    const std::string folder = std::string(argv[1]) + "/";
    const char* show[] = {"derecha4b.gif", "der1.gif", "der2.gif", "der3.gif"};
    const char* hide[] = {"izq1.gif", "izq2.gif", "izq3.gif", "izq4.gif"};
    for (int f = 0; f < 4; ++f) {
        for (bool right : {true, false}) {
            const std::vector<unsigned char> bytes = encodeGif(frame(right, f));
            const std::string path = folder + (right ? show[f] : hide[f]);
            std::FILE* fp = std::fopen(path.c_str(), "wb");
            if (!fp || std::fwrite(bytes.data(), 1, bytes.size(), fp) != bytes.size()) {
                std::fprintf(stderr, "cannot write %s\n", path.c_str());
                if (fp) std::fclose(fp);
                return 1;
            }
            std::fclose(fp);
        }
    }
    return 0;
}
