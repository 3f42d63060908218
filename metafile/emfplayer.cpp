#include "metafile/emfplayer.h"

#include <algorithm>
#include <cstring>
#include <vector>

extern "C" {
#include <uemf.h>
#include <uemf_endian.h>
#include <uemf_safe.h>
}

#include "gdi/gdicost.h"
#include "gdi/gdidraw.h"
#include "metafile/emfrecords.h"

namespace {

// Types libUEMF has no deep check for: it prints a warning and lets them pass.
// The text ones get our own check; the rest draw nothing in this player and
// are skipped unasked.
bool LibraryCannotCheck(std::uint32_t type)
{
    switch (type) {
    case U_EMR_UNDEF69:
    case U_EMR_POLYTEXTOUTA:
    case U_EMR_POLYTEXTOUTW:
    case U_EMR_GLSRECORD:
    case U_EMR_GLSBOUNDEDRECORD:
    case U_EMR_DRAWESCAPE:
    case U_EMR_EXTESCAPE:
    case U_EMR_UNDEF107:
    case U_EMR_FORCEUFIMAPPING:
    case U_EMR_NAMEDESCAPE:
    case U_EMR_COLORCORRECTPALETTE:
    case U_EMR_SETICMPROFILEA:
    case U_EMR_SETICMPROFILEW:
    case U_EMR_UNDEF117:
    case U_EMR_SETLINKEDUFIS:
    case U_EMR_SETTEXTJUSTIFICATION:
    case U_EMR_COLORMATCHTOTARGETW: return true;
    default: return false;
    }
}

}   // namespace

void PlayEmf(std::span<const std::uint8_t> records, GdiDevice& dev)
{
    // Each record is copied into 4-byte aligned memory with zeros after it, so
    // the typed record structs can be read in place and a fixed-size struct
    // read on a short record meets zeros, not the next record.
    std::vector<std::uint32_t> scratch;
    const char* begin = reinterpret_cast<const char*>(records.data());
    std::size_t offset = 0;
    for (std::size_t played = 0; GdiCharge(dev, kGdiCost.record); ++played) {
        if (records.size() - offset < 8)
            break;
        // The walk frames records by their size field alone, as the platform
        // does: it stops only where a record is shorter than its own type and
        // size fields or runs past the end.
        std::uint32_t type = 0, size = 0;
        std::memcpy(&type, begin + offset, 4);
        std::memcpy(&size, begin + offset + 4, 4);
        if (size < 8 || size > records.size() - offset)
            break;
        if (played == 0 && type != U_EMR_HEADER)
            break;
        if (type == U_EMR_EOF)
            break;
        scratch.assign(size / 4 + 1 + 64, 0);
        std::memcpy(scratch.data(), begin + offset, size);
        const char* record = reinterpret_cast<const char*>(scratch.data());
        const EmfRecord r{record, size, type};
        // A record is played when it is at least as long as its type needs and
        // passes a deep check: ours for text, the library's for the rest.
        // Anything else is skipped and the walk goes on. The library is not
        // asked about types it cannot check (it would print a warning), and its
        // size check refuses types it has no size for; of those, the text ones
        // (POLYTEXTOUT, SETTEXTJUSTIFICATION) get our check and the rest draw
        // nothing here.
        std::uint32_t checkedSize = 0, checkedType = 0;
        // The last argument says the record is still in file (little-endian) order.
        const bool sized = type >= U_EMR_MIN && type <= U_EMR_MAX && !LibraryCannotCheck(type) &&
                           U_emf_record_sizeok(record, record + size, &checkedSize, &checkedType, 1);
        const bool text = type == U_EMR_EXTTEXTOUTA || type == U_EMR_EXTTEXTOUTW;
        const bool ownCheck =
            type == U_EMR_POLYTEXTOUTA || type == U_EMR_POLYTEXTOUTW || type == U_EMR_SETTEXTJUSTIFICATION;
        if (ownCheck ? EmfTextFits(r) : sized && (text ? EmfTextFits(r) : U_emf_record_safe(record) != 0))
            PlayEmfRecord(dev, r);
        offset += size;
    }
}
