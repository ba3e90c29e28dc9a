// The landmarks, the phantom kingdom and the key, by the names the layout gives them.
#include "game/Unit1.h"

namespace mistrada {

void TForm1::AddStoryHandlers(HandlerTable& table) {
    (void)table;
}

}  // namespace mistrada
