// The layout shown at every zoom and in full screen: each control where
// the layout puts it, scaled, and a click reaching the same control.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QTest>
#include <cmath>
#include <functional>
#include <string>

#include "qt/FormView.h"
#include "qt/Pictures.h"
#include "qt/Zoom.h"
#include "window/layout/FormLayout.h"
#include "support/GameFixture.h"

namespace mistrada {
namespace {

using testing::Game;

// Scenes with clickable controls of every kind: the title's label, the
// tavern's buttons, the battle menu's labels and the message panel.
struct Scene {
    const char* name;
    std::function<void(Game&)> reach;
};

const std::vector<Scene>& Scenes() {
    static const std::vector<Scene> scenes{
        {"Title", [](Game&) {}},
        {"Tavern", [](Game& game) { game.PlayToTavern(); }},
        {"Battle",
         [](Game& game) {
             game.PlayToTavern();
             for (auto name : {"Panel12", "Panel13", "Image19"}) game.window.ShowControl(name);
         }},
    };
    return scenes;
}

class ShownGame {
public:
    ShownGame() {
        view.WatchClicks([this](std::string_view name) { clicked = std::string(name); });
    }
    void Show() {
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    // The name of the control whose handler a click at `at` (window pixels)
    // runs, as the desktop delivers it; empty when none runs.
    std::string ClickAt(QPoint at) {
        clicked.clear();
        QTest::mouseClick(view.windowHandle(), Qt::LeftButton, {}, at);
        return clicked;
    }

    // The control's box in window pixels.
    QRect BoxOf(std::string_view name) {
        QWidget* widget = view.WidgetOf(name);
        return QRect(widget->mapTo(&view, QPoint(0, 0)), widget->size());
    }

    Game game;
    FormView view{game.session};
    std::string clicked;
};

// Every shown control that runs a handler of its own: a click at its
// centre runs it; a click one layout pixel outside any edge does not.
void ExpectClicksReachTheirControls(ShownGame& shown, const std::string& where) {
    const double scale = shown.view.Scale();
    const int step = static_cast<int>(std::ceil(scale));
    const QRect area = shown.view.GameArea();
    int checked = 0;
    for (int i = 0; i < shown.game.window.Count(); ++i) {
        const ControlLayout& design = shown.game.window.Design(i);
        const bool clickable = !design.onClick.empty();
        if (!clickable || !shown.game.window.IsShown(i)) continue;
        const std::string name(design.name);
        const QRect box = shown.BoxOf(name);
        // Boxes the layout fixes are the layout's, scaled.
        if (design.kind != ControlKind::Label) {
            const auto parent = shown.game.window.ParentOf(i);
            const QPoint origin = parent ? shown.BoxOf(shown.game.window.Design(*parent).name).topLeft() : area.topLeft();
            const QRect logical(shown.game.window.Left(i), design.top, design.width, design.height);
            EXPECT_EQ(box, Scaled(logical, scale).translated(origin)) << where << " " << name;
        }
        // The message panel's lines hand their clicks to the panel's handler.
        const auto handlerOf = [&](const std::string& clicked) {
            const auto index = shown.game.window.Find(clicked);
            return index ? std::string(shown.game.window.Design(*index).onClick) : std::string(kWindowOnClick);
        };
        EXPECT_EQ(shown.ClickAt(box.center()), name) << where << " centre of " << name;
        for (const QPoint outside : {QPoint(box.left() - step, box.center().y()), QPoint(box.right() + step, box.center().y()),
                                     QPoint(box.center().x(), box.top() - step), QPoint(box.center().x(), box.bottom() + step)}) {
            if (!area.contains(outside)) continue;
            const std::string clicked = shown.ClickAt(outside);
            EXPECT_NE(clicked, name) << where << " just outside " << name << " at " << outside.x() << "," << outside.y();
            // Whatever lies there may have a handler, but a different one
            // unless it shares the control's (the message panel's lines).
            if (clicked != name && !clicked.empty() && design.onClick != "Panel13Click") {
                EXPECT_NE(handlerOf(clicked), std::string(design.onClick)) << where << " " << name;
            }
        }
        ++checked;
    }
    EXPECT_GT(checked, 0) << where;
}

struct ZoomCase {
    const char* label;
    double zoom;
};

class ZoomClickTest : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomClickTest, EveryShownControlTakesItsOwnClicks) {
    for (const Scene& scene : Scenes()) {
        ShownGame shown;
        scene.reach(shown.game);
        shown.view.SetZoom(GetParam().zoom);
        shown.Show();
        EXPECT_EQ(shown.view.size(), QSize(Scaled(593, GetParam().zoom), Scaled(386, GetParam().zoom)));
        ExpectClicksReachTheirControls(shown, std::string(scene.name) + " at " + GetParam().label);
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, ZoomClickTest,
                         ::testing::Values(ZoomCase{"1x", 1.0}, ZoomCase{"1_5x", 1.5}, ZoomCase{"2x", 2.0},
                                           ZoomCase{"2_5x", 2.5}, ZoomCase{"3x", 3.0}, ZoomCase{"4x", 4.0}),
                         [](const auto& info) { return std::string(info.param.label); });

// Full screen on every screen there is (the full-screen test run has a
// 1920 × 1080 and a 3840 × 2160 one): the layout as large as fits, its
// aspect kept, centred between black bars that take no clicks.
TEST(FullScreenTest, TheLayoutFillsEachScreenBetweenBlackBars) {
    for (QScreen* screen : QGuiApplication::screens()) {
        const QString where = screen->name() + " " + QString::number(screen->size().width());
        ShownGame shown;
        Scenes()[1].reach(shown.game);
        shown.view.move(screen->geometry().topLeft() + QPoint(10, 10));
        shown.view.SetFullScreen(true);
        shown.Show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown.view.size() == screen->size(); }))
            << where.toStdString() << ": " << shown.view.width() << "x" << shown.view.height();
        const QRect area = shown.view.GameArea();
        EXPECT_EQ(area, FittedArea(screen->size())) << where.toStdString();
        EXPECT_NEAR(shown.view.Scale(), std::min(screen->size().width() / 593.0, screen->size().height() / 386.0), 1e-9);
        // Centred: the bars on either side differ by a pixel at most.
        EXPECT_LE(std::abs(area.left() - (screen->size().width() - area.right() - 1)), 1);
        EXPECT_LE(std::abs(area.top() - (screen->size().height() - area.bottom() - 1)), 1);

        const QImage shot = shown.view.grab().toImage();
        if (area.left() > 0) {
            EXPECT_EQ(shot.pixelColor(area.left() / 2, shot.height() / 2), QColor(Qt::black));
        }
        if (area.top() > 0) {
            EXPECT_EQ(shot.pixelColor(shot.width() / 2, area.top() / 2), QColor(Qt::black));
        }
        if (area.left() > 0) {
            EXPECT_EQ(shown.ClickAt(QPoint(area.left() / 2, area.center().y())), "") << "a bar took a click";
        }

        ExpectClicksReachTheirControls(shown, "full screen on " + where.toStdString());

        shown.view.SetFullScreen(false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown.view.size() == QSize(593, 386); }));
        EXPECT_EQ(shown.view.GameArea(), QRect(0, 0, 593, 386));
    }
}

// What the player sees at 1× scaled up is what the view shows at 2.5×
// and in full screen; but the drawings there are drawn again from the
// pictures at the screen's pixels, never a small bitmap stretched.
TEST(ZoomPictureTest, ZoomedDrawingsAreDrawnAtTheScreensPixels) {
    ShownGame small;
    small.Show();
    const QImage one = small.view.grab().toImage();

    for (const double zoom : {2.5, 0.0}) {  // 0: full screen
        ShownGame shown;
        if (zoom > 0) {
            shown.view.SetZoom(zoom);
        } else {
            shown.view.SetFullScreen(true);
        }
        shown.Show();
        if (zoom == 0) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return shown.view.Scale() > 1.0; }));
        }
        const double scale = shown.view.Scale();
        const QImage big = shown.view.grab().toImage().copy(shown.view.GameArea());

        // The same layout: brought back to 1×, it differs little from 1×.
        const QImage back = big.scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(one.format());
        double difference = 0;
        for (int y = 0; y < one.height(); ++y) {
            for (int x = 0; x < one.width(); ++x) {
                const QColor a = one.pixelColor(x, y), b = back.pixelColor(x, y);
                difference += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
            }
        }
        EXPECT_LT(difference / (one.width() * one.height() * 3), 12.0) << "zoom " << scale;

        // The title picture: exactly the drawing rendered at its shown size.
        QWidget* title = shown.view.WidgetOf("Image1");
        const QImage shownPicture = title->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QImage drawn(shownPicture.size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        {
            QSvgRenderer renderer(PictureResource("Image1"));
            ASSERT_TRUE(renderer.isValid());
            QPainter painter(&drawn);
            renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(473 * scale, 253 * scale)));
        }
        // Where the drawing is opaque, what is shown is the drawing itself.
        int opaque = 0, same = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                if (qAlpha(drawn.pixel(x, y)) != 255) continue;
                ++opaque;
                same += qRgb(qRed(drawn.pixel(x, y)), qGreen(drawn.pixel(x, y)), qBlue(drawn.pixel(x, y))) ==
                        qRgb(qRed(shownPicture.pixel(x, y)), qGreen(shownPicture.pixel(x, y)), qBlue(shownPicture.pixel(x, y)));
            }
        }
        ASSERT_GT(opaque, drawn.width() * drawn.height() / 2);
        EXPECT_GT(same, opaque * 99 / 100) << "zoom " << scale;
    }
}

}  // namespace
}  // namespace mistrada
