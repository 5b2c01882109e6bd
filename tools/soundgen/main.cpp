// soundgen OUTDIR
//
// Makes every sound the game plays and writes them into OUTDIR as WAV files.
// The sounds in data/ are this tool's output; a test runs it again and
// compares byte for byte.
#include <cstdio>
#include <fstream>
#include <string>

#include "display/sound_names.h"
#include "tools/soundgen/tones.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTDIR\n");
        return 2;
    }
    for (const char* name : display::kSounds) {
        const std::string path = std::string(argv[1]) + "/" + (name + 1);
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        const std::string bytes = soundgen::EncodeWav(soundgen::SamplesOf(name));
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file.flush()) {
            std::fprintf(stderr, "soundgen: %s: cannot write\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
