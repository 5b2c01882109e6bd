#pragma once
// Where the best-time list's bytes are: the folder that holds them, open, and
// the list's name in it. Every read, write and lock of the list works on that
// open folder (openat, renameat, O_NOFOLLOW), so nothing another user renames
// or links into a shared folder on the way can send a write elsewhere.
//
// A symbolic link at the list's name is followed, hop by hop, only where it
// counts: where the player or root made it, or where no one but the player
// and root may write its folder. A link that someone else could have put into
// a shared games folder (renamed over the list, or laid there before the
// first list) is never followed: it may lead to a file of the player's own,
// which a write through it would replace. A link at the lock's or at a
// temporary file's name is never followed at all.

#include <string>

namespace besttimes {

class ListPlace {
  public:
    ListPlace() = default;
    ~ListPlace();
    ListPlace(ListPlace&& other) noexcept;
    ListPlace& operator=(ListPlace&& other) noexcept;
    ListPlace(const ListPlace&) = delete;
    ListPlace& operator=(const ListPlace&) = delete;

    // The place of the list at `path`, its counting links followed.
    static ListPlace Find(const std::string& path);

    // The open folder (-1 where it could not be opened: `Error` says why).
    int Folder() const { return folder_; }
    // The list's name in that folder.
    const std::string& Name() const { return name_; }
    // The list's path through that folder, for the player's messages and
    // for the names of the files beside it.
    std::string Path() const;
    // The errno value where the folder could not be opened or the links lead
    // round in a circle, else 0.
    int Error() const { return error_; }
    // A link that does not count stands on the way: its path; empty where
    // there is none. The list is then not used at all.
    const std::string& ForeignLink() const { return foreignLink_; }

  private:
    int folder_ = -1;
    std::string folderPath_;
    std::string name_;
    int error_ = 0;
    std::string foreignLink_;
};

// A folder in which a link counts only when the player or root made it: one
// that a user other than the player and root owns or may write by its mode.
bool OthersMayWrite(unsigned folderMode, unsigned folderOwner);

}  // namespace besttimes
