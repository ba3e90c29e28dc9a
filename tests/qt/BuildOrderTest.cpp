// The game's window builds its places as they first show, and the rest
// just after the first frame. Whatever is built when, it must show and
// stack exactly as a window built all at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMap>
#include <QTest>

#include "qt/FormView.h"
#include "support/GameFixture.h"

namespace mistrada {
namespace {

using testing::Game;

// The named controls a view has built so far, without building more.
QMap<QString, QWidget*> Built(FormView& view) {
    QMap<QString, QWidget*> built;
    for (QWidget* widget : view.findChildren<QWidget*>()) {
        if (!widget->objectName().isEmpty()) built.insert(widget->objectName(), widget);
    }
    return built;
}

// The names of a widget's built siblings, bottom first: its stacking.
QStringList Stacking(const QWidget* widget) {
    QStringList names;
    for (const QObject* sibling : widget->parent()->children()) {
        const auto* other = qobject_cast<const QWidget*>(sibling);
        if (other && !other->objectName().isEmpty()) names.append(other->objectName());
    }
    return names;
}

// Every control the lazy view has built looks as in the eager one; with
// `stacking`, the two also stack alike (only once the lazy one is whole).
void ExpectSame(FormView& lazy, FormView& eager, bool stacking) {
    const QMap<QString, QWidget*> all = Built(eager);
    for (auto [name, widget] : Built(lazy).asKeyValueRange()) {
        const QWidget* twin = all.value(name);
        ASSERT_NE(twin, nullptr) << name.toStdString();
        EXPECT_EQ(widget->isHidden(), twin->isHidden()) << name.toStdString();
        EXPECT_EQ(widget->isVisibleTo(&lazy), twin->isVisibleTo(&eager)) << name.toStdString();
        EXPECT_EQ(widget->geometry(), twin->geometry()) << name.toStdString();
        EXPECT_EQ(widget->parentWidget()->objectName(), twin->parentWidget()->objectName()) << name.toStdString();
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            EXPECT_EQ(label->text(), qobject_cast<const QLabel*>(twin)->text()) << name.toStdString();
        }
        if (stacking) {
            EXPECT_EQ(Stacking(widget), Stacking(twin)) << name.toStdString();
        }
    }
}

TEST(BuildOrderTest, PlacesBuiltAsTheyShowMatchAWindowBuiltAtOnce) {
    Game game;
    FormView lazy(game.session, BuildOrder::ShownFirst);
    FormView eager(game.session, BuildOrder::AllAtOnce);
    const auto atFirst = Built(lazy).size();
    EXPECT_LT(atFirst, Built(eager).size() / 4) << "only what shows is built before the first frame";
    ExpectSame(lazy, eager, false);

    // The prologue and the tavern come into view on a window not yet whole;
    // what was written in them while they were hidden is there.
    game.PlayToTavern();
    EXPECT_GT(Built(lazy).size(), atFirst);
    ASSERT_TRUE(Built(lazy).contains("Panel3"));
    EXPECT_TRUE(Built(lazy)["Panel3"]->isVisibleTo(&lazy));
    ExpectSame(lazy, eager, false);

    // After its first frame the lazy window builds the rest.
    lazy.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lazy));
    QTest::qWait(50);
    EXPECT_EQ(Built(lazy).size(), Built(eager).size());
    ExpectSame(lazy, eager, true);
}

// A window built at the zoom it opens at looks exactly as one built at 1x
// and zoomed after: each control at its place and size, each text in its
// font, before and after the texts change.
TEST(BuildOrderTest, AWindowBuiltAtItsZoomMatchesOneZoomedAfter) {
    for (const double zoom : {1.5, 2.0, 3.0}) {
        SCOPED_TRACE(zoom);
        Game game;
        FormView atItsZoom(game.session, BuildOrder::AllAtOnce, zoom);
        FormView zoomedAfter(game.session, BuildOrder::AllAtOnce);
        zoomedAfter.SetZoom(zoom);
        for (int step = 0; step < 2; ++step) {
            EXPECT_EQ(atItsZoom.size(), zoomedAfter.size());
            ExpectSame(atItsZoom, zoomedAfter, true);
            const QMap<QString, QWidget*> twins = Built(zoomedAfter);
            for (auto [name, widget] : Built(atItsZoom).asKeyValueRange()) {
                EXPECT_EQ(widget->font(), twins.value(name)->font()) << name.toStdString();
            }
            game.PlayToTavern();
        }
    }
}

TEST(BuildOrderTest, WhatWaitsForTheFirstFrameRunsOnceAfterIt) {
    Game game;
    FormView view(game.session, BuildOrder::ShownFirst);
    int runs = 0;
    view.AfterFirstFrame([&runs] { ++runs; });
    QTest::qWait(20);
    EXPECT_EQ(runs, 0) << "nothing is on the screen yet";
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QTest::qWait(50);
    EXPECT_EQ(runs, 1);
    view.update();
    QTest::qWait(50);
    EXPECT_EQ(runs, 1);
}

TEST(BuildOrderTest, AskingForAControlBuildsItsPlace) {
    Game game;
    FormView lazy(game.session, BuildOrder::ShownFirst);
    ASSERT_FALSE(Built(lazy).contains("Button1"));
    QWidget* button = lazy.WidgetOf("Button1");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(Built(lazy).contains("Button1"));
    EXPECT_TRUE(button->isHidden() || !button->isVisibleTo(&lazy));
}

}  // namespace
}  // namespace mistrada
