// libFuzzer target for the placeable Windows metafile player: any input must open
// and draw the views the program draws, or throw FileError; anything else (a crash, a sanitizer report, a hang, another
// exception) is a finding. The placeable header's checksum is set right, so
// mutations reach the records instead of stopping at that check.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include <QGuiApplication>

#include "base/fileerror.h"
#include "metafile/metafile.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);   // text needs the font database
    return 0;
}

namespace {

// What the program does with a picture: opens it, then draws its top-left
// cut and the whole of it scaled into the preview box.
void RenderAsShown(std::vector<std::uint8_t> file)
{
    std::unique_ptr<PictureSource> source;
    try {
        source = OpenMetafile(std::move(file));
    } catch (const FileError&) {
        return;
    }
    const QSize natural = source->Size();
    source->Render(PictureView::TopLeft(natural, QSize(1000, 329)));
    if (natural.isEmpty())
        return;
    const QSize preview = natural.scaled(200, 200, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    source->Render(PictureView::Whole(preview));
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> file(data, data + size);
    if (file.size() >= 22) {
        std::uint16_t sum = 0;
        for (std::size_t i = 0; i < 20; i += 2)
            sum ^= static_cast<std::uint16_t>(file[i] | (file[i + 1] << 8));
        file[20] = static_cast<std::uint8_t>(sum);
        file[21] = static_cast<std::uint8_t>(sum >> 8);
    }
    RenderAsShown(std::move(file));
    return 0;
}
