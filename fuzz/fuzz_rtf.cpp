// Feeds arbitrary bytes to the rich-text reader: it must read every input to
// its end without a crash, a hang or unbounded memory.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "richtext/rtf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rtf::Document d = rtf::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    // What is shown can never be much more than what was read: each byte of
    // input yields at most one character of at most four bytes, and the list
    // labels the reader makes up from the list table, counted in the text,
    // take no more bytes than the control words read.
    if (rtf::PlainText(d).size() > 4 * size + 4 * d.paragraphs.size() + 16) {
        __builtin_trap();
    }
    // Pictures keep at most their data: two hex digits or one \bin byte each.
    std::size_t pictureBytes = 0;
    for (const rtf::Picture& p : d.pictures) pictureBytes += p.bytes.size();
    if (pictureBytes > size) {
        __builtin_trap();
    }
    // Every picture run names a picture the document holds.
    auto check = [&](const rtf::Paragraph& p) {
        for (const rtf::Run& r : p.runs) {
            if (r.picture >= 0 && std::size_t(r.picture) >= d.pictures.size()) __builtin_trap();
        }
    };
    for (const rtf::Paragraph& p : d.paragraphs) {
        check(p);
        for (const rtf::Cell& c : p.cells) {
            for (const rtf::Paragraph& q : c.paragraphs) check(q);
        }
    }
    return 0;
}
