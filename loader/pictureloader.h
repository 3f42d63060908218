// loader/pictureloader.h — loading a picture file: the kind is chosen by the
// file name's extension alone, then the content is read as that kind. Every
// failure is a FileError whose text is one of the picture messages.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <QImage>

#include "picture/picturesource.h"

// The part of the name after its last ".", as written and without the dot,
// provided no folder separator ("/" or "\") or drive colon follows that dot;
// otherwise empty.
std::string PictureExtension(std::string_view fileName);

// Decodes bytes as the kind the extension names (bmp, ico, emf, wmf, in any
// case). Any other extension throws FileError("Unknown picture file extension
// (.ext)") with the extension as given.
QImage DecodePicture(std::string_view extension, std::span<const std::uint8_t> bytes);

// Opens the file named (UTF-8) by fileName as a picture source: its header is
// read and checked now, with every message a load can give. The extension is
// checked before the file is opened; a file that cannot be opened or read, or
// is a folder, throws FileError("Cannot open file <fileName>"). Anything else
// that is not a regular file (a pipe, a device, a socket) is refused as not
// valid for its kind; nothing here waits for a pipe's writer.
//
// A bitmap or an icon keeps its file open and reads the rows a view shows when
// it is rendered, so a picture of any declared size costs what is shown. A
// metafile, whose records are all played for any view, is read whole when
// opened (up to 1 GiB; a larger one is refused as not valid) and its file closed.
std::unique_ptr<PictureSource> OpenPicture(const std::string& fileName);

// The whole picture at its natural size: OpenPicture, then one render of all
// of it. For pictures known to be small (tests, benchmarks); the window only
// ever renders what it shows.
QImage LoadPicture(const std::string& fileName);
