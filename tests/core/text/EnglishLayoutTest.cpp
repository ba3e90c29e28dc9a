// How English texts are laid out where the Japanese ones count columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/finale/Credits.h"
#include "text/EnglishLayout.h"
#include "window/Dialogue.h"

namespace mistrada {
namespace {

using Lines = std::vector<std::string>;

TEST(EnglishLayoutTest, WrapsAtWordsWithinTheColumns) {
    const struct {
        std::string_view why;
        std::string_view text;
        int columns;
        Lines lines;
    } cases[] = {
        {"empty", "", 10, {}},
        {"fits as it is", "Go east", 10, {"Go east"}},
        {"exactly full", "Go to town", 10, {"Go to town"}},
        {"breaks before the word that would not fit", "Go to the town", 10, {"Go to the", "town"}},
        {"runs of blanks count as one break", "Go   to  the   town", 10, {"Go to the", "town"}},
        {"blanks at the ends vanish", "  Go east  ", 10, {"Go east"}},
        {"a number stays joined to its text", "It's 30 gold a night.", 12, {"It's 30 gold", "a night."}},
        {"quotes stay with their words", "\"Welcome to Hotel Zemuri.\"", 12, {"\"Welcome to", "Hotel", "Zemuri.\""}},
        {"punctuation never starts a line", "Wait... what?!", 8, {"Wait...", "what?!"}},
        {"a word longer than a line is cut, never overflows", "Muromachibakufa!!!", 8, {"Muromach", "ibakufa!", "!!"}},
        {"a long word after others starts its own line", "Ah Muromachibakufa", 8, {"Ah", "Muromach", "ibakufa"}},
        {"full-width characters count two columns", "ああ ああ", 4, {"ああ", "ああ"}},
    };
    for (const auto& c : cases) {
        const Lines lines = WrapWords(c.text, c.columns);
        EXPECT_EQ(lines, c.lines) << c.why;
        for (const std::string& line : lines) EXPECT_LE(Columns(line), c.columns) << c.why << ": " << line;
    }
}

TEST(EnglishLayoutTest, NoWordIsSplitWhenEveryWordFitsALine) {
    const std::string speech =
        "\"Listen well to the townsfolk; they'll give you good advice. What folk say can change, even if "
        "you've talked before, so talk to them often. And carry herbs.\"";
    const Lines lines = WrapWords(speech, kMemoColumns);
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_LE(Columns(line), kMemoColumns) << line;
        EXPECT_NE(line.front(), ' ') << line;
        EXPECT_NE(line.back(), ' ') << line;
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, speech);
}

TEST(EnglishLayoutTest, DialoguePutsTheSpeakerAloneOnTheFirstLine) {
    const std::string text = LayOutEnglishDialogue("Dragon King", "\"Jenifa, we are counting on you.\"");
    EXPECT_EQ(text, "Dragon King\n\"Jenifa, we are counting on you.\"");
    // Not to be mistaken for a Japanese layout, whose blanks a window takes
    // apart: not even where a blank falls past the Japanese name's columns.
    EXPECT_FALSE(SplitDialogue(text));
    const std::string longer = LayOutEnglishDialogue(
        "Shopkeeper", "\"Welcome! Oh, if it isn't Jenifa! Off on a journey, I hear? Good luck! I've stocked "
                      "good stuff just for you. Buy something, won't you?\"");
    ASSERT_GT(Columns(longer), kDialogueNameColumnsMax);
    EXPECT_FALSE(SplitDialogue(longer)) << longer;
}

// The Japanese credit lines put the middles of their texts about column 18
// (within two and a half columns, the one line too long to centre aside); English
// lines go exactly there.
TEST(EnglishLayoutTest, CreditLinesAreCentredWhereTheJapaneseOnesAre) {
    for (const CreditLine& line : CreditLines()) {
        if (line.leadingBlanks == 0) continue;
        const double middle = line.leadingBlanks + Columns(line.text) / 2.0;
        EXPECT_NEAR(middle, kCreditCentreColumn, 2.5) << line.text;
    }
    const struct {
        std::string_view text;
        std::string line;
    } cases[] = {
        {"CAST", std::string(16, ' ') + "CAST"},
        {"Story", std::string(15, ' ') + "Story"},  // an odd width: the half column goes left
        {"PRODUCED BY", std::string(12, ' ') + "PRODUCED BY"},
        {"the Demon King was sealed again by Jenifa", "the Demon King was sealed again by Jenifa"},
    };
    for (const auto& c : cases) EXPECT_EQ(CentredCreditLine(c.text), c.line) << c.text;
}

}  // namespace
}  // namespace mistrada
