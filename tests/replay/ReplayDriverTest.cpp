/*
 * Each test here runs a script through an in-process ReplayDriver over string streams and checks
 * three things: its exit status, its standard error text, and the last JSON dump it printed. The
 * first group covers commands, comments, errors and the byte-order mark. Three small stream
 * buffers stand in for input that never ends, input that fails partway, and output that takes
 * nothing, so those errors can be tested without the real program. The tests also cover how names
 * echoed in errors are escaped and how `JsonString` escapes text.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>
#include <sstream>
#include <streambuf>

#include "game/GameState.h"
#include "music/Cue.h"
#include "replay/ReplayDriver.h"
#include "replay/StateDump.h"

namespace mistrada {
namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Builds a fresh driver for each call, so no game state carries from one script to the next. In
// these tests 0 means the script ran and 2 means it stopped on an error.
Outcome Replay(const std::string& script) {
    ReplayDriver driver;
    std::istringstream in(script);
    std::ostringstream out, err;
    const int status = driver.Run(in, out, err);
    return {status, out.str(), err.str()};
}

// Skips trailing newlines, then looks back to the newline before them to find where the last dump
// line starts. If there is no output or the line is not JSON, the test fails and an empty object
// is returned.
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
    // Exactly one newline for one `dump` command means the whole state is written on a single
    // line.
    EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 1);
    const QJsonObject dump = LastDump(outcome);

    // `QJsonObject::keys()` comes back sorted, so this checks which top-level keys exist, not the
    // order they were written in.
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
    // Each search starts where the previous name was found, so a field written out of
    // `kGameStateFields` order is not found later in the text.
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
    // Timers show up only under "timers" and are not controls, while the music players are
    // controls.
    EXPECT_FALSE(dump["controls"].toObject().contains("Timer1"));
    EXPECT_TRUE(dump["controls"].toObject().contains("MediaPlayer7"));
}

TEST(ReplayDriverTest, AScriptedNewGameReachesTheTavern) {
    // Covers a comment line, a blank line, padding around words, and a CRLF ending, none of which
    // may change what runs.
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
    // Label4's own flag says visible, but it is not shown, because being shown also depends on its
    // container.
    EXPECT_TRUE(controls["Label4"].toObject()["visible"].toBool());
    EXPECT_FALSE(controls["Label4"].toObject()["shown"].toBool());
    EXPECT_EQ(dump["state"].toObject()["BattleStep"].toInt(), 100);
    EXPECT_TRUE(dump["music"].toObject()["TownMusic"].toObject()["playing"].toBool());
}

// Finishing a cue that is not playing is no error: TownMusic stays at "start" and the status is
// still 0.
TEST(ReplayDriverTest, FinishEndsAPlayingCueOnly) {
    const Outcome outcome = Replay("finish TitleMusic\nfinish TownMusic\ndump\n");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const QJsonObject music = LastDump(outcome)["music"].toObject();
    EXPECT_EQ(music["TitleMusic"].toObject()["position"].toString(), "end");
    EXPECT_FALSE(music["TitleMusic"].toObject()["playing"].toBool());
    EXPECT_EQ(music["TownMusic"].toObject()["position"].toString(), "start");
}

TEST(ReplayDriverTest, CloseEndsTheRunButStillDumps) {
    // After `close`, a `dump` is still accepted, whereas `clock` and a second `close` are refused
    // in the table below.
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
        {"click\u00a0Label3\n", "error: line 1: unknown command 'click\\u00a0Label3'\n"},
    };
    // Each case stops at its first bad line, and the error names that line, counting comment and
    // blank lines.
    for (const auto& c : cases) {
        const Outcome outcome = Replay(c.script);
        EXPECT_EQ(outcome.status, 2) << c.script;
        EXPECT_EQ(outcome.err, c.error) << c.script;
    }
}

// An editor that writes a byte-order mark at the start of the file: the
// script runs as without it. Anywhere else it is a character like any other.
TEST(ReplayDriverTest, ALeadingByteOrderMarkIsPassedOver) {
    const std::string script = "clock 45000000\nclick Label3\ndump\n";
    const Outcome plain = Replay(script);
    const Outcome marked = Replay("\xef\xbb\xbf" + script);
    ASSERT_EQ(marked.status, 0) << marked.err;
    EXPECT_EQ(marked.out, plain.out);

    EXPECT_EQ(Replay("\xef\xbb\xbf\n\xef\xbb\xbf" + script).err, "error: line 2: unknown command '\\ufeffclock'\n");
    EXPECT_EQ(Replay("\xef\xbb\xbf\xef\xbb\xbf" + script).err, "error: line 1: unknown command '\\ufeffclock'\n");
    // Only the whole mark: a part of one is a stray byte.
    EXPECT_EQ(Replay("\xef\xbb" + script).err, "error: line 1: unknown command '\\xef\\xbbclock'\n");
}

TEST(ReplayDriverTest, NothingAfterAnErrorRuns) {
    const Outcome outcome = Replay("click Label99\nclick Label3\ndump\n");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
}

TEST(ReplayDriverTest, AHashAfterACommandStartsAComment) {
    const Outcome outcome = Replay(
        "clock 45000000  # time of day for every later reseed\n"
        "click Label3\t# new game\n"
        "   # a comment alone\n"
        "dump #\n");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // A word starting with '#' ends the command, even right after a tab or with nothing else on
    // the line.
    EXPECT_TRUE(LastDump(outcome)["controls"].toObject()["Panel1"].toObject()["shown"].toBool());

    // Only a word that begins with '#' starts one.
    const Outcome glued = Replay("click Label3#new\n");
    EXPECT_EQ(glued.err, "error: line 1: unknown control 'Label3#new'\n");
}

// The seven players sit above the client area: a player can neither see
// nor click them, whatever their own visibility says.
TEST(ReplayDriverTest, TheMusicPlayersAreNeverShownNorClicked) {
    const Outcome dumped = Replay("dump\n");
    ASSERT_EQ(dumped.status, 0) << dumped.err;
    const QJsonObject controls = LastDump(dumped)["controls"].toObject();
    // Each cue's player is checked for being visible but not shown, and then clicked in its own
    // fresh run.
    for (const auto& info : kCues) {
        const QString player = QString::fromUtf8(info.player.data(), static_cast<int>(info.player.size()));
        const QJsonObject control = controls[player].toObject();
        EXPECT_TRUE(control["visible"].toBool()) << info.player;
        EXPECT_FALSE(control["shown"].toBool()) << info.player;

        const Outcome clicked = Replay("click " + std::string(info.player) + "\n");
        EXPECT_EQ(clicked.status, 2);
        EXPECT_EQ(clicked.err, "error: line 1: '" + std::string(info.player) + "' is not shown\n");
    }
    // The title on the window itself is still seen.
    EXPECT_TRUE(controls["Image1"].toObject()["shown"].toBool());
}

TEST(ReplayDriverTest, LinesUpToTheLimitRunAndLongerOnesAreRefusedByNumber) {
    const std::size_t limit = ReplayDriver::kMaxLineBytes;
    // Adds " #" and pads with 'x' up to the given length, so the padding is a comment and the
    // click still runs. With `limit` bytes, the line not counting its newline is exactly at the
    // limit.
    const auto padded = [](std::string command, std::size_t bytes) {
        command += " #";
        command.resize(bytes, 'x');
        return command;
    };
    const std::string longest = padded("click Label3", limit);
    const std::string tooLong = padded("click Label3", limit + 1);

    const Outcome fits = Replay("dump\n" + longest + "\ndump\n");
    EXPECT_EQ(fits.status, 0) << fits.err;
    EXPECT_TRUE(LastDump(fits)["controls"].toObject()["Panel1"].toObject()["shown"].toBool())
        << "the long line ran";

    const std::string refused = "error: line 2: longer than " + std::to_string(limit) + " bytes\n";
    // The over-long line is refused whether it ends in a newline, ends the input, or is made of
    // NUL bytes.
    for (const std::string& script : {"dump\n" + tooLong + "\ndump\n", "dump\n" + tooLong,
                                      "dump\n" + std::string(10 * limit, '\0') + "\n"}) {
        const Outcome outcome = Replay(script);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.err, refused);
        EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 1) << "ran past the long line";
    }
    // A last line with no newline that is exactly at the limit still runs.
    const Outcome lastFits = Replay("dump\n" + longest);
    EXPECT_EQ(lastFits.status, 0) << lastFits.err;
}

// Input that never ends a line, like /dev/zero: the driver must give up
// after the limit rather than read on.
class EndlessInput : public std::streambuf {
public:
    // Counts every byte handed to the reader, to show how far the driver read before giving up.
    std::size_t pulled = 0;

protected:
    // Hands out the same 4096 zero bytes every time and never reports end of input.
    int_type underflow() override {
        pulled += chunk_.size();
        setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
        return traits_type::to_int_type(chunk_[0]);
    }

private:
    std::array<char, 4096> chunk_{};
};

TEST(ReplayDriverTest, EndlessInputIsRefusedAfterTheLimit) {
    EndlessInput source;
    std::istream in(&source);
    std::ostringstream out, err;
    ReplayDriver driver;
    EXPECT_EQ(driver.Run(in, out, err), 2);
    EXPECT_EQ(err.str(), "error: line 1: longer than " + std::to_string(ReplayDriver::kMaxLineBytes) + " bytes\n");
    // Allows up to two chunks beyond the limit, since reading happens one whole chunk at a time.
    EXPECT_LE(source.pulled, ReplayDriver::kMaxLineBytes + 2 * 4096);
}

// Reads its text, then fails like a read from a directory or a broken disk.
class FailingInput : public std::streambuf {
public:
    explicit FailingInput(std::string text) : text_(std::move(text)) {
        // Makes the given text readable at once. Once it is used up, the next read goes to
        // `underflow`.
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

protected:
    int_type underflow() override { throw std::ios_base::failure("read error"); }

private:
    std::string text_;
};

// Takes nothing, like a full disk.
class FailingOutput : public std::streambuf {
protected:
    // No put area is ever set, so the very first character written reaches here, and returning eof
    // makes the write fail.
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(ReplayDriverTest, InputThatCannotBeReadOrADumpThatCannotBeWrittenIsAnError) {
    {
        FailingInput source("click Label3\n");
        std::istream in(&source);
        std::ostringstream out, err;
        ReplayDriver driver;
        EXPECT_EQ(driver.Run(in, out, err), 2);
        EXPECT_EQ(err.str(), "error: line 2: cannot read the input\n");
    }
    {
        std::istringstream in("click Label3\ndump\nclick Panel1\n");
        FailingOutput sink;
        std::ostream out(&sink);
        std::ostringstream err;
        ReplayDriver driver;
        EXPECT_EQ(driver.Run(in, out, err), 2);
        EXPECT_EQ(err.str(), "error: line 2: cannot write the dump\n");
        EXPECT_FALSE(driver.Window().IsShown("Panel3")) << "went on after the failed write";
    }
}

TEST(ReplayDriverTest, EchoedNamesCannotSteerTheTerminal) {
    const struct {
        std::string name;
        std::string echoed;
    } cases[] = {
        {"La\x1b[31mbel", "'La\\x1b[31mbel'"},
        {std::string("a\0b", 3), "'a\\x00b'"},
        {"bell\x07\x7f", "'bell\\x07\\x7f'"},
        {"c1\xc2\x9b", "'c1\\xc2\\x9b'"},           // a C1 control, well-formed UTF-8
        {"bad\xff\xc3", "'bad\\xff\\xc3'"},         // not UTF-8 at all
        {"\xed\xa0\x80", "'\\xed\\xa0\\x80'"},  // a UTF-16 surrogate
        {"back\\slash", "'back\\\\slash'"},
        {"click\u00a0Label3", "'click\\u00a0Label3'"},  // a no-break space
        {"\ufeffclick", "'\\ufeffclick'"},                // a byte-order mark
        {"Label\u200b3", "'Label\\u200b3'"},              // a zero-width space
        {"Label3\u3000", "'Label3\\u3000'"},              // the full-width space of a Japanese keyboard
        {"x\U000e0041", "'x\\U000e0041'"},                // a tag character
        {"\u00e9t\u00e9", "'\u00e9t\u00e9'"},             // letters beyond ASCII stay as they are
        {"ジェニファ", "'ジェニファ'"},
        {std::string(64, 'x'), "'" + std::string(64, 'x') + "'"},
        {std::string(65, 'x'), "'" + std::string(64, 'x') + "...'"},
        {"剣" + std::string(70, '!'), "'剣" + std::string(63, '!') + "...'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EchoedName(c.name), c.echoed) << c.echoed;
        const Outcome outcome = Replay("click " + c.name + "\n");
        EXPECT_EQ(outcome.err, "error: line 1: unknown control " + c.echoed + "\n");
    }
    // The command word in the "unknown command" error is escaped the same way as a control name.
    EXPECT_EQ(Replay("\x1b]0;x\n").err, "error: line 1: unknown command '\\x1b]0;x'\n");
}

TEST(StateDumpTest, JsonStringsEscapeWhatTheyMust) {
    EXPECT_EQ(JsonString("a\"b\\c\nd\te\x01"), "\"a\\\"b\\\\c\\nd\\te\\u0001\"");
    EXPECT_EQ(JsonString("ジェニファ"), "\"ジェニファ\"");
}

}  // namespace
}  // namespace mistrada
