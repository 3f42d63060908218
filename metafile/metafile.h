// metafile/metafile.h — enhanced and placeable Windows metafiles, drawn into a
// picture at their natural size. The content decides which of the two a file is.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <QImage>

#include "picture/picturesource.h"

// Throws FileError(kMetafileNotValid) when the bytes are neither kind, and
// FileError(kStreamReadError) when the file ends inside its records.
QImage DecodeMetafile(std::span<const std::uint8_t> file);

// The metafile held in `bytes` as a source, checked now with the same throws
// as DecodeMetafile. Render plays its records into a device the size of the
// view's region, with the picture's transform scaled to the view and moved to
// the region, so at the natural size the shown pixels are those of the whole
// drawing.
std::unique_ptr<PictureSource> OpenMetafile(std::vector<std::uint8_t> bytes);
