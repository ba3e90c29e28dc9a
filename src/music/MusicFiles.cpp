/*
 * Finds a music file by trying the working folder, the executable's folder and the installed data
 * folder in turn, each folder once, and describes the places tried for a message to the player.
 * Folders builds that list, and Find and PlacesLookedIn both walk it. WhyNotAFile names what is
 * wrong at a place from its status alone, never opening it. The data folder is derived from the
 * executable's folder through MISTRADA_DATA_FROM_BIN.
 */
#include "music/MusicFiles.h"

#include <cctype>
#include <system_error>
#include <utility>

// The install rules set this from their bin/ and share/ folders.
#ifndef MISTRADA_DATA_FROM_BIN
#define MISTRADA_DATA_FROM_BIN "../share/games/mistrada3"
#endif

namespace mistrada {

namespace fs = std::filesystem;

namespace {

bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// When equivalence cannot be checked, the normalised paths are compared instead, so such a folder
// is still listed only once.
bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    const bool same = fs::equivalent(a, b, ec);
    return ec ? a.lexically_normal() == b.lexically_normal() : same;
}

}  // namespace

MusicFiles::MusicFiles(fs::path workDir, fs::path exeDir)
    : MusicFiles(std::move(workDir), exeDir, InstalledDataDir(exeDir)) {}

MusicFiles::MusicFiles(fs::path workDir, fs::path exeDir, fs::path dataDir)
    : workDir_(std::move(workDir)), exeDir_(std::move(exeDir)), dataDir_(std::move(dataDir)) {}

MusicFiles MusicFiles::ForThisProcess() {
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    // An unreadable working folder becomes ".", so a working folder still comes first.
    return MusicFiles(ec ? fs::path(".") : cwd, ExecutableDir());
}

// The folders in the order they are tried, each once: a game started from
// its own folder has nowhere else to look there.
std::vector<fs::path> MusicFiles::Folders() const {
    // The working folder is always listed; the other two are skipped when empty or when SameFolder
    // matches a folder already listed.
    std::vector<fs::path> folders{workDir_};
    for (const fs::path* folder : {&exeDir_, &dataDir_}) {
        if (folder->empty()) continue;
        bool seen = false;
        for (const fs::path& earlier : folders) seen = seen || SameFolder(earlier, *folder);
        if (!seen) folders.push_back(*folder);
    }
    return folders;
}

std::optional<fs::path> MusicFiles::Find(std::string_view fileName) const {
    const fs::path name(fileName);
    if (name.is_absolute()) {
        if (IsFile(name)) return name;
        return std::nullopt;
    }
    for (const fs::path& folder : Folders()) {
        if (IsFile(folder / name)) return folder / name;
    }
    return std::nullopt;
}

std::string MusicFiles::PlacesLookedIn(std::string_view fileName) const {
    const fs::path name(fileName);
    std::vector<fs::path> looked;
    if (name.is_absolute()) {
        looked.push_back(name);
    } else {
        for (const fs::path& folder : Folders()) looked.push_back(folder / name);
    }
    std::string said;
    for (std::size_t i = 0; i < looked.size(); ++i) {
        // With three places the separators run "", ", ", " or ", giving "a, b or c".
        if (i > 0) said += i + 1 == looked.size() ? " or " : ", ";
        said += looked[i].string();
        // Nothing there is the usual case and goes without saying.
        if (const std::string why = WhyNotAFile(looked[i]); !why.empty() && why != kNoSuchFile) {
            said += " (" + why + ")";
        }
    }
    return said;
}

std::string WhyNotAFile(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    switch (status.type()) {
        case fs::file_type::regular: return {};
        case fs::file_type::not_found: return std::string(kNoSuchFile);
        case fs::file_type::directory: return "is a directory";
        // The status could not be read: the error's own message is used, its first letter lowered
        // to fit mid-sentence.
        case fs::file_type::none: break;  // could not be told
        default: return "is not a regular file";
    }
    std::string why = ec ? ec.message() : "cannot be looked at";
    if (!why.empty()) why[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(why[0])));
    return why;
}

fs::path InstalledDataDir(const fs::path& exeDir) {
    if (exeDir.empty()) return {};
    // With the default, an executable in /usr/games gives /usr/share/games/mistrada3.
    return (exeDir / MISTRADA_DATA_FROM_BIN).lexically_normal();
}

fs::path ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Any failure to read the link yields an empty path, which Folders skips and InstalledDataDir
    // passes on as empty.
    if (ec) return {};
    return exe.parent_path();
}

}  // namespace mistrada
