// The German text of a failure to read or write the best-time file, as the
// player reads it in the game's message.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "best_time_file.h"
#include "best_time_place.h"

namespace besttimes {

std::string FailureReason(int error, FileAccess access) {
    const bool reading = access == FileAccess::Read;
    switch (error) {
        case EACCES:
        case EPERM:
            return reading ? "Keine Leseberechtigung" : "Keine Schreibberechtigung";
        case EROFS:
            return "Der Datentr\u00e4ger ist schreibgesch\u00fctzt";
        case ENOSPC:
        case EDQUOT:
            return "Der Datentr\u00e4ger ist voll";
        case ENOENT:
        case ENOTDIR:
            return "Der Ordner wurde nicht gefunden";
        case EISDIR:
            return "An Stelle der Datei steht ein Ordner";
        case EIO:
            return reading ? "Fehler beim Lesen vom Datentr\u00e4ger"
                           : "Fehler beim Schreiben auf den Datentr\u00e4ger";
        case ELOOP:
            return "Die Verkn\u00fcpfung f\u00fchrt im Kreis";
        case kNotARegularFile:
            return "An Stelle der Datei steht keine gew\u00f6hnliche Datei";
        case kForeignLink:
            return "An Stelle der Datei steht eine Verkn\u00fcpfung, die weder Sie noch der "
                   "Administrator angelegt haben";
        default:
            return std::strerror(error);
    }
}

bool IsNoWriteAccess(int error) { return error == EACCES || error == EPERM || error == EROFS; }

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
