/*
 * Opens, reads and writes files only after checking that each is a regular file. FileHandle owns a
 * descriptor, closes it on destruction and moves ownership through Release. OpenRegular is the
 * gate that ReadRegular uses, and when it refuses it names the file's kind or the errno text.
 * WriteAll and MakeFolder return an empty string on success or the cause of the failure.
 */
#include "record/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mistrada {

FileHandle::~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        // Self-assignment is skipped, so a handle never closes the descriptor it is about to keep.
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.Release();
    }
    return *this;
}

int FileHandle::Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

std::string NotRegular(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a FIFO";
    if (S_ISCHR(mode)) return "it is a character device";
    if (S_ISBLK(mode)) return "it is a block device";
    if (S_ISSOCK(mode)) return "it is a socket";
    if (S_ISLNK(mode)) return "it is a symbolic link";
    return "it is not a regular file";
}

FileHandle OpenRegular(const std::filesystem::path& path, int flags, mode_t mode, std::string& cause) {
    // O_NOFOLLOW makes a symbolic link fail instead of being opened, and O_NONBLOCK keeps the open
    // from waiting on a FIFO with no peer.
    FileHandle file(::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode));
    if (!file) {
        const int error = errno;
        // The kernel's word for these is about the open, not the file.
        struct stat info {};
        // The file's kind replaces the errno text only when lstat shows the path is not a regular
        // file; lstat describes a link as a link rather than as its target.
        if ((error == ELOOP || error == ENXIO || error == EISDIR || error == EWOULDBLOCK) &&
            ::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            cause = NotRegular(info.st_mode);
        } else {
            cause = std::strerror(error);
        }
        return {};
    }
    struct stat info {};
    // fstat on the open descriptor checks the file actually opened, whatever the path names by
    // now.
    if (::fstat(file.Get(), &info) != 0) {
        cause = std::strerror(errno);
        return {};
    }
    if (!S_ISREG(info.st_mode)) {
        cause = NotRegular(info.st_mode);
        return {};
    }
    // Blocking mode is restored, so later reads and writes on the regular file wait as usual.
    const int status = ::fcntl(file.Get(), F_GETFL);
    if (status < 0 || ::fcntl(file.Get(), F_SETFL, status & ~O_NONBLOCK) != 0) {
        cause = std::strerror(errno);
        return {};
    }
    return file;
}

bool ReadRegular(const std::filesystem::path& path, std::string& text, std::string& cause) {
    const FileHandle file = OpenRegular(path, O_RDONLY, 0, cause);
    if (!file) return false;
    text.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        // An interrupted read is retried; chunks of up to 64 KiB are appended until read returns 0
        // at end of file.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            cause = std::strerror(errno);
            return false;
        }
        if (got == 0) return true;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

std::string WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return std::strerror(errno);
        }
        // After a partial write only the bytes taken are dropped, and the loop writes the rest.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

std::string MakeFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    // create_directories also succeeds when the path already exists, so the stat that follows,
    // which follows links, checks that it ends at a folder.
    std::filesystem::create_directories(folder, ec);
    if (ec) return ec.message();
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return std::strerror(errno);
    if (!S_ISDIR(info.st_mode)) return "it is not a folder";
    return {};
}

}  // namespace mistrada
