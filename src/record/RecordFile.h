#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "record/DurableFile.h"
#include "record/GamesFolder.h"
#include "replay/Recorder.h"

namespace mistrada {

// The file a game is recorded in, held by this window while it plays.
// Each event goes to the file in one write as soon as it has happened, so
// a kill loses at most the event under way, and is made durable within a
// second (at once after a place or a battle). Only a regular file of ours
// is ever opened or written. A write that fails says so once on `err`;
// the game then goes on unrecorded.
class RecordFile final : public RecordTarget {
public:
    using Now = std::function<std::time_t()>;

    // A file of its own for each game, in the folder of games, named by
    // the time it starts.
    RecordFile(GamesFolder games, std::ostream& err, DiskWrites& disk = RealDiskWrites(), Now now = {});
    // The one file the command line names; a new game keeps the one
    // before as `previous`.
    RecordFile(std::filesystem::path path, std::filesystem::path previous, std::ostream& err,
               DiskWrites& disk = RealDiskWrites());
    ~RecordFile() override;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // The game to go on with (Append): held from now on, so no other
    // window takes it up. False with the cause when it cannot be.
    bool Choose(const std::filesystem::path& game, std::string& cause);
    // The record written now (or chosen); empty before.
    const std::filesystem::path& Path() const { return path_; }

    bool StartNew(std::string_view first) override;
    // Goes on with the chosen record; a last line cut short by a crash is
    // dropped first, so what follows starts on a line of its own.
    bool Append() override;
    void Write(std::string_view lines) override;
    void Milestone() override;
    bool Open() const { return durable_ != nullptr; }
    // Waits until everything written is durable (the end of a game, tests).
    void Flush();

private:
    bool Fail(const std::string& what);
    bool KeepTheOneBefore();

    std::optional<GamesFolder> games_;
    std::filesystem::path previous_;  // for the one named file
    std::ostream& err_;
    DiskWrites& disk_;
    Now now_;
    std::filesystem::path path_;
    FileHandle chosen_;
    std::unique_ptr<DurableFile> durable_;
    bool failed_ = false;
};

}  // namespace mistrada
