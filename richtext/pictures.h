#pragma once
// A picture group ({\pict ...}): its kind, its sizes and its data, written as
// hex digits or as \bin bytes. Only pictures that can be shown keep their
// data, and that never takes more memory than the data itself.

#include <cstddef>
#include <string_view>

#include "richtext/rtf.h"

namespace rtf {

class PictureReader {
  public:
    void Word(std::string_view w, bool hasParam, int param);
    // Makes room for the bytes of that many hex digits more.
    void Reserve(std::size_t digits);
    void HexText(unsigned char c);
    void Binary(std::string_view data);
    // The picture as read, and the reader made ready for the next one.
    Picture Take();

  private:
    bool Keeps() const { return p_.kind != Picture::Kind::Other; }

    Picture p_;
    int goalWidth_ = 0, goalHeight_ = 0;
    int nibble_ = -1;  // the first hex digit of a byte not yet complete
};

}  // namespace rtf
