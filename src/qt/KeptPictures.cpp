/*
 * Keeps hidden widgets' drawn pictures in hiding order and, once their summed bytes pass
 * kBudgetBytes, lets the longest-hidden go first; showing or destroying a widget takes it off the
 * list.
 */
#include "qt/KeptPictures.h"

#include <algorithm>

#include "qt/Widgets.h"

namespace mistrada {

KeptPictures& KeptPictures::Get() {
    static KeptPictures kept;
    return kept;
}

void KeptPictures::Hidden(PictureWidget* picture) {
    Shown(picture);
    hidden_.push_back(picture);
    std::size_t bytes = HiddenBytes();
    // The picture just hidden can go too, if on its own it is larger than the budget.
    while (bytes > kBudgetBytes && !hidden_.empty()) {
        PictureWidget* oldest = hidden_.front();
        hidden_.pop_front();
        bytes -= oldest->PictureBytes();
        oldest->LetPictureGo();
    }
}

void KeptPictures::Shown(PictureWidget* picture) { hidden_.remove(picture); }

std::size_t KeptPictures::HiddenBytes() const {
    std::size_t bytes = 0;
    for (const PictureWidget* picture : hidden_) bytes += picture->PictureBytes();
    return bytes;
}

}  // namespace mistrada
