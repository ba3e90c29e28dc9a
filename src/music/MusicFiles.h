#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mistrada {

// Where the game finds its music files. The working folder comes first, as
// the game has always looked there; the executable's own folder comes next,
// so starting the game from elsewhere still finds the pieces built beside
// it; last the data folder of an installed game (../share/games/mistrada3
// from its games/ folder), so the installed game finds them from anywhere.
class MusicFiles {
public:
    // The data folder is the installed one relative to `exeDir`.
    MusicFiles(std::filesystem::path workDir, std::filesystem::path exeDir);
    MusicFiles(std::filesystem::path workDir, std::filesystem::path exeDir, std::filesystem::path dataDir);

    // The current working folder and the running executable's folder.
    static MusicFiles ForThisProcess();

    // The first place holding `fileName`, or nothing. An absolute name is
    // taken as it is.
    std::optional<std::filesystem::path> Find(std::string_view fileName) const;

    // The places Find looked in for `fileName`, for telling the player,
    // e.g. "/home/a/m3.mid, /usr/games/m3.mid or /usr/share/games/mistrada3/m3.mid".
    // A folder met twice is named once; a place that holds something other
    // than a file says what: "/home/a/m3.mid (is a directory)".
    std::string PlacesLookedIn(std::string_view fileName) const;

    const std::filesystem::path& WorkDir() const { return workDir_; }
    const std::filesystem::path& ExeDir() const { return exeDir_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }

private:
    std::vector<std::filesystem::path> Folders() const;

    std::filesystem::path workDir_;
    std::filesystem::path exeDir_;
    std::filesystem::path dataDir_;
};

// Why `path` is no file to read, in the player's words: kNoSuchFile, "is a
// directory" or "is not a regular file" (a FIFO, a device, ...); "" when it
// is a regular file. Nothing is opened, as a FIFO would block.
inline constexpr std::string_view kNoSuchFile = "no such file";
std::string WhyNotAFile(const std::filesystem::path& path);

// An installed game's data folder, found from its program's folder; empty
// when that folder is not known.
std::filesystem::path InstalledDataDir(const std::filesystem::path& exeDir);

// The folder of the running executable (from /proc/self/exe); empty when
// it cannot be told.
std::filesystem::path ExecutableDir();

}  // namespace mistrada
