// picture/icodecoder.h — Windows icon files. Each image of an icon is either a
// bitmap (decoded by our own code, with its AND mask) or a PNG (decoded by Qt).
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include <QImage>

#include "picture/picturesource.h"

// The largest image of the icon (most pixels; among equals the one with the
// most bits per pixel, then the first), as Format_ARGB32 with transparency.
// A file shorter than its 6-byte header throws FileError(kStreamReadError);
// a type word other than 0 or 1, no images, a directory or image that the file
// does not hold, or an image that does not decode throws FileError(kIconNotValid).
QImage DecodeIco(std::span<const std::uint8_t> file);

// An icon file as a source of its largest image, checked now with the same
// throws as DecodeIco; a bitmap image's rows (and mask rows) are read from
// `file` only when a view needs them. A PNG image is decoded when opened,
// with Qt allowed no more memory than a small picture needs. `file` must
// outlive the result.
std::unique_ptr<PictureSource> OpenIco(const ByteSource& file);
