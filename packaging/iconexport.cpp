// packaging/iconexport.cpp — writes the program's icon as PNG files for the
// desktop's icon theme: kulorkoll-iconexport OUTDIR SIZE... writes
// OUTDIR/SIZExSIZE/kulorkoll.png for each size, the 32 x 32 icon itself and
// the larger sizes as the same picture in square blocks.
#include <cstdio>
#include <cstdlib>

#include <QDir>
#include <QImage>
#include <QString>

#include "form/icon.h"

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTDIR SIZE...\n", argv[0]);
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const QImage icon = size == kIconSize ? PaintTinIcon() : PaintTinIconLarge(size);
        if (icon.isNull()) {
            std::fprintf(stderr, "no icon of size %s\n", argv[i]);
            return 1;
        }
        const QString dir = QStringLiteral("%1/%2x%2").arg(outDir).arg(size);
        const QString file = dir + QStringLiteral("/kulorkoll.png");
        // Stored as 32-bit RGBA, which every icon loader reads.
        if (!QDir().mkpath(dir) || !icon.convertToFormat(QImage::Format_ARGB32).save(file, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
