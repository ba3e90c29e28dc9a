// The whole game played in English beside the same game in Japanese
// (replay/scripts/playthrough.replay): after every line of the script, no
// text of the window holds a Japanese character, and everything but the
// texts is the same in both.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <variant>

#include "replay/ReplayDriver.h"
#include "replay/StateDump.h"
#include "text/Catalogue.h"
#include "window/Dialogue.h"
#include "support/RunProgram.h"

namespace mistrada {
namespace {

const std::string kScript = std::string(REPLAY_SCRIPTS) + "/playthrough.replay";

// Kana, kanji, the full-width forms and the CJK punctuation: what an
// English player could not read, and what a font without Japanese would
// draw as boxes.
bool IsJapanese(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

std::string FirstJapanese(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) c = (c << 6) | (text[i + k] & 0x3F);
        if (IsJapanese(c)) return std::string(text.substr(i, length));
        i += length;
    }
    return "";
}

// Controls whose text stays as the game wrote it, and why. None so far:
// the credits' names are written in Latin letters already.
const std::set<std::string_view> kKeptJapanese = {};

// What the state holds is the game's own and stays Japanese: the enemy's
// name and the shop's two stored replies are keys, not shown as they are.
std::string StateOf(const TForm1& form) {
    std::string state;
    for (const auto& field : kGameStateFields) {
        std::visit(
            [&](auto member) {
                const auto& value = form.State.*member;
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
                    state += std::string(field.name) + "=" + value + "\n";
                } else {
                    state += std::string(field.name) + "=" + std::to_string(value) + "\n";
                }
            },
            field.member);
    }
    return state;
}

// The language is the process's: whatever a test speaks, the next one
// starts in Japanese, as every other suite expects.
class EnglishPlaythroughTest : public ::testing::Test {
protected:
    void TearDown() override { UseLanguage(Language::Japanese); }
};

TEST_F(EnglishPlaythroughTest, EveryTextIsEnglishAndAllElseIsAsInJapanese) {
    ASSERT_EQ(UseLanguage(Language::Japanese), "");
    ReplayDriver japanese;
    ASSERT_EQ(UseLanguage(Language::English), "");
    ReplayDriver english;
    std::ifstream script(kScript);
    ASSERT_TRUE(script) << kScript;
    std::ostringstream japaneseDumps, englishDumps;
    int number = 0;
    int textsSeen = 0;
    for (std::string line; std::getline(script, line);) {
        ++number;
        ASSERT_EQ(japanese.Execute(line, japaneseDumps), "") << "line " << number;
        ASSERT_EQ(english.Execute(line, englishDumps), "") << "line " << number;
        const WindowModel& ja = japanese.Window();
        const WindowModel& en = english.Window();
        ASSERT_EQ(StateOf(english.Form()), StateOf(japanese.Form())) << "line " << number << ": " << line;
        ASSERT_EQ(en.WindowColour(), ja.WindowColour()) << "line " << number;
        ASSERT_EQ(en.Closed(), ja.Closed()) << "line " << number;
        ASSERT_EQ(en.Beeps(), ja.Beeps()) << "line " << number;
        for (int i = 0; i < en.Count(); ++i) {
            const std::string_view name = en.Design(i).name;
            ASSERT_EQ(en.IsVisible(i), ja.IsVisible(i)) << name << " at line " << number;
            ASSERT_EQ(en.Left(i), ja.Left(i)) << name << " at line " << number;
            ASSERT_EQ(en.TimerEnabled(i), ja.TimerEnabled(i)) << name << " at line " << number;
            // A text is English exactly where the Japanese run shows one.
            ASSERT_EQ(en.Text(i).empty(), ja.Text(i).empty()) << name << " at line " << number;
            if (kKeptJapanese.contains(name)) continue;
            EXPECT_EQ(FirstJapanese(en.Text(i)), "")
                << name << " at line " << number << " (" << line << ") shows: " << en.Text(i)
                << "\n  the Japanese: " << ja.Text(i);
            if (en.IsShown(i) && !en.Text(i).empty()) ++textsSeen;
        }
        if (HasFailure()) break;
    }
    EXPECT_GT(textsSeen, 1000);  // the script ran to its end with a window to read
    EXPECT_TRUE(english.Window().Closed());
}

// The program itself, as a user runs it: the same dumps, in English.
TEST_F(EnglishPlaythroughTest, TheReplayProgramSpeaksEnglishWhenAsked) {
    const auto run = [](const std::string& options) {
        const auto run = testing::RunProgram(std::string(REPLAY_PROGRAM) + " " + options + " '" + kScript + "' 2>&1");
        return std::make_pair(run.status, run.out);
    };
    const auto [japaneseStatus, japanese] = run("");
    const auto [englishStatus, english] = run("--language en");
    const auto [sameStatus, same] = run("--language=ja");
    EXPECT_EQ(japaneseStatus, 0);
    EXPECT_EQ(englishStatus, 0) << english.substr(0, 200);
    EXPECT_EQ(same, japanese);
    EXPECT_NE(english.find("\"Label3\":{\"visible\":false,\"shown\":false,\"text\":\"New Game\""), std::string::npos);
    const auto lines = [](const std::string& out) { return std::count(out.begin(), out.end(), '\n'); };
    EXPECT_EQ(lines(english), lines(japanese));
}

TEST_F(EnglishPlaythroughTest, AnUnknownLanguageIsOneLineAndStatusTwo) {
    const auto run = testing::RunProgram(std::string(REPLAY_PROGRAM) + " --language fr </dev/null 2>&1");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out,
              "mistrada3-replay: option '--language': unknown language 'fr' (ja or en) (see mistrada3-replay --help)\n");
}

}  // namespace
}  // namespace mistrada
