// The Dragon Plain: the mysterious man's warning, and the phantom
// kingdom's entrance, barred by its sentry until he is beaten.
#include "game/Unit1.h"
#include "game/world/Roster.h"

namespace mistrada {
namespace {

constexpr std::string_view kPlainPortraits[] = {"Image16"};
constexpr TalkPlace kDragonPlain{"Memo5", kPlainPortraits};

constexpr std::string_view kSentryPortraits[] = {"Image13"};
constexpr TalkPlace kSentrysBox{"Memo5", kSentryPortraits};

}  // namespace

void TForm1::Button47Click(Sender) {
    static constexpr TalkRule kMysteriousMan[] = {
        {nullptr, "謎の男",
         "「やあ、また会ったね。この先は迷いの森も広がってるしモンスターも強いので気を付けた方がいいよ。装備をよくしてからの方がいいね。」"}};
    Talk(kDragonPlain, "Image16", kMysteriousMan);
}

void TForm1::Button36Click(Sender) {
    HideControl("Image16");
    HideControl("Memo5");
    HideControl("Panel18");
    if (State.KingdomStage == 0) {
        // The sentry asks whether the hero turns back.
        ShowControl("Panel23");
        static constexpr TalkRule kSentry[] = {
            {nullptr, "番兵",
             "「なんだ、お前は！ここは神聖な幻の王国だ。関係ない奴は来るな。早く帰らないと痛い目に会うぞ！！」"}};
        Talk(kSentrysBox, "Image13", kSentry);
        return;
    }
    SwitchMusic(Cue::FieldMusic, Cue::TownMusic);
    ShowControl("Panel24");
    SetTimerEnabled("Timer1", true);  // the kingdom's colours
}

void TForm1::Button65Click(Sender) {
    ShowControl("Panel18");
    HideControl("Panel23");
    HideControl("Memo5");
    HideControl("Image13");
}

void TForm1::Button66Click(Sender) {
    HideControl("Image13");
    HideControl("Memo5");
    const ScriptedBattle& sentry = scripted::Sentry;
    StartBattle("Panel23", sentry.enemy, sentry.afterBattle, sentry.openingLine);
}

}  // namespace mistrada
