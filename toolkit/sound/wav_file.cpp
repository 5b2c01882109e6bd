/*
 * Loads a whole WAV file into memory and walks its chunks to fill a Wav, and hashes samples into a
 * 64-bit key. The format chunk must come before the data chunk: samples are taken only once a
 * supported format has been seen.
 */
#include "toolkit/sound/wav_file.h"

#include <fstream>
#include <iterator>

namespace soundfile {

namespace {
std::uint32_t Little(const std::string& b, std::size_t at, int size) {
    std::uint32_t v = 0;
    // Goes from the highest byte down: 44 AC gives 172 * 256 + 68 = 44100. The cast keeps bytes
    // above 127 from counting as negative.
    for (int i = size - 1; i >= 0; --i) v = v * 256 + static_cast<unsigned char>(b[at + i]);
    return v;
}
}  // namespace

bool ReadWav(const std::string& path, Wav& out) {
    std::ifstream in(path, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), {});
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return false;
    bool format = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const std::size_t size = Little(b, at + 4, 4);
        const std::size_t body = at + 8;
        // Subtracting cannot wrap, since the loop condition keeps body within the file.
        if (size > b.size() - body) return false;
        if (id == "fmt " && size >= 16) {
            // Written before the checks, so out may be changed even when the result is false.
            out.channels = Little(b, body + 2, 2);
            out.rate = Little(b, body + 4, 4);
            format = Little(b, body, 2) == 1 && Little(b, body + 14, 2) == 16 &&
                     (out.channels == 1 || out.channels == 2) && out.rate >= 8000 &&
                     out.rate <= 192000;
        } else if (id == "data" && format) {
            out.samples.resize(size / 2);
            for (std::size_t i = 0; i < out.samples.size(); ++i) {
                out.samples[i] = static_cast<std::int16_t>(Little(b, body + 2 * i, 2));
            }
            return !out.samples.empty();
        }
        // Chunks are padded to even length: a 5-byte body at 20 puts the next chunk at 26.
        at = body + size + (size & 1);
    }
    return false;
}

std::uint64_t Fingerprint(const std::vector<std::int16_t>& samples) {
    std::uint64_t h = 1469598103934665603ULL;
    for (const std::int16_t s : samples) {
        for (const unsigned byte :
             {static_cast<unsigned>(s) & 0xFF, (static_cast<unsigned>(s) >> 8) & 0xFF}) {
            // Low byte first, whatever the machine's byte order.
            h ^= byte;
            h *= 1099511628211ULL;
        }
    }
    return h;
}

}  // namespace soundfile
