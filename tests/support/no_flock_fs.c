// A FUSE passthrough of one folder that refuses flock(2) with ENOLCK, as an
// NFS share without its lock service does, and can slow fsync down: the file
// system the best-time tests put a shared list on.
//   no_flock_fs SOURCE_FOLDER MOUNT_POINT [-o ...]   (FUSE options follow)
// The environment's NO_FLOCK_FS_FSYNC_MS makes each fsync take that long;
// NO_FLOCK_FS_FLOCK=pass leaves flock to the kernel, which then locks as on
// any local file system (for a slow disk alone). NO_FLOCK_FS_CLOCK_S sets the
// file server's clock that many seconds off this machine's: every file's
// times read that much later (earlier where negative). NO_FLOCK_FS_RENAME_MS
// delays a rename that long while a file ".slow-rename" lies in the source
// folder, as a slow NFS server does; the delayed rename removes it.
// NO_FLOCK_FS_BIG_INODES=1 numbers every file past 2^32, as XFS and NFS servers may.
#define FUSE_USE_VERSION 31
#define _GNU_SOURCE

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fuse.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

static char source[PATH_MAX];
static long fsyncMs;
static unsigned long long inodeOffset;
static long clockSeconds;
static long renameMs;

static void Real(char out[PATH_MAX], const char* path) {
    snprintf(out, PATH_MAX, "%s%s", source, path);
}
#define REAL(var, path) \
    char var[PATH_MAX]; \
    Real(var, path)
static int Result(int r) { return r < 0 ? -errno : r; }
// What a player makes is the player's, as on any file system; the daemon
// itself runs as root.
static int Owned(const char* real, int r) {
    if (r < 0) return -errno;
    const struct fuse_context* who = fuse_get_context();
    if (lchown(real, who->uid, who->gid) != 0) return -errno;
    return r;
}

static void* Init(struct fuse_conn_info* conn, struct fuse_config* cfg) {
    (void)conn;
    // Every look at a file goes to the folder: another game's rename shows at once.
    cfg->use_ino = 1;
    cfg->attr_timeout = 0;
    cfg->entry_timeout = 0;
    cfg->negative_timeout = 0;
    return NULL;
}
// The file server's clock: its files' times as it tells them.
static int ServerTimes(int r, struct stat* st) {
    if (r == 0) {
        st->st_atim.tv_sec += clockSeconds;
        st->st_mtim.tv_sec += clockSeconds;
        st->st_ctim.tv_sec += clockSeconds;
    }
    return r;
}
static int GetAttr(const char* path, struct stat* st, struct fuse_file_info* fi) {
    REAL(p, path);
    const int r = ServerTimes(Result(fi != NULL ? fstat((int)fi->fh, st) : lstat(p, st)), st);
    st->st_ino += inodeOffset;
    return r;
}
static int Access(const char* path, int mask) {
    REAL(p, path);
    return Result(access(p, mask));
}
static int ReadLink(const char* path, char* buf, size_t size) {
    REAL(p, path);
    ssize_t n = readlink(p, buf, size - 1);
    if (n < 0) return -errno;
    buf[n] = '\0';
    return 0;
}
static int ReadDir(const char* path, void* buf, fuse_fill_dir_t fill, off_t off,
                   struct fuse_file_info* fi, enum fuse_readdir_flags flags) {
    (void)off, (void)fi, (void)flags;
    REAL(p, path);
    DIR* d = opendir(p);
    if (d == NULL) return -errno;
    for (struct dirent* e; (e = readdir(d)) != NULL;) fill(buf, e->d_name, NULL, 0, 0);
    closedir(d);
    return 0;
}
static int MkDir(const char* path, mode_t mode) {
    REAL(p, path);
    return Owned(p, mkdir(p, mode));
}
static int Unlink(const char* path) {
    REAL(p, path);
    return Result(unlink(p));
}
static int RmDir(const char* path) {
    REAL(p, path);
    return Result(rmdir(p));
}
static int SymLink(const char* to, const char* path) {
    REAL(p, path);
    return Owned(p, symlink(to, p));
}
static int Rename(const char* from, const char* to, unsigned int flags) {
    if (flags != 0) return -EINVAL;
    REAL(a, from);
    REAL(b, to);
    REAL(slow, "/.slow-rename");
    if (renameMs > 0 && unlink(slow) == 0) {
        struct timespec pause = {renameMs / 1000, (renameMs % 1000) * 1000000L};
        nanosleep(&pause, NULL);
    }
    return Result(rename(a, b));
}
static int Link(const char* from, const char* to) {
    REAL(a, from);
    REAL(b, to);
    return Result(link(a, b));
}
static int ChMod(const char* path, mode_t mode, struct fuse_file_info* fi) {
    if (fi != NULL) return Result(fchmod((int)fi->fh, mode));
    REAL(p, path);
    return Result(chmod(p, mode));
}
static int ChOwn(const char* path, uid_t uid, gid_t gid, struct fuse_file_info* fi) {
    if (fi != NULL) return Result(fchown((int)fi->fh, uid, gid));
    REAL(p, path);
    return Result(lchown(p, uid, gid));
}
static int Truncate(const char* path, off_t size, struct fuse_file_info* fi) {
    if (fi != NULL) return Result(ftruncate((int)fi->fh, size));
    REAL(p, path);
    return Result(truncate(p, size));
}
static int UTimeNs(const char* path, const struct timespec ts[2], struct fuse_file_info* fi) {
    (void)fi;
    REAL(p, path);
    // Times given are the server's: stored on this machine's clock.
    struct timespec local[2] = {ts[0], ts[1]};
    for (int i = 0; i < 2; ++i) {
        if (local[i].tv_nsec != UTIME_NOW && local[i].tv_nsec != UTIME_OMIT) {
            local[i].tv_sec -= clockSeconds;
        }
    }
    return Result(utimensat(AT_FDCWD, p, local, AT_SYMLINK_NOFOLLOW));
}
static int Create(const char* path, mode_t mode, struct fuse_file_info* fi) {
    REAL(p, path);
    int fd = open(p, fi->flags, mode);
    if (fd < 0) return -errno;
    fi->fh = (uint64_t)fd;
    return Owned(p, 0);
}
static int Open(const char* path, struct fuse_file_info* fi) {
    REAL(p, path);
    int fd = open(p, fi->flags & ~O_NOFOLLOW);
    if (fd < 0) return -errno;
    fi->fh = (uint64_t)fd;
    return 0;
}
static int Read(const char* path, char* buf, size_t size, off_t off, struct fuse_file_info* fi) {
    (void)path;
    return Result((int)pread((int)fi->fh, buf, size, off));
}
static int Write(const char* path, const char* buf, size_t size, off_t off,
                 struct fuse_file_info* fi) {
    (void)path;
    return Result((int)pwrite((int)fi->fh, buf, size, off));
}
static int StatFs(const char* path, struct statvfs* st) {
    REAL(p, path);
    return Result(statvfs(p, st));
}
static int Release(const char* path, struct fuse_file_info* fi) {
    (void)path;
    close((int)fi->fh);
    return 0;
}
static int FSync(const char* path, int datasync, struct fuse_file_info* fi) {
    (void)path, (void)datasync;
    if (fsyncMs > 0) {
        struct timespec pause = {fsyncMs / 1000, (fsyncMs % 1000) * 1000000L};
        nanosleep(&pause, NULL);
    }
    return Result(fsync((int)fi->fh));
}
static int FAllocate(const char* path, int mode, off_t off, off_t len, struct fuse_file_info* fi) {
    (void)path;
    return Result(fallocate((int)fi->fh, mode, off, len));
}
// The point of it all.
static int Flock(const char* path, struct fuse_file_info* fi, int op) {
    (void)path, (void)fi, (void)op;
    return -ENOLCK;
}

int main(int argc, char* argv[]) {
    if (argc < 3 || realpath(argv[1], source) == NULL) {
        fprintf(stderr, "usage: %s SOURCE_FOLDER MOUNT_POINT [FUSE options]\n", argv[0]);
        return 2;
    }
    const char* ms = getenv("NO_FLOCK_FS_FSYNC_MS");
    fsyncMs = ms != NULL ? atol(ms) : 0;
    const char* big = getenv("NO_FLOCK_FS_BIG_INODES");
    if (big != NULL && strcmp(big, "1") == 0) inodeOffset = 1ULL << 40;
    const char* clock = getenv("NO_FLOCK_FS_CLOCK_S");
    clockSeconds = clock != NULL ? atol(clock) : 0;
    const char* rename = getenv("NO_FLOCK_FS_RENAME_MS");
    renameMs = rename != NULL ? atol(rename) : 0;
    static struct fuse_operations ops = {
        .init = Init, .getattr = GetAttr, .access = Access, .readlink = ReadLink,
        .readdir = ReadDir, .mkdir = MkDir, .unlink = Unlink, .rmdir = RmDir,
        .symlink = SymLink, .rename = Rename, .link = Link, .chmod = ChMod, .chown = ChOwn,
        .truncate = Truncate, .utimens = UTimeNs, .create = Create, .open = Open, .read = Read,
        .write = Write, .statfs = StatFs, .release = Release, .fsync = FSync,
        .fallocate = FAllocate, .flock = Flock,
    };
    umask(0);
    const char* flock = getenv("NO_FLOCK_FS_FLOCK");
    if (flock != NULL && strcmp(flock, "pass") == 0) ops.flock = NULL;
    // Past the source folder: the mount point and FUSE's own options.
    argv[1] = argv[0];
    return fuse_main(argc - 1, argv + 1, &ops, NULL);
}
