#pragma once

#include <cstddef>
#include <list>

namespace mistrada {

class PictureWidget;

// The pictures drawn for widgets now hidden: kept up to a budget, for the
// places a player goes back and forth between, and beyond it the longest
// hidden are let go, to be drawn again (a few milliseconds each) when next
// shown. Without a bound every picture ever seen stayed drawn at the
// window's zoom, some 5 MB at 2x by the phantom kingdom.
class KeptPictures {
public:
    static constexpr std::size_t kBudgetBytes = 512 * 1024;

    static KeptPictures& Get();

    void Hidden(PictureWidget* picture);
    void Shown(PictureWidget* picture);
    void Gone(PictureWidget* picture) { Shown(picture); }
    // For tests: the bytes of the hidden pictures still drawn.
    std::size_t HiddenBytes() const;

private:
    std::list<PictureWidget*> hidden_;  // the longest hidden first
};

}  // namespace mistrada
