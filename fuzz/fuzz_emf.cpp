// libFuzzer target for the enhanced metafile player: any input must open
// and draw the views the program draws, or throw FileError; anything else (a crash, a sanitizer report, a hang, another
// exception) is a finding. The size the header announces is set to the input's
// size, so mutations reach the records instead of stopping at that check.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include <QGuiApplication>

#include "base/fileerror.h"
#include "fuzz/shownviews.h"
#include "metafile/metafile.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);   // text needs the font database
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> file(data, data + size);
    if (file.size() >= 52)
        for (int i = 0; i < 4; ++i)
            file[48 + std::size_t(i)] = static_cast<std::uint8_t>(file.size() >> (8 * i));
    try {
        RenderShownViews(*OpenMetafile(std::move(file)));
    } catch (const FileError&) { }
    // Qt trims its font caches from timers, as the program's event loop lets it.
    QCoreApplication::processEvents();
    return 0;
}
