// Feeds arbitrary bytes to the rich-text reader: it must read every input to
// its end without a crash, a hang or unbounded memory.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/richtext/rtf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rtf::Document d = rtf::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    // What is shown can never be much more than what was read: each byte of
    // input yields at most one character of at most four bytes.
    if (rtf::PlainText(d).size() > 4 * size + 4 * d.paragraphs.size() + 16) {
        __builtin_trap();
    }
    return 0;
}
