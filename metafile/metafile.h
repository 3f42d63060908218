// metafile/metafile.h — enhanced and placeable Windows metafiles, drawn into a
// picture at their natural size. The content decides which of the two a file is.
#pragma once

#include <cstdint>
#include <span>

#include <QImage>

// Throws FileError(kMetafileNotValid) when the bytes are neither kind, and
// FileError(kStreamReadError) when the file ends inside its records.
QImage DecodeMetafile(std::span<const std::uint8_t> file);
