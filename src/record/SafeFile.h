#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

// Records and settings are opened only when they are regular files: a
// symbolic link is not followed, a FIFO or a device is never waited on or
// read, and the cause of a refusal is the real one, in a few words.

namespace mistrada {

// An open file descriptor, closed with the object.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle();
    FileHandle(FileHandle&& other) noexcept : fd_(other.Release()) {}
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    int Get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int Release();

private:
    int fd_ = -1;
};

// Opens `path` with `flags` (plus O_NOFOLLOW, O_NONBLOCK and O_CLOEXEC;
// O_NONBLOCK is cleared again once the file is known to be regular). On
// refusal the handle is empty and `cause` says why ("it is a FIFO",
// "Permission denied", ...).
FileHandle OpenRegular(const std::filesystem::path& path, int flags, mode_t mode, std::string& cause);

// The whole of a regular file; false with the cause when it cannot be read.
bool ReadRegular(const std::filesystem::path& path, std::string& text, std::string& cause);

// Everything written, retried on interruption; empty or the cause.
std::string WriteAll(int fd, std::string_view bytes);

// Makes the folder (and its parents) as a player's folder; empty or the cause.
std::string MakeFolder(const std::filesystem::path& folder);

// What a file that is not a regular one is, for a message: "it is a FIFO".
std::string NotRegular(mode_t mode);

}  // namespace mistrada
