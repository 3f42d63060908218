// loader/pictureloader.h — loading a picture file: the kind is chosen by the
// file name's extension alone, then the content is read as that kind. Every
// failure is a FileError whose text is one of the picture messages.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <QImage>

// The part of the name after its last ".", as written and without the dot,
// provided no folder separator ("/" or "\") or drive colon follows that dot;
// otherwise empty.
std::string PictureExtension(std::string_view fileName);

// Decodes bytes as the kind the extension names (bmp, ico, emf, wmf, in any
// case). Any other extension throws FileError("Unknown picture file extension
// (.ext)") with the extension as given.
QImage DecodePicture(std::string_view extension, std::span<const std::uint8_t> bytes);

// Loads the file named (UTF-8) by fileName. The extension is checked before the
// file is opened; a file that cannot be opened or read, or is a folder, throws
// FileError("Cannot open file <fileName>"). Anything else that is not a regular
// file (a pipe, a device, a socket) and a file larger than 1 GiB are refused as
// not valid for their kind; nothing here waits for a pipe's writer. The caller
// keeps its old picture on any throw.
QImage LoadPicture(const std::string& fileName);
