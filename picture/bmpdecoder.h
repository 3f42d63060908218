// picture/bmpdecoder.h — Windows bitmaps (BMP files and the device-independent
// bitmaps inside icons and metafiles), decoded by our own code. Every size,
// offset and count comes from the file and is checked before use; pixels the
// data does not reach are black, never leftover memory.
//
// Accepted: info headers of 12, 40, 52, 56, 108 and 124 bytes; 1, 2, 4, 8, 16,
// 24 and 32 bits per pixel; uncompressed, RLE8, RLE4 and bit fields (any
// channel width, scaled to 0..255 by round(v * 255 / max)); bottom-up and
// top-down rows. The sides are not capped: a view decodes only what it shows,
// and the whole-picture decodes refuse a picture that memory cannot hold.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include <QImage>

#include "picture/picturesource.h"

// A BMP file. Zero bytes give an empty picture (a null QImage, 0 x 0), and so
// does a header that declares a width or a height of 0. A file that ends
// inside the 14-byte file header, the info header, the bit masks or the colour
// table it declares (at any depth) throws FileError(kStreamReadError); any other unusable content
// throws FileError(kBitmapNotValid). Pixel data cut short still loads, with
// black where the file has nothing. The result is Format_RGB32.
QImage DecodeBmp(std::span<const std::uint8_t> file);

// A DIB: `info` starts at the info header (header, optional masks, colour
// table), `bits` is the pixel array. Colour table entries that `info` lacks
// are black. Throws FileError(kBitmapNotValid) for an unusable header. The
// result is Format_RGB32.
QImage DecodeDib(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits);

// The bitmap form of one icon image: the info header (whose height counts the
// colour image and the mask together), colour table, colour image, then the
// 1-bit AND mask. The result is Format_ARGB32: pixels set in the mask are fully
// transparent (0x00000000); 32-bit images use their own alpha unless it is
// zero everywhere, in which case the mask decides. Throws FileError(kBitmapNotValid).
QImage DecodeIconDib(std::span<const std::uint8_t> entry);

// A bitmap file as a source: the file header, info header, masks and colour
// table are read and checked now, with the same throws as DecodeBmp; pixel
// rows are read from `file` only when a view needs them. `file` must outlive
// the result.
std::unique_ptr<PictureSource> OpenBmp(const ByteSource& file);

// The pixels of a DIB (as DecodeDib) that `view` shows: only the rows and
// columns sampled are decoded. Throws FileError(kBitmapNotValid) for an
// unusable header.
QImage DecodeDib(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits, const PictureView& view);

// The natural size a DIB declares (as DecodeDib would decode it). Throws
// FileError(kBitmapNotValid) for an unusable header.
QSize DibSize(std::span<const std::uint8_t> info);

// The bitmap form of one icon image (as DecodeIconDib), lying at `offset` of
// `file` and `size` bytes long, as a source: the header and colour table are
// read and checked now, the colour and mask rows when a view needs them.
// Whether a 32-bit image's own alpha decides is settled now, by reading its
// pixels in fixed chunks up to the first alpha found. Throws
// FileError(kBitmapNotValid). `file` must outlive the result.
std::unique_ptr<PictureSource> OpenIconDib(const ByteSource& file, std::uint64_t offset, std::uint64_t size);
