#include "package_folder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace besttimes {
namespace {

namespace fs = std::filesystem;

bool IsUnderUsr(const std::string& folder) {
    return folder == "/usr" || folder.rfind("/usr/", 0) == 0;
}

// Whether one of the lines of `list` is exactly `line`.
bool HasLine(const std::string& list, const std::string& line) {
    if (list.rfind(line + "\n", 0) == 0) return true;
    const std::string inner = "\n" + line + "\n";
    if (list.find(inner) != std::string::npos) return true;
    return list.size() > line.size() && list.ends_with("\n" + line);
}

bool NamedInAPackageList(const std::string& folder, const std::string& canonical,
                         const std::string& dpkgInfoFolder) {
    std::error_code error;
    for (fs::directory_iterator it(dpkgInfoFolder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().extension() != ".list") continue;
        std::ifstream in(it->path(), std::ios::binary);
        const std::string list{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (HasLine(list, folder) || HasLine(list, canonical)) return true;
    }
    return false;
}

}  // namespace

bool IsPackageManagersFolder(const std::string& folder, const std::string& dpkgInfoFolder) {
    if (folder.empty()) return false;
    std::error_code error;
    std::string canonical = fs::weakly_canonical(fs::absolute(folder, error), error).string();
    if (error) canonical = folder;
    while (canonical.size() > 1 && canonical.back() == '/') canonical.pop_back();
    if (IsUnderUsr(canonical)) return true;
    return NamedInAPackageList(folder, canonical, dpkgInfoFolder);
}

}  // namespace besttimes
