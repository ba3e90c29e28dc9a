// The two inns: おフク's in Onion Town and the wizard ゼムリ's in the
// phantom kingdom. A paid night gives back every hit point; the first
// night at ゼムリ's brings the dream the story needs.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "game/Unit1.h"
#include "game/battle/BattleStep.h"

namespace mistrada {

struct Inn {
    std::string_view panel;
    std::string_view town;      // the place its door opens onto
    std::string_view portrait;  // the innkeeper
    std::string_view speaker;
    std::int32_t price;
    // Whoever may still be talking outside when the hero comes in.
    std::span<const std::string_view> clearedOnEntry;
    std::string_view welcome;
    std::string_view refusal;
    std::string_view morning;
};

namespace {

// The town gate's watchman may still be up with his refusal.
constexpr std::array<std::string_view, 2> kTownWatchman = {"Memo5", "Image13"};

constexpr Inn kTownInn{
    "Panel6", "Panel4", "Image9", "宿屋", 30, kTownWatchman,
    "「おやおや、ジェニファちゃんじゃないの。どうしたの？宿に泊まりに来たの？一泊30円だよ。」",
    "「だめだよ。お金が足りないよ。ジェニファちゃんはお金の計算できる？お金をためてから来なさい。」",
    "「毎度あり。ちゃんとゆっくり休めた？そう休めたんだね。これで冒険も再開できるね。がんばってきてね。また疲れたら泊まりにくるんだよ。」",
};

constexpr Inn kWizardInn{
    "Panel25", "Panel24", "Image14", "魔法使いゼムリ", 50, {},
    "「ようこそ、ホテルゼムリへ。一泊50円だよ。泊まって行くかい？ここだけの話、ここは他の宿屋とは違うよ。」",
    "「だめだめ。金が足りないよ。金のない奴は帰った帰った。」",
    "「おはよう。よく眠れたかい？ここらのモンスターは強いから疲れたらまた来な。」",
};

}  // namespace

void TForm1::Button10Click(Sender) { EnterInn(kTownInn); }
void TForm1::Button12Click(Sender) { LeaveInn(kTownInn); }
void TForm1::Button69Click(Sender) { EnterInn(kWizardInn); }
void TForm1::Button72Click(Sender) { LeaveInn(kWizardInn); }

void TForm1::Button11Click(Sender) {
    if (!PayForNight(kTownInn)) return;
    PlayCue(Cue::EventMusic);
    WakeRested(kTownInn);
}

// On the first night after the sentry fell a man appears in a dream; the
// night is silent and the hero wakes only with the click that ends it.
void TForm1::Button71Click(Sender) {
    if (!PayForNight(kWizardInn)) return;
    if (State.KingdomStage == 1) {
        State.BattleStep = battle_step::Dream;
        HideControl("Panel25");
        HideControl("Memo5");
        HideControl("Image14");
        ShowControl("Image50");
        ShowControl("Panel13");
        SetMessageLines("ジェニファは夢を見た。", "一人の男が現れ、今すぐオニオンの街に帰れ！！",
                        "夢の中の男はそう言って消えた。");
        return;
    }
    PlayCue(Cue::EventMusic);
    WakeRested(kWizardInn);
}

void TForm1::EnterInn(const Inn& inn) {
    for (auto control : inn.clearedOnEntry) HideControl(control);
    HideControl(inn.town);
    ShowControl(inn.panel);
    ShowControl(inn.portrait);
    ShowControl("Memo5");
    ShowDialogue("Memo5", inn.speaker, inn.welcome);
}

// The money is counted before anything else: a refusal changes nothing but
// the innkeeper's words. A paid night stops the town's music.
bool TForm1::PayForNight(const Inn& inn) {
    if (State.Money < inn.price) {
        ShowDialogue("Memo5", inn.speaker, inn.refusal);
        return false;
    }
    State.Money -= inn.price;
    StopCue(Cue::TownMusic);
    RewindCue(Cue::TownMusic);
    return true;
}

void TForm1::WakeRested(const Inn& inn) {
    ShowControl("Memo5");
    ShowControl(inn.portrait);
    State.HP = State.MaxHP;
    SetCaption("Label11", State.HP);
    SetCaption("Label19", State.Money);
    ShowDialogue("Memo5", inn.speaker, inn.morning);
}

// The town's music comes back on every way out, rested or not.
void TForm1::LeaveInn(const Inn& inn) {
    HideControl(inn.panel);
    HideControl("Memo5");
    HideControl(inn.portrait);
    ShowControl(inn.town);
    SwitchMusic(Cue::EventMusic, Cue::TownMusic);
}

}  // namespace mistrada
