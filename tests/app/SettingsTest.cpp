#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sstream>

#include "app/CommandLine.h"
#include "app/Settings.h"

namespace mistrada {
namespace {

std::size_t Lines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() {
        qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
    }
    ~SettingsTest() override { qunsetenv("XDG_CONFIG_HOME"); }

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
    for (int volume : {10, 20, 30}) {
        chosen.musicVolume = volume;
        file.Save(chosen);
        file.Flush();
    }
    EXPECT_EQ(Lines(err.str()), 1u) << err.str();
    EXPECT_NE(err.str().find("cannot save"), std::string::npos) << err.str();
}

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
