/*
 * A named script from the REPLAY_SCRIPTS directory is played through a fresh ReplayDriver, and
 * each line it prints becomes one parsed JSON dump. The helpers below each read one part of a
 * dump: a state variable, a control's flags or text, the cues playing, a timer, or the window
 * colour. Every lookup goes through Qt's JSON defaults, so a misspelled name reads as 0, false or
 * an empty string instead of failing.
 */
#pragma once

// A script of replay/scripts/ played by the replay driver in process, with
// readers for what its dumps show.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "replay/ReplayDriver.h"

namespace mistrada::replay_testing {

struct Played {
    // Stays -1 unless `Run` returned.
    int status = -1;
    std::string errors;
    std::vector<QJsonObject> dumps;
};

inline Played Play(const std::string& name) {
    const auto path = std::filesystem::path(REPLAY_SCRIPTS) / name;
    std::ifstream in(path);
    // A missing script fails the test here, but the empty stream is still handed to the driver.
    EXPECT_TRUE(in) << path;
    std::ostringstream out, err;
    ReplayDriver driver;
    Played played;
    played.status = driver.Run(in, out, err);
    played.errors = err.str();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        // A line that is not JSON becomes an empty object, so lookups on that dump read as
        // defaults.
        played.dumps.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(line)).object());
    }
    return played;
}

inline QString Q(std::string_view text) {
    // Passes the length explicitly, so a view that is not NUL-terminated converts correctly.
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

inline int Var(const QJsonObject& dump, std::string_view name) {
    return dump["state"].toObject()[Q(name)].toInt();
}
inline QJsonObject Control(const QJsonObject& dump, std::string_view name) {
    return dump["controls"].toObject()[Q(name)].toObject();
}
inline bool Shown(const QJsonObject& dump, std::string_view name) {
    return Control(dump, name)["shown"].toBool();
}
inline bool Visible(const QJsonObject& dump, std::string_view name) {
    return Control(dump, name)["visible"].toBool();
}
inline std::string Text(const QJsonObject& dump, std::string_view name) {
    return Control(dump, name)["text"].toString().toStdString();
}
// The message panel's three lines, joined by '|'.
inline std::string Lines(const QJsonObject& dump) {
    return Text(dump, "Label35") + "|" + Text(dump, "Label36") + "|" + Text(dump, "Label37");
}
// The cues playing, joined by '+'; empty for silence.
inline std::string Music(const QJsonObject& dump) {
    std::string playing;
    const QJsonObject music = dump["music"].toObject();
    // The keys come back sorted, so the result has a fixed order, such as "FieldMusic+TownMusic".
    for (const QString& cue : music.keys()) {
        if (!music[cue].toObject()["playing"].toBool()) continue;
        if (!playing.empty()) playing += "+";
        playing += cue.toStdString();
    }
    return playing;
}
inline bool TimerOn(const QJsonObject& dump, std::string_view timer) {
    // "timers" maps each timer's name to whether it is running.
    return dump["timers"].toObject()[Q(timer)].toBool();
}
inline std::string WindowColourOf(const QJsonObject& dump) { return dump["colour"].toString().toStdString(); }

}  // namespace mistrada::replay_testing
