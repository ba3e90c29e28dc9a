/*
 * Tests the dialogue text helpers. Columns measures display width, with half-width as 1 and
 * full-width as 2. LayOutDialogue pads a speaker's name with blanks to a column count between
 * kDialogueNameColumnsMin and kDialogueNameColumnsMax and then appends the speech. SplitDialogue
 * takes such a text apart again, and returns an empty result for text without that shape. The shop
 * and tavern tests rely on this round trip to read speaker and speech out of a memo.
 */
#include <gtest/gtest.h>

#include "window/Dialogue.h"

namespace mistrada {
namespace {

// Worked widths: five full-width characters give 10, and "LV1の剣士" is three half-width (3) plus
// three full-width (6), giving 9.
TEST(DialogueTest, ColumnsCountHalfWidthAsOneAndFullWidthAsTwo) {
    const struct {
        std::string_view text;
        int columns;
    } cases[] = {
        {"", 0},
        {"abc 1", 5},
        {"ドラゴン王", 10},
        {"　", 2},              // ideographic space
        {"ｱｲｳ", 3},             // half-width katakana
        {"LV1の剣士", 9},
        {"～「」！", 8},
        {"Ⅲ", 2},
    };
    for (const auto& c : cases) EXPECT_EQ(Columns(c.text), c.columns) << c.text;
}

// For each name the laid-out text must be the name, then only blanks, then the speech. The name
// plus the blanks must land within the allowed column range, whether the name is full-width,
// half-width, odd, even or very long.
TEST(DialogueTest, NameAndBlanksFillTheFirstLineForNamesOfEveryLength) {
    const std::string_view speech = "「よく来たな。」";
    const std::string_view names[] = {
        "宿屋",                       // short, full-width
        "ドラゴン王",                 // even
        "Bob",                        // odd, half-width
        "謎の男X",                    // odd, mixed
        "究極の魔法使い",
        "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝｧｨｩｪｫｬｭｮｯｰ1234567890abcdefghijklmnopqrstu",  // 83
        "ab",
    };
    for (std::string_view name : names) {
        const std::string text = LayOutDialogue(name, speech);
        ASSERT_EQ(text.substr(0, name.size()), name);
        ASSERT_EQ(text.substr(text.size() - speech.size()), speech);
        const std::string blanks = text.substr(name.size(), text.size() - name.size() - speech.size());
        // Even the 83-column name must be followed by at least one blank.
        EXPECT_FALSE(blanks.empty()) << name;
        // Steps one byte over an ASCII space and three over an ideographic space, so any other
        // byte sequence fails at the ASSERT.
        for (std::size_t i = 0; i < blanks.size();) {
            if (blanks[i] == ' ') {
                ++i;
            } else {
                // U+3000 is three bytes in UTF-8, which is why the substring and the step are both
                // 3.
                ASSERT_EQ(blanks.substr(i, 3), "\u3000") << name;
                i += 3;
            }
        }
        const int columns = Columns(name) + Columns(blanks);
        EXPECT_GE(columns, kDialogueNameColumnsMin) << name;
        EXPECT_LE(columns, kDialogueNameColumnsMax) << name;
    }
}

// Round trip through LayOutDialogue. The ideographic space inside the speaker is part of the name,
// because a split needs blanks that run on to the line's end.
TEST(DialogueTest, SplittingGivesBackSpeakerAndSpeech) {
    const std::string text = LayOutDialogue("剣士　ジェニファ", "「行くぞ！」");
    const auto parts = SplitDialogue(text);
    ASSERT_TRUE(parts);
    // The blank inside the name does not reach the end of the line.
    EXPECT_EQ(parts->speaker, "剣士　ジェニファ");
    EXPECT_EQ(parts->speech, "「行くぞ！」");
}

// Hand-made padding of full-width blanks followed by half-width ones, a mix not produced by
// LayOutDialogue, must still split.
TEST(DialogueTest, SplittingAcceptsAnyMixOfBlanksThatReachesTheLineEnd) {
    std::string text = "宿屋";
    for (int i = 0; i < 40; ++i) text += "\u3000";
    text += "    「一晩10円です。」";  // 4 + 80 + 4 = 88 columns before the speech
    const auto parts = SplitDialogue(text);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->speaker, "宿屋");
    EXPECT_EQ(parts->speech, "「一晩10円です。」");
}

// No blanks, a blank too short to reach the line's end, or blanks with no speech after them all
// give an empty result.
TEST(DialogueTest, TextsThatAreNoDialogueStayWhole) {
    EXPECT_FALSE(SplitDialogue(""));
    EXPECT_FALSE(SplitDialogue("ただの文章です。"));
    EXPECT_FALSE(SplitDialogue("名前　「短い空白」"));
    // Blanks up to the line's end but nothing after them.
    EXPECT_FALSE(SplitDialogue(std::string("名前") + std::string(90, ' ')));
}

}  // namespace
}  // namespace mistrada
