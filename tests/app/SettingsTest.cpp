/*
 * Checks how the player's settings are kept between runs: where the file lives, reading back what
 * was saved, falling back to defaults with a single line on the error stream when a value or the
 * file itself is bad, refusing links, and merging with writes made by others. The fixture points
 * XDG_CONFIG_HOME at a fresh temporary folder, so DefaultPath falls inside it and every test
 * starts with no file. A SettingsFile is built on a path and an error stream, and Load, Save and
 * Flush are then called on it in that order. The last test checks ForThisRun, which lays the
 * command line's options over the remembered settings.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sstream>

#include "app/CommandLine.h"
#include "app/Settings.h"

namespace mistrada {
namespace {

// Counts newlines, so a check for one message is a check for exactly one line.
std::size_t Lines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

class SettingsTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the temporary folder already exists when its
    // path is exported.
    SettingsTest() {
        qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
    }
    // Unset again so the variable does not go on pointing at a folder that QTemporaryDir removes
    // along with the fixture.
    ~SettingsTest() override { qunsetenv("XDG_CONFIG_HOME"); }

    // Writes raw bytes at the settings path, creating its folder first. Opening WriteOnly replaces
    // any earlier contents, which lets a loop call it again and again. A failed ASSERT here
    // returns only from this helper.
    void WriteFile(const QByteArray& text) {
        QDir().mkpath(QFileInfo(SettingsFile::DefaultPath()).absolutePath());
        QFile file(SettingsFile::DefaultPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir folder;
    std::ostringstream err;
};

TEST_F(SettingsTest, TheFileLivesInTheUsersConfigurationFolder) {
    EXPECT_EQ(SettingsFile::DefaultPath(), folder.path() + "/mistrada3/mistrada3.conf");
}

TEST_F(SettingsTest, AFirstStartGivesTheDefaultsSilently) {
    SettingsFile file(SettingsFile::DefaultPath(), err);
    EXPECT_EQ(file.Load(), PlayerSettings{});
    EXPECT_EQ(err.str(), "");
}

TEST_F(SettingsTest, WhatIsSavedIsReadBackByTheNextRun) {
    PlayerSettings chosen;
    chosen.zoom = 2.5;
    chosen.fullScreen = true;
    chosen.musicVolume = 30;
    chosen.musicMuted = true;
    chosen.beepMuted = true;
    chosen.softenFlashing = true;
    chosen.musicRepeats = true;
    chosen.windowX = -40;
    chosen.windowY = 1200;
    chosen.language = Language::English;
    chosen.flashingAsked = true;
    {
        SettingsFile file(SettingsFile::DefaultPath(), err);
        // Both saves go to the same file before the flush, and what is read back is the second.
        file.Save(PlayerSettings{});
        file.Save(chosen);
        file.Flush();
    }
    SettingsFile again(SettingsFile::DefaultPath(), err);
    EXPECT_EQ(again.Load(), chosen);
    EXPECT_EQ(err.str(), "");
    EXPECT_FALSE(again.WasReset());

    // A setting taken back to "not chosen" is taken out of the file.
    again.Save(PlayerSettings{});
    again.Flush();
    EXPECT_EQ(SettingsFile(SettingsFile::DefaultPath(), err).Load(), PlayerSettings{});
}

TEST_F(SettingsTest, DamagedValuesGiveTheirDefaultsAndOneLineNamingThem) {
    // Four values are damaged (zoom, language, music-volume, music-muted) and two are good
    // (fullscreen, x); only the damaged ones go back to their defaults.
    WriteFile("[view]\nzoom=banana\nfullscreen=true\nx=12\nlanguage=klingon\n[sound]\nmusic-volume=250\nmusic-muted=perhaps\n");
    SettingsFile file(SettingsFile::DefaultPath(), err);
    const PlayerSettings read = file.Load();
    EXPECT_TRUE(file.WasReset());  // and the window says so
    EXPECT_FALSE(read.language);
    EXPECT_FALSE(read.zoom);
    EXPECT_EQ(read.musicVolume, 100);
    EXPECT_FALSE(read.musicMuted);
    EXPECT_TRUE(read.fullScreen) << "the sound settings were kept";
    EXPECT_EQ(read.windowX, 12);
    // All the damaged keys share a single line.
    EXPECT_EQ(Lines(err.str()), 1u) << err.str();
    for (const char* key : {"view/zoom", "sound/music-volume", "sound/music-muted"}) {
        EXPECT_NE(err.str().find(key), std::string::npos) << err.str();
    }
}

TEST_F(SettingsTest, AFileThatCannotBeReadGivesTheDefaultsAndOneLine) {
    // A folder where the file should be: nothing to read there.
    QDir().mkpath(SettingsFile::DefaultPath());
    SettingsFile file(SettingsFile::DefaultPath(), err);
    EXPECT_EQ(file.Load(), PlayerSettings{});
    EXPECT_EQ(Lines(err.str()), 1u) << err.str();
}

TEST_F(SettingsTest, AFailedWriteSaysSoOnceAndTheGameGoesOn) {
    // A plain file where the settings folder should be: nothing can be written.
    QFile blocker(folder.path() + "/mistrada3");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SettingsFile file(SettingsFile::DefaultPath(), err);
    EXPECT_EQ(file.Load(), PlayerSettings{});
    PlayerSettings chosen;
    // Three saves, each flushed and each failing, still give the stream only one line: the failure
    // is reported once per SettingsFile.
    for (int volume : {10, 20, 30}) {
        chosen.musicVolume = volume;
        file.Save(chosen);
        file.Flush();
    }
    EXPECT_EQ(Lines(err.str()), 1u) << err.str();
    EXPECT_NE(err.str().find("cannot save"), std::string::npos) << err.str();
}

// The file and the command line refuse the same values: a zoom between the
// zooms, a number that is none, a volume out of range.
TEST_F(SettingsTest, TheFileRefusesWhatTheCommandLineRefuses) {
    // Each row pairs a line of the file with the same value given as an option. 1e2 is refused
    // even though it is worth 100, the volume a refused value falls back to.
    struct Case {
        QByteArray line;
        std::string key;
        std::vector<std::string_view> option;
    };
    const std::vector<Case> cases{
        {"[view]\nzoom=nan\n", "view/zoom", {"--zoom", "nan"}},
        {"[view]\nzoom=inf\n", "view/zoom", {"--zoom", "inf"}},
        {"[view]\nzoom=2.2\n", "view/zoom", {"--zoom", "2.2"}},
        {"[sound]\nmusic-volume=101\n", "sound/music-volume", {"--music-volume", "101"}},
        {"[sound]\nmusic-volume=1e2\n", "sound/music-volume", {"--music-volume", "1e2"}},
    };
    for (const Case& c : cases) {
        WriteFile(c.line);
        // Cleared for each row, so the line count belongs to this row alone.
        err.str("");
        SettingsFile file(SettingsFile::DefaultPath(), err);
        EXPECT_EQ(file.Load(), PlayerSettings{}) << c.line.constData();
        EXPECT_EQ(Lines(err.str()), 1u) << err.str();
        // The message names the key in parentheses.
        EXPECT_NE(err.str().find("(" + c.key + ")"), std::string::npos) << err.str();
        EXPECT_EQ(ParseCommandLine(c.option).exitStatus, 2) << c.line.constData();
    }
}

// Lines the game cannot read do not hide the settings after them, and
// saving keeps them as the player wrote them.
TEST_F(SettingsTest, GarbageBeforeTheKeysHidesNothingAndIsKept) {
    // Two lines the parser cannot use come before the sections: one starts with control bytes and
    // the other has an empty key.
    WriteFile("\x01\x02 not a setting\n=\n[view]\nzoom=3\n[sound]\nmusic-volume=40\n");
    SettingsFile file(SettingsFile::DefaultPath(), err);
    PlayerSettings read = file.Load();
    EXPECT_EQ(read.zoom, 3.0);
    EXPECT_EQ(read.musicVolume, 40);
    read.musicVolume = 70;
    file.Save(read);
    file.Flush();
    EXPECT_EQ(err.str(), "");
    QFile saved(SettingsFile::DefaultPath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Only the changed volume line differs; the unreadable lines and zoom=3 stay exactly as
    // written.
    EXPECT_EQ(saved.readAll().toStdString(), "\x01\x02 not a setting\n=\n[view]\nzoom=3\n[sound]\nmusic-volume=70\n");
}

// Two windows: each writes only what it changed, into the file as the
// other left it.
TEST_F(SettingsTest, TwoWindowsDoNotUndoEachOthersChanges) {
    SettingsFile first(SettingsFile::DefaultPath(), err);
    SettingsFile second(SettingsFile::DefaultPath(), err);
    // Both load before either one writes, so both start from the defaults.
    PlayerSettings one = first.Load();
    PlayerSettings two = second.Load();
    one.zoom = 2.0;
    first.Save(one);
    first.Flush();
    // A write from another process in between.
    WriteFile("[view]\nzoom=2\nfullscreen=true\n");
    two.musicVolume = 30;
    second.Save(two);
    second.Flush();
    const PlayerSettings both = SettingsFile(SettingsFile::DefaultPath(), err).Load();
    EXPECT_EQ(both.zoom, 2.0);
    // fullscreen came from the outside write, which second never loaded, and it still survives
    // second's save.
    EXPECT_TRUE(both.fullScreen);
    EXPECT_EQ(both.musicVolume, 30);
    EXPECT_EQ(err.str(), "");
}

// Where the settings go stands something that is not a file of ours.
TEST_F(SettingsTest, ALinkWhereTheFileGoesIsNeitherFollowedNorWritten) {
    // The victim file holds a zoom of 4, and a symbolic link to it is put where the settings file
    // goes.
    const QString victim = folder.path() + "/victim";
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[view]\nzoom=4\n");
    }
    QDir().mkpath(QFileInfo(SettingsFile::DefaultPath()).absolutePath());
    ASSERT_TRUE(QFile::link(victim, SettingsFile::DefaultPath()));
    SettingsFile file(SettingsFile::DefaultPath(), err);
    // The result is the defaults, not the zoom of 4, because the link is not followed on load.
    EXPECT_EQ(file.Load(), PlayerSettings{});
    PlayerSettings chosen;
    chosen.musicVolume = 10;
    file.Save(chosen);
    file.Flush();
    // Loading and saving each give a line, so there are two in all.
    EXPECT_EQ(Lines(err.str()), 2u) << err.str();
    EXPECT_NE(err.str().find("(it is a symbolic link)"), std::string::npos) << err.str();
    QFile read(victim);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), QByteArray("[view]\nzoom=4\n"));
}

// Each row names one option and expects the remembered settings with only that setting changed.
// --no-sound mutes both the music and the beeps, and --music-volume 0 sets the volume to 0 without
// muting.
TEST(ForThisRunTest, TheCommandLineOverridesOnlyWhatItNames) {
    PlayerSettings remembered;
    remembered.zoom = 3.0;
    remembered.musicVolume = 60;
    remembered.fullScreen = true;
    struct Case {
        std::vector<std::string_view> arguments;
        PlayerSettings expected;
    };
    std::vector<Case> cases;
    cases.push_back({{}, remembered});
    PlayerSettings zoomed = remembered;
    zoomed.zoom = 1.5;
    cases.push_back({{"--zoom", "1.5"}, zoomed});
    PlayerSettings windowed = remembered;
    windowed.fullScreen = false;
    cases.push_back({{"--window"}, windowed});
    PlayerSettings quiet = remembered;
    quiet.musicVolume = 0;
    cases.push_back({{"--music-volume", "0"}, quiet});
    PlayerSettings muted = remembered;
    muted.musicMuted = true;
    cases.push_back({{"--mute"}, muted});
    PlayerSettings silent = muted;
    silent.beepMuted = true;
    cases.push_back({{"--no-sound"}, silent});
    for (const Case& c : cases) {
        const ParsedCommandLine parsed = ParseCommandLine(c.arguments);
        ASSERT_FALSE(parsed.exitStatus);
        EXPECT_EQ(ForThisRun(remembered, parsed.options), c.expected) << (c.arguments.empty() ? "" : c.arguments[0]);
    }
}

}  // namespace
}  // namespace mistrada
