/*
 * Refuses every metafile with a FileError; the bytes go unread.
 */
#include "reader/metafile.h"

#include "colour/fileerror.h"
#include "colour/messages.h"

QImage DecodeMetafile(std::span<const std::uint8_t>)
{
    throw FileError(kMetafileNotValid);
}
