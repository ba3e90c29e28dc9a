// The session's calls are the whole contract a front end needs: a script
// played through them alone, as the browser page plays a game, shows at
// every dump what the replay driver shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/session/GameSession.h"
#include "replay/ReplayDriver.h"
#include "replay/StateDump.h"

namespace mistrada {
namespace {

// Lines come back raw, comments included. A CR from a CRLF ending stays at the end of its line,
// and the word split treats it as whitespace.
std::vector<std::string> Lines(const std::string& name) {
    std::ifstream in(std::filesystem::path(REPLAY_SCRIPTS) / name);
    EXPECT_TRUE(in) << name;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The driver must finish with status 0, and each line it writes is one dump.
std::vector<std::string> DriverDumps(const std::string& name) {
    std::ifstream in(std::filesystem::path(REPLAY_SCRIPTS) / name);
    std::ostringstream out, err;
    ReplayDriver driver;
    EXPECT_EQ(driver.Run(in, out, err), 0) << err.str();
    std::vector<std::string> dumps;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) dumps.push_back(line);
    return dumps;
}

// The script's words up to a comment.
std::vector<std::string> Words(const std::string& line) {
    // Cuts at the first '#' anywhere on the line, so this matches the driver only for scripts in
    // which '#' always begins a word.
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Plays each command by calling the session directly, with a manual clock and silent sound.
// `Create` has to run before the first command.
std::vector<std::string> SessionDumps(const std::string& name) {
    ManualClock clock;
    SilentBackend sound;
    GameSession session(sound, clock);
    session.Create();
    std::vector<std::string> dumps;
    for (const std::string& line : Lines(name)) {
        const auto words = Words(line);
        if (words.empty()) continue;
        const std::string& command = words[0];
        if (command == "clock") {
            std::vector<std::uint32_t> readings;
            // With one number, only the clock is set. With several, for example "clock 5 7", the
            // clock is set to 5 and the whole list {5, 7} is also given as a sequence.
            for (std::size_t i = 1; i < words.size(); ++i) readings.push_back(std::stoul(words[i]));
            clock.Set(readings.front());
            if (readings.size() > 1) clock.SetSequence(readings);
        } else if (command == "click") {
            // Each click and tick in these scripts must be accepted by the session.
            EXPECT_TRUE(session.Click(words[1]));
        } else if (command == "tick") {
            EXPECT_TRUE(session.Tick(words[1]));
        } else if (command == "finish") {
            // Dereferences without a check, so the script must name a cue `CueByName` knows.
            session.Finish(*CueByName(words[1]));
        } else if (command == "close") {
            session.Close();
        } else if (command == "dump") {
            // Built by the same `DumpJson` the driver's dumps are compared against, so the strings
            // must match exactly.
            dumps.push_back(DumpJson(session.Form(), session.Window(), session.Music()));
        } else {
            ADD_FAILURE() << "a command the session test does not know: " << command;
        }
    }
    return dumps;
}

class SessionContractTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SessionContractTest, TheSessionsCallsAloneShowWhatTheDriverShows) {
    const auto expected = DriverDumps(GetParam());
    const auto played = SessionDumps(GetParam());
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(played.size(), expected.size());
    // Dumps are numbered from 1 in the message, matching their order in the script.
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(played[i], expected[i]) << "dump " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Scripts, SessionContractTest,
                         ::testing::Values("playthrough.replay", "story.replay", "encounter-death.replay"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Test names allow only letters, digits and underscores, so
                             // "encounter-death.replay" becomes "encounter_death".
                             std::string name = info.param;
                             name = name.substr(0, name.find('.'));
                             for (char& c : name) {
                                 if (c == '-') c = '_';
                             }
                             return name;
                         });

// A driver over a session that a front end owns replays past its observer:
// continuing a record must not record it a second time.
class CountingObserver final : public SessionObserver {
public:
    // Counts each event it is asked about, and the comma expression still returns true.
    bool BeforeEvent(SessionEvent, std::string_view) override { return ++events, true; }
    void AfterEvent(SessionEvent, std::string_view) override {}
    int events = 0;
};

TEST(SessionContractTest, ADriverOverAFrontEndsSessionIsNotSeenByItsObserver) {
    ManualClock clock;
    SilentBackend sound;
    GameSession session(sound, clock);
    session.Create();
    CountingObserver observer;
    session.SetObserver(&observer);
    // The driver is built over the session the front end created and observes, and shares its
    // clock.
    ReplayDriver driver(session, clock);
    std::istringstream script("clock 45000119\nclick Label3\nclick Panel1\nclick Panel1\n");
    std::ostringstream out, err;
    EXPECT_EQ(driver.Run(script, out, err), 0) << err.str();
    EXPECT_EQ(observer.events, 0);
    EXPECT_TRUE(session.Window().IsShown("Panel3"));  // the tavern
}

}  // namespace
}  // namespace mistrada
