// Which language a run of the game speaks.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "app/GameLanguage.h"
#include "text/Catalogue.h"

namespace mistrada {
namespace {

using Environment = std::map<std::string, std::string, std::less<>>;

// Builds an EnvironmentReader over a map, where a missing name and a name with an empty value both
// read as unset. The map's std::less<> comparator lets find take the string_view directly. The
// lambda keeps a reference to the map, so the map must outlive every call made through the reader.
EnvironmentReader Reader(const Environment& environment) {
    return [&environment](std::string_view name) -> std::optional<std::string_view> {
        const auto it = environment.find(name);
        if (it == environment.end() || it->second.empty()) return std::nullopt;
        return std::string_view(it->second);
    };
}

// Each row gives the environment, the --language choice if any, and the language expected. Taken
// together, the rows expect LANGUAGE before LC_ALL, LC_ALL before LC_MESSAGES, and LC_MESSAGES
// before LANG. Only the first colon-separated entry of LANGUAGE counts, and any locale that is not
// Japanese gives English: LANGUAGE=ja:en over LANG=en_US.UTF-8 gives Japanese.
TEST(GameLanguageTest, TheDesktopDecidesUnlessTheCommandLineSays) {
    const struct {
        const char* why;
        Environment environment;
        std::optional<Language> option;
        Language chosen;
    } cases[] = {
        {"a Japanese desktop", {{"LANG", "ja_JP.UTF-8"}}, {}, Language::Japanese},
        {"an English desktop", {{"LANG", "en_GB.UTF-8"}}, {}, Language::English},
        {"any other language gets English", {{"LANG", "de_DE.UTF-8"}}, {}, Language::English},
        {"nothing set at all", {}, {}, Language::English},
        {"the plain C locale", {{"LANG", "C"}}, {}, Language::English},
        {"just ja", {{"LANG", "ja"}}, {}, Language::Japanese},
        {"LANGUAGE comes first", {{"LANGUAGE", "en"}, {"LANG", "ja_JP.UTF-8"}}, {}, Language::English},
        {"LANGUAGE's first wish counts", {{"LANGUAGE", "ja:en"}, {"LANG", "en_US.UTF-8"}}, {}, Language::Japanese},
        {"an empty LANGUAGE is no wish", {{"LANGUAGE", ""}, {"LANG", "ja_JP.UTF-8"}}, {}, Language::Japanese},
        {"LC_ALL before LC_MESSAGES and LANG",
         {{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "en_US.UTF-8"}}, {}, Language::Japanese},
        {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, {}, Language::English},
        {"--language ja on an English desktop", {{"LANG", "en_US.UTF-8"}}, Language::Japanese, Language::Japanese},
        {"--language en on a Japanese desktop", {{"LC_ALL", "ja_JP.UTF-8"}}, Language::English, Language::English},
    };
    // EXPECT rather than ASSERT, so every row runs and each failure is labelled with its row's
    // why.
    for (const auto& c : cases) {
        LaunchOptions options;
        options.language = c.option;
        EXPECT_EQ(ChooseLanguage(options, Reader(c.environment)), c.chosen) << c.why;
    }
}

// The language chosen from the menu is remembered and wins over the
// desktop's; the command line still wins for its one run.
TEST(GameLanguageTest, TheRememberedChoiceComesBetweenTheCommandLineAndTheDesktop) {
    const Environment japaneseDesktop{{"LANG", "ja_JP.UTF-8"}};
    LaunchOptions none;
    // The third argument is the remembered choice: a remembered English beats a Japanese desktop,
    // and with nothing remembered the desktop decides.
    EXPECT_EQ(ChooseLanguage(none, Reader(japaneseDesktop), Language::English), Language::English);
    EXPECT_EQ(ChooseLanguage(none, Reader(japaneseDesktop), std::nullopt), Language::Japanese);
    LaunchOptions japanese;
    japanese.language = Language::Japanese;
    EXPECT_EQ(ChooseLanguage(japanese, Reader(japaneseDesktop), Language::English), Language::Japanese);
}

class SpokenLanguageTest : public ::testing::Test {
protected:
    // The language put in use here is seen by every later Translate call, so each test in this
    // fixture puts Japanese back when it ends.
    void TearDown() override { UseLanguage(Language::Japanese); }
};

TEST_F(SpokenLanguageTest, TheChosenLanguageIsSpokenWithoutAWord) {
    std::ostringstream err;
    LaunchOptions options;
    options.language = Language::English;
    // SpeakLanguage both chooses the language and puts it in use. Afterwards Translate turns the
    // Japanese text into English, and under Japanese it returns the text unchanged. The empty
    // environment leaves the option alone to decide.
    EXPECT_EQ(SpeakLanguage(options, Reader({}), err), Language::English);
    EXPECT_EQ(Translate("始めから"), "New Game");
    options.language = Language::Japanese;
    EXPECT_EQ(SpeakLanguage(options, Reader({}), err), Language::Japanese);
    EXPECT_EQ(Translate("始めから"), "始めから");
    EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace mistrada
