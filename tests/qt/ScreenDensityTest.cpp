// The window on screens of any density. Run once at the default scale and
// once more with QT_SCALE_FACTOR=2 (the CTest entry "qt2x."): the layout
// stays 593 × 386 window pixels, pictures are drawn with the screen's
// pixels, and no text is cut off.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <functional>

#include "qt/FormView.h"
#include "qt/Pictures.h"
#include "qt/Widgets.h"
#include "support/GameFixture.h"

namespace mistrada {
namespace {

using testing::Game;

const ControlLayout& DesignOf(const WindowModel& window, std::string_view name) {
    return window.Design(*window.Find(name));
}

// How far apart two images of one size are: the mean over all pixels of
// the largest difference of a colour channel, 0 to 255.
double MeanDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QColor p = x.pixelColor(col, row);
            const QColor q = y.pixelColor(col, row);
            sum += std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                             std::abs(p.blue() - q.blue())});
        }
    }
    return sum / (x.width() * x.height());
}

TEST(PictureDensityTest, APictureForADenseScreenHoldsItsPixelsAndKeepsItsSize) {
    Game game;
    for (const char* name : {"Image2", "Image19", "Image48"}) {  // hero, zombie, the stretched demon king
        const ControlLayout& design = DesignOf(game.window, name);
        const QPixmap single = PictureFor(design, 1.0);
        const QPixmap dense = PictureFor(design, 2.0);
        EXPECT_EQ(dense.devicePixelRatio(), 2.0) << name;
        EXPECT_EQ(dense.size(), single.size() * 2) << name;
        EXPECT_EQ(dense.deviceIndependentSize().toSize(), single.size()) << name;
    }
}

// The title is drawn on another thread while the window is built; what
// the window then shows is the very drawing it would have made itself.
TEST(PictureDensityTest, APictureDrawnAheadIsTheOneDrawnWhenPainted) {
    Game game;
    const ControlLayout& title = DesignOf(game.window, "Image1");
    DrawAhead({&title}, 2.0);
    const QPixmap ahead = PictureFor(title, 2.0);
    const QPixmap painted = PictureFor(title, 2.0);  // taken once; this one is drawn now
    EXPECT_EQ(ahead.devicePixelRatio(), 2.0);
    ASSERT_EQ(ahead.size(), painted.size());
    EXPECT_EQ(ahead.toImage().convertToFormat(QImage::Format_ARGB32),
              painted.toImage().convertToFormat(QImage::Format_ARGB32));
    // Another density was not drawn ahead and is drawn as it comes.
    EXPECT_EQ(PictureFor(title, 1.0).size(), QSize(title.width, title.height));
}

TEST(PictureDensityTest, ADenseScreenGetsTheDrawingRedrawnNotTheSmallPictureBlownUp) {
    Game game;
    const ControlLayout& design = DesignOf(game.window, "Image19");
    const QImage single = PictureFor(design, 1.0).toImage();
    const QImage dense = PictureFor(design, 2.0).toImage();
    const QImage blownUp = single.scaled(dense.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QImage shrunk = dense.scaled(single.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The same drawing in the same place...
    EXPECT_LT(MeanDifference(shrunk, single), 12.0);
    // ...with detail of its own between the small picture's pixels.
    EXPECT_GT(MeanDifference(dense, blownUp), 2.0);
}

// The scenes a player sees most: the title, a talk in the tavern, a battle.
struct Scene {
    const char* label;
    std::function<void(Game&)> play;
};

void ToTheField(Game& game) {
    game.PlayToTavern();
    for (const char* name : {"Button3", "Button8", "Button13", "BitBtn1", "Button17", "Button7"}) {
        game.form.Click(name);
    }
}

const Scene kScenes[] = {
    {"Title", [](Game&) {}},
    {"TavernTalk", [](Game& game) {
         game.PlayToTavern();
         game.form.Click("Button1");  // the master
     }},
    {"Battle", [](Game& game) {
         ToTheField(game);
         game.form.Click("Button19");  // at midnight the first draw of 5 is 0: the zombie
     }},
};

class ScreenDensityTest : public ::testing::TestWithParam<Scene> {
protected:
    void SetUp() override {
        GetParam().play(game);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    Game game;
    FormView view{game.session};
};

TEST_P(ScreenDensityTest, TheWholeWindowIsScaledByTheScreensPixelRatio) {
    const qreal ratio = view.devicePixelRatioF();
    EXPECT_EQ(view.size(), QSize(593, 386));
    const QPixmap shot = view.grab();
    EXPECT_EQ(shot.size(), QSize(qRound(593 * ratio), qRound(386 * ratio)));
}

// Pixels of `image` that differ clearly from the ground colour.
int InkOf(const QImage& image, QColor ground) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int ink = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QColor c = rgb.pixelColor(x, y);
            ink += std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
                       std::abs(c.blue() - ground.blue()) > 96;
        }
    }
    return ink;
}

// A label cuts its text off when it shows less ink than the same text
// drawn with room to spare all round.
TEST_P(ScreenDensityTest, NoLabelCutsItsTextOff) {
    const qreal ratio = view.devicePixelRatioF();
    int checked = 0;
    for (QLabel* label : view.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().trimmed().isEmpty()) continue;
        const QColor ground = label->palette().color(QPalette::Window);
        const QSize roomy = label->size() + QSize(label->font().pixelSize() * 4, label->font().pixelSize() * 2);
        QImage free(roomy * ratio, QImage::Format_RGB32);
        free.setDevicePixelRatio(ratio);
        free.fill(ground);
        {
            QPainter painter(&free);
            painter.setFont(label->font());
            painter.setPen(label->palette().color(QPalette::WindowText));
            painter.drawText(QRect(QPoint(0, 0), roomy), Qt::AlignLeft | Qt::AlignTop,
                             label->text().trimmed());
        }
        const int whole = InkOf(free, ground);
        const int shown = InkOf(label->grab().toImage(), ground);
        EXPECT_GE(shown, whole * 0.97) << label->objectName().toStdString() << " \"" << label->text().toStdString()
                                      << "\" at ratio " << ratio;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// Each picture on screen is its drawing made for this screen's density.
TEST_P(ScreenDensityTest, PicturesAreDrawnWithTheScreensPixels) {
    const qreal ratio = view.devicePixelRatioF();
    int checked = 0;
    for (QWidget* widget : view.findChildren<QWidget*>()) {
        auto* picture = dynamic_cast<PictureWidget*>(widget);  // no meta-object of its own
        if (!picture || !picture->isVisible()) continue;
        const QImage drawing = PictureFor(DesignOf(game.window, picture->objectName().toStdString()), ratio)
                                   .toImage()
                                   .convertToFormat(QImage::Format_ARGB32);
        const QImage shown = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Where the drawing is see-through, what lies behind shows instead.
        double sum = 0;
        int opaque = 0;
        for (int y = 0; y < std::min(drawing.height(), shown.height()); ++y) {
            for (int x = 0; x < std::min(drawing.width(), shown.width()); ++x) {
                const QColor d = drawing.pixelColor(x, y);
                if (d.alpha() < 255) continue;
                const QColor s = shown.pixelColor(x, y);
                sum += std::max({std::abs(d.red() - s.red()), std::abs(d.green() - s.green()),
                                 std::abs(d.blue() - s.blue())});
                ++opaque;
            }
        }
        ASSERT_GT(opaque, 0) << picture->objectName().toStdString();
        EXPECT_LT(sum / opaque, 1.0)
            << picture->objectName().toStdString() << " at ratio " << ratio;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST_P(ScreenDensityTest, EveryButtonHoldsItsCaption) {
    for (QPushButton* button : view.findChildren<QPushButton*>()) {
        if (!button->isVisible()) continue;
        const int needed = button->fontMetrics().horizontalAdvance(button->text());
        EXPECT_LE(needed, button->width()) << button->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScreenDensityTest, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param.label); });

// Title bars and task bars pick the size they show; larger views take the
// menu entry's icon, which the install checks.
TEST(WindowIconTest, TheIconComesInTheSizesTitleBarsShow) {
    Game game;
    FormView view(game.session);
    const QIcon icon = view.windowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (const int side : {16, 24, 32, 48, 64}) {
        EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
        const QImage drawn = icon.pixmap(QSize(side, side)).toImage();
        EXPECT_EQ(drawn.size(), QSize(side, side));
        // The drawing, not the placeholder's flat grey.
        EXPECT_NE(drawn.pixelColor(side / 2, side / 2), QColor(72, 72, 96)) << side;
    }
}

}  // namespace
}  // namespace mistrada
