// metafile/emfplayer.h — plays the records of an enhanced metafile onto a
// GdiDevice. Records are framed by their size fields; a record shorter than
// its type needs, or that fails its deep safety check, is skipped and the rest
// are still played. The walk stops at the first record whose size does not
// fit, at the end-of-file record or when the device's budget is spent: each
// record is charged a fixed cost for being read, and what it draws the cost
// of drawing it (gdi/gdicost.h), so a file of records that draw nothing is
// stopped as surely as one that draws too much.
// EMF+ comments are ignored: a dual file draws its EMF records, an EMF+-only
// file draws nothing.
#pragma once

#include <cstdint>
#include <span>

#include "gdi/gdidevice.h"

// `records` starts with the header record and holds exactly the bytes the
// header announces (or fewer, when the caller cut them to the file).
void PlayEmf(std::span<const std::uint8_t> records, GdiDevice& dev);
