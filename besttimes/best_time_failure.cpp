// The German texts of a failure to read or write the best-time file, as the
// player reads them in the game's message: every text of this layer stands
// here. This layer links no Qt: each text is marked as a player's text, and
// the window translates it by its German words.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "best_time_file.h"
#include "best_time_place.h"

namespace besttimes {

namespace {

// Marks a text that the window shows in the player's language, under this
// context; Qt's lupdate finds it by this name as it finds QT_TRANSLATE_NOOP.
constexpr const char* PlayerText(const char* /*context*/, const char* german) { return german; }

}  // namespace

std::string FailureReason(int error, FileAccess access) {
    const bool reading = access == FileAccess::Read;
    switch (error) {
        case EACCES:
        case EPERM:
            return reading ? PlayerText("best-time file", "Keine Leseberechtigung")
                           : PlayerText("best-time file", "Keine Schreibberechtigung");
        case EROFS:
            return PlayerText("best-time file", "Der Datentr\u00e4ger ist schreibgesch\u00fctzt");
        case ENOSPC:
        case EDQUOT:
            return PlayerText("best-time file", "Der Datentr\u00e4ger ist voll");
        case ENOENT:
        case ENOTDIR:
            return PlayerText("best-time file", "Der Ordner wurde nicht gefunden");
        case EISDIR:
            return PlayerText("best-time file", "An Stelle der Datei steht ein Ordner");
        case EIO:
            return reading ? PlayerText("best-time file", "Fehler beim Lesen vom Datentr\u00e4ger")
                           : PlayerText("best-time file",
                                        "Fehler beim Schreiben auf den Datentr\u00e4ger");
        case ELOOP:
            return PlayerText("best-time file", "Die Verkn\u00fcpfung f\u00fchrt im Kreis");
        case kNotARegularFile:
            return PlayerText("best-time file",
                              "An Stelle der Datei steht keine gew\u00f6hnliche Datei");
        case kForeignLink:
            return PlayerText("best-time file",
                              "An Stelle der Datei steht eine Verkn\u00fcpfung, die weder Sie "
                              "noch der Administrator angelegt haben");
        default:
            return std::strerror(error);
    }
}

namespace {

// The reasons that name a place: the German sentence with %1 where the place
// stands, each the key of its translation.
constexpr const char* kFolderIsAFile =
    //: The folder on the way to the list that is a file (%1).
    PlayerText("best-time file", "An Stelle des Ordners steht eine Datei: %1");

}  // namespace

std::string FolderIsAFileReason(const std::string& folder) {
    std::string reason = kFolderIsAFile;
    return reason.replace(reason.find("%1"), 2, folder);
}

FailureParts PartsOfReason(const std::string& reason) {
    const std::string sentence = kFolderIsAFile;
    const std::string before = sentence.substr(0, sentence.find("%1"));
    if (reason.size() > before.size() && reason.starts_with(before)) {
        return {sentence, reason.substr(before.size())};
    }
    return {reason, std::nullopt};
}

// A full disk (ENOSPC) gives false: WriteBestTimeFile writes in place on true, and that empties
// the old list first.
bool IsNoWriteAccess(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// A replacement by rename shows in the inode even when size and times agree; the nanoseconds tell
// apart writes within one second.
FileStamp StampOf(const struct stat& st) {
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modified = {st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
    stamp.changed = {st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
    return stamp;
}

FileStamp StampOfFile(const std::string& path) { return StampAt(ListPlace::Find(path)); }

FileStamp StampAt(const ListPlace& place) {
    struct stat st {};
    return place.Folder() >= 0 &&
                   ::fstatat(place.Folder(), place.Name().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0
               ? StampOf(st)
               : FileStamp{};
}

}  // namespace besttimes
