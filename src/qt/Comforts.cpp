/*
 * Keeps the player's comfort settings and applies them to the view and the sound. Two copies are
 * held: current_ is what is in effect now, and remembered_ is what gets saved. Every setter goes
 * through Change, which edits both copies, reapplies view and sound, and calls remember_ only when
 * the saved copy really differs. In full screen, an idle timer and the view's event filter hide
 * the pointer after two still seconds and bring it back on any move.
 */
#include "qt/Comforts.h"

#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <iostream>

#include "qt/AppText.h"
#include "qt/FormView.h"
#include "qt/Notice.h"
#include "qt/ScreenPlacement.h"
#include "qt/Zoom.h"
#include "window/layout/FormLayout.h"

namespace mistrada {
namespace {

constexpr int kPointerIdleMilliseconds = 2000;

}  // namespace

// The name is to the second, so two shots within the same second get the same path.
QString ScreenshotName(const QDateTime& when) {
    return QStringLiteral("mistrada3-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".png");
}

Comforts::Comforts(FormView& view, PlayerSettings remembered, PlayerSettings current, Sound sound)
    : QObject(&view), view_(view), remembered_(remembered), current_(current), sound_(std::move(sound)) {
    notice_ = new Notice(view_);
    pointerIdle_ = new QTimer(this);
    pointerIdle_->setSingleShot(true);
    // Fires once, two seconds after the last move, and hides the pointer only once, because each
    // setOverrideCursor must be matched by exactly one restoreOverrideCursor.
    connect(pointerIdle_, &QTimer::timeout, this, [this] {
        if (!view_.IsFullScreen() || pointerHidden_) return;
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
        pointerHidden_ = true;
    });
    // Watches the view's own events so that a mouse move can show the pointer again; the mouse
    // tracking set in full screen lets those moves arrive with no button held.
    view_.installEventFilter(this);
    // Offscreen (tests, benchmarks, the snapshot tool) there is no screen
    // to come back to, and the player's remembered place is left alone.
    const bool offscreen = QGuiApplication::platformName() == QStringLiteral("offscreen");
    // Only a visible, plain window's place is remembered, not a maximised, minimised or
    // full-screen one, and an unchanged place writes nothing.
    view_.OnMoved([this, offscreen] {
        if (offscreen || !view_.isVisible() || view_.IsFullScreen() || view_.windowState() != Qt::WindowNoState) return;
        const QPoint place = view_.pos();
        if (current_.windowX == place.x() && current_.windowY == place.y()) return;
        Change([place](PlayerSettings& s) {
            s.windowX = place.x();
            s.windowY = place.y();
        });
    });
    // With no zoom saved, the first one is chosen for the screen under the pointer, falling back
    // to the primary screen, or 1.0 with no screen at all; it goes into current_ only, so it stays
    // unsaved until the player changes the zoom.
    if (!current_.zoom) {
        const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
        if (!screen) screen = QGuiApplication::primaryScreen();
        current_.zoom = screen ? FirstZoom(screen->availableGeometry().size()) : 1.0;
    }
    // Run once here so the view and the sound start out matching the settings before any Change.
    ApplyToView();
    ApplyToSound();
}

Comforts::~Comforts() {
    if (pointerHidden_) QGuiApplication::restoreOverrideCursor();
}

// The same edit goes to both copies, so fields that differ only in current_ stay unsaved;
// comparing against before saves only on a real change, so muting twice saves once.
void Comforts::Change(const std::function<void(PlayerSettings&)>& change) {
    const PlayerSettings before = remembered_;
    change(current_);
    change(remembered_);
    ApplyToView();
    ApplyToSound();
    if (remember_ && remembered_ != before) remember_(remembered_);
}

// Leaving full screen stops a pending hide and gives the pointer back at once.
void Comforts::ApplyToView() {
    view_.SetZoom(current_.zoom.value_or(1.0));
    view_.SetFullScreen(current_.fullScreen);
    view_.SetSoftenFlashing(current_.softenFlashing);
    view_.setMouseTracking(current_.fullScreen);
    if (current_.fullScreen) {
        pointerIdle_->start(kPointerIdleMilliseconds);
    } else {
        pointerIdle_->stop();
        if (pointerHidden_) QGuiApplication::restoreOverrideCursor();
        pointerHidden_ = false;
    }
}

void Comforts::ApplyToSound() {
    if (sound_.setGain) sound_.setGain(MusicGain(current_));
    if (sound_.setRepeat) sound_.setRepeat(current_.musicRepeats);
}

// The frame is the window manager's border, the outer size minus the client size; with no screen,
// only 1.0 fits.
std::vector<double> Comforts::FittingZooms() const {
    const QScreen* screen = view_.screen();
    if (!screen) return {1.0};
    const QSize frame = view_.frameGeometry().size() - view_.size();
    return ZoomsThatFit(screen->availableGeometry().size(), frame);
}

bool Comforts::ZoomsNow() {
    if (!current_.fullScreen) return true;
    // The zoom is the window's; full screen fills the screen whatever it
    // is, so a change now would be seen only later, as a surprise.
    notice_->Show(AppText("全画面では拡大・縮小できません。Escで全画面をやめます"), Notice::kShortMs);
    return false;
}

void Comforts::SetZoom(double zoom) {
    if (!ZoomsNow()) return;
    // The window grows and shrinks about its centre, as far as the screen
    // allows: the player's eyes stay where they were.
    const bool shown = view_.isVisible();
    // Read before Change, which resizes the view, so the old frame's centre is the one kept.
    const QRect frame = view_.frameGeometry();
    const QSize border = frame.size() - view_.size();
    Change([zoom](PlayerSettings& s) { s.zoom = zoom; });
    if (!shown) return;
    // The grown size is the scaled client plus the same border. QRect::center rounds down a pixel,
    // so (1,1) is added: a frame at x 0, width 100, has centre 49, plus 1 gives 50, and a grown
    // width of 200 lands at x -50.
    const QSize grown(Scaled(kClientWidth, zoom) + border.width(), Scaled(kClientHeight, zoom) + border.height());
    view_.PlaceAt(frame.center() + QPoint(1, 1) - QPoint(grown.width() / 2, grown.height() / 2));
}

void Comforts::StepZoom(int direction) {
    if (!ZoomsNow()) return;
    const QScreen* screen = view_.screen();
    if (!screen) return;
    const QSize frame = view_.frameGeometry().size() - view_.size();
    const double zoom = current_.zoom.value_or(1.0);
    // When NextZoom returns the same zoom, nothing is set or saved.
    const double next = NextZoom(zoom, direction, screen->availableGeometry().size(), frame);
    if (next != zoom) SetZoom(next);
}

void Comforts::SetFullScreen(bool on) {
    Change([on](PlayerSettings& s) { s.fullScreen = on; });
}

void Comforts::SetMusicVolume(int percent) {
    // Turning the music up or down is also a wish to hear it.
    Change([percent](PlayerSettings& s) {
        // Clamped, so a step past either end stops there: 100 stepped up asks for 110 and stays
        // 100.
        s.musicVolume = std::clamp(percent, 0, 100);
        s.musicMuted = false;
    });
}

void Comforts::StepMusicVolume(int direction) {
    // From a round value it moves a whole tenth: 40 goes up to 50 and down to 30, and 0 stepped
    // down asks for -10, which the clamp turns back into 0.
    const int volume = current_.musicVolume;
    // To the next tenth: 35 goes up to 40 and down to 30.
    SetMusicVolume(direction > 0 ? (volume / 10 + 1) * 10 : ((volume + 9) / 10 - 1) * 10);
}

void Comforts::SetMusicMuted(bool muted) {
    Change([muted](PlayerSettings& s) { s.musicMuted = muted; });
}

void Comforts::SetBeepMuted(bool muted) {
    Change([muted](PlayerSettings& s) { s.beepMuted = muted; });
}

void Comforts::SetSoftenFlashing(bool on) {
    Change([on](PlayerSettings& s) { s.softenFlashing = on; });
}

void Comforts::SetMusicRepeats(bool on) {
    Change([on](PlayerSettings& s) { s.musicRepeats = on; });
}

void Comforts::SetLanguage(Language language) {
    // The new language reaches speak_ before Change reapplies and saves it.
    if (speak_) speak_(language);
    Change([language](PlayerSettings& s) { s.language = language; });
}

void Comforts::SetFlashingAsked() {
    Change([](PlayerSettings& s) { s.flashingAsked = true; });
}

QString Comforts::SaveScreenshot(const QString& folder) {
    // With no folder given, the user's pictures folder is used, and the folder is made if it is
    // missing.
    const QString where = folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) : folder;
    const QString path = QDir(where).filePath(ScreenshotName(QDateTime::currentDateTime()));
    // The notice is not part of the picture.
    notice_->Hide();
    const QPixmap shot = view_.grab();
    const bool saved = QDir().mkpath(where) && shot.save(path, "PNG");
    if (saved) {
        notice_->Show(AppText("スクリーンショットを保存しました：%1").arg(QDir::toNativeSeparators(path)),
                      Notice::kShortMs);
    } else {
        std::cerr << "mistrada3: cannot save the screenshot to " << path.toStdString() << "\n" << std::flush;
        notice_->Show(AppText("スクリーンショットを保存できません：%1").arg(QDir::toNativeSeparators(path)),
                      Notice::kLongMs);
    }
    // An empty string means the folder or the PNG could not be made, which has already been
    // reported on stderr and in the longer notice.
    return saved ? path : QString();
}

void Comforts::PlaceWindow() {
    // The client size at the current zoom: a saved place is used only when both coordinates exist
    // and this rectangle lies wholly on one screen's free area. Otherwise the window is centred on
    // the pointer's screen, or on the primary screen.
    const QSize frame(Scaled(kClientWidth, current_.zoom.value_or(1.0)), Scaled(kClientHeight, current_.zoom.value_or(1.0)));
    std::vector<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) screens.push_back(screen->availableGeometry());
    if (current_.windowX && current_.windowY) {
        const QPoint place(*current_.windowX, *current_.windowY);
        if (IsWhollyOnAScreen(QRect(place, frame), screens)) {
            view_.PlaceAt(place);
            return;
        }
    }
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) view_.PlaceAt(CentredOn(frame, screen->availableGeometry()));
}

bool Comforts::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove && current_.fullScreen) {
        if (pointerHidden_) QGuiApplication::restoreOverrideCursor();
        pointerHidden_ = false;
        pointerIdle_->start(kPointerIdleMilliseconds);
    }
    // The event is never eaten: the base filter returns false, so the view still gets its mouse
    // moves.
    return QObject::eventFilter(watched, event);
}

}  // namespace mistrada
