#include "app/Settings.h"

#include "app/CommandLine.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <ostream>
#include <vector>

namespace mistrada {
namespace {

// One remembered setting: its key in the file, how it is read back (false
// when the stored value makes no sense) and what is stored. A new setting
// is one more row.
struct Key {
    const char* name;
    bool (*read)(const QVariant& value, PlayerSettings& settings);
    QVariant (*write)(const PlayerSettings& settings);
};

std::optional<bool> ToBool(const QVariant& value) {
    const QString text = value.toString().trimmed().toLower();
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

std::optional<int> ToInt(const QVariant& value, int low, int high) {
    bool ok = false;
    const int number = value.toString().trimmed().toInt(&ok);
    if (!ok || number < low || number > high) return std::nullopt;
    return number;
}

template <bool PlayerSettings::*field>
bool ReadFlag(const QVariant& value, PlayerSettings& settings) {
    const auto flag = ToBool(value);
    if (flag) settings.*field = *flag;
    return flag.has_value();
}

template <bool PlayerSettings::*field>
QVariant WriteFlag(const PlayerSettings& settings) {
    return settings.*field;
}

template <std::optional<int> PlayerSettings::*field>
bool ReadPlace(const QVariant& value, PlayerSettings& settings) {
    const auto number = ToInt(value, -100000, 100000);
    if (number) settings.*field = *number;
    return number.has_value();
}

template <std::optional<int> PlayerSettings::*field>
QVariant WritePlace(const PlayerSettings& settings) {
    return settings.*field ? QVariant(*(settings.*field)) : QVariant();
}

const std::vector<Key>& Keys() {
    static const std::vector<Key> keys{
        {"view/zoom",
         [](const QVariant& value, PlayerSettings& s) {
             bool ok = false;
             const double zoom = value.toString().trimmed().toDouble(&ok);
             if (!ok || zoom < 1.0 || zoom > 4.0) return false;
             s.zoom = zoom;
             return true;
         },
         [](const PlayerSettings& s) { return s.zoom ? QVariant(*s.zoom) : QVariant(); }},
        {"view/fullscreen", ReadFlag<&PlayerSettings::fullScreen>, WriteFlag<&PlayerSettings::fullScreen>},
        {"view/x", ReadPlace<&PlayerSettings::windowX>, WritePlace<&PlayerSettings::windowX>},
        {"view/y", ReadPlace<&PlayerSettings::windowY>, WritePlace<&PlayerSettings::windowY>},
        {"view/soften-flashing", ReadFlag<&PlayerSettings::softenFlashing>,
         WriteFlag<&PlayerSettings::softenFlashing>},
        {"view/flashing-asked", ReadFlag<&PlayerSettings::flashingAsked>, WriteFlag<&PlayerSettings::flashingAsked>},
        {"view/language",
         [](const QVariant& value, PlayerSettings& s) {
             const auto language = ParseLanguage(value.toString().trimmed().toStdString());
             if (language) s.language = language;
             return language.has_value();
         },
         [](const PlayerSettings& s) {
             return s.language ? QVariant(QString::fromLatin1(LanguageCode(*s.language).data())) : QVariant();
         }},
        {"sound/music-volume",
         [](const QVariant& value, PlayerSettings& s) {
             const auto volume = ToInt(value, 0, 100);
             if (volume) s.musicVolume = *volume;
             return volume.has_value();
         },
         [](const PlayerSettings& s) { return QVariant(s.musicVolume); }},
        {"sound/music-muted", ReadFlag<&PlayerSettings::musicMuted>, WriteFlag<&PlayerSettings::musicMuted>},
        {"sound/beep-muted", ReadFlag<&PlayerSettings::beepMuted>, WriteFlag<&PlayerSettings::beepMuted>},
        {"sound/music-repeats", ReadFlag<&PlayerSettings::musicRepeats>, WriteFlag<&PlayerSettings::musicRepeats>},
    };
    return keys;
}

}  // namespace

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
    const QFileInfo file(path_);
    if (!file.exists()) return settings;  // the first run
    const std::string where = path_.toStdString();
    if (!file.isFile() || !file.isReadable()) {
        err_ << "mistrada3: cannot read the settings in " << where << ", using the defaults\n" << std::flush;
        reset_ = true;
        return settings;
    }
    QSettings stored(path_, QSettings::IniFormat);
    if (stored.status() != QSettings::NoError) {
        err_ << "mistrada3: the settings in " << where << " are damaged, using the defaults\n" << std::flush;
        reset_ = true;
        return settings;
    }
    QStringList damaged;
    for (const Key& key : Keys()) {
        const QVariant value = stored.value(QString::fromLatin1(key.name));
        if (value.isValid() && !key.read(value, settings)) damaged << QString::fromLatin1(key.name);
    }
    if (!damaged.isEmpty()) {
        err_ << "mistrada3: ignoring damaged settings in " << where << " (" << damaged.join(", ").toStdString()
             << "), using their defaults\n"
             << std::flush;
        reset_ = true;
    }
    return settings;
}

void SettingsFile::Save(const PlayerSettings& settings) {
    {
        std::lock_guard lock(mutex_);
        pending_ = settings;
    }
    wake_.notify_all();
}

void SettingsFile::Flush() {
    std::unique_lock lock(mutex_);
    written_.wait(lock, [this] { return !pending_ && !writing_; });
}

void SettingsFile::WriteLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || pending_; });
        if (!pending_) return;  // stopping, all written
        const PlayerSettings settings = *std::exchange(pending_, std::nullopt);
        writing_ = true;
        lock.unlock();
        const bool ok = Write(settings);
        lock.lock();
        writing_ = false;
        // One line when writing starts failing, not one for every change.
        if (!ok && !failing_) {
            err_ << "mistrada3: cannot save the settings to " << path_.toStdString() << "\n" << std::flush;
        }
        failing_ = !ok;
        written_.notify_all();
    }
}

bool SettingsFile::Write(const PlayerSettings& settings) {
    if (!QDir().mkpath(QFileInfo(path_).absolutePath())) return false;
    QSettings stored(path_, QSettings::IniFormat);
    for (const Key& key : Keys()) {
        const QVariant value = key.write(settings);
        if (value.isValid()) {
            stored.setValue(QString::fromLatin1(key.name), value);
        } else {
            stored.remove(QString::fromLatin1(key.name));
        }
    }
    stored.sync();
    return stored.status() == QSettings::NoError;
}

}  // namespace mistrada
