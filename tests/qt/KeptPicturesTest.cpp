// Pictures of hidden places are kept only up to a budget: the longest
// hidden are let go and drawn again when they are next shown.
#include "qt/KeptPictures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "qt/Widgets.h"

namespace mistrada {
namespace {

// Stand-ins for the game's pictures, each drawn at 2x: 200 x 160 pixels,
// 125 KB, so five go over the budget.
class KeptPicturesTest : public ::testing::Test {
protected:
    // The window is shown and waited on first, so that each picture made below sits on an exposed
    // window and a repaint draws it at once.
    void SetUp() override {
        window.resize(600, 400);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        for (int i = 0; i < kCount; ++i) {
            // The names run from Image2 to Image9, as i goes from 0 to 7.
            names.push_back("Image" + std::to_string(i + 2));
            designs.push_back(ControlLayout{.name = names.back(), .kind = ControlKind::Image, .width = 100,
                                            .height = 80, .pictureWidth = 100, .pictureHeight = 80});
        }
        for (int i = 0; i < kCount; ++i) {
            auto picture = std::make_unique<PictureWidget>(designs[i], &window);
            // At zoom 2.0 the 100 x 80 design is drawn at 200 x 160, the size that kOneBytes
            // counts.
            picture->SetZoom(2.0);
            picture->setGeometry(0, 0, 100, 80);
            picture->show();
            pictures.push_back(std::move(picture));
        }
    }

    void Paint(PictureWidget& picture) { picture.repaint(); }

    static constexpr int kCount = 8;
    // Four bytes a pixel: 200 x 160 x 4 = 128,000 bytes for each picture.
    static constexpr std::size_t kOneBytes = 200 * 160 * 4;
    QWidget window;
    std::vector<std::string> names;
    std::vector<ControlLayout> designs;
    std::vector<std::unique_ptr<PictureWidget>> pictures;
};

TEST_F(KeptPicturesTest, TheLongestHiddenAreLetGoBeyondTheBudget) {
    // The budget holds four pictures but not five, so the counts below turn on four.
    static_assert(5 * kOneBytes > KeptPictures::kBudgetBytes && 4 * kOneBytes <= KeptPictures::kBudgetBytes);
    for (auto& picture : pictures) {
        Paint(*picture);
        ASSERT_EQ(picture->PictureBytes(), kOneBytes);
    }
    // Hidden in order from 0 to 7, so picture 0 has been hidden longest.
    for (auto& picture : pictures) picture->hide();  // one place after another
    for (int i = 0; i < kCount; ++i) {
        // Of the eight hidden, the last four stay: pictures 0 to 3 drop to 0 bytes, and 4 to 7
        // keep theirs.
        EXPECT_EQ(pictures[i]->PictureBytes(), i < kCount - 4 ? 0 : kOneBytes) << "picture " << i;
    }
    EXPECT_EQ(KeptPictures::Get().HiddenBytes(), 4 * kOneBytes);
}

TEST_F(KeptPicturesTest, AShownPictureIsNeverLetGoAndOneLetGoIsDrawnAgain) {
    for (auto& picture : pictures) Paint(*picture);
    // Pictures 1 to 7 are hidden; with room for four, pictures 1 to 3 are let go.
    for (int i = 1; i < kCount; ++i) pictures[i]->hide();
    EXPECT_EQ(pictures[0]->PictureBytes(), kOneBytes) << "still on the screen";
    EXPECT_EQ(pictures[1]->PictureBytes(), 0u);

    pictures[1]->show();
    Paint(*pictures[1]);
    EXPECT_EQ(pictures[1]->PictureBytes(), kOneBytes);
    // The hidden ones are now 2 to 7, and only 4 to 7 still hold their bytes.
    EXPECT_EQ(KeptPictures::Get().HiddenBytes(), 4 * kOneBytes) << "shown again, it is no longer counted";
}

TEST_F(KeptPicturesTest, APictureThatGoesIsForgotten) {
    for (auto& picture : pictures) Paint(*picture);
    pictures[0]->hide();
    EXPECT_EQ(KeptPictures::Get().HiddenBytes(), kOneBytes);
    // Deleting the widget takes its bytes out of the hidden count.
    pictures[0].reset();
    EXPECT_EQ(KeptPictures::Get().HiddenBytes(), 0u);
}

}  // namespace
}  // namespace mistrada
