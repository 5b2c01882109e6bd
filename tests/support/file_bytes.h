#pragma once
// A file's bytes read whole and written whole, for tests that lay out files on
// disk and compare what is in them afterwards.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testfiles {

// The file's bytes; "<missing>" where it cannot be read.
inline std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void Spit(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace testfiles
