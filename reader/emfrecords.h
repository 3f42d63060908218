// reader/emfrecords.h — one enhanced metafile record played onto a GdiDevice.
// The record lies in 4-byte aligned memory, has passed libUEMF's checks, and is
// followed by at least 256 zero bytes; counts and offsets inside it are still
// checked against its size before anything is read through them.
#pragma once

#include <cstdint>

#include "reader/gdidevice.h"

struct EmfRecord {
    const char* data;
    std::uint32_t size;
    std::uint32_t type;
};

void PlayEmfRecord(GdiDevice& dev, const EmfRecord& r);
