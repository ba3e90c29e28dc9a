/*
 * Tests the FluidSynth back-end through its public calls by rendering offline into Stereo buffers
 * and judging the result by loudness and by sample differences against a fresh first play. The
 * fixture makes back-ends that hold the short piece and the held chords, and FirstPlay gives the
 * reference that restarts must match. Parameterised suites cover restarts after different
 * interruptions, two cues mixed together and damaged MIDI files, and CueModelTest checks MusicCues
 * on top of the back-end. The last test drives the back-end from two threads at once, and err_
 * captures what the player is told and how often.
 */
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "MusicTestSupport.h"
#include "music/MusicCues.h"
#include "music/fluidsynth/FluidSynthBackend.h"

namespace mistrada::test {
namespace {

namespace fs = std::filesystem;

class BackendTest : public ::testing::Test {
protected:
    // An offline back-end with the short piece on TitleMusic and the held
    // chords on FieldMusic.
    std::unique_ptr<FluidSynthBackend> MakeWithPieces() {
        // MakeOffline reports problems into err_, and a null back-end is handed back so callers
        // can ASSERT_NE and print err_.
        auto backend = MakeOffline(err_);
        if (!backend) return nullptr;
        // Both cues are opened but not played, so a fresh back-end renders silence until a test
        // calls Play.
        backend->Open(Cue::TitleMusic, kShort);
        backend->Open(Cue::FieldMusic, kHeld);
        return backend;
    }

    // What a cue sounds like when played once from a fresh start.
    Stereo FirstPlay(const char* file, double seconds) {
        // A separate stream and back-end keep the reference render from sharing state with the
        // back-end under test or adding text to err_.
        std::ostringstream err;
        auto backend = MakeOffline(err);
        backend->Open(Cue::TitleMusic, file);
        backend->Play(Cue::TitleMusic);
        // Rendering starts right after Play, so frame 0 of the result lines up with frame 0 of a
        // restarted render.
        return Render(*backend, seconds);
    }

    std::ostringstream err_;
};

TEST_F(BackendTest, AnOpenedCueIsQuietUntilPlayedThenSoundsAtOnce) {
    auto backend = MakeWithPieces();
    ASSERT_NE(backend, nullptr) << err_.str();
    EXPECT_TRUE(backend->IsOpen(Cue::TitleMusic));
    EXPECT_FALSE(backend->IsOpen(Cue::EventMusic));

    // With SIZE_MAX as the end, the peak is taken over the whole half second of an opened but
    // unplayed cue.
    EXPECT_LT(Peak(Render(*backend, 0.5), 0, SIZE_MAX), kSilent);

    backend->Play(Cue::TitleMusic);
    const Stereo start = Render(*backend, 0.1);
    // Only 0.1 s is rendered after Play, so an RMS above 1e-3 shows that the first note sounds at
    // once.
    EXPECT_GT(Rms(start), 1e-3);
    // FluidSynth's own notes and warnings stay off the game's error stream.
    EXPECT_EQ(err_.str(), "");
}

// How soon the music starts is measured by the first sound handed on: it
// is told once, and not while everything is quiet.
TEST_F(BackendTest, TheFirstSoundIsToldOnceWhenItIsHandedOn) {
    auto backend = MakeWithPieces();
    ASSERT_NE(backend, nullptr) << err_.str();
    // The count is read right after Render returns, so the listener must have run by then.
    int heard = 0;
    backend->SetFirstSoundListener([&heard] { ++heard; });
    Render(*backend, 0.3);
    EXPECT_EQ(heard, 0) << "nothing plays yet";

    backend->Play(Cue::TitleMusic);
    Render(*backend, 0.1);
    EXPECT_EQ(heard, 1);
    backend->Play(Cue::FieldMusic);
    Render(*backend, 0.5);
    EXPECT_EQ(heard, 1) << "told once";
}

// Play, then stop and rewind at some point, then play again: the second
// play must be note for note a first play.
struct RestartCase {
    const char* label;
    double playedSeconds;  // before the interruption
    // When this is false, Rewind is called on a cue that is still playing.
    bool stopBeforeRewind;
};

class RestartTest : public BackendTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(RestartTest, PlayAfterRewindStartsFromTheFirstNote) {
    const RestartCase& c = GetParam();
    auto backend = MakeWithPieces();
    ASSERT_NE(backend, nullptr) << err_.str();

    backend->Play(Cue::TitleMusic);
    // With 0.0 no time passes, so Stop and Rewind follow Play as they would in a single click.
    Render(*backend, c.playedSeconds);
    if (c.stopBeforeRewind) backend->Stop(Cue::TitleMusic);
    backend->Rewind(Cue::TitleMusic);
    const Stereo between = Render(*backend, 0.3);
    // The first 10 ms after the rewind are left out of the check to allow a short fade, and
    // everything after must stay under kSilent.
    EXPECT_LT(Peak(between, FramesOf(*backend, 0.01), SIZE_MAX), kSilent)
        << "a rewound cue must fall silent";
    // The rewound cue is not finished, even in StoppedAfterItsEnd, where 3 s ran past the piece's
    // end of about 2 s.
    EXPECT_FALSE(backend->HasFinished(Cue::TitleMusic));

    backend->Play(Cue::TitleMusic);
    const Stereo again = Render(*backend, 1.5);
    const Stereo first = FirstPlay(kShort, 1.5);
    // This guards the next check, because a silent restart would otherwise match a reference that
    // is silent at its start.
    EXPECT_GT(Rms(first, 0, FramesOf(*backend, 0.1)), 1e-3) << "the first note opens the piece";
    // Every frame from 0 is compared, so a restart from the beginning is allowed no fade-in.
    EXPECT_LT(MaxDiff(again, 0, first, 0, first.Frames()), kSame);
}

INSTANTIATE_TEST_SUITE_P(
    Interruptions, RestartTest,
    ::testing::Values(
        // The game does this: a cue started and stopped in the same click.
        RestartCase{"StoppedBeforeAnythingPlayed", 0.0, true},
        RestartCase{"StoppedRightAfterTheFirstNote", 0.002, true},
        RestartCase{"StoppedMidPiece", 0.7, true},
        RestartCase{"RewoundWhilePlaying", 0.7, false},
        RestartCase{"StoppedAfterItsEnd", 3.0, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(BackendTest, StopSilencesHeldNotesWithinMilliseconds) {
    auto backend = MakeWithPieces();
    ASSERT_NE(backend, nullptr) << err_.str();
    backend->Play(Cue::FieldMusic);
    const Stereo before = Render(*backend, 1.0);
    // This is an ASSERT because the silence check after Stop means nothing unless the chords were
    // sounding just before it.
    ASSERT_GT(Rms(before, FramesOf(*backend, 0.5), SIZE_MAX), 1e-3);

    backend->Stop(Cue::FieldMusic);
    const Stereo after = Render(*backend, 2.0);
    EXPECT_LT(Peak(after, FramesOf(*backend, 0.01), SIZE_MAX), kSilent);
    EXPECT_FALSE(backend->HasFinished(Cue::FieldMusic)) << "a stopped piece does not move on";
}

TEST_F(BackendTest, PlayAndStopInTheSameClickMakeNoSound) {
    auto backend = MakeWithPieces();
    ASSERT_NE(backend, nullptr) << err_.str();
    // No rendering happens between these calls, so Stop must cancel the Play before it, and Rewind
    // the Play before it.
    backend->Play(Cue::TitleMusic);
    backend->Stop(Cue::TitleMusic);
    backend->Play(Cue::FieldMusic);
    backend->Rewind(Cue::FieldMusic);
    EXPECT_LT(Peak(Render(*backend, 0.2), 0, SIZE_MAX), kSilent);
}

TEST_F(BackendTest, PlayAfterStopResumesWhereThePieceStopped) {
    auto backend = MakeWithPieces();
    ASSERT_NE(backend, nullptr) << err_.str();
    // The reference must cover stopAt plus up to 50 ms searched, 20 ms skipped and 1.2 s compared,
    // which is 0.7 + 0.05 + 0.02 + 1.2 = 1.97 s of the 2.6 s rendered.
    const Stereo whole = FirstPlay(kShort, 2.6);
    const int stopAt = FramesOf(*backend, 0.7);  // between the second and third notes

    backend->Play(Cue::TitleMusic);
    RenderFrames(*backend, stopAt);
    backend->Stop(Cue::TitleMusic);
    // If a stopped piece kept advancing during this pause, the resumed audio would match no offset
    // searched below.
    Render(*backend, 1.5);  // longer than the rest of the piece
    backend->Play(Cue::TitleMusic);
    const Stereo resumed = Render(*backend, 1.8);

    // Past the brief fade-in the resumed audio is the uninterrupted piece
    // from just after the stop; find where.
    const int skip = FramesOf(*backend, 0.02);
    const int compare = FramesOf(*backend, 1.2);
    std::optional<int> lostFrames;
    // The search tries each lost count from 0 to 50 ms of frames and keeps the first one that
    // matches; a match at 0 compares resumed[skip..] with whole[stopAt + skip..].
    for (int lost = 0; lost <= FramesOf(*backend, 0.05) && !lostFrames; ++lost) {
        if (MaxDiff(resumed, skip, whole, stopAt + lost + skip, compare) < kSame) lostFrames = lost;
    }
    ASSERT_TRUE(lostFrames.has_value()) << "the resumed audio is not the rest of the piece";
    EXPECT_LE(*lostFrames, FramesOf(*backend, 0.02)) << "resuming skipped part of the piece";
}

TEST_F(BackendTest, HasFinishedBecomesTrueAtTheEndAndThePieceDoesNotLoop) {
    auto backend = MakeWithPieces();
    ASSERT_NE(backend, nullptr) << err_.str();
    EXPECT_FALSE(backend->HasFinished(Cue::TitleMusic)) << "not before it is played";

    backend->Play(Cue::TitleMusic);
    // Rendering goes in 10 ms steps until HasFinished turns true, capped at 5 s so a cue that
    // never finishes still ends the loop.
    const int step = FramesOf(*backend, 0.01);
    int rendered = 0;
    while (!backend->HasFinished(Cue::TitleMusic) && rendered < FramesOf(*backend, 5.0)) {
        RenderFrames(*backend, step);
        rendered += step;
    }
    // rendered counts whole steps, so endsAt lies less than one step after the moment the end was
    // noticed.
    const double endsAt = rendered / backend->SampleRate();
    EXPECT_GE(endsAt, 1.95) << "reported finished before its last note";
    EXPECT_LE(endsAt, 2.15) << "the end was noticed late";

    const Stereo after = Render(*backend, 5.0);
    EXPECT_TRUE(backend->HasFinished(Cue::TitleMusic));
    EXPECT_GT(Rms(after, 0, FramesOf(*backend, 0.2)), kSilent) << "the last note rings on";
    // Silence from 2 s into the 5 s render shows the piece did not start over on its own.
    EXPECT_LT(Peak(after, FramesOf(*backend, 2.0), SIZE_MAX), kSilent) << "it started over";
}

// Two cues sounding together: whatever happens to one, the mix is exactly
// what each would sound like alone.
struct TogetherCase {
    const char* label;
    std::function<void(FluidSynthBackend&)> toTheOther;  // after half a second
};

class TogetherTest : public BackendTest, public ::testing::WithParamInterface<TogetherCase> {
protected:
    // The parameter's action runs after 0.5 s and only when the other cue is played, and every
    // scenario renders 0.5 + 3.5 = 4 s.
    Stereo Scenario(bool held, bool other) {
        std::ostringstream err;
        // A fresh back-end for each scenario lets the three renders start from the same state.
        auto backend = MakeOffline(err);
        backend->Open(Cue::FieldMusic, kHeld);
        backend->Open(Cue::BattleMusic, kShort);
        if (held) backend->Play(Cue::FieldMusic);
        if (other) backend->Play(Cue::BattleMusic);
        Stereo out = Render(*backend, 0.5);
        if (other) GetParam().toTheOther(*backend);
        out.Append(Render(*backend, 3.5));
        return out;
    }
};

TEST_P(TogetherTest, OneCueNeverCutsAnothersNotes) {
    // The cues are rendered together and each alone, and if one cue leaves the other untouched,
    // the mix equals the sum frame by frame.
    const Stereo both = Scenario(true, true);
    const Stereo heldAlone = Scenario(true, false);
    const Stereo otherAlone = Scenario(false, true);
    // The last 1000 frames of the held-alone render must still sound, so a cut in the held chords
    // would show in the mix.
    ASSERT_GT(Rms(heldAlone, both.Frames() - 1000, both.Frames()), 1e-3) << "held to the end";
    ASSERT_GT(Rms(otherAlone), kSilent);

    double worst = 0.0;
    // All three renders are indexed up to both.Frames(), which relies on Scenario giving them the
    // same length.
    for (std::size_t i = 0; i < both.Frames(); ++i) {
        worst = std::max({worst,
                          double(std::fabs(both.left[i] - (heldAlone.left[i] + otherAlone.left[i]))),
                          double(std::fabs(both.right[i] - (heldAlone.right[i] + otherAlone.right[i])))});
    }
    EXPECT_LT(worst, kSame);
}

INSTANTIATE_TEST_SUITE_P(
    WhatTheOtherDoes, TogetherTest,
    ::testing::Values(
        TogetherCase{"PlaysToItsEnd", [](FluidSynthBackend&) {}},
        TogetherCase{"Stops", [](FluidSynthBackend& b) { b.Stop(Cue::BattleMusic); }},
        TogetherCase{"StopsAndRewinds",
                     [](FluidSynthBackend& b) {
                         b.Stop(Cue::BattleMusic);
                         b.Rewind(Cue::BattleMusic);
                     }},
        TogetherCase{"StartsOver",
                     [](FluidSynthBackend& b) {
                         // BattleMusic restarts mid-render while the held FieldMusic must sound
                         // exactly as it does alone.
                         b.Stop(Cue::BattleMusic);
                         b.Rewind(Cue::BattleMusic);
                         b.Play(Cue::BattleMusic);
                     }}),
    [](const auto& info) { return std::string(info.param.label); });

// The back-end under the cue model, with the test pieces installed under
// the game's own file names.
class CueModelTest : public BackendTest {
protected:
    // Each cue's piece is copied under that cue's game file name before the back-end is made, so
    // OpenAll finds every file.
    void SetUp() override {
        for (const auto& info : kCues) {
            // Every cue gets the short piece except FieldMusic, which gets the held chords.
            const bool shortOne = info.cue != Cue::FieldMusic;
            const fs::path piece = kFixtureDir / (shortOne ? kShort : kHeld);
            // With default options copy_file throws when the target exists, so the file names in
            // kCues must all differ.
            fs::copy_file(piece, game_.Path() / info.file);
            // With its recording, when the pieces are played baked.
            if (kPlayingBaked) {
                fs::copy_file(fs::path(piece).replace_extension(".ogg"),
                              (game_.Path() / info.file).replace_extension(".ogg"));
            }
        }
        // The temporary folder is given as the working folder, where the copied files are looked
        // up.
        backend_ = MakeOffline(err_, game_.Path());
        ASSERT_NE(backend_, nullptr) << err_.str();
        // cues_ is declared after backend_, so it is destroyed before the back-end it was built
        // from.
        cues_.emplace(*backend_);
        cues_->OpenAll();
        ASSERT_EQ(err_.str(), "");
    }

    TempDir game_;
    std::unique_ptr<FluidSynthBackend> backend_;
    // cues_ is optional because MusicCues can only be built in SetUp, once backend_ exists.
    std::optional<MusicCues> cues_;
};

TEST_F(CueModelTest, PlayingAPlayingCueGoesOnUnbroken) {
    // A second PlayCue on a cue that is already playing must cause no restart and no gap, so the
    // joined 1.6 s must equal one uninterrupted first play.
    cues_->PlayCue(Cue::TownMusic);
    Stereo heard = Render(*backend_, 0.6);
    cues_->PlayCue(Cue::TownMusic);
    heard.Append(Render(*backend_, 1.0));

    const Stereo first = FirstPlay(kShort, 1.6);
    EXPECT_LT(MaxDiff(heard, 0, first, 0, first.Frames()), kSame);
}

TEST_F(CueModelTest, APieceThatEndedStartsOverFromTheBeginning) {
    cues_->PlayCue(Cue::TownMusic);
    int rendered = 0;
    const int step = FramesOf(*backend_, 0.05);
    // Poll runs after each 50 ms step so the cue model learns of the end, and the loop is capped
    // at 5 s.
    while (cues_->State(Cue::TownMusic).position != CuePosition::End &&
           rendered < FramesOf(*backend_, 5.0)) {
        RenderFrames(*backend_, step);
        rendered += step;
        cues_->Poll();
    }
    ASSERT_EQ(cues_->State(Cue::TownMusic).position, CuePosition::End);
    EXPECT_FALSE(cues_->State(Cue::TownMusic).playing);
    // The end is noticed within one 50 ms step of about 2 s, hence the 2.05 s target with a
    // tolerance of 0.1.
    EXPECT_NEAR(rendered / backend_->SampleRate(), 2.05, 0.1);

    // The extra half second makes the replay start from a cue that has sat ended, not one that
    // ended a moment ago.
    Render(*backend_, 0.5);
    cues_->PlayCue(Cue::TownMusic);
    const Stereo again = Render(*backend_, 1.5);

    // The old run's last reverb fades out in the first few milliseconds.
    const Stereo first = FirstPlay(kShort, 1.5);
    const std::size_t from = static_cast<std::size_t>(FramesOf(*backend_, 0.01));
    EXPECT_LT(MaxDiff(again, from, first, from, first.Frames() - from), kSame);
}

TEST_F(CueModelTest, SwitchingAwayInTheSameClickThenBackStartsFromTheFirstNote) {
    cues_->PlayCue(Cue::EventMusic);
    // The switch away happens in the same click as PlayCue, before anything is rendered.
    cues_->SwitchMusic(Cue::EventMusic, Cue::BattleMusic);
    Render(*backend_, 1.0);
    // After a second of battle music the event cue must start from its first note, not from where
    // it would have reached.
    cues_->SwitchMusic(Cue::BattleMusic, Cue::EventMusic);
    const Stereo heard = Render(*backend_, 1.5);

    // Battle fades out in the first few milliseconds; after that only the
    // restarted event cue is heard.
    const Stereo first = FirstPlay(kShort, 1.5);
    const std::size_t from = static_cast<std::size_t>(FramesOf(*backend_, 0.01));
    EXPECT_LT(MaxDiff(heard, from, first, from, first.Frames() - from), kSame);
}

TEST_F(BackendTest, AMissingFileIsToldOnceAndOnlyThatCueIsSilent) {
    TempDir work;
    TempDir bin;
    // The third argument is the executable's folder, and both empty folders are searched, so both
    // paths must appear in the single message.
    auto backend = MakeOffline(err_, work.Path(), bin.Path());
    ASSERT_NE(backend, nullptr) << err_.str();

    backend->Open(Cue::EventMusic, "m3.mid");
    backend->Open(Cue::TitleMusic, (kFixtureDir / kShort).string());

    const std::string said = err_.str();
    // One line must name the file, both searched folders and the cue.
    EXPECT_EQ(CountLines(said), 1u) << said;
    EXPECT_NE(said.find("m3.mid"), std::string::npos) << said;
    EXPECT_NE(said.find((work.Path() / "m3.mid").string()), std::string::npos) << said;
    EXPECT_NE(said.find((bin.Path() / "m3.mid").string()), std::string::npos) << said;
    EXPECT_NE(said.find("EventMusic"), std::string::npos) << said;
    EXPECT_FALSE(backend->IsOpen(Cue::EventMusic));

    // The silent cue takes every call; the other plays on regardless.
    backend->Play(Cue::EventMusic);
    backend->Play(Cue::TitleMusic);
    EXPECT_GT(Rms(Render(*backend, 0.5)), 1e-3);
    // Every call on the unopened cue is accepted without effect, and the cue never reports
    // finished.
    backend->Stop(Cue::EventMusic);
    backend->Rewind(Cue::EventMusic);
    backend->Play(Cue::EventMusic);
    EXPECT_FALSE(backend->HasFinished(Cue::EventMusic));
    // Comparing the whole stream with said proves that none of these calls added text.
    EXPECT_EQ(err_.str(), said) << "told once, not on every call";
}

TEST_F(BackendTest, AFileBesideTheGameIsFoundWhenStartedFromElsewhere) {
    TempDir work;
    // The working folder is empty, so the piece can only be found in the fixture folder given as
    // the executable's folder.
    auto backend = MakeOffline(err_, work.Path(), kFixtureDir);
    ASSERT_NE(backend, nullptr) << err_.str();
    backend->Open(Cue::TitleMusic, kShort);
    EXPECT_EQ(err_.str(), "");
    backend->Play(Cue::TitleMusic);
    EXPECT_GT(Rms(Render(*backend, 0.5)), 1e-3);
}

TEST_F(BackendTest, AFileThatIsNotMidiIsToldOnceAndLeftSilent) {
    TempDir work;
    std::ofstream(work.Path() / "m2.mid") << "RIFF, but no music";
    auto backend = MakeOffline(err_, work.Path());
    ASSERT_NE(backend, nullptr) << err_.str();

    backend->Open(Cue::GameOverMusic, "m2.mid");
    const std::string said = err_.str();
    EXPECT_EQ(CountLines(said), 1u) << said;
    EXPECT_NE(said.find((work.Path() / "m2.mid").string()), std::string::npos) << said;
    EXPECT_NE(said.find("GameOverMusic"), std::string::npos) << said;
    EXPECT_FALSE(backend->IsOpen(Cue::GameOverMusic));
    backend->Play(Cue::GameOverMusic);
    // A file that fails to open leaves its cue silent even after Play.
    EXPECT_LT(Peak(Render(*backend, 0.2), 0, SIZE_MAX), kSilent);
}

// A file that looks like MIDI but is damaged inside: the player hears of
// it once, at start, and only that cue is silent.
struct DamagedCase {
    const char* label;
    // This takes the short piece's bytes and returns the damaged file to write.
    std::function<std::string(std::string)> damage;  // of the short test piece
    // This is the text expected inside the parentheses of the one error line.
    const char* problem;
};

class DamagedMidiTest : public BackendTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedMidiTest, IsToldOnceWithItsFaultAndOnlyThatCueIsSilent) {
    TempDir work;
    std::ifstream in(kFixtureDir / kShort, std::ios::binary);
    const std::string piece((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The damaged copy is written as m3.mid beside an intact copy, m4.mid, read from the same
    // fixture.
    std::ofstream(work.Path() / "m3.mid", std::ios::binary) << GetParam().damage(piece);
    fs::copy_file(kFixtureDir / kShort, work.Path() / "m4.mid");
    auto backend = MakeOffline(err_, work.Path());
    ASSERT_NE(backend, nullptr) << err_.str();

    backend->Open(Cue::EventMusic, "m3.mid");
    backend->Open(Cue::TownMusic, "m4.mid");
    // The exact line is checked, including the path found in the working folder and the cue's
    // name.
    EXPECT_EQ(err_.str(), "mistrada3: " + (work.Path() / "m3.mid").string() + " is not a playable MIDI file (" +
                              GetParam().problem + "); EventMusic stays silent\n");
    EXPECT_FALSE(backend->IsOpen(Cue::EventMusic));

    backend->Play(Cue::EventMusic);
    EXPECT_LT(Peak(Render(*backend, 0.3), 0, SIZE_MAX), kSilent);
    backend->Play(Cue::TownMusic);
    // The intact TownMusic copy still sounds, so only EventMusic is silenced.
    EXPECT_GT(Rms(Render(*backend, 0.3)), 1e-3);
    EXPECT_FALSE(backend->HasFinished(Cue::EventMusic));
    EXPECT_EQ(CountLines(err_.str()), 1u) << "told once, not on every call";
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedMidiTest,
    ::testing::Values(
        DamagedCase{"CutInHalf", [](std::string p) { return p.substr(0, p.size() / 2); }, "track 1 is cut short"},
        DamagedCase{"HeaderOnly", [](std::string p) { return p.substr(0, 14); },
                    "tracks: 1 in the header, 0 in the file"},
        DamagedCase{"OneTrackMorePromised",
                    [](std::string p) {
                        // Byte 11 is the low byte of the track count in a standard MIDI file
                        // header, so adding one promises a track that is not there.
                        p[11] = static_cast<char>(p[11] + 1);
                        return p;
                    },
                    "tracks: 2 in the header, 1 in the file"},
        DamagedCase{"SmpteTiming",
                    [](std::string p) {
                        // Byte 12 is the high byte of the time division, and with its top bit set
                        // the division counts SMPTE frames.
                        p[12] = static_cast<char>(0xe7);  // 25 frames a second
                        return p;
                    },
                    "SMPTE time division, which cannot be played"}),
    [](const auto& info) { return std::string(info.param.label); });

// The audio thread mixes while the window thread plays, stops, rewinds and
// reopens: nothing may be deleted under the mixer's feet.
TEST_F(BackendTest, TheMixerThreadAndTheWindowThreadCanWorkAtOnce) {
    auto backend = MakeWithPieces();
    ASSERT_NE(backend, nullptr) << err_.str();
    // done ends the mixer loop, started lets this thread wait until mixing is under way, and mixed
    // counts rendered blocks to prove the mixer ran.
    std::atomic<bool> done{false};
    std::atomic<bool> started{false};
    std::atomic<long> mixed{0};
    std::thread mixer([&] {
        std::vector<float> left(256), right(256);
        started = true;
        while (!done) {
            // The mixer renders straight into 256-frame buffers, without the test's Stereo
            // helpers.
            backend->Render(256, left.data(), right.data());
            ++mixed;
            std::this_thread::yield();  // a real driver waits for the device here
        }
    });

    // On a busy machine the thread may start late; the calls below must
    // meet it mixing, not finish before it begins.
    while (!started) std::this_thread::yield();
    // A fixed seed gives the same thousand calls on every run.
    std::mt19937 random(7);
    const Cue cues[] = {Cue::TitleMusic, Cue::FieldMusic};
    for (int i = 0; i < 1000; ++i) {
        const Cue cue = cues[random() % 2];
        // There are six choices: five back-end calls, including reopening a cue that may be
        // mixing, and one yield.
        switch (random() % 6) {
            case 0: backend->Play(cue); break;
            case 1: backend->Stop(cue); break;
            case 2: backend->Rewind(cue); break;
            case 3: backend->HasFinished(cue); break;
            case 4: backend->Open(cue, cue == Cue::TitleMusic ? kShort : kHeld); break;
            default: std::this_thread::yield(); break;
        }
    }
    // done is set before join, because otherwise the mixer would loop forever and join would never
    // return.
    done = true;
    mixer.join();
    EXPECT_GT(mixed.load(), 0);

    // Still in working order afterwards.
    backend->Stop(Cue::FieldMusic);
    backend->Rewind(Cue::FieldMusic);
    backend->Stop(Cue::TitleMusic);
    backend->Rewind(Cue::TitleMusic);
    Render(*backend, 0.05);
    backend->Play(Cue::TitleMusic);
    const Stereo again = Render(*backend, 0.5);
    const Stereo first = FirstPlay(kShort, 0.5);
    // The restart must match a fresh first play from frame 0, so no state is left over from the
    // concurrent calls.
    EXPECT_LT(MaxDiff(again, 0, first, 0, first.Frames()), kSame);
    // No message may have been written during the concurrent calls.
    EXPECT_EQ(err_.str(), "");
}

}  // namespace
}  // namespace mistrada::test
