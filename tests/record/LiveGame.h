#pragma once

// The real window offscreen, played as a player plays it, with its record.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "game/Unit1.h"
#include "music/MusicCues.h"
#include "music/QuietBackend.h"
#include "qt/FormView.h"
#include "record/GameRecording.h"
#include "record/GamesFolder.h"
#include "record/RecordPaths.h"
#include "replay/ReplayDriver.h"
#include "replay/StateDump.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"
#include "window/layout/FormLayout.h"

namespace mistrada::record_testing {

namespace fs = std::filesystem;

using test_support::ReadAll;
using test_support::TempFolder;
using test_support::WriteAll;

// The play-through of the whole game, its lines and its dumps.
struct Playthrough {
    std::vector<std::string> lines;
    std::vector<std::string> dumps;
    // The line index of each dump, from 1.
    std::vector<std::size_t> dumpLines;

    static const Playthrough& Get() {
        static const Playthrough p = [] {
            Playthrough r;
            std::ifstream in(std::string(REPLAY_SCRIPTS) + "/playthrough.replay");
            for (std::string line; std::getline(in, line);) r.lines.push_back(line);
            ReplayDriver driver;
            for (std::size_t i = 0; i < r.lines.size(); ++i) {
                std::ostringstream out;
                EXPECT_EQ(driver.Execute(r.lines[i], out), "") << r.lines[i];
                if (!out.str().empty()) {
                    r.dumps.push_back(out.str().substr(0, out.str().size() - 1));
                    r.dumpLines.push_back(i);
                }
            }
            return r;
        }();
        return p;
    }

    // The play-through's events from one milestone to the next (0: the start).
    std::vector<std::string> Between(int from, int to) const {
        const std::size_t begin = from == 0 ? 0 : dumpLines.at(from - 1) + 1;
        std::vector<std::string> events;
        for (std::size_t i = begin; i < dumpLines.at(to - 1); ++i) {
            if (lines[i].rfind("dump", 0) != 0) events.push_back(lines[i]);
        }
        return events;
    }
    // As a record cut at that milestone.
    std::string RecordUpTo(int milestone) const {
        std::string record;
        for (const std::string& line : Between(0, milestone)) record += line + "\n";
        return record;
    }
};

// The game as the program builds it, offscreen, recording into a folder of
// its own, at the time of day the test sets.
struct LiveGame {
    fs::path folder;
    ManualClock clock{45'000'000};
    SilentBackend sound;
    QuietBackend quiet{sound};
    std::ostringstream err;
    LaunchOptions options;
    GameRecording recording;
    GameSession session{quiet, recording.Clock()};
    WindowModel& window = session.Window();
    MusicCues& music = session.Music();
    TForm1& form = session.Form();
    FormView view{session};
    // Keys are pressed a second apart, at a player's pace: a key mashed
    // faster does not act on a screen that has only just appeared.
    std::int64_t keyTime = 0;

    explicit LiveGame(const fs::path& where, LaunchOptions launch = {})
        : folder(where),
          options(std::move(launch)),
          recording(options, GamesIn(where), err, &clock) {
        session.Create();
        recording.Attach(session, quiet, view);
        view.SetInputClock([this] { return keyTime; });
        view.show();
    }

    // The record this window writes (or continues).
    fs::path Record() const { return recording.RecordPath(); }
    // The newest game under way that no window plays.
    fs::path NewestUnderWay() const { return GamesFolder(folder / "games").NewestFree(); }
    std::string Dump() const { return DumpJson(form, window, music); }

    // Goes on with the record in the folder, the time of day where its
    // last clock left it, as the play-through's next events expect.
    void Continue() {
        SetClockAsIn(ReadAll(NewestUnderWay()));
        recording.Continue();
        WaitForReplay();
    }
    // A record replays between the window's events; the test waits for it.
    void WaitForReplay() {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !recording.Continuing(); }, 60000));
    }
    void SetClockAsIn(const std::string& script) {
        std::istringstream lines(script);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("clock ", 0) == 0) clock.Set(static_cast<std::uint32_t>(std::stoul(line.substr(6))));
        }
    }

    void Click(const std::string& name) {
        QWidget* widget = view.WidgetOf(name);
        ASSERT_NE(widget, nullptr) << name;
        ASSERT_TRUE(widget->isVisible()) << name << " is not on the screen";
        // The prologue's panel takes clicks only away from its lines.
        const QPoint at = name == "Panel1" ? QPoint(400, 88) : widget->rect().center();
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    }
    void Key(const std::string& name) {
        QWidget* widget = view.WidgetOf(name);
        ASSERT_NE(widget, nullptr) << name;
        ASSERT_TRUE(widget->isVisible()) << name << " is not on the screen";
        widget->setFocus();
        keyTime += 1000;
        QTest::keyClick(widget, Qt::Key_Space);
    }
    void Tick(const std::string& name) {
        auto* timer = view.findChild<QTimer*>(QString::fromStdString(name));
        ASSERT_NE(timer, nullptr) << name;
        ASSERT_TRUE(timer->isActive()) << name;
        QMetaObject::invokeMethod(timer, "timeout");
    }

    // Plays one line of a replay script as a player would: the clock set,
    // the click made with the mouse (or the keyboard), the timer ticking.
    void Play(const std::string& line, bool byKeys = false) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string command, name;
        words >> command >> name;
        if (command == "clock") {
            std::vector<std::uint32_t> times{static_cast<std::uint32_t>(std::stoul(name))};
            for (std::string more; words >> more;) times.push_back(static_cast<std::uint32_t>(std::stoul(more)));
            clock.Set(times.front());
            if (times.size() > 1) clock.SetSequence(times);
        } else if (command == "click" && byKeys && name != kWindowName) {
            Key(name);
        } else if (command == "click") {
            Click(name);
        } else if (command == "tick") {
            Tick(name);
        } else if (!command.empty()) {
            ADD_FAILURE() << "cannot play " << line;
        }
    }
};

// Where two dumps part, with a little of each around it; empty when equal.
inline std::string Difference(const std::string& a, const std::string& b) {
    if (a == b) return {};
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    const std::size_t from = at < 80 ? 0 : at - 80;
    return "at " + std::to_string(at) + ":\n  " + a.substr(from, 160) + "\n  " + b.substr(from, 160);
}

// What mistrada3-replay, the program, makes of a record: the dump at its end.
inline std::string ReplayedDump(const fs::path& record) {
    const std::string command = "{ cat '" + record.string() + "'; echo dump; } | '" REPLAY_PROGRAM "'";
    testing::ProgramRun run = testing::RunProgram(command);
    EXPECT_EQ(run.status, 0) << command;
    std::string out = std::move(run.out);
    if (!out.empty()) out.pop_back();
    return out;
}

}  // namespace mistrada::record_testing
