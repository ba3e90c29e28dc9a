// A whole game played by the replay program, from the title to the window
// closed by the credits (replay/scripts/playthrough.replay). The script's
// header says which draw each of its four clocks gives; every figure below
// follows from those draws.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "support/RunProgram.h"

namespace {

// The path is put inside single quotes in the shell command, so it must not itself hold a single
// quote.
const std::string kScript = std::string(REPLAY_SCRIPTS) + "/playthrough.replay";

// The game's 26 places; at most one is shown at any time.
const QStringList kPlaces = {
    "Panel3",  "Panel4",  "Panel5",  "Panel6",  "Panel7",  "Panel9",  "Panel10", "Panel11", "Panel14",
    "Panel15", "Panel16", "Panel17", "Panel18", "Panel19", "Panel20", "Panel21", "Panel22", "Panel24",
    "Panel25", "Panel28", "Panel29", "Panel30", "Panel31", "Panel32", "Panel33", "Panel34",
};

// One run of the program: status is its exit status, -1 until set; errors is what it wrote to
// standard error; dumps holds one JSON object per output line.
struct Played {
    int status = -1;
    std::string errors;
    std::vector<QJsonObject> dumps;
};

// The script played once by the program, as a user would run it.
const Played& Playthrough() {
    // A function-local static: the program runs once, on the first call, and every test reads that
    // same result; the language makes the first initialisation thread-safe.
    static const Played run = [] {
        Played r;
        // The dumps come on standard output; errors, if any, go to a file.
        const std::string errorsFile = ::testing::TempDir() + "playthrough.err";
        // Standard error goes to a file of its own so that standard output holds only dumps, one
        // per line.
        const auto run = mistrada::testing::RunProgram(std::string(REPLAY_PROGRAM) + " '" + kScript + "' 2>'" + errorsFile + "'");
        const std::string& out = run.out;
        r.status = run.status;
        std::array<char, 65536> buffer{};
        std::size_t n;
        // A file that can't be opened leaves errors empty; otherwise it is read whole, 64 KiB at a
        // time.
        if (FILE* err = fopen(errorsFile.c_str(), "r")) {
            while ((n = fread(buffer.data(), 1, buffer.size(), err)) > 0) r.errors.append(buffer.data(), n);
            fclose(err);
        }
        std::size_t start = 0;
        // Each newline ends one dump; text after the last newline is not parsed, and a line that
        // isn't a JSON object yields an empty object, whose lookups then read as 0, false or
        // empty.
        for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
            r.dumps.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(out.substr(start, end - start))).object());
        }
        return r;
    }();
    return run;
}

// Dumps are counted from 1; at() throws for a number past the end, which the tests guard against
// by first asserting there are 29.
const QJsonObject& Dump(int number) { return Playthrough().dumps.at(number - 1); }
// A missing state or name reads as 0, since toInt of an undefined value gives 0.
int Var(const QJsonObject& dump, const char* name) { return dump["state"].toObject()[name].toInt(); }
QJsonObject Control(const QJsonObject& dump, const char* name) { return dump["controls"].toObject()[name].toObject(); }
// A control absent from the dump reads as not shown.
bool Shown(const QJsonObject& dump, const char* name) { return Control(dump, name)["shown"].toBool(); }
std::string Text(const QJsonObject& dump, const char* name) {
    return Control(dump, name)["text"].toString().toStdString();
}

// The place shown, or what stands instead of one: the message panel, the
// battle, the credits, nothing.
std::string Scene(const QJsonObject& dump) {
    // Places come first, so a place shown beside the message panel still names the place; with
    // none shown, Panel12, Panel13 and Label75 are tried in that order, and nothing shown gives an
    // empty string.
    for (const QString& place : kPlaces) {
        if (Shown(dump, place.toUtf8().constData())) return place.toStdString();
    }
    for (const char* instead : {"Panel12", "Panel13", "Label75"}) {
        if (Shown(dump, instead)) return instead;
    }
    return "";
}

// The cues playing, joined by '+'; empty for silence.
std::string Music(const QJsonObject& dump) {
    std::string playing;
    const QJsonObject music = dump["music"].toObject();
    // QJsonObject keeps its keys sorted, so two cues come out alphabetically, as in
    // "BattleMusic+FieldMusic"; a cue present but not playing is skipped.
    for (auto it = music.begin(); it != music.end(); ++it) {
        if (!it.value().toObject()["playing"].toBool()) continue;
        if (!playing.empty()) playing += '+';
        playing += it.key().toStdString();
    }
    return playing;
}

TEST(PlaythroughTest, TheWholeScriptPlaysWithoutAnError) {
    const Played& run = Playthrough();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    // 29 dumps: the last is the window closed at credits tick 121.
    EXPECT_EQ(run.dumps.size(), 29u);
}

// One row compared against one dump, field by field.
struct Milestone {
    int dump;
    const char* what;
    const char* scene;
    const char* music;
    int money, level, maxHP, hp;
    // QuestAccepted, EggQuest, GatePassed, KingdomStage, WizardQuest,
    // PrincessQuest, KeyQuest, DemonRealmOpen
    std::array<int, 8> story;
    // The story array is indexed in step with kStory, which gives each position its state name.
    int enemyRank;
};

constexpr const char* kStory[] = {"QuestAccepted", "EggQuest",      "GatePassed", "KingdomStage",
                                  "WizardQuest",   "PrincessQuest", "KeyQuest",   "DemonRealmOpen"};

// Money: 40 to start; rank-0 victories at the top clock pay 3 + 9, the sentry
// and the forest 2 × (9 + 5), the demon realm 4 × 14, the castle's foes
// 10 × 14 and the demon king 15 × 14. Gains of MaxHP at the top clock:
// spring 4, gate 6, sentry 4, power-up 16, door 8, castle foes 18 each.
const Milestone kMilestones[] = {
    {1, "the tavern", "Panel3", "TownMusic", 40, 1, 10, 10, {0, 0, 0, 0, 0, 0, 0, 0}, 0},
    {2, "the gate open", "Panel9", "FieldMusic", 40, 1, 10, 10, {1, 0, 0, 0, 0, 0, 0, 0}, 0},
    {3, "a zombie beaten", "Panel11", "FieldMusic", 52, 1, 10, 10, {1, 0, 0, 0, 0, 0, 0, 0}, 0},
    {4, "a silver sword", "Panel4", "TownMusic", 2, 1, 10, 10, {1, 2, 0, 0, 0, 0, 0, 0}, 0},
    {5, "the first bath", "Panel13", "EventMusic", 14, 2, 14, 14, {1, 3, 0, 0, 0, 0, 0, 0}, 0},
    {6, "through the gate", "Panel18", "FieldMusic", 14, 3, 20, 20, {1, 4, 1, 0, 0, 0, 0, 0}, 1},
    {7, "the sentry beaten", "Panel13", "EventMusic", 42, 4, 24, 24, {1, 4, 1, 1, 0, 0, 0, 0}, 1},
    {8, "the phantom kingdom", "Panel24", "TownMusic", 42, 4, 24, 24, {1, 4, 1, 1, 0, 0, 0, 0}, 1},
    {9, "the dream", "Panel13", "", 20, 4, 24, 22, {1, 4, 1, 1, 0, 0, 0, 0}, 1},
    {10, "after the dream", "Panel24", "TownMusic", 20, 4, 24, 24, {1, 4, 1, 2, 0, 0, 0, 0}, 1},
    {11, "ミョルカ heard", "Panel4", "TownMusic", 0, 4, 24, 24, {1, 4, 1, 2, 1, 0, 0, 0}, 0},
    {12, "the power-up", "Panel13", "EventMusic", 0, 5, 40, 40, {1, 4, 1, 2, 2, 0, 0, 0}, 1},
    {13, "sent for the key", "Panel19", "FieldMusic", 0, 5, 40, 40, {1, 4, 1, 2, 3, 2, 1, 0}, 1},
    {14, "the key and the tear", "Panel22", "FieldMusic", 28, 5, 40, 39, {1, 4, 1, 2, 3, 2, 2, 0}, 1},
    {15, "ヌボラサンダー", "Panel4", "TownMusic", 8, 5, 40, 39, {1, 4, 1, 2, 3, 2, 2, 0}, 0},
    {16, "the door of light", "Panel13", "EventMusic", 8, 6, 48, 48, {1, 4, 1, 2, 3, 2, 2, 0}, 2},
    {17, "the demon realm", "Panel31", "FieldMusic", 8, 6, 48, 48, {1, 4, 1, 2, 3, 2, 2, 1}, 2},
    {18, "the henchman beaten", "Panel13", "EventMusic", 204, 7, 66, 66, {1, 4, 1, 2, 3, 2, 2, 1}, 3},
    {19, "back in the castle", "Panel34", "FieldMusic", 204, 7, 66, 66, {1, 4, 1, 2, 3, 2, 2, 1}, 2},
    {20, "the demon king at 125", "Panel12", "BattleMusic", 344, 8, 84, 60, {1, 4, 1, 2, 3, 2, 2, 1}, 4},
    {21, "the demon king beaten", "Panel13", "BattleMusic", 554, 8, 84, 64, {1, 4, 1, 2, 3, 2, 2, 1}, 4},
    {22, "the credits begin", "Label75", "EndingMusic", 554, 8, 84, 64, {1, 4, 1, 2, 3, 2, 2, 1}, 4},
};

// SCOPED_TRACE tags every failure in the loop with the dump number and its description, so a wrong
// figure points at its milestone.
TEST(PlaythroughTest, EachMilestoneHasItsPlaceMusicMoneyLevelAndStory) {
    ASSERT_EQ(Playthrough().dumps.size(), 29u);
    for (const Milestone& m : kMilestones) {
        const QJsonObject& dump = Dump(m.dump);
        SCOPED_TRACE(std::to_string(m.dump) + ": " + m.what);
        EXPECT_EQ(Scene(dump), m.scene);
        EXPECT_EQ(Music(dump), m.music);
        EXPECT_EQ(Var(dump, "Money"), m.money);
        EXPECT_EQ(Var(dump, "Level"), m.level);
        EXPECT_EQ(Var(dump, "MaxHP"), m.maxHP);
        EXPECT_EQ(Var(dump, "HP"), m.hp);
        for (std::size_t i = 0; i < m.story.size(); ++i) EXPECT_EQ(Var(dump, kStory[i]), m.story[i]) << kStory[i];
        EXPECT_EQ(Var(dump, "EnemyRank"), m.enemyRank);
    }
}

TEST(PlaythroughTest, OnePlaceAtATimeAndTheStatusPanelAlwaysTellsTheTruth) {
    ASSERT_EQ(Playthrough().dumps.size(), 29u);
    // Only dumps 1 to 21: from 22 on, the credits hide Panel2, as TheCreditsRollAndCloseTheWindow
    // checks.
    for (int number = 1; number <= 21; ++number) {
        const QJsonObject& dump = Dump(number);
        int places = 0;
        for (const QString& place : kPlaces) places += Shown(dump, place.toUtf8().constData());
        EXPECT_LE(places, 1) << "dump " << number;
        EXPECT_TRUE(Shown(dump, "Panel2")) << "dump " << number;
        // Only the dream's morning shows what the night cost.
        const int money = number == 9 ? 70 : Var(dump, "Money");
        // At dump 9, Label19 shows 70 while the state already holds 20, a gap of 50; every other
        // dump shows Money as it is.
        EXPECT_EQ(Text(dump, "Label19"), std::to_string(money)) << "dump " << number;
        EXPECT_EQ(Text(dump, "Label15"), std::to_string(Var(dump, "Level"))) << "dump " << number;
        EXPECT_EQ(Text(dump, "Label13"), std::to_string(Var(dump, "MaxHP"))) << "dump " << number;
        EXPECT_EQ(Text(dump, "Label11"), std::to_string(Var(dump, "HP"))) << "dump " << number;
    }
}

TEST(PlaythroughTest, TheHeroGrowsAlongTheWay) {
    ASSERT_EQ(Playthrough().dumps.size(), 29u);
    // The sword bought by dump 4 both fills Label17 and sets Weapon to 1.
    EXPECT_EQ(Text(Dump(4), "Label17"), "銀のつるぎ");
    EXPECT_EQ(Var(Dump(4), "Weapon"), 1);
    EXPECT_EQ(Text(Dump(11), "Label9"), "剣士　ジェニファ");
    EXPECT_EQ(Text(Dump(12), "Label9"), "勇者　ジェニファ");
    // The title in Label9 changes between dumps 11 and 12, and Image42 is shown where Image2 is
    // hidden.
    EXPECT_TRUE(Shown(Dump(12), "Image42"));
    EXPECT_FALSE(Shown(Dump(12), "Image2"));
    // The skills in the order they are learned.
    const struct {
        int dump;
        int skills, thunder, eyePoke;
    } learned[] = {{11, 0, 0, 0}, {13, 1, 0, 0}, {15, 1, 1, 0}, {17, 1, 1, 1}};
    // Each row adds one flag: SkillsLearned by 13, ThunderLearned by 15, EyePokeLearned by 17, and
    // none at 11.
    for (const auto& l : learned) {
        EXPECT_EQ(Var(Dump(l.dump), "SkillsLearned"), l.skills) << l.dump;
        EXPECT_EQ(Var(Dump(l.dump), "ThunderLearned"), l.thunder) << l.dump;
        EXPECT_EQ(Var(Dump(l.dump), "EyePokeLearned"), l.eyePoke) << l.dump;
    }
    for (const char* entry : {"Label62", "Label63", "Label65", "Label76"}) {
        // The four entries are checked by "visible", not by "shown".
        EXPECT_TRUE(Control(Dump(17), entry)["visible"].toBool()) << entry;
    }
    // Items: a herb bought, used, bought again; the tear found, then drunk.
    const struct {
        int dump;
        int items, herb, tear;
        bool herbEntry, tearEntry;
    } held[] = {{11, 1, 1, 0, true, false}, {14, 1, 0, 1, false, true}, {15, 2, 1, 1, true, true},
                {21, 1, 1, 1, true, false}};
    // By dump 21 the tear is drunk: TearFound stays 1, but its entry Label77 is hidden and
    // ItemCount is back to 1.
    for (const auto& h : held) {
        EXPECT_EQ(Var(Dump(h.dump), "ItemCount"), h.items) << h.dump;
        EXPECT_EQ(Var(Dump(h.dump), "HerbCount"), h.herb) << h.dump;
        EXPECT_EQ(Var(Dump(h.dump), "TearFound"), h.tear) << h.dump;
        // Label60 is visible exactly while the herb is held, and Label77 while the tear is; dump
        // 14 holds the tear alone.
        EXPECT_EQ(Control(Dump(h.dump), "Label60")["visible"].toBool(), h.herbEntry) << h.dump;
        EXPECT_EQ(Control(Dump(h.dump), "Label77")["visible"].toBool(), h.tearEntry) << h.dump;
    }
}

TEST(PlaythroughTest, TheMessagePanelTellsTheStory) {
    ASSERT_EQ(Playthrough().dumps.size(), 29u);
    const struct {
        int dump;
        const char* line1;
        const char* line2;
    } lines[] = {
        {3, "ゾンビを倒した。", "ジェニファは12円ほど手に入れた。"},
        {5, "ジェニファは黄金の泉につかった。", "ジェニファはＬＶが上がった。"},
        {9, "ジェニファは夢を見た。", "一人の男が現れ、今すぐオニオンの街に帰れ！！"},
        {12, "ジェニファは究極にパワーアップした。", "力がみなぎってくる。"},
        {14, "ジェニファは何か落ちているのに気が付いた。", "ドラゴンの涙を手に入れた。"},
        {18, "ジェニファはＬＶが上がった。", ""},
        {20, "大魔王の凍てつく波動！！", "ジェニファは4のダメージを受けた。"},
        {21, "大魔王を倒した。", "ジェニファは210円ほど手に入れた。"},
    };
    // Label35 and Label36 are the panel's two lines; dump 18 leaves the second empty.
    for (const auto& l : lines) {
        EXPECT_EQ(Text(Dump(l.dump), "Label35"), l.line1) << l.dump;
        EXPECT_EQ(Text(Dump(l.dump), "Label36"), l.line2) << l.dump;
    }
}

TEST(PlaythroughTest, TheColoursCycleOnlyInThePhantomKingdom) {
    ASSERT_EQ(Playthrough().dumps.size(), 29u);
    const struct {
        int dump;
        bool cycling;
        const char* colour;
    } colours[] = {{1, false, "#000000"}, {8, true, "#808080"}, {11, false, "#000000"},
                   {12, true, "#000000"}, {16, false, "#000000"}, {17, false, "#000000"}};
    for (const auto& c : colours) {
        // Timer1 enabled is the cycling; dump 8 catches it at grey, dump 12 at black, and every
        // other dump listed has it off at black.
        EXPECT_EQ(Dump(c.dump)["timers"].toObject()["Timer1"].toBool(), c.cycling) << c.dump;
        EXPECT_EQ(Dump(c.dump)["colour"].toString().toStdString(), c.colour) << c.dump;
    }
}

TEST(PlaythroughTest, TheCastleOffersEachFightInTurn) {
    ASSERT_EQ(Playthrough().dumps.size(), 29u);
    const QJsonObject& back = Dump(19);
    // Back in the castle, only Button101 is offered; Button100 and Button102 are not even visible.
    EXPECT_FALSE(Control(back, "Button100")["visible"].toBool());
    EXPECT_TRUE(Shown(back, "Button101"));
    EXPECT_FALSE(Control(back, "Button102")["visible"].toBool());
    // The next fight, at dump 20, is the demon king with 125 EnemyHP and AfterBattle 12.
    EXPECT_EQ(Var(Dump(20), "AfterBattle"), 12);
    EXPECT_EQ(Dump(20)["state"].toObject()["EnemyName"].toString().toStdString(), "大魔王");
    EXPECT_EQ(Var(Dump(20), "EnemyHP"), 125);
}

TEST(PlaythroughTest, TheCreditsRollAndCloseTheWindow) {
    ASSERT_EQ(Playthrough().dumps.size(), 29u);
    const struct {
        int dump;
        int tick;
        const char* line;
    } credits[] = {
        {22, 0, ""},
        {23, 1, ""},
        {24, 2, "        　あの戦いから300年"},
        {25, 11, "再び大魔王はジェニファによって封印された"},
        {26, 20, "再び大魔王はジェニファによって封印された"},
        {27, 106, "                 END"},
        {28, 120, "                 END"},
        {29, 121, "                 END"},
    };
    // CreditsTick drives the roll: Image51's left equals the tick, and the window closes once the
    // tick passes 120, so dump 29, at 121, is the first one closed.
    for (const auto& c : credits) {
        const QJsonObject& dump = Dump(c.dump);
        EXPECT_EQ(Var(dump, "CreditsTick"), c.tick) << c.dump;
        EXPECT_EQ(Text(dump, "Label75"), c.line) << c.dump;
        EXPECT_EQ(Control(dump, "Image51")["left"].toInt(), c.tick) << c.dump;
        EXPECT_EQ(dump["closed"].toBool(), c.tick > 120) << c.dump;
        // Up to tick 120 the ending holds: Image51 shown, Panel2 hidden, and only EndingMusic
        // playing.
        if (c.tick <= 120) {
            EXPECT_TRUE(Shown(dump, "Image51")) << c.dump;
            EXPECT_FALSE(Shown(dump, "Panel2")) << c.dump;
            EXPECT_EQ(Music(dump), "EndingMusic") << c.dump;
        }
    }
    // After the window closes, no cue plays.
    EXPECT_EQ(Music(Dump(29)), "");
}

}  // namespace
