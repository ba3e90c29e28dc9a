// The story's scenes on the message panel.
#include "game/Unit1.h"

namespace mistrada {

void TForm1::WriteStoryLines(std::string_view line1, std::string_view line2, std::string_view line3) {
    SetCaption("Label35", line1);
    SetCaption("Label36", line2);
    SetCaption("Label37", line3);
}

}  // namespace mistrada
