// metafile/emfrecords.h — one enhanced metafile record played onto a GdiDevice.
// The record lies in 4-byte aligned memory, is at least as long as libUEMF
// says its type must be, has passed libUEMF's deep check or one of ours, and
// is followed by at least 256 zero bytes; counts and offsets inside it are still
// checked against its size before anything is read through them.
#pragma once

#include <cstdint>

#include "gdi/gdidevice.h"

struct EmfRecord {
    const char* data;
    std::uint32_t size;
    std::uint32_t type;
};

void PlayEmfRecord(GdiDevice& dev, const EmfRecord& r);

// Whether an EXTTEXTOUTA or EXTTEXTOUTW record holds everything it points at:
// its fixed part, the string, and the advances when it has any (an advance
// offset of 0 means it has none). libUEMF's deep check wants room for
// advances even when there are none, and so refuses text the platform draws.
// For POLYTEXTOUTA and POLYTEXTOUTW (which libUEMF does not check), whether
// the record holds all its items; each item is checked as it is drawn. For
// SETTEXTJUSTIFICATION (which libUEMF cannot size), whether both fields are there.
bool EmfTextFits(const EmfRecord& r);
