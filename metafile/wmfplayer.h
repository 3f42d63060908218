// metafile/wmfplayer.h — plays the records of a placeable Windows metafile onto
// a GdiDevice. The placeable and standard headers are read with libUEMF, each
// record's size with its record size check, and the records' fields with its
// typed accessors after our own check that the fields lie inside the record.
// The walk stops at the end-of-file record, at the first record whose size
// does not fit, or when the device's budget is spent (gdi/gdicost.h).
//
// The picture is drawn the way the platform plays such a file: as an
// anisotropic mapping whose viewport is the picture (`size` pixels) and whose
// window the metafile sets with its own records.
#pragma once

#include <cstdint>
#include <span>

#include <QSize>

#include "gdi/gdidevice.h"

void PlayWmf(std::span<const std::uint8_t> file, QSize size, GdiDevice& dev);
