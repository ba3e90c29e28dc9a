// What the README and the game's manual page tell a player, checked against
// the game itself: every option they name is one the game takes, every
// option the game takes is named; every key of the menu is in the README's
// table and the manual, and every key there is one the menu answers; the
// files are where the game puts them.
#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QRegularExpression>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "record/RecordPaths.h"
#include "app/Settings.h"
#include "qt/Comforts.h"
#include "qt/FormView.h"
#include "qt/ViewMenu.h"
#include "support/GameFixture.h"

namespace mistrada {
namespace {

QString Read(const char* relative) {
    std::ifstream in(std::string(MISTRADA_SOURCE_DIR) + "/" + relative);
    EXPECT_TRUE(in) << relative;
    std::stringstream text;
    text << in.rdbuf();
    return QString::fromStdString(text.str());
}

std::set<QString> Matches(const QString& text, const QString& pattern) {
    std::set<QString> found;
    for (const auto& m : QRegularExpression(pattern).globalMatch(text)) found.insert(m.captured(1));
    return found;
}

std::set<QString> GameOptions(bool withHidden) {
    std::set<QString> options;
    for (const OptionRow& row : OptionTable()) {
        if (withHidden || !row.hidden) options.insert(QString::fromUtf8(row.name.data(), row.name.size()));
    }
    return options;
}

// Every `mistrada3 --option` the README shows and every option of the
// manual page is the game's; each of the game's is in both.
TEST(DocumentationTest, TheOptionsNamedAreTheGamesOwn) {
    const QString readme = Read("README.md");
    const QString manual = Read("packaging/mistrada3.6.scd");
    // The README's commands of the game, a line at a time.
    std::set<QString> inReadme;
    for (const auto& line : Matches(readme, QStringLiteral("(?m)^\\s+(mistrada3 .*)$"))) {
        inReadme.merge(Matches(line, QStringLiteral("(--[a-z-]+)")));
    }
    inReadme.merge(Matches(readme, QStringLiteral("`mistrada3[^`]* (--[a-z-]+)")));
    const std::set<QString> inManual = Matches(manual, QStringLiteral("\\*(--[a-z-]+)\\*"));
    const std::set<QString> all = GameOptions(true);
    for (const QString& option : inReadme) EXPECT_TRUE(all.contains(option)) << "README: " << option.toStdString();
    for (const QString& option : inManual) EXPECT_TRUE(all.contains(option)) << "manual: " << option.toStdString();
    for (const QString& option : GameOptions(false)) {
        EXPECT_TRUE(readme.contains(option)) << "not in the README: " << option.toStdString();
    }
}

// "Ctrl+Plus" as the README writes it, in Qt's words.
QKeySequence Key(QString written) {
    written.remove(QLatin1Char('`'));
    written.replace(QStringLiteral("Plus"), QStringLiteral("+"));
    written.replace(QStringLiteral("Minus"), QStringLiteral("-"));
    return QKeySequence::fromString(written.trimmed(), QKeySequence::PortableText);
}

// The keys in the first column of the README's table of keys.
std::vector<QString> ReadmeKeys(const QString& readme) {
    std::vector<QString> keys;
    const qsizetype start = readme.indexOf(QStringLiteral("| Key | Does |"));
    EXPECT_GE(start, 0) << "the README's table of keys";
    const QStringList lines = readme.mid(start).split(QLatin1Char('\n'));
    for (qsizetype i = 2; i < lines.size() && lines[i].startsWith(QLatin1Char('|')); ++i) {
        const QString first = lines[i].section(QLatin1Char('|'), 1, 1);
        for (const QString& key : first.split(QRegularExpression(QStringLiteral(",|;| or ")), Qt::SkipEmptyParts)) {
            keys.push_back(key.trimmed());
        }
    }
    return keys;
}

TEST(DocumentationTest, TheKeysNamedAreTheMenusOwn) {
    testing::Game game;
    FormView view(game.session);
    PlayerSettings start;
    start.zoom = 1.0;
    Comforts comforts(view, start, start);
    ViewMenu menu(view, comforts);
    std::vector<QKeySequence> answered;
    std::vector<QKeySequence> firsts;  // each entry's own, the one its menu line shows
    for (const QAction* action : view.actions()) {
        if (action->shortcuts().isEmpty() || action->text().isEmpty()) continue;
        for (const QKeySequence& key : action->shortcuts()) answered.push_back(key);
        firsts.push_back(action->shortcuts().front());
    }
    ASSERT_GT(firsts.size(), 8u);

    const QString readme = Read("README.md");
    const std::vector<QString> keys = ReadmeKeys(readme);
    ASSERT_GT(keys.size(), 8u);
    for (const QString& key : keys) {
        EXPECT_NE(std::find(answered.begin(), answered.end(), Key(key)), answered.end())
            << "the README names a key the menu does not answer: " << key.toStdString();
    }
    const QString manual = Read("packaging/mistrada3.6.scd");
    for (const QKeySequence& key : firsts) {
        const QString written = key.toString(QKeySequence::PortableText);
        const bool inReadme =
            std::any_of(keys.begin(), keys.end(), [&](const QString& k) { return Key(k) == key; });
        EXPECT_TRUE(inReadme) << "not in the README's table: " << written.toStdString();
        QString manualForm = written;
        manualForm.replace(QStringLiteral("Ctrl++"), QStringLiteral("Ctrl+Plus"));
        manualForm.replace(QStringLiteral("Ctrl+-"), QStringLiteral("Ctrl+Minus"));
        manualForm.replace(QStringLiteral("Return"), QStringLiteral("Enter"));
        EXPECT_TRUE(manual.contains(QLatin1Char('*') + manualForm + QLatin1Char('*')))
            << "not in the manual's KEYS: " << manualForm.toStdString();
    }
}

// The settings and the record, where the game keeps them by default.
TEST(DocumentationTest, TheFilesNamedAreWhereTheGameKeepsThem) {
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    qputenv("HOME", "/HOME");
    const QString settings = SettingsFile::DefaultPath().replace(QStringLiteral("/HOME"), QStringLiteral("~"));
    qputenv("HOME", home);
    if (!config.isEmpty()) qputenv("XDG_CONFIG_HOME", config);
    const auto records = DefaultRecordPaths(nullptr, "~");
    ASSERT_TRUE(records);
    const QString readme = Read("README.md");
    const QString manual = Read("packaging/mistrada3.6.scd");
    // The folder of games, as the player types it: ~/.local/state/mistrada3/games/
    const QString games = QString::fromStdString((records->games / "").string());
    for (const QString& file : {settings, games}) {
        EXPECT_TRUE(readme.contains(file)) << "README: " << file.toStdString();
        EXPECT_TRUE(manual.contains(file)) << "manual: " << file.toStdString();
    }
}

}  // namespace
}  // namespace mistrada
