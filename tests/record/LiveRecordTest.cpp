// A live game in the real window is recorded so that the replay program
// reaches exactly the state the player saw, and "続きから" restores it.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>

#include "record/LiveGame.h"

extern char** environ;

namespace mistrada::record_testing {
namespace {

struct Scene {
    std::string name;
    int from;  // the milestone the game is continued from; 0: a new game
    int to;    // the play-through's events played live up to this one
    std::vector<std::string> extra;  // then these
    bool byKeys = false;
};

const Scene kScenes[] = {
    {"a new game and its first battle", 0, 3, {}, false},
    {"the shop, by keys", 3, 4, {}, true},
    {"a battle with a level-up", 6, 7, {}, false},
    {"the phantom kingdom's colours", 7, 8, {}, false},
    {"the dream night", 8, 10, {}, false},
    // The demon king's turn reseeds twice, a millisecond apart.
    {"the demon king's double reseed", 20, 20, {"click Label42", "click Label77", "clock 45000008 45000119",
                                                 "click Panel13"}, false},
    {"the credits' first ticks", 21, 25, {}, false},
};

class LiveRecordTest : public ::testing::TestWithParam<Scene> {};

TEST_P(LiveRecordTest, TheRecordReplaysToTheStateThePlayerSaw) {
    const Scene& scene = GetParam();
    const Playthrough& playthrough = Playthrough::Get();
    TempFolder folder;
    if (scene.from > 0) WriteAll(folder / "current.replay", playthrough.RecordUpTo(scene.from));
    LiveGame game(folder.Path());
    if (scene.from > 0) {
        ASSERT_TRUE(game.recording.OffersContinue());
        game.Continue();
        ASSERT_EQ(Difference(game.Dump(), playthrough.dumps[scene.from - 1]), "");
    }
    for (const std::string& line : playthrough.Between(scene.from, scene.to)) {
        if (scene.from < scene.to) game.Play(line, scene.byKeys);
    }
    for (const std::string& line : scene.extra) game.Play(line, scene.byKeys);
    if (scene.extra.empty()) {
        EXPECT_EQ(Difference(game.Dump(), playthrough.dumps[scene.to - 1]), "");
    }

    EXPECT_EQ(Difference(ReplayedDump(game.Record()), game.Dump()), "");
    EXPECT_EQ(game.err.str(), "");
    if (getenv("SHOW_RECORD")) std::cout << ReadAll(game.Record());
}

INSTANTIATE_TEST_SUITE_P(Scenes, LiveRecordTest, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<Scene>& info) {
                             std::string name;
                             for (const char c : info.param.name) {
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             }
                             return name;
                         });

TEST(LiveRecordTest, TheDoubleReseedIsRecordedAsARunOfTimes) {
    const Playthrough& playthrough = Playthrough::Get();
    TempFolder folder;
    WriteAll(folder / "current.replay", playthrough.RecordUpTo(20));
    LiveGame game(folder.Path());
    game.Continue();
    for (const char* line : {"click Label42", "click Label77", "clock 45000008 45000119", "click Panel13"}) {
        game.Play(line);
    }
    const std::string record = ReadAll(game.Record());
    EXPECT_NE(record.find("\nclock 45000008 45000119\nclick Panel13 # +"), std::string::npos) << record;
}

// A new game is a record of its own; the one before stays as it was. The
// record starts with the game's own first click, after what happened on
// the title.
TEST(LiveRecordTest, ANewGameStartsANewRecordAndKeepsTheOldOne) {
    TempFolder folder;
    const std::string old = Playthrough::Get().RecordUpTo(2);
    WriteAll(folder / "current.replay", old);
    LiveGame game(folder.Path());
    ASSERT_TRUE(game.recording.OffersContinue());
    const fs::path kept = game.NewestUnderWay();
    EXPECT_EQ(ReadAll(kept), old);  // taken over from the version before, as it was
    game.Click("Form1");  // the bare window: nothing happens, but it was played
    EXPECT_EQ(GamesFolder(folder / "games").List().size(), 1u);
    game.Click("Label3");
    EXPECT_FALSE(game.recording.OffersContinue());
    EXPECT_EQ(GamesFolder(folder / "games").List().size(), 2u);
    EXPECT_NE(game.Record(), kept);
    EXPECT_EQ(ReadAll(kept), old);
    const std::string record = ReadAll(game.Record());
    EXPECT_EQ(record.rfind("# A game of mistrada3 ", 0), 0u) << record;
    EXPECT_NE(record.find("\nclick Form1 # +"), std::string::npos) << record;
    EXPECT_NE(record.find("\nclick Label3 # +"), std::string::npos) << record;
    EXPECT_EQ(Difference(ReplayedDump(game.Record()), game.Dump()), "");
}

// Every milestone of the play-through, continued from a record cut there,
// is restored exactly; the last, the window closed, is a game that ended.
TEST(ContinueTest, ARecordCutAtEachMilestoneRestoresItExactly) {
    const Playthrough& playthrough = Playthrough::Get();
    for (int milestone = 1; milestone <= static_cast<int>(playthrough.dumps.size()); ++milestone) {
        TempFolder folder;
        const bool ended = playthrough.dumps[milestone - 1].find("\"closed\":true") != std::string::npos;
        // As the game records a game that ends: it says so at the end.
        WriteAll(folder / "current.replay", playthrough.RecordUpTo(milestone) + (ended ? std::string(kEndedLine) : ""));
        LiveGame game(folder.Path());
        ASSERT_EQ(game.recording.OffersContinue(), !ended) << milestone;
        if (ended) continue;
        game.Continue();
        EXPECT_FALSE(game.recording.OffersContinue());
        EXPECT_EQ(Difference(game.Dump(), playthrough.dumps[milestone - 1]), "") << "milestone " << milestone;
        EXPECT_EQ(game.err.str(), "");
    }
}

// What the title offers, and what it says, for each kind of record left
// by the version before.
TEST(ContinueTest, TheTitleOffersWhatTheRecordAllows) {
    const std::string tavern = Playthrough::Get().RecordUpTo(1);
    const struct {
        std::string what;
        std::string record;  // none: no file
        bool offers;
        std::string says;    // the one line, or nothing
    } cases[] = {
        {"no record", "", false, ""},
        {"a game under way", tavern, true, ""},
        {"a last line cut short", tavern + "click Butto", true, ""},
        // Known only once it replays (ContinueTest.ARecordThatStopsMakingSense...).
        {"a damaged line", tavern + "click Butt\x01on3\n", true, ""},
        {"a folder", "(a folder)", false, "current.replay is left where it is (it is a folder)"},
        {"an ended game", tavern + std::string(kEndedLine), false, ""},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const fs::path record = folder / "current.replay";
        if (c.record == "(a folder)") {
            fs::create_directory(record);
        } else if (!c.record.empty()) {
            WriteAll(record, c.record);
        }
        LiveGame game(folder.Path());
        EXPECT_EQ(game.recording.OffersContinue(), c.offers) << c.what;
        EXPECT_EQ(game.recording.OffersRecords(), !c.record.empty() && c.record != "(a folder)") << c.what;
        const std::string said = game.err.str();
        if (c.says.empty()) {
            EXPECT_EQ(said, "") << c.what;
        } else {
            EXPECT_EQ(said, "mistrada3: " + (folder / "").string() + c.says + "\n") << c.what;
        }
        // The title itself is as ever.
        EXPECT_TRUE(game.window.IsShown("Label3")) << c.what;
        EXPECT_TRUE(game.window.IsShown("Label2")) << c.what;
    }
}

// A record that stops making sense part-way (damaged, or from a version
// that plays differently) is continued as far as it replays, in a record
// of its own, with one line; the damaged one is left as it was.
TEST(ContinueTest, ARecordThatStopsMakingSenseGoesOnAsFarAsItReplays) {
    const Playthrough& playthrough = Playthrough::Get();
    TempFolder folder;
    const std::string damaged = playthrough.RecordUpTo(3) + "click Button199\n" + "click Panel13\n";
    WriteAll(folder / "current.replay", damaged);
    LiveGame game(folder.Path());
    const fs::path kept = game.NewestUnderWay();
    game.Continue();
    EXPECT_EQ(Difference(game.Dump(), playthrough.dumps[2]), "");
    const std::string said = game.err.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("unknown control 'Button199'"), std::string::npos) << said;
    EXPECT_EQ(ReadAll(kept), damaged);
    EXPECT_NE(game.Record(), kept);
    for (const std::string& line : playthrough.Between(3, 4)) game.Play(line);
    EXPECT_EQ(Difference(ReplayedDump(game.Record()), game.Dump()), "");
}

// The game goes on where the record left it: what follows is appended, and
// the whole replays to the state on the screen.
TEST(ContinueTest, AContinuedGameGoesOnInTheSameRecord) {
    const Playthrough& playthrough = Playthrough::Get();
    TempFolder folder;
    WriteAll(folder / "current.replay", playthrough.RecordUpTo(3) + "click Butt");  // cut by a crash
    LiveGame game(folder.Path());
    game.Continue();
    const fs::path continued = game.Record();
    for (const std::string& line : playthrough.Between(3, 4)) game.Play(line);
    EXPECT_EQ(Difference(game.Dump(), playthrough.dumps[3]), "");
    const std::string record = ReadAll(game.Record());
    EXPECT_EQ(record.rfind(playthrough.RecordUpTo(3), 0), 0u);
    EXPECT_EQ(record.find("click Butt\n"), std::string::npos);
    EXPECT_EQ(Difference(ReplayedDump(game.Record()), game.Dump()), "");
    EXPECT_EQ(GamesFolder(folder / "games").List().size(), 1u);
    EXPECT_EQ(game.Record(), continued);
}

// The game over ends the record: the next run's title offers a new game,
// or the lost one before its battle.
TEST(ContinueTest, AGameThatEndsIsMarkedEnded) {
    TempFolder folder;
    {
        LiveGame game(folder.Path());
        std::ifstream in(std::string(REPLAY_SCRIPTS) + "/encounter-death.replay");
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("click Label40", 0) == 0) break;  // the game-over screen
            if (line.rfind("dump", 0) != 0) game.Play(line);
        }
        ASSERT_TRUE(game.window.IsShown("Label40"));
    }
    const auto games = GamesFolder(folder / "games").List();
    ASSERT_EQ(games.size(), 1u);
    const std::string record = ReadAll(games[0].file);
    EXPECT_EQ(record.substr(record.size() - kEndedLine.size()), kEndedLine);
    LiveGame next(folder.Path());
    EXPECT_FALSE(next.recording.OffersContinue());
    EXPECT_TRUE(next.recording.OffersBeforeTheBattle());
    EXPECT_EQ(next.err.str(), "");
}

TEST(ContinueTest, ContinueLooksLikeTheNewGameJustBelowIt) {
    TempFolder folder;
    WriteAll(folder / "current.replay", Playthrough::Get().RecordUpTo(1));
    LiveGame game(folder.Path());
    auto* newGame = qobject_cast<QLabel*>(game.view.WidgetOf("Label3"));
    auto* resume = game.view.findChild<QLabel*>("Continue");
    auto* records = game.view.findChild<QLabel*>("Records");  // the list, beside it
    ASSERT_NE(newGame, nullptr);
    ASSERT_NE(resume, nullptr);
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(resume->text(), QString::fromUtf8("続きから"));
    // At every zoom: the same font and colour, just below, within the window.
    for (const double zoom : {1.0, 2.0, 2.5, 1.0}) {
        game.view.SetZoom(zoom);
        EXPECT_EQ(resume->font(), newGame->font()) << zoom;
        EXPECT_EQ(resume->palette().color(QPalette::WindowText), newGame->palette().color(QPalette::WindowText));
        // The row centred under "始めから".
        const int rowCentre = (resume->geometry().left() + records->geometry().right()) / 2;
        EXPECT_NEAR(rowCentre, newGame->geometry().center().x(), 1) << zoom;
        EXPECT_EQ(records->y(), resume->y()) << zoom;
        EXPECT_GE(resume->y(), newGame->y() + newGame->height()) << zoom;
        EXPECT_LE(resume->y(), newGame->y() + newGame->height() + static_cast<int>(4 * zoom)) << zoom;
        EXPECT_LE(resume->geometry().bottom(), game.view.height()) << zoom;
    }
    EXPECT_TRUE(resume->isVisible());
    // Tab goes from "始めから" to it.
    newGame->setFocus();
    EXPECT_EQ(newGame->nextInFocusChain(), resume);
    // A key press on it continues, as a click does, and it is gone.
    const QPointer<QLabel> gone(resume);
    resume->setFocus();
    QTest::keyClick(resume, Qt::Key_Space);
    game.WaitForReplay();
    EXPECT_TRUE(game.window.IsShown("Panel3"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

// A kill loses nothing already played: the game runs in a child process
// that kills itself mid-battle, having noted what its window showed.
TEST(KillTest, TheRecordHoldsEveryEventBeforeAKill) {
    TempFolder folder;
    WriteAll(folder / "current.replay", Playthrough::Get().RecordUpTo(6));
    std::string self(4096, '\0');
    self.resize(static_cast<std::size_t>(readlink("/proc/self/exe", self.data(), self.size())));
    const std::string filter = "--gtest_filter=KillTest.DISABLED_PlayMidBattleAndBeKilled";
    const std::string alsoDisabled = "--gtest_also_run_disabled_tests";
    const std::string where = "MISTRADA_KILL_FOLDER=" + folder.Path().string();
    std::vector<char*> argv{self.data(), const_cast<char*>(filter.c_str()), const_cast<char*>(alsoDisabled.c_str()),
                            nullptr};
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    env.push_back(const_cast<char*>(where.c_str()));
    env.push_back(nullptr);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), env.data()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    const std::string seen = ReadAll(folder / "seen.json");
    ASSERT_FALSE(seen.empty());
    const auto games = GamesFolder(folder / "games").List();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(Difference(ReplayedDump(games[0].file), seen), "");
    EXPECT_NE(seen.find("\"BattleStep\":2"), std::string::npos) << "not mid-battle";
}

// Run only by the test above, in a process of its own.
TEST(KillTest, DISABLED_PlayMidBattleAndBeKilled) {
    const char* folder = std::getenv("MISTRADA_KILL_FOLDER");
    if (!folder) GTEST_SKIP() << "run by TheRecordHoldsEveryEventBeforeAKill";
    LiveGame game(folder);
    game.Continue();
    // Into the sentry's battle, three blows exchanged, the fourth struck.
    int blows = 0;
    for (const std::string& line : Playthrough::Get().Between(6, 7)) {
        game.Play(line);
        if (line.rfind("click Label34", 0) == 0 && ++blows == 4) break;
    }
    WriteAll(fs::path(folder) / "seen.json", game.Dump());
    kill(getpid(), SIGKILL);
}

}  // namespace
}  // namespace mistrada::record_testing
