// Counts a program's fontconfig look-ups, for bench/startup.sh. Loaded with
// LD_PRELOAD into the program measured; KK_FONT_LOOKUPS names a file of at
// least sizeof(struct FontLookups) bytes, which the counters are mapped onto
// (shared), so the firstframe probe reads them at the moment of the first frame
// without the program being told anything.
//
//   FcFontMatch: the best face for a pattern (Qt asks it once per face it
//                loads, for the rendering settings, and when it resolves a
//                family by fallback)
//   FcFontSort:  every installed face ordered by closeness to a pattern: the
//                fallback search for a family that is not installed
//   FcFontList:  the list of installed faces (once, when the font database
//                is filled)
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

struct FontLookups {
    uint64_t match, sort, list;
};

static struct FontLookups* counts;

__attribute__((constructor)) static void MapCounts(void)
{
    const char* path = getenv("KK_FONT_LOOKUPS");
    if (!path)
        return;
    const int fd = open(path, O_RDWR);
    if (fd < 0)
        return;
    void* p = mmap(NULL, sizeof(struct FontLookups), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (p != MAP_FAILED)
        counts = p;
}

// The next definition of `name` after this one, into `fn` (the POSIX form for
// a function pointer from dlsym).
static void Next(const char* name, void* fn)
{
    *(void**)fn = dlsym(RTLD_NEXT, name);
}

void* FcFontMatch(void* config, void* pattern, void* result)
{
    static void* (*next)(void*, void*, void*);
    if (!next)
        Next("FcFontMatch", &next);
    if (counts)
        __atomic_add_fetch(&counts->match, 1, __ATOMIC_RELAXED);
    return next(config, pattern, result);
}

void* FcFontSort(void* config, void* pattern, int trim, void** charset, void* result)
{
    static void* (*next)(void*, void*, int, void**, void*);
    if (!next)
        Next("FcFontSort", &next);
    if (counts)
        __atomic_add_fetch(&counts->sort, 1, __ATOMIC_RELAXED);
    return next(config, pattern, trim, charset, result);
}

void* FcFontList(void* config, void* pattern, void* objects)
{
    static void* (*next)(void*, void*, void*);
    if (!next)
        Next("FcFontList", &next);
    if (counts)
        __atomic_add_fetch(&counts->list, 1, __ATOMIC_RELAXED);
    return next(config, pattern, objects);
}
