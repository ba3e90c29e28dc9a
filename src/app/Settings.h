#pragma once

#include <QString>
#include <condition_variable>
#include <iosfwd>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "qt/PlayerSettings.h"

namespace mistrada {

struct LaunchOptions;

// The remembered settings with this run's command line over them.
PlayerSettings ForThisRun(PlayerSettings remembered, const LaunchOptions& options);

// The player's settings, remembered between runs in one INI file. Reading
// never fails: what is missing, unreadable or damaged gives the defaults,
// with at most one line saying so. Writing happens on a thread of its own,
// as soon as a setting changes, so the game never waits for the disk; a
// failed write says so in one line. Only the settings this window changed
// are written, each into the file as it is then (re-read under a lock),
// so two windows never undo each other's changes.
class SettingsFile {
public:
    // $XDG_CONFIG_HOME/mistrada3/mistrada3.conf (~/.config by default).
    static QString DefaultPath();

    // `err` must outlive the object.
    SettingsFile(QString path, std::ostream& err);
    // Finishes the last write first.
    ~SettingsFile();

    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    PlayerSettings Load();
    // Returns at once; writes the settings that differ from those loaded
    // or saved before.
    void Save(const PlayerSettings& settings);
    // For tests: waits until everything saved so far is written.
    void Flush();

    const QString& Path() const { return path_; }
    // The last Load found the file damaged or unreadable and gave defaults
    // for some or all of it: the player is told in the window too.
    bool WasReset() const { return reset_; }

private:
    using Changes = std::map<std::string, std::optional<std::string>>;
    void WriteLoop();
    std::string Write(const Changes& changes);

    const QString path_;
    std::ostream& err_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    PlayerSettings known_;  // as loaded, then as last saved
    Changes pending_;       // key: its new text, or none to take it out
    bool writing_ = false;
    bool stopping_ = false;
    bool failing_ = false;  // the last write failed and said so
    bool reset_ = false;
    std::thread writer_;    // last: starts once everything above is ready
};

}  // namespace mistrada
