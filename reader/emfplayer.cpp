#include "reader/emfplayer.h"

#include <algorithm>
#include <cstring>
#include <vector>

extern "C" {
#include <uemf.h>
#include <uemf_endian.h>
#include <uemf_safe.h>
}

#include "reader/emfrecords.h"
#include "reader/gdidraw.h"

void PlayEmf(std::span<const std::uint8_t> records, GdiDevice& dev)
{
    // Each record is copied into 4-byte aligned memory with zeros after it, so
    // the typed record structs can be read in place and a fixed-size struct
    // read on a short record meets zeros, not the next record.
    std::vector<std::uint32_t> scratch;
    const char* begin = reinterpret_cast<const char*>(records.data());
    const char* limit = begin + records.size();
    std::size_t offset = 0;
    for (std::size_t played = 0; played < kMaxMetafileRecords && dev.pixelBudget > 0; ++played) {
        if (records.size() - offset < 8)
            break;
        std::uint32_t size = 0, type = 0;
        // The last argument says the record is still in file (little-endian) order.
        if (!U_emf_record_sizeok(begin + offset, limit, &size, &type, 1) || size < 8 || size > records.size() - offset)
            break;
        if (played == 0 && type != U_EMR_HEADER)
            break;
        if (type == U_EMR_EOF)
            break;
        scratch.assign(size / 4 + 1 + 64, 0);
        std::memcpy(scratch.data(), begin + offset, size);
        const char* record = reinterpret_cast<const char*>(scratch.data());
        // Types the library does not know are skipped without asking it (it
        // would print a warning); so are records that fail its deep check.
        if (type >= U_EMR_MIN && type <= U_EMR_MAX && U_emf_record_safe(record))
            PlayEmfRecord(dev, EmfRecord{record, size, type});
        offset += size;
    }
}
