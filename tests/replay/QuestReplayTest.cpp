// The quest taken and the town left, played by the replay driver from
// scripts/quest.replay and checked at each of its dumps.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ReplayScript.h"

namespace mistrada {
namespace {

using namespace replay_testing;


// Follows music, then the cue, then "playing". A misspelled cue reads as false, so it would pass
// an EXPECT_FALSE.
bool Playing(const QJsonObject& dump, const char* cue) {
    return dump["music"].toObject()[cue].toObject()["playing"].toBool();
}

// What is seen of the place and its talk at one dump.
struct Seen {
    // Controls that must be shown, and controls that must not be.
    std::vector<std::string_view> shown;
    std::vector<std::string_view> hidden;
    // Control whose text is checked; if left empty, the text checks are skipped.
    std::string_view memo;
    std::string_view speaker;  // the memo's first word
    std::string_view speech;   // how the memo ends
};

void ExpectSeen(const QJsonObject& dump, const Seen& seen) {
    for (std::string_view name : seen.shown) EXPECT_TRUE(Shown(dump, name)) << name;
    for (std::string_view name : seen.hidden) EXPECT_FALSE(Shown(dump, name)) << name;
    if (seen.memo.empty()) return;
    const std::string text = Text(dump, seen.memo);
    // Only the start and the end of the text are compared, so whatever lies between the speaker
    // and the speech is not checked.
    EXPECT_TRUE(text.starts_with(seen.speaker)) << text;
    EXPECT_TRUE(text.ends_with(seen.speech)) << text;
}

TEST(QuestReplayTest, TheKingsQuestOpensTheTownGate) {
    const Played played = Play("quest.replay");
    ASSERT_EQ(played.status, 0) << played.errors;
    // Exactly six dumps are required, which makes the indexing d[0] to d[5] below safe.
    ASSERT_EQ(played.dumps.size(), 6u);
    const auto& d = played.dumps;

    ExpectSeen(d[0], {{"Panel3", "Panel2", "Memo1", "Image4"}, {"Image5", "Panel4"}, "Memo1", "嘆きの老人", "「まずお城に行くことじゃ。王様が何か助言をしてくれるじゃろう。それと伝説の遺跡には一度訪れるがよいじゃろう。お主はまだ若い、これからじゃ。その命を大事にせえよ。」"});
    EXPECT_TRUE(Playing(d[0], "TownMusic"));
    EXPECT_EQ(d[0]["colour"].toString(), "#000000");

    ExpectSeen(d[1], {{"Panel3", "Image5"}, {"Image4"}, "Memo1", "サスライの剣士", "「世界のどこかにある迷いの森には近づくな。今まで迷いの森に迷い込んで出て来た者はいないらしい。とにかく気を付けろ。」"});
    EXPECT_EQ(Var(d[1], "Roll"), 1);

    ExpectSeen(d[2], {{"Panel4", "Memo5", "Image13"}, {"Panel3", "Memo1", "Image5", "Panel9"}, "Memo5", "見張り",
                      "「国王の命令でここを通すなとのことです。どおか、お引取り願いたい。」"});
    EXPECT_EQ(Var(d[2], "QuestAccepted"), 0);

    ExpectSeen(d[3], {{"Panel8", "BitBtn1", "BitBtn2", "Memo5", "Image11"}, {"Panel4", "Panel7", "Image13"},
                      "Memo5", "ドラゴン王", "「よくぞ来た、ジェニファよ。大魔王が生き返ったという。国民も毎日の生活を恐れて暮らしている。そこでお主に大魔王を退治に行ってきて欲しいのだ。行ってくれるかな？」"});

    ExpectSeen(d[4], {{"Panel7", "Memo5", "Image11"}, {"Panel8"}, "Memo5", "ドラゴン王", "「そうか、行ってくれるか。やはり私が見込んだだけはあったわい。街の門も通れるように見張りに言っておこう。大魔王に関する情報は酒場で集めると良いじゃろう。」"});
    // Accepting the quest sets QuestAccepted from 0 to 1 between dumps 3 and 5.
    EXPECT_EQ(Var(d[4], "QuestAccepted"), 1);
    EXPECT_TRUE(Playing(d[4], "TownMusic"));

    // No memo is given, so this dump checks only which controls are shown.
    ExpectSeen(d[5], {{"Panel9", "Panel2"}, {"Panel4", "Panel7", "Memo5", "Image11", "Image13"}, {}, {}, {}});
    EXPECT_TRUE(Playing(d[5], "FieldMusic"));
    EXPECT_FALSE(Playing(d[5], "TownMusic"));
    // Leaving town does not just silence the town cue: the dump shows it back at its start.
    EXPECT_EQ(d[5]["music"].toObject()["TownMusic"].toObject()["position"].toString(), "start");
    EXPECT_EQ(Var(d[5], "EnemyRank"), 0);
}

}  // namespace
}  // namespace mistrada
