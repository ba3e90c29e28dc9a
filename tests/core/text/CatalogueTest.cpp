// The English catalogue (po/en.po) against the game: every text the game
// can show has an entry, every entry is a text of the game, and the lookups
// and composed messages come out as a player should read them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "text/Catalogue.h"
#include "text/EnglishLayout.h"
#include "text/TranslatedTexts.h"
#include "window/Dialogue.h"

namespace mistrada {
namespace {

namespace fs = std::filesystem;

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(UseLanguage(Language::English), ""); }
    void TearDown() override { UseLanguage(Language::Japanese); }
};

TEST_F(CatalogueTest, LooksUpTheJapaneseKeyAndFallsBackToIt) {
    const struct {
        std::string_view japanese;
        std::string_view context;
        std::string_view shown;
    } cases[] = {
        {"北", "", "North"},
        {"宿屋", "", "Inn"},                   // the place
        {"宿屋", "speaker", "Innkeeper"},      // the woman who keeps it
        {"雑貨屋", "speaker", "Shopkeeper"},
        {"謎の男", "speaker", "謎の男"},        // no entry in that context: the key
        {"未知の言葉", "", "未知の言葉"},       // no entry at all: the key
        {"", "", ""},                          // never the catalogue's header
    };
    for (const auto& c : cases) EXPECT_EQ(Translate(c.japanese, c.context), c.shown) << c.japanese;
}

TEST_F(CatalogueTest, JapaneseNeedsNoCatalogueAndShowsEveryKeyAsItIs) {
    ASSERT_EQ(UseLanguage(Language::Japanese, {}), "");
    EXPECT_EQ(Translate("北"), "北");
    EXPECT_EQ(ShownText("ゾンビが現れた！！"), "ゾンビが現れた！！");
    EXPECT_TRUE(CatalogueKeys().empty());
}

TEST_F(CatalogueTest, AMissingCatalogueIsOneLineAndTheGameStaysJapanese) {
    const std::string error = UseLanguage(Language::English, {"/nonexistent/locale"});
    EXPECT_NE(error.find("/nonexistent/locale/en/LC_MESSAGES/mistrada3.mo"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(CurrentLanguage(), Language::Japanese);
    EXPECT_EQ(Translate("北"), "北");
}

// The catalogue is read by our own code: what is not a compiled catalogue,
// or one whose tables point outside the file, is one line and Japanese.
TEST_F(CatalogueTest, UnreadableCatalogueBytesAreOneLineAndTheGameStaysJapanese) {
    const std::string magic("\xde\x12\x04\x95", 4);
    // magic, revision, one entry, its tables far past the end
    const std::string pointingOutside = magic + std::string("\0\0\0\0\x01\0\0\0\0\0\0\x10\0\0\0\x10", 16);
    for (const std::string& bytes : {std::string(), std::string("not a catalogue"), magic, pointingOutside}) {
        const std::string error = UseCatalogue(Language::English, bytes);
        EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
        EXPECT_EQ(CurrentLanguage(), Language::Japanese);
        EXPECT_EQ(Translate("北"), "北");
        EXPECT_TRUE(CatalogueKeys().empty());
    }
}

TEST_F(CatalogueTest, ComposedMessagesTakeTheirPiecesIntoTheEnglishPattern) {
    const struct {
        std::string_view japanese;
        std::string_view shown;
    } cases[] = {
        {"ゾンビが現れた！！", "Zombie appeared!!"},
        {"大魔王の手下に12のダメージをあたえた。", "Demon King's Minion took 12 damage."},
        {"ジェニファは1000円ほど手に入れた。", "Jenifa got about 1000 gold."},
        {"ジェニファは0のダメージを受けた。", "Jenifa took 0 damage."},
        // The longest name that has an entry, not the cockroach inside it.
        {"ゴキブリ魔人を倒した。", "Roach Fiend was defeated."},
        {"ジェニファは茶羽根ゴキブリの首を撥ねた。", "ジェニファは茶羽根ゴキブリの首を撥ねた。"},  // no such row
        {"ジェニファは素早く茶羽根ゴキブリの首を撥ねた。", "Jenifa swiftly took off Brown Cockroach's head."},
        {"ポチが現れた！！", "ポチが現れた！！"},  // a name without an entry: all Japanese
        {"ゾンビに12ダメージ", "ゾンビに12ダメージ"},
        {"10", "10"},
        {"KUVO", "KUVO"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownText(c.japanese), c.shown) << c.japanese;
}

TEST_F(CatalogueTest, CreditLinesAreCentredAnewAndNamesKeepTheirPlace) {
    const TranslatedTexts texts;
    const struct {
        std::string_view japanese;
        std::string shown;
    } cases[] = {
        {"           ストーリー構成", CentredCreditLine("Story")},
        {"           　  ＣＡＳＴ", CentredCreditLine("CAST")},
        {"                KUVO ", "                KUVO "},
        {"             PRODUCE BY", CentredCreditLine("PRODUCED BY")},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(texts.Caption(kCreditLineLabel, c.japanese), c.shown) << c.japanese;
    // Elsewhere blanks are part of the text and its entry.
    EXPECT_EQ(texts.Caption("Edit3", "　おフクの宿屋"), "  Ofuku's Inn");
}

TEST_F(CatalogueTest, DialogueTakesTheSpeakersNameAndWrapsTheSpeech) {
    const TranslatedTexts texts;
    const std::string speech =
        "「いらっしゃい。おっ！ジェニファじゃないか。旅に出るんだって？頑張れよ！お前のためにいい品揃えたぜ。何か買ってちょうだいな。」";
    const std::string shown = texts.Dialogue("雑貨屋", speech);
    EXPECT_EQ(shown.substr(0, shown.find('\n')), "Shopkeeper");
    std::istringstream lines(shown.substr(shown.find('\n') + 1));
    std::string joined;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(Columns(line), kMemoColumns) << line;
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, Translate(speech));
    // The shop keeps its words laid out in Japanese and puts them up later.
    EXPECT_EQ(texts.MemoText("Memo5", LayOutDialogue("雑貨屋", speech)), shown);
}

// ---- the catalogue against the sources ----

// Every quoted text with a Japanese character in the game's tables and
// layout, and in what the title adds for recorded games, as the sources
// spell it.
std::set<std::string> JapaneseTextsOfTheGame() {
    std::set<std::string> texts;
    const std::regex literal(R"lit("((?:[^"\\\n]|\\.)*)")lit");
    for (const char* folder : {"src/game", "src/window", "src/record"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(MISTRADA_SOURCE_DIR) / folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path());
            const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it) {
                const std::string text = (*it)[1];
                const bool japanese = std::any_of(text.begin(), text.end(), [](char c) { return c & 0x80; });
                if (japanese) texts.insert(text);
            }
        }
    }
    return texts;
}

// Every text the app shows around the game (its menu, the list of keys,
// notices), as the sources hand it to AppText or mark it with AppTextKey.
std::set<std::string> TextsAroundTheGame() {
    std::set<std::string> texts;
    const std::regex marked(R"lit(AppText(?:Key)?\("((?:[^"\\\n]|\\.)*)"\))lit");
    for (const char* folder : {"src/qt", "src/app"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(MISTRADA_SOURCE_DIR) / folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path());
            const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (std::sregex_iterator it(source.begin(), source.end(), marked), end; it != end; ++it) {
                texts.insert((*it)[1]);
            }
        }
    }
    return texts;
}

TEST_F(CatalogueTest, EveryTextAroundTheGameHasAnEntry) {
    const std::set<std::string> texts = TextsAroundTheGame();
    ASSERT_GT(texts.size(), 20u);  // the sources were found
    for (const std::string& text : texts) {
        EXPECT_TRUE(HasTranslation(text)) << "no English (or only a fuzzy entry) for the app's text: " << text;
    }
}

// The game joins these pieces to names and numbers; the catalogue has the
// whole message as a pattern instead. Not shown: the font's name.
const std::set<std::string> kNotShownAlone = {
    "が現れた！！",        // {name}が現れた！！
    "に",                  // {name}に{n}のダメージをあたえた。
    "のダメージをあたえた。",
    "を倒した。",          // {name}を倒した。
    "ジェニファは",        // ジェニファは{n}円ほど手に入れた。, ジェニファは{n}のダメージを受けた。
    "円ほど手に入れた。",
    "のダメージを受けた。",
    "ＭＳ Ｐゴシック",     // a font face, asked of the system
};

TEST_F(CatalogueTest, EveryJapaneseTextOfTheGameHasAnEntry) {
    const std::set<std::string> texts = JapaneseTextsOfTheGame();
    ASSERT_GT(texts.size(), 200u);  // the sources were found
    for (const std::string& text : texts) {
        if (kNotShownAlone.contains(text)) continue;
        // An entry of its own, or a composed message's pattern that it fits.
        EXPECT_TRUE(HasTranslation(text) || HasTranslation(text, "speaker") || ShownText(text) != text)
            << "no English (or only a fuzzy entry) for: " << text;
    }
}

TEST_F(CatalogueTest, EveryEntryIsATextOfTheGame) {
    std::set<std::string> texts = JapaneseTextsOfTheGame();
    texts.merge(TextsAroundTheGame());
    std::string sources;
    for (const std::string& text : texts) sources += text + '\n';
    ASSERT_FALSE(CatalogueKeys().empty());
    for (const CatalogueKey& key : CatalogueKeys()) {
        if (key.japanese.find('{') == std::string::npos) {
            // Texts without a Japanese character (a credit's name) are shown as they are.
            const bool ascii = std::none_of(key.japanese.begin(), key.japanese.end(), [](char c) { return c & 0x80; });
            EXPECT_TRUE(texts.contains(key.japanese) || ascii) << "not a text of the game: " << key.japanese;
            continue;
        }
        // A pattern: each of its pieces between the names and numbers is one.
        const std::regex placeholder(R"(\{name\}|\{n\})");
        for (std::sregex_token_iterator it(key.japanese.begin(), key.japanese.end(), placeholder, -1), end; it != end;
             ++it) {
            const std::string piece = *it;
            if (piece.empty()) continue;
            EXPECT_NE(sources.find(piece), std::string::npos) << "not a piece of the game: " << piece;
        }
    }
}

}  // namespace
}  // namespace mistrada
