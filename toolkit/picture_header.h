#pragma once
// The size of a picture read from the first bytes of its file, without
// decoding it: at start the game only has to know that its pictures are there
// and how large they are. Plain C++, no image library: the decoders of BMP,
// JPEG and GIF files are loaded only once a picture is drawn.

#include <optional>
#include <string>

namespace tk {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The width and height in pixels that a BMP, PNG, GIF or JPEG file's header
// gives, the way the decoders take them (a GIF's logical screen, a bottom-up
// or top-down BMP alike). Nothing when the file cannot be opened, is of none
// of these kinds, or its header is cut short or gives no size; the caller may
// then ask a full image reader, which knows more kinds of files.
std::optional<PictureSize> ReadPictureHeader(const std::string& path);

}  // namespace tk
