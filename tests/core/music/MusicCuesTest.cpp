/*
 * Checks the bookkeeping that MusicCues keeps for each cue (playing or not, and whether its
 * position is at the Start, Inside or at the End) against the exact calls it sends to a
 * RecordingBackend. The fixture opens every player first and then clears the recorded calls, so
 * each test sees only the calls its own steps cause. Play, stop, rewind, finishing, polling and
 * switching are each driven separately, and the call lists show which steps send nothing. The last
 * test checks the cue table and case-sensitive lookup by name.
 */
#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace mistrada {
namespace {

using testing::RecordingBackend;
using Calls = std::vector<std::string>;

// Fixture holding one backend and the cue set bound to it; State is shorthand for reading one
// cue's bookkeeping.
class MusicCuesTest : public ::testing::Test {
protected:
    // The open calls are cleared here so that each test's expected call list starts with its own
    // first action.
    MusicCuesTest() {
        music.OpenAll();
        sound.calls.clear();
    }
    const CueState& State(Cue cue) const { return music.State(cue); }

    // Declared before music because members are built in declaration order, and music takes sound
    // by reference in its initialiser.
    RecordingBackend sound;
    MusicCues music{sound};
};

// Uses its own backend because the fixture's opening calls have already been cleared.
TEST_F(MusicCuesTest, EveryPlayerOpensItsFileAtTheStart) {
    RecordingBackend fresh;
    MusicCues cues(fresh);
    cues.OpenAll();
    EXPECT_EQ(fresh.calls, (Calls{"open TitleMusic m1.mid", "open GameOverMusic m2.mid", "open EventMusic m3.mid",
                                  "open TownMusic m4.mid", "open FieldMusic m5.mid", "open BattleMusic m6.mid",
                                  "open EndingMusic m7.mid"}));
    // After opening, every cue in kCues is silent and at Start; playing it for the first time
    // therefore needs no rewind.
    for (const auto& info : kCues) {
        EXPECT_FALSE(cues.State(info.cue).playing);
        EXPECT_EQ(cues.State(info.cue).position, CuePosition::Start);
    }
}

// A second play on a cue that is already playing sends nothing, so the piece is not restarted.
TEST_F(MusicCuesTest, PlayingAPlayingCueGoesOnUnbroken) {
    music.PlayCue(Cue::TownMusic);
    music.PlayCue(Cue::TownMusic);
    EXPECT_EQ(sound.calls, (Calls{"play TownMusic"}));
    EXPECT_TRUE(State(Cue::TownMusic).playing);
    EXPECT_EQ(State(Cue::TownMusic).position, CuePosition::Inside);
}

// Stop leaves the position Inside, so the next play resumes there without a rewind call.
TEST_F(MusicCuesTest, StopKeepsThePlaceAndPlayResumesThere) {
    music.PlayCue(Cue::FieldMusic);
    music.StopCue(Cue::FieldMusic);
    music.StopCue(Cue::FieldMusic);  // not playing: nothing
    EXPECT_EQ(State(Cue::FieldMusic).position, CuePosition::Inside);
    music.PlayCue(Cue::FieldMusic);
    EXPECT_EQ(sound.calls, (Calls{"play FieldMusic", "stop FieldMusic", "play FieldMusic"}));
}

// Rewinding a playing cue sends only the rewind call, yet it also leaves the cue marked as not
// playing.
TEST_F(MusicCuesTest, RewindStopsAndGoesBackToTheStart) {
    music.PlayCue(Cue::BattleMusic);
    music.RewindCue(Cue::BattleMusic);
    EXPECT_FALSE(State(Cue::BattleMusic).playing);
    EXPECT_EQ(State(Cue::BattleMusic).position, CuePosition::Start);
    EXPECT_EQ(sound.calls, (Calls{"play BattleMusic", "rewind BattleMusic"}));
}

// Marking the backend's finished flag stands in for the piece reaching its end, and Poll reports
// it.
TEST_F(MusicCuesTest, ACueAtItsEndStartsAgainFromTheBeginning) {
    music.PlayCue(Cue::EventMusic);
    sound.finished[static_cast<int>(Cue::EventMusic)] = true;
    EXPECT_EQ(music.Poll(), 1);
    EXPECT_FALSE(State(Cue::EventMusic).playing);
    EXPECT_EQ(State(Cue::EventMusic).position, CuePosition::End);
    // Only the first poll counts the ended cue: the End state takes it out of later polls.
    EXPECT_EQ(music.Poll(), 0);  // an ended cue is not reported twice

    sound.calls.clear();
    // From End, play rewinds first, so the piece starts over rather than resuming at its end.
    music.PlayCue(Cue::EventMusic);
    EXPECT_EQ(sound.calls, (Calls{"rewind EventMusic", "play EventMusic"}));
    EXPECT_TRUE(State(Cue::EventMusic).playing);
}

// Finish counts only for a playing cue: after a stop, the position stays Inside.
TEST_F(MusicCuesTest, AStoppedCueDoesNotReachItsEnd) {
    music.PlayCue(Cue::TownMusic);
    music.StopCue(Cue::TownMusic);
    music.Finish(Cue::TownMusic);
    EXPECT_EQ(State(Cue::TownMusic).position, CuePosition::Inside);
}

TEST_F(MusicCuesTest, SwitchMusicLeavesOneCueAndStartsAnother) {
    // In all three cases the cue left behind ends silent and at Start, and the target ends
    // playing; only the calls sent differ.
    const struct {
        const char* what;
        bool fromPlaying;
        bool toPlaying;
        Calls calls;
    } cases[] = {
        {"the usual switch", true, false, {"stop FieldMusic", "rewind FieldMusic", "play BattleMusic"}},
        {"from a silent cue only starts the other", false, false, {"play BattleMusic"}},
        {"to a playing cue lets it go on", true, true, {"stop FieldMusic", "rewind FieldMusic"}},
    };
    for (const auto& c : cases) {
        RecordingBackend fresh;
        MusicCues cues(fresh);
        // A cue that was never played is already at Start, which is why the silent case sends
        // neither stop nor rewind.
        if (c.fromPlaying) cues.PlayCue(Cue::FieldMusic);
        if (c.toPlaying) cues.PlayCue(Cue::BattleMusic);
        // The setup plays are cleared so that only SwitchMusic's own calls are compared.
        fresh.calls.clear();
        cues.SwitchMusic(Cue::FieldMusic, Cue::BattleMusic);
        EXPECT_EQ(fresh.calls, c.calls) << c.what;
        EXPECT_FALSE(cues.State(Cue::FieldMusic).playing) << c.what;
        EXPECT_EQ(cues.State(Cue::FieldMusic).position, CuePosition::Start) << c.what;
        EXPECT_TRUE(cues.State(Cue::BattleMusic).playing) << c.what;
    }
}

// The demon king's defeat starts FieldMusic and leaves it again in one click.
TEST_F(MusicCuesTest, SwitchingInAndOutInOneClickLeavesTheFirstCueAtTheStart) {
    music.PlayCue(Cue::BattleMusic);
    music.SwitchMusic(Cue::BattleMusic, Cue::FieldMusic);
    // FieldMusic was only just started by the first switch, so the second switch stops and rewinds
    // it to Start.
    music.SwitchMusic(Cue::FieldMusic, Cue::EndingMusic);
    EXPECT_FALSE(State(Cue::FieldMusic).playing);
    EXPECT_EQ(State(Cue::FieldMusic).position, CuePosition::Start);
    EXPECT_TRUE(State(Cue::EndingMusic).playing);
}

// StopAll is checked only for the playing flags, so it holds for both the played cues and those
// never started.
TEST_F(MusicCuesTest, StopAllSilencesEverything) {
    music.PlayCue(Cue::TownMusic);
    music.PlayCue(Cue::EventMusic);
    music.StopAll();
    for (const auto& info : kCues) EXPECT_FALSE(State(info.cue).playing) << info.name;
}

TEST(CueTableTest, NamesPlayersAndFilesMatch) {
    EXPECT_EQ(InfoOf(Cue::TitleMusic).player, "MediaPlayer7");
    EXPECT_EQ(InfoOf(Cue::EndingMusic).file, "m7.mid");
    EXPECT_EQ(CueByName("BattleMusic"), Cue::BattleMusic);
    // The lookup is case-sensitive: the lowercase name finds no cue.
    EXPECT_FALSE(CueByName("battlemusic"));
}

}  // namespace
}  // namespace mistrada
