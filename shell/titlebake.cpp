// Run while building: draws the background picture's lines from the font, as
// the program would, and writes them out as a C++ source the program carries
// (their coverage, one byte a pixel, with the font, resolution and picture
// size they were drawn for). When they cannot be drawn here the source holds
// no copy and the program draws them itself.
//   velmora-titlebake <output.cpp>
#include "shell/titleart.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

namespace {

// The smallest picture a copy serves: the lines lie whole inside their
// boxes there (a smaller one cuts them off); a copy keeps their place in it.
const QSize kArea(600, 400);

bool whiteOnly(const QImage &pixels)
{
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb c = pixels.pixel(x, y);
            if (qRed(c) != qAlpha(c) || qGreen(c) != qAlpha(c) || qBlue(c) != qAlpha(c)) return false;
        }
    return true;
}

QByteArray source(const QFont &font, int dpi)
{
    QByteArray out = "// Made while building by velmora-titlebake; not edited by hand.\n"
                     "#include \"shell/titlecopy.h\"\n\n"
                     "namespace shell::titleart::built {\n";
    QByteArray data = "namespace {\n", copies;
    for (int k = 0; k < 2; ++k) {
        // The even width first: a picture of either width finds its copy at
        // index width % 2.
        const QSize area(kArea.width() + (kArea.width() % 2 == k ? 0 : 1), kArea.height());
        const shell::titleart::Copy copy = shell::titleart::make(area, font);
        if (copy.pixels.isNull() || !whiteOnly(copy.pixels)) return out + "const Lines lines = {};\n}\n";
        const QByteArray name = "coverage" + QByteArray::number(k);
        data += "const unsigned char " + name + "[] = {";
        int n = 0;
        for (int y = 0; y < copy.pixels.height(); ++y)
            for (int x = 0; x < copy.pixels.width(); ++x)
                data += (n++ % 24 ? "" : "\n    ") + QByteArray::number(qAlpha(copy.pixels.pixel(x, y))) + ',';
        data += "\n};\n";
        copies += "{" + QByteArray::number(area.width()) + ", " + QByteArray::number(area.height()) + ", "
                  + QByteArray::number(copy.offset.x()) + ", " + QByteArray::number(copy.offset.y()) + ", "
                  + QByteArray::number(copy.pixels.width()) + ", " + QByteArray::number(copy.pixels.height()) + ", "
                  + name + "}" + (k ? "" : ", ");
    }
    const QByteArray key = font.key().toUtf8().replace('\\', "\\\\").replace('"', "\\\"");
    return out + data + "}\n" + "const Lines lines = {\"" + key + "\", " + QByteArray::number(dpi) + ", {" + copies
           + "}};\n}\n";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmora-titlebake <output.cpp>\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QFont font = QGuiApplication::font();
    const int dpi = QImage(1, 1, QImage::Format_ARGB32_Premultiplied).logicalDpiY();
    const QByteArray text = source(font, dpi);
    QFile file(QString::fromLocal8Bit(argv[1]));
    // An unchanged copy keeps its time, so the program is not linked again.
    if (file.open(QIODevice::ReadOnly) && file.readAll() == text) return 0;
    file.close();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size()) {
        std::fprintf(stderr, "velmora-titlebake: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
