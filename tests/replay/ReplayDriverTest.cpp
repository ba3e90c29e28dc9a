#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <sstream>

#include "game/GameState.h"
#include "replay/ReplayDriver.h"
#include "replay/StateDump.h"

namespace mistrada {
namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome Replay(const std::string& script) {
    ReplayDriver driver;
    std::istringstream in(script);
    std::ostringstream out, err;
    const int status = driver.Run(in, out, err);
    return {status, out.str(), err.str()};
}

QJsonObject LastDump(const Outcome& outcome) {
    const std::string& text = outcome.out;
    const auto end = text.find_last_not_of('\n');
    const auto start = text.rfind('\n', end);
    const std::string line = text.substr(start == std::string::npos ? 0 : start + 1, end + 1);
    QJsonParseError error;
    const auto document = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << line;
    return document.object();
}

TEST(ReplayDriverTest, DumpHoldsTheWholeStateOnOneLine) {
    const Outcome outcome = Replay("dump\n");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 1);
    const QJsonObject dump = LastDump(outcome);

    EXPECT_EQ(dump.keys(), (QStringList{"beeps", "closed", "colour", "controls", "music", "state", "timers"}));
    EXPECT_EQ(dump["colour"].toString(), "#00ff00");
    EXPECT_FALSE(dump["closed"].toBool());
    EXPECT_EQ(dump["beeps"].toInt(), 0);
    EXPECT_EQ(dump["timers"].toObject().keys(), (QStringList{"Timer1", "Timer2"}));

    const QJsonObject music = dump["music"].toObject();
    EXPECT_EQ(music.size(), 7);
    EXPECT_TRUE(music["TitleMusic"].toObject()["playing"].toBool());
    EXPECT_EQ(music["TitleMusic"].toObject()["position"].toString(), "inside");
    EXPECT_EQ(music["EndingMusic"].toObject()["position"].toString(), "start");

    // All 32 game variables, in their order: the raw text keeps the order.
    std::size_t at = outcome.out.find("\"state\":{");
    for (const auto& field : kGameStateFields) {
        const std::size_t next = outcome.out.find("\"" + std::string(field.name) + "\":", at);
        ASSERT_NE(next, std::string::npos) << field.name;
        at = next;
    }
    EXPECT_EQ(dump["state"].toObject()["AfterBattle"].toInt(), 1);
    EXPECT_EQ(dump["state"].toObject()["EnemyName"].toString(), "");

    const QJsonObject label3 = dump["controls"].toObject()["Label3"].toObject();
    EXPECT_TRUE(label3["visible"].toBool());
    EXPECT_TRUE(label3["shown"].toBool());
    EXPECT_EQ(label3["text"].toString(), QString::fromUtf8("始めから"));
    EXPECT_EQ(label3["left"].toInt(), 248);
    EXPECT_FALSE(dump["controls"].toObject().contains("Timer1"));
    EXPECT_TRUE(dump["controls"].toObject().contains("MediaPlayer7"));
}

TEST(ReplayDriverTest, AScriptedNewGameReachesTheTavern) {
    const Outcome outcome = Replay(
        "# a new game\n"
        "\n"
        "clock 45000000\n"
        "click Label3\n"
        "   click   Panel1   \n"
        "click Panel1\r\n"
        "click Form1\n"
        "dump\n");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const QJsonObject dump = LastDump(outcome);
    EXPECT_EQ(dump["colour"].toString(), "#000000");
    const QJsonObject controls = dump["controls"].toObject();
    EXPECT_TRUE(controls["Panel3"].toObject()["shown"].toBool());
    EXPECT_TRUE(controls["Label19"].toObject()["shown"].toBool());
    EXPECT_EQ(controls["Label19"].toObject()["text"].toString(), "40");
    // Label6 is hidden inside a hidden panel: its own flag and what is seen differ.
    EXPECT_FALSE(controls["Label6"].toObject()["visible"].toBool());
    EXPECT_TRUE(controls["Label4"].toObject()["visible"].toBool());
    EXPECT_FALSE(controls["Label4"].toObject()["shown"].toBool());
    EXPECT_EQ(dump["state"].toObject()["BattleStep"].toInt(), 100);
    EXPECT_TRUE(dump["music"].toObject()["TownMusic"].toObject()["playing"].toBool());
}

TEST(ReplayDriverTest, FinishEndsAPlayingCueOnly) {
    const Outcome outcome = Replay("finish TitleMusic\nfinish TownMusic\ndump\n");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const QJsonObject music = LastDump(outcome)["music"].toObject();
    EXPECT_EQ(music["TitleMusic"].toObject()["position"].toString(), "end");
    EXPECT_FALSE(music["TitleMusic"].toObject()["playing"].toBool());
    EXPECT_EQ(music["TownMusic"].toObject()["position"].toString(), "start");
}

TEST(ReplayDriverTest, CloseEndsTheRunButStillDumps) {
    const Outcome outcome = Replay("click Label3\nclose\ndump\n");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const QJsonObject dump = LastDump(outcome);
    EXPECT_TRUE(dump["closed"].toBool());
    EXPECT_FALSE(dump["music"].toObject()["TownMusic"].toObject()["playing"].toBool());
    EXPECT_FALSE(dump["controls"].toObject()["Panel1"].toObject()["shown"].toBool());
    EXPECT_TRUE(dump["controls"].toObject()["Panel1"].toObject()["visible"].toBool());
}

TEST(ReplayDriverTest, ErrorsNameTheirLineAndStopTheRun) {
    const struct {
        std::string script;
        std::string error;
    } cases[] = {
        {"jump Label3\n", "error: line 1: unknown command 'jump'\n"},
        {"dump\nclick Label99\n", "error: line 2: unknown control 'Label99'\n"},
        {"click Panel1\n", "error: line 1: 'Panel1' is not shown\n"},
        {"click Label4\n", "error: line 1: 'Label4' is not shown\n"},
        {"click Timer1\n", "error: line 1: unknown control 'Timer1'\n"},
        {"tick Timer1\n", "error: line 1: timer 'Timer1' is stopped\n"},
        {"tick Label3\n", "error: line 1: unknown timer 'Label3'\n"},
        {"finish Music\n", "error: line 1: unknown music cue 'Music'\n"},
        {"clock 86400000\n", "error: line 1: clock takes milliseconds since midnight, 0 to 86399999, not '86400000'\n"},
        {"clock -1\n", "error: line 1: clock takes milliseconds since midnight, 0 to 86399999, not '-1'\n"},
        {"clock 12ms\n", "error: line 1: clock takes milliseconds since midnight, 0 to 86399999, not '12ms'\n"},
        {"click\n", "error: line 1: 'click' takes exactly one argument\n"},
        {"click Label3 Label2\n", "error: line 1: 'click' takes exactly one argument\n"},
        {"dump now\n", "error: line 1: 'dump' takes no argument\n"},
        {"# fine\n\nclose\nclock 5\n", "error: line 4: the window is closed\n"},
        {"close\nclose\n", "error: line 2: the window is closed\n"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Replay(c.script);
        EXPECT_EQ(outcome.status, 2) << c.script;
        EXPECT_EQ(outcome.err, c.error) << c.script;
    }
}

TEST(ReplayDriverTest, NothingAfterAnErrorRuns) {
    const Outcome outcome = Replay("click Label99\nclick Label3\ndump\n");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
}

TEST(StateDumpTest, JsonStringsEscapeWhatTheyMust) {
    EXPECT_EQ(JsonString("a\"b\\c\nd\te\x01"), "\"a\\\"b\\\\c\\nd\\te\\u0001\"");
    EXPECT_EQ(JsonString("ジェニファ"), "\"ジェニファ\"");
}

}  // namespace
}  // namespace mistrada
