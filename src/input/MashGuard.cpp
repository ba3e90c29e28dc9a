/*
 * Decides per key whether a press or release acts, by tracking its press runs and the screen each
 * run started on.
 */
#include "input/MashGuard.h"

namespace mistrada {

bool MashGuard::Pressed(int key, std::int64_t now, bool repeat) {
    Key& k = keys_[key];
    // An unseen key's last lies far in the past, so it starts a new run.
    const bool sameRun = k.down || now - k.last < kMashGapMs;
    k.last = now;
    if (repeat) return false;
    if (!sameRun) k.runScreen = screen_;
    k.down = true;
    k.acted = k.runScreen == screen_;
    return k.acted;
}

bool MashGuard::Released(int key, std::int64_t now, bool repeat) {
    Key& k = keys_[key];
    k.last = now;
    if (repeat) return false;
    k.down = false;
    return k.acted && k.runScreen == screen_;
}

}  // namespace mistrada
