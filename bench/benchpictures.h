// bench/benchpictures.h — the pictures the key-step benchmark reads: the demo
// strip (or one of its size) and a picture far larger than the window shows.
#pragma once

#include <QImage>

#include "base/fileerror.h"
#include "loader/pictureloader.h"

// The demo strip when it is there; otherwise a generated strip of its size.
inline QImage DemoPicture()
{
    try {
        QImage img = LoadPicture(KK_SOURCE_DIR "/demo/bild.bmp");
        if (!img.isNull())
            return img;
    } catch (const FileError&) { }
    QImage img(960, 320, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            line[x] = qRgb(x % 256, y % 256, (x + y) % 256);
    }
    return img;
}

// A 10000 x 10000 gradient, 400 MB: far larger than the picture area shows.
inline QImage HugePicture()
{
    QImage img(10000, 10000, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            line[x] = qRgb(x * 255 / 9999, y * 255 / 9999, 255 - x * 255 / 9999);
    }
    return img;
}
