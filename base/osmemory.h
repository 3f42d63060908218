// base/osmemory.h — memory for large pictures that the system may back with
// huge pages: a fresh 100 MB picture in ordinary pages spends more time in
// page faults than in decoding. No Qt.
#pragma once

#include <cstddef>

namespace os {

// Whether a block of `bytes` is worth huge pages: 8 MiB and more on Linux;
// never on a system that takes no such advice.
bool WantsHugePages(std::size_t bytes);

// A block of at least `bytes`, rounded up to whole huge pages and aligned to
// one, which the system is advised to back with huge pages (only advice: the
// block is usable whether the system follows it or not). nullptr when there
// is no memory for it. Freed with FreeHugePageBlock.
void* AllocateHugePageBlock(std::size_t bytes);
void FreeHugePageBlock(void* block);

}   // namespace os
