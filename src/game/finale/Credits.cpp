// The ending credits: one tick a second slides the picture one pixel to the
// right and puts up the line the tick falls in; past the last tick the
// window closes and the program ends.
#include "game/finale/Credits.h"

#include "game/Unit1.h"

namespace mistrada {
namespace {

// after, before, leading blanks, text, trailing blanks.
constexpr CreditLine kCreditLines[] = {
    {1, 10, 8, "　あの戦いから300年", 0},
    {10, 20, 0, "再び大魔王はジェニファによって封印された", 0},
    {20, 25, 11, "　  ＣＡＳＴ", 0},
    {25, 30, 11, "ストーリー構成", 0},
    {30, 35, 16, "KUVO", 1},
    {35, 40, 9, "キャラクターデザイン", 0},
    {40, 45, 16, "KUVO", 1},
    {45, 50, 14, "プログラム", 0},
    {50, 55, 16, "KUVO", 1},
    {55, 60, 15, "サウンド", 0},
    {60, 65, 15, "ヌッピくん", 2},
    {65, 70, 9, "エンディングテーマ", 0},
    {70, 75, 2, "「ガルメリオ」　作曲・ヌッピくん", 2},
    {75, 85, 13, "PRODUCE BY", 0},
    {85, 95, 11, "TOLVARENQUIST", 3},
    {95, 105, 9, "ミストラーダ3", 0},
    {105, 120, 17, "END", 0},
};

}  // namespace

std::span<const CreditLine> CreditLines() { return kCreditLines; }

void TForm1::Timer2Timer(Sender) {
    State.CreditsTick += 1;
    SetLeft("Image51", State.CreditsTick);
    // Between two rows the line keeps the text it had.
    for (const CreditLine& line : CreditLines()) {
        if (line.HoldsTick(State.CreditsTick)) {
            SetCaption("Label75", line.Caption());
            break;
        }
    }
    if (State.CreditsTick > kLastCreditTick) CloseWindow();
}

}  // namespace mistrada
