/*
 * Keeps player settings in an INI file through a table of keys, each pairing a reader that
 * validates text with a writer that renders it. Load reads the file once into known_, and Save
 * queues in pending_ only the keys whose rendered text differs from known_. One writer thread,
 * started by the constructor and joined by the destructor, takes the queue under mutex_ and merges
 * just those keys into the file's current text while holding an exclusive flock.
 */
#include "app/Settings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QStandardPaths>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ostream>
#include <vector>

#include "app/CommandLine.h"
#include "app/SettingChecks.h"
#include "app/SettingsText.h"
#include "record/SafeFile.h"

namespace mistrada {
namespace {

// One remembered setting: its key in the file, how its text is read back
// (false when it makes no sense) and the text stored (none: left out). A
// new setting is one more row.
struct Key {
    const char* name;
    bool (*read)(std::string_view text, PlayerSettings& settings);
    std::optional<std::string> (*write)(const PlayerSettings& settings);
};

std::string Number(double value) {
    char text[32];
    // to_chars with no format gives the shortest text that reads back to the same double, so 1.5
    // becomes '1.5', and 32 characters hold any double.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// Templated on a member pointer so one function serves every bool setting; the field is written
// only when the text is a valid flag.
template <bool PlayerSettings::*field>
bool ReadFlag(std::string_view text, PlayerSettings& settings) {
    const auto flag = CheckedFlag(text);
    if (flag) settings.*field = *flag;
    return flag.has_value();
}

template <bool PlayerSettings::*field>
std::optional<std::string> WriteFlag(const PlayerSettings& settings) {
    return settings.*field ? "true" : "false";
}

template <std::optional<int> PlayerSettings::*field>
bool ReadPlace(std::string_view text, PlayerSettings& settings) {
    const auto place = CheckedPlace(text);
    if (place) settings.*field = *place;
    return place.has_value();
}

template <std::optional<int> PlayerSettings::*field>
std::optional<std::string> WritePlace(const PlayerSettings& settings) {
    // An unset place is left out of the file rather than written.
    if (!(settings.*field)) return std::nullopt;
    return std::to_string(*(settings.*field));
}

const std::vector<Key>& Keys() {
    // A function-local static, built once on first use and shared by Load and Save.
    static const std::vector<Key> keys{
        {"view/zoom",
         [](std::string_view text, PlayerSettings& s) {
             // Unlike the other readers, a refused zoom clears s.zoom instead of keeping its
             // earlier value.
             s.zoom = CheckedZoom(text);
             return s.zoom.has_value();
         },
         [](const PlayerSettings& s) { return s.zoom ? std::optional(Number(*s.zoom)) : std::nullopt; }},
        {"view/fullscreen", ReadFlag<&PlayerSettings::fullScreen>, WriteFlag<&PlayerSettings::fullScreen>},
        {"view/x", ReadPlace<&PlayerSettings::windowX>, WritePlace<&PlayerSettings::windowX>},
        {"view/y", ReadPlace<&PlayerSettings::windowY>, WritePlace<&PlayerSettings::windowY>},
        {"view/soften-flashing", ReadFlag<&PlayerSettings::softenFlashing>,
         WriteFlag<&PlayerSettings::softenFlashing>},
        {"view/flashing-asked", ReadFlag<&PlayerSettings::flashingAsked>, WriteFlag<&PlayerSettings::flashingAsked>},
        {"view/language",
         [](std::string_view text, PlayerSettings& s) {
             const auto language = ParseLanguage(text);
             if (language) s.language = language;
             return language.has_value();
         },
         [](const PlayerSettings& s) {
             return s.language ? std::optional(std::string(LanguageCode(*s.language))) : std::nullopt;
         }},
        {"sound/music-volume",
         [](std::string_view text, PlayerSettings& s) {
             const auto volume = CheckedVolume(text);
             if (volume) s.musicVolume = *volume;
             return volume.has_value();
         },
         [](const PlayerSettings& s) { return std::optional(std::to_string(s.musicVolume)); }},
        {"sound/music-muted", ReadFlag<&PlayerSettings::musicMuted>, WriteFlag<&PlayerSettings::musicMuted>},
        {"sound/beep-muted", ReadFlag<&PlayerSettings::beepMuted>, WriteFlag<&PlayerSettings::beepMuted>},
        {"sound/music-repeats", ReadFlag<&PlayerSettings::musicRepeats>, WriteFlag<&PlayerSettings::musicRepeats>},
    };
    return keys;
}

// Read from the descriptor's start to its end.
std::string ReadFrom(int fd, std::string& cause) {
    std::string text;
    char buffer[16384];
    // pread at an explicit offset neither uses nor moves the descriptor's file position, so
    // reading always starts at 0.
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            cause = std::strerror(errno);
            return {};
        }
        // A zero-byte read is end of file; an empty file gives an empty text and no cause.
        if (got == 0) return text;
        text.append(buffer, static_cast<std::size_t>(got));
        at += got;
    }
}

}  // namespace

// Options only ever set mutes, softening and repeats to true; they cannot turn them off for this
// run.
PlayerSettings ForThisRun(PlayerSettings settings, const LaunchOptions& options) {
    if (options.zoom) settings.zoom = *options.zoom;
    if (options.fullScreen) settings.fullScreen = *options.fullScreen;
    if (options.musicVolume) settings.musicVolume = *options.musicVolume;
    if (options.muteMusic || options.noSound) settings.musicMuted = true;
    if (options.noSound) settings.beepMuted = true;
    if (options.softenFlashing) settings.softenFlashing = true;
    if (options.musicRepeats) settings.musicRepeats = true;
    if (options.language) settings.language = *options.language;
    return settings;
}

QString SettingsFile::DefaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/mistrada3/mistrada3.conf");
}

SettingsFile::SettingsFile(QString path, std::ostream& err)
    : path_(std::move(path)), err_(err), writer_([this] { WriteLoop(); }) {}

SettingsFile::~SettingsFile() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    writer_.join();
}

PlayerSettings SettingsFile::Load() {
    PlayerSettings settings;
    const std::string where = path_.toStdString();
    std::string text, cause;
    // The cause is strerror text, so the first-run case is recognised by comparing strings.
    if (!ReadRegular(where, text, cause)) {
        // Nothing there (nor a folder for it): the first run.
        if (cause != std::strerror(ENOENT) && cause != std::strerror(ENOTDIR)) {
            err_ << "mistrada3: cannot read the settings in " << where << " (" << cause << "), using the defaults\n"
                 << std::flush;
            reset_ = true;
        }
        return settings;
    }
    std::string damaged;
    for (const Key& key : Keys()) {
        const auto value = SettingValue(text, key.name);
        // A key absent from the file is not damage; each refused key is listed once, joined by
        // commas, e.g. 'view/zoom, view/x'.
        if (value && !key.read(*value, settings)) damaged += (damaged.empty() ? "" : ", ") + std::string(key.name);
    }
    if (!damaged.empty()) {
        err_ << "mistrada3: ignoring damaged settings in " << where << " (" << damaged << "), using their defaults\n"
             << std::flush;
        reset_ = true;
    }
    std::lock_guard lock(mutex_);
    known_ = settings;
    return settings;
}

void SettingsFile::Save(const PlayerSettings& settings) {
    {
        std::lock_guard lock(mutex_);
        for (const Key& key : Keys()) {
            const auto now = key.write(settings);
            // Comparing rendered text rather than fields queues only keys whose stored form
            // changes; a later change to the same key replaces its earlier pending value.
            if (now != key.write(known_)) pending_[key.name] = now;
        }
        // known_ moves on even when nothing is queued, so the next Save compares against this one.
        known_ = settings;
        if (pending_.empty()) return;
    }
    wake_.notify_all();
}

void SettingsFile::Flush() {
    std::unique_lock lock(mutex_);
    // Waiting on writing_ as well covers a batch already taken out of pending_ but not yet on
    // disk.
    written_.wait(lock, [this] { return pending_.empty() && !writing_; });
}

void SettingsFile::WriteLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
        // The queue is empty on waking only when stopping, so the destructor's join comes after
        // the last batch is written.
        if (pending_.empty()) return;  // stopping, all written
        // The batch is taken and the lock dropped before any disk work, so Save never waits on a
        // write; changes queued meanwhile go in the next batch.
        const Changes changes = std::exchange(pending_, {});
        writing_ = true;
        lock.unlock();
        const std::string cause = Write(changes);
        lock.lock();
        writing_ = false;
        // One line when writing starts failing, not one for every change.
        if (!cause.empty() && !failing_) {
            err_ << "mistrada3: cannot save the settings to " << path_.toStdString() << " (" << cause << ")\n"
                 << std::flush;
        }
        failing_ = !cause.empty();
        written_.notify_all();
    }
}

// The file as it is now, read under a lock another window's write waits
// for, with only these keys changed; written back in place.
std::string SettingsFile::Write(const Changes& changes) {
    const std::filesystem::path path = path_.toStdString();
    if (std::string cause = MakeFolder(path.parent_path()); !cause.empty()) return cause;
    std::string cause;
    const FileHandle file = OpenRegular(path, O_RDWR | O_CREAT, 0644, cause);
    if (!file) return cause;
    // flock blocks until another holder of the file's lock releases it; an interrupted wait is
    // retried.
    while (::flock(file.Get(), LOCK_EX) != 0) {
        if (errno != EINTR) return std::strerror(errno);
    }
    std::string text = ReadFrom(file.Get(), cause);
    if (!cause.empty()) return cause;
    const std::string before = text;
    for (const auto& [key, value] : changes) text = WithSetting(text, key, value);
    // Nothing is written when the merge leaves the text unchanged, e.g. when another window
    // already saved the same value.
    if (text == before) return {};
    for (std::size_t at = 0; at < text.size();) {
        // Written in place from offset 0 rather than replaced, so the lock held on this descriptor
        // stays on the same file.
        const ssize_t wrote = ::pwrite(file.Get(), text.data() + at, text.size() - at, static_cast<off_t>(at));
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0) return std::strerror(errno);
        at += static_cast<std::size_t>(wrote);
    }
    // Truncation cuts off the old tail when the new text is shorter.
    if (::ftruncate(file.Get(), static_cast<off_t>(text.size())) != 0) return std::strerror(errno);
    return {};
}

}  // namespace mistrada
