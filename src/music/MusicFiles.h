#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mistrada {

// Where the game finds its music files. The working folder comes first, as
// the game has always looked there; the executable's own folder comes next,
// so starting the game from elsewhere still finds the pieces installed
// beside it.
class MusicFiles {
public:
    MusicFiles(std::filesystem::path workDir, std::filesystem::path exeDir);

    // The current working folder and the running executable's folder.
    static MusicFiles ForThisProcess();

    // The first place holding `fileName`, or nothing. An absolute name is
    // taken as it is.
    std::optional<std::filesystem::path> Find(std::string_view fileName) const;

    // The places Find looked in for `fileName`, for telling the player,
    // e.g. "/home/a/game/m3.mid or /opt/mistrada3/bin/m3.mid".
    std::string PlacesLookedIn(std::string_view fileName) const;

    const std::filesystem::path& WorkDir() const { return workDir_; }
    const std::filesystem::path& ExeDir() const { return exeDir_; }

private:
    std::filesystem::path workDir_;
    std::filesystem::path exeDir_;
};

// The folder of the running executable (from /proc/self/exe); empty when
// it cannot be told.
std::filesystem::path ExecutableDir();

}  // namespace mistrada
