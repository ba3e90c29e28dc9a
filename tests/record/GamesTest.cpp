// The folder of games in the real window: two windows at once, a watched
// record that touches nothing, a lost game taken up before its battle, a
// long record continued while the window goes on, and the list of games.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QTreeWidget>
#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "record/GamesListDialog.h"
#include "record/RecordReplay.h"
#include "text/Catalogue.h"
#include "record/LiveGame.h"

extern char** environ;

namespace mistrada::record_testing {
namespace {

// Every file under the folder with what it holds.
std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files[entry.path().string()] = ReadAll(entry.path());
    }
    return files;
}

// This test program again, running one disabled test in a process of its
// own with these settings in its environment.
pid_t RunWindow(const std::string& test, const std::vector<std::string>& settings) {
    std::string self(4096, '\0');
    self.resize(static_cast<std::size_t>(readlink("/proc/self/exe", self.data(), self.size())));
    const std::string filter = "--gtest_filter=TwoWindowsTest.DISABLED_" + test;
    const std::string alsoDisabled = "--gtest_also_run_disabled_tests";
    std::vector<char*> argv{self.data(), const_cast<char*>(filter.c_str()), const_cast<char*>(alsoDisabled.c_str()),
                            nullptr};
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    for (const std::string& setting : settings) env.push_back(const_cast<char*>(setting.c_str()));
    env.push_back(nullptr);
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), env.data()), 0);
    return child;
}

bool WaitForFile(const fs::path& file) {
    for (int i = 0; i < 600 && !fs::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return fs::exists(file);
}

void ExpectFinished(pid_t child) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// Two windows, each a process: both continuing, both starting a new game,
// one continuing while the other starts one. Each plays a little, says
// which record it wrote and what it showed; every record then replays to
// what its own window showed.
TEST(TwoWindowsTest, EachWindowsRecordReplaysToWhatItShowed) {
    const Playthrough& playthrough = Playthrough::Get();
    const struct {
        std::string name;
        std::string first;   // "continue" or "new"
        std::string second;
    } cases[] = {
        {"both continue", "continue", "continue"},
        {"both start new games", "new", "new"},
        {"one continues, one starts", "continue", "new"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        fs::create_directories(folder / "games");
        WriteAll(folder / "games" / GamesFolder::NameFor(1'800'000'000), playthrough.RecordUpTo(3));
        WriteAll(folder / "games" / GamesFolder::NameFor(1'800'000'100), playthrough.RecordUpTo(6));
        const std::string where = "MISTRADA_WINDOW_FOLDER=" + folder.Path().string();
        // The first holds its game until the second has played.
        const pid_t first = RunWindow("PlayAWindow", {where, "MISTRADA_WINDOW=first", "MISTRADA_WINDOW_DOES=" + c.first,
                                                      "MISTRADA_WINDOW_WAITS=" + (folder / "second.done").string()});
        ASSERT_TRUE(WaitForFile(folder / "first.playing")) << c.name;
        const pid_t second = RunWindow("PlayAWindow", {where, "MISTRADA_WINDOW=second",
                                                       "MISTRADA_WINDOW_DOES=" + c.second});
        ExpectFinished(second);
        ExpectFinished(first);
        std::set<std::string> records;
        for (const std::string window : {"first", "second"}) {
            const std::string record = ReadAll(folder / (window + ".record"));
            ASSERT_FALSE(record.empty()) << c.name << ", " << window;
            records.insert(record);
            EXPECT_EQ(Difference(ReplayedDump(record), ReadAll(folder / (window + ".json"))), "") << c.name << ", " << window;
        }
        EXPECT_EQ(records.size(), 2u) << c.name << ": both windows wrote one record";
    }
}

// One window of the test above, in a process of its own.
TEST(TwoWindowsTest, DISABLED_PlayAWindow) {
    const char* folder = std::getenv("MISTRADA_WINDOW_FOLDER");
    if (!folder) GTEST_SKIP() << "run by EachWindowsRecordReplaysToWhatItShowed";
    const std::string window = std::getenv("MISTRADA_WINDOW");
    const std::string does = std::getenv("MISTRADA_WINDOW_DOES");
    LiveGame game(folder);
    const Playthrough& playthrough = Playthrough::Get();
    if (does == "continue") {
        ASSERT_TRUE(game.recording.OffersContinue());
        game.Continue();
        // Whichever game it got, a few clicks on the bare window and a look at the status.
        for (int i = 0; i < 3; ++i) game.Click("Form1");
    } else {
        for (const std::string& line : playthrough.Between(0, 2)) game.Play(line);
    }
    WriteAll(fs::path(folder) / (window + ".playing"), "");
    if (const char* waits = std::getenv("MISTRADA_WINDOW_WAITS")) {
        for (int i = 0; i < 600 && !fs::exists(waits); ++i) QTest::qWait(50);
    }
    game.Click("Form1");
    game.recording.Flush();
    WriteAll(fs::path(folder) / (window + ".record"), game.Record().string());
    WriteAll(fs::path(folder) / (window + ".json"), game.Dump());
    WriteAll(fs::path(folder) / (window + ".done"), "");
}

// Watching a record changes nothing the player keeps, and never hands the
// game over by itself: at the script's end the kingdom's colours wait.
TEST(WatchKeepsTest, AWatchedRecordEndingWithATimerRunningChangesNoFile) {
    const Playthrough& playthrough = Playthrough::Get();
    TempFolder folder;
    fs::create_directories(folder / "games");
    WriteAll(folder / "games" / GamesFolder::NameFor(1'800'000'000), playthrough.RecordUpTo(3));
    TempFolder elsewhere;
    WriteAll(elsewhere / "kingdom.replay", playthrough.RecordUpTo(8));
    const auto before = Contents(folder.Path());
    {
        LaunchOptions options;
        options.replayFile = (elsewhere / "kingdom.replay").string();
        options.speed = 1000;
        LiveGame game(folder.Path(), options);
        game.recording.StartWatching();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !game.recording.Watching(); }, 20000));
        ASSERT_TRUE(game.window.TimerEnabled("Timer1"));
        const int phase = game.form.State.ColorPhase;
        QTest::qWait(1000);  // some six ticks of the colour cycle, were they let through
        EXPECT_EQ(game.form.State.ColorPhase, phase);
        EXPECT_NE(game.err.str().find("click or press a key to play from here"), std::string::npos) << game.err.str();
    }
    EXPECT_EQ(Contents(folder.Path()), before);
}

// A game lost in battle is taken up just before that battle: the state the
// play-through shows before the battle's first click, in a new record; the
// lost game's record stays as it was.
TEST(BeforeTheBattleTest, ALostGameIsTakenUpJustBeforeItsLastBattle) {
    TempFolder folder;
    std::vector<std::string> lines;
    {
        std::ifstream in(std::string(REPLAY_SCRIPTS) + "/encounter-death.replay");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    {
        LiveGame game(folder.Path());
        for (const std::string& line : lines) {
            if (line.starts_with("click Label40")) break;
            if (!line.starts_with("dump")) game.Play(line);
        }
        ASSERT_TRUE(game.window.IsShown("Label40"));
    }
    ReplayDriver before;
    for (const std::string& line : lines) {
        if (line.starts_with("click Button19")) break;
        std::ostringstream out;
        ASSERT_EQ(before.Execute(line, out), "");
    }
    const auto lost = Contents(folder.Path());
    LiveGame again(folder.Path());
    ASSERT_TRUE(again.recording.OffersBeforeTheBattle());
    again.recording.BeforeTheBattle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !again.recording.Continuing(); }, 10000));
    EXPECT_EQ(Difference(again.Dump(), DumpJson(before.Form(), before.Window(), before.Music())), "");
    EXPECT_FALSE(again.recording.OffersBeforeTheBattle());
    EXPECT_EQ(again.err.str(), "");
    // The fight ahead: a new game in a record of its own.
    again.Play("click Button19");
    EXPECT_EQ(Difference(ReplayedDump(again.Record()), again.Dump()), "");
    for (const auto& [file, text] : lost) EXPECT_EQ(ReadAll(file), text) << file;
}

// Ten hours in the phantom kingdom: the window's own events go on while the
// record replays, and the game ends where the record does.
TEST(LongContinueTest, TheWindowGoesOnWhileALongRecordReplays) {
    const Playthrough& playthrough = Playthrough::Get();
    std::string record = playthrough.RecordUpTo(8);
    for (int i = 0; i < 240'000; ++i) record += "tick Timer1 # +150 ms\n";
    TempFolder folder;
    fs::create_directories(folder / "games");
    WriteAll(folder / "games" / GamesFolder::NameFor(1'800'000'000), record);
    ReplayDriver expected;
    std::istringstream in(record);
    std::ostringstream out, errors;
    ASSERT_EQ(expected.Run(in, out, errors), 0) << errors.str();

    LiveGame game(folder.Path());
    int beats = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] { ++beats; });
    beat.start(5);
    QElapsedTimer took;
    took.start();
    game.recording.Continue();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !game.recording.Continuing(); }, 60000));
    const qint64 ms = took.elapsed();
    // The replay gives the window its turn every slice.
    EXPECT_GE(beats, static_cast<int>(ms / RecordReplay::kSliceMs) / 2) << ms << " ms";
    EXPECT_EQ(Difference(game.Dump(), DumpJson(expected.Form(), expected.Window(), expected.Music())), "");
    EXPECT_EQ(game.err.str(), "");
}

// The list: a row per game, newest first, filled in as each is read.
TEST(GamesListTest, ListsEachGameWithItsPlaceLevelAndTime) {
    const Playthrough& playthrough = Playthrough::Get();
    TempFolder folder;
    const GamesFolder games(folder.Path());
    WriteAll(folder / GamesFolder::NameFor(1'800'000'000), playthrough.RecordUpTo(1));
    WriteAll(folder / GamesFolder::NameFor(1'800'000'100), playthrough.RecordUpTo(7));
    std::string whole;
    for (const std::string& line : playthrough.lines) {
        if (!line.starts_with("dump")) whole += line + "\n";
    }
    WriteAll(folder / GamesFolder::NameFor(1'800'000'200), whole + std::string(kEndedLine));
    GamesListDialog list(games, 1.0, nullptr);
    auto* rows = list.findChild<QTreeWidget*>();
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->topLevelItemCount(), 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows->topLevelItem(2)->text(1) != ""; }, 10000));
    EXPECT_EQ(rows->topLevelItem(2)->text(1), QString::fromUtf8("冒険者の酒場"));
    EXPECT_EQ(rows->topLevelItem(2)->text(2), QStringLiteral("1"));
    EXPECT_EQ(rows->topLevelItem(2)->text(4), QString::fromUtf8("途中"));
    EXPECT_EQ(rows->topLevelItem(0)->text(4), QString::fromUtf8("クリア"));
    EXPECT_EQ(PlayedTimeText(0), "0:00");
    EXPECT_EQ(PlayedTimeText(3'725'000), "1:02");
}

// The title with every choice: "続きから" (an older game under way),
// "戦いの前から" (the newest lost) and "記録", in one row under "始めから",
// whole inside the window at every zoom, in Japanese and in English, and
// the keyboard walks them in that order.
TEST(TitleChoicesTest, AllThreeStandInARowUnderTheNewGame) {
    const Playthrough& playthrough = Playthrough::Get();
    for (const Language language : {Language::Japanese, Language::English}) {
        ASSERT_EQ(UseLanguage(language), "");
        TempFolder folder;
        fs::create_directories(folder / "games");
        WriteAll(folder / "games" / GamesFolder::NameFor(1'800'000'000), playthrough.RecordUpTo(6));
        std::string lost;
        {
            std::ifstream in(std::string(REPLAY_SCRIPTS) + "/encounter-death.replay");
            for (std::string line; std::getline(in, line) && !line.starts_with("click Label40");) lost += line + "\n";
        }
        WriteAll(folder / "games" / GamesFolder::NameFor(1'800'000'100), lost + std::string(kEndedLine));
        LiveGame game(folder.Path());
        ASSERT_TRUE(game.recording.OffersContinue());
        ASSERT_TRUE(game.recording.OffersBeforeTheBattle());
        ASSERT_TRUE(game.recording.OffersRecords());
        QWidget* newGame = game.view.WidgetOf("Label3");
        std::vector<QWidget*> row;
        for (const char* name : {"Continue", "BeforeTheBattle", "Records"}) {
            row.push_back(game.view.findChild<QWidget*>(name));
            ASSERT_NE(row.back(), nullptr) << name;
        }
        EXPECT_EQ(qobject_cast<QLabel*>(row[1])->text(),
                  language == Language::English ? QStringLiteral("Before the battle") : QString::fromUtf8("戦いの前から"));
        for (const double zoom : {1.0, 2.0, 4.0}) {
            game.view.SetZoom(zoom);
            for (std::size_t i = 0; i < row.size(); ++i) {
                const QRect box = row[i]->geometry();
                EXPECT_TRUE(QRect(QPoint(0, 0), game.view.GameArea().size()).contains(box)) << zoom << " " << i;
                EXPECT_EQ(box.top(), row[0]->geometry().top()) << zoom;
                EXPECT_GE(box.top(), newGame->geometry().bottom()) << zoom;
                if (i > 0) {
                    EXPECT_GT(box.left(), row[i - 1]->geometry().right()) << zoom;
                }
            }
        }
        game.view.SetZoom(1.0);
        EXPECT_EQ(newGame->nextInFocusChain(), row[0]);
        EXPECT_EQ(row[0]->nextInFocusChain(), row[1]);
        EXPECT_EQ(row[1]->nextInFocusChain(), row[2]);
        if (const char* where = std::getenv("RECORDS_SNAPSHOTS")) {
            const QString suffix = language == Language::English ? QStringLiteral("-en") : QString();
            game.view.grab().save(QString::fromLocal8Bit(where) + "/title" + suffix + ".png");
            GamesListDialog list(GamesFolder(folder / "games"), 1.0, &game.view);
            list.show();
            auto* rows = list.findChild<QTreeWidget*>();
            EXPECT_TRUE(QTest::qWaitFor([&] { return rows->topLevelItem(1)->text(1) != ""; }, 10000));
            list.grab().save(QString::fromLocal8Bit(where) + "/records" + suffix + ".png");
        }
    }
    UseLanguage(Language::Japanese);
}

}  // namespace
}  // namespace mistrada::record_testing
