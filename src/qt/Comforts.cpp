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

#include "qt/FormView.h"
#include "qt/ScreenPlacement.h"
#include "qt/Zoom.h"
#include "window/layout/FormLayout.h"

namespace mistrada {
namespace {

constexpr int kTitleMilliseconds = 3000;
constexpr int kPointerIdleMilliseconds = 2000;

QString Caption() { return QString::fromUtf8(kWindowCaption.data(), static_cast<qsizetype>(kWindowCaption.size())); }

}  // namespace

QString ScreenshotName(const QDateTime& when) {
    return QStringLiteral("mistrada3-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".png");
}

Comforts::Comforts(FormView& view, PlayerSettings remembered, PlayerSettings current, Sound sound)
    : QObject(&view), view_(view), remembered_(remembered), current_(current), sound_(std::move(sound)) {
    titleBack_ = new QTimer(this);
    titleBack_->setSingleShot(true);
    connect(titleBack_, &QTimer::timeout, this, [this] { view_.setWindowTitle(Caption()); });
    pointerIdle_ = new QTimer(this);
    pointerIdle_->setSingleShot(true);
    connect(pointerIdle_, &QTimer::timeout, this, [this] {
        if (!view_.IsFullScreen() || pointerHidden_) return;
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
        pointerHidden_ = true;
    });
    view_.installEventFilter(this);
    // Offscreen (tests, benchmarks, the snapshot tool) there is no screen
    // to come back to, and the player's remembered place is left alone.
    const bool offscreen = QGuiApplication::platformName() == QStringLiteral("offscreen");
    view_.OnMoved([this, offscreen] {
        if (offscreen || !view_.isVisible() || view_.IsFullScreen() || view_.windowState() != Qt::WindowNoState) return;
        const QPoint place = view_.pos();
        if (current_.windowX == place.x() && current_.windowY == place.y()) return;
        Change([place](PlayerSettings& s) {
            s.windowX = place.x();
            s.windowY = place.y();
        });
    });
    if (!current_.zoom) {
        const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
        if (!screen) screen = QGuiApplication::primaryScreen();
        current_.zoom = screen ? FirstZoom(screen->availableGeometry().size()) : 1.0;
    }
    ApplyToView();
    ApplyToSound();
}

Comforts::~Comforts() {
    if (pointerHidden_) QGuiApplication::restoreOverrideCursor();
}

void Comforts::Change(const std::function<void(PlayerSettings&)>& change) {
    const PlayerSettings before = remembered_;
    change(current_);
    change(remembered_);
    ApplyToView();
    ApplyToSound();
    if (remember_ && remembered_ != before) remember_(remembered_);
}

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

std::vector<double> Comforts::FittingZooms() const {
    const QScreen* screen = view_.screen();
    if (!screen) return {1.0};
    const QSize frame = view_.frameGeometry().size() - view_.size();
    return ZoomsThatFit(screen->availableGeometry().size(), frame);
}

void Comforts::SetZoom(double zoom) {
    Change([zoom](PlayerSettings& s) { s.zoom = zoom; });
}

void Comforts::StepZoom(int direction) {
    const QScreen* screen = view_.screen();
    if (!screen) return;
    const QSize frame = view_.frameGeometry().size() - view_.size();
    const double zoom = current_.zoom.value_or(1.0);
    const double next = NextZoom(zoom, direction, screen->availableGeometry().size(), frame);
    if (next != zoom) SetZoom(next);
}

void Comforts::SetFullScreen(bool on) {
    Change([on](PlayerSettings& s) { s.fullScreen = on; });
}

void Comforts::SetMusicVolume(int percent) {
    // Turning the music up or down is also a wish to hear it.
    Change([percent](PlayerSettings& s) {
        s.musicVolume = std::clamp(percent, 0, 100);
        s.musicMuted = false;
    });
}

void Comforts::StepMusicVolume(int direction) {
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

QString Comforts::SaveScreenshot(const QString& folder) {
    const QString where = folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) : folder;
    const QString path = QDir(where).filePath(ScreenshotName(QDateTime::currentDateTime()));
    const QPixmap shot = view_.grab();
    const bool saved = QDir().mkpath(where) && shot.save(path, "PNG");
    if (saved) {
        view_.setWindowTitle(Caption() + QStringLiteral(" — ") + path);
    } else {
        std::cerr << "mistrada3: cannot save the screenshot to " << path.toStdString() << "\n" << std::flush;
        view_.setWindowTitle(Caption() + QStringLiteral(" — cannot save ") + path);
    }
    titleBack_->start(kTitleMilliseconds);
    return saved ? path : QString();
}

void Comforts::PlaceWindow() {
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
    return QObject::eventFilter(watched, event);
}

}  // namespace mistrada
