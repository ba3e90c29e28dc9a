#include "music/MusicFiles.h"

#include <system_error>
#include <utility>

namespace mistrada {

namespace fs = std::filesystem;

namespace {

bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    const bool same = fs::equivalent(a, b, ec);
    return ec ? a.lexically_normal() == b.lexically_normal() : same;
}

}  // namespace

MusicFiles::MusicFiles(fs::path workDir, fs::path exeDir)
    : workDir_(std::move(workDir)), exeDir_(std::move(exeDir)) {}

MusicFiles MusicFiles::ForThisProcess() {
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    return MusicFiles(ec ? fs::path(".") : cwd, ExecutableDir());
}

std::optional<fs::path> MusicFiles::Find(std::string_view fileName) const {
    const fs::path name(fileName);
    if (name.is_absolute()) {
        if (IsFile(name)) return name;
        return std::nullopt;
    }
    if (IsFile(workDir_ / name)) return workDir_ / name;
    // A game started from its own folder has nowhere else to look.
    if (!exeDir_.empty() && IsFile(exeDir_ / name)) return exeDir_ / name;
    return std::nullopt;
}

std::string MusicFiles::PlacesLookedIn(std::string_view fileName) const {
    const fs::path name(fileName);
    if (name.is_absolute()) return name.string();
    std::string places = (workDir_ / name).string();
    if (!exeDir_.empty() && !SameFolder(exeDir_, workDir_)) places += " or " + (exeDir_ / name).string();
    return places;
}

fs::path ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path();
}

}  // namespace mistrada
