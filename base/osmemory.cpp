// base/osmemory.cpp — the huge-page advice where the system takes it (Linux),
// plain aligned memory elsewhere.
#include "base/osmemory.h"

#include <cstdlib>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace os {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

}   // namespace

bool WantsHugePages(std::size_t bytes)
{
#ifdef __linux__
    return bytes >= 4 * kHugePage;
#else
    (void)bytes;
    return false;
#endif
}

void* AllocateHugePageBlock(std::size_t bytes)
{
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* block = std::aligned_alloc(kHugePage, rounded);
#ifdef __linux__
    if (block)
        ::madvise(block, rounded, MADV_HUGEPAGE);   // only advice; failure is harmless
#endif
    return block;
}

void FreeHugePageBlock(void* block)
{
    std::free(block);
}

}   // namespace os
