#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "game/Landmarks.h"
#include "qt/FormView.h"
#include "qt/KeyboardWalk.h"
#include "qt/ScreenPlacement.h"
#include "qt/Zoom.h"
#include "window/layout/FormLayout.h"

// Where the window and its controls stand and how large they are: the
// zoom, full screen with its black bars, keeping the window wholly on the
// screen and bringing it back to its place after full screen. The game
// never learns of any of it: every control keeps its place in the layout.

namespace mistrada {
namespace {

// Labels that grow to the left where they would cross their panel's inner
// edge, while the model keeps their layout's left edge: the money, whose
// place in the layout leaves room for three digits only, while the shop's
// goods cost 1,000 and 3,000.
constexpr std::string_view kKeptInside[] = {landmarks::kMoney};

int BevelsOf(const ControlLayout& panel, double scale) {
    const int sides = (panel.bevelInner != Bevel::None) + (panel.bevelOuter != Bevel::None);
    return panel.bevelWidth > 0 ? sides * std::max(1, Scaled(panel.bevelWidth, scale)) : 0;
}

}  // namespace

void FormView::Place(int index) {
    QWidget* widget = widgets_[index];
    if (!widget) return;
    const ControlLayout& design = window_.Design(index);
    const QRect logical(window_.Left(index), design.top, design.width, design.height);
    if (auto* label = dynamic_cast<LabelWidget*>(widget)) {
        // A label sizes itself by its text, drawn at the scaled size.
        label->SetZoom(scale_);
        label->move(Scaled(logical.left(), scale_), Scaled(logical.top(), scale_));
        KeepInsideItsPanel(index);
        return;
    }
    widget->setGeometry(Scaled(logical, scale_));
    if (auto* panel = dynamic_cast<PanelWidget*>(widget)) {
        panel->SetZoom(scale_);
    } else if (auto* picture = dynamic_cast<PictureWidget*>(widget)) {
        picture->SetZoom(scale_);
    } else {
        widget->setFont(ZoomedFont(design.font, scale_));
    }
}

void FormView::KeepInsideItsPanel(int index) {
    const ControlLayout& design = window_.Design(index);
    if (std::find(std::begin(kKeptInside), std::end(kKeptInside), design.name) == std::end(kKeptInside)) return;
    const auto parent = window_.ParentOf(index);
    QWidget* label = widgets_[index];
    if (!parent || !label) return;
    // A pixel of the panel's colour between the last digit and the bevel.
    const int inner = label->parentWidget()->width() - BevelsOf(window_.Design(*parent), scale_) - Scaled(1, scale_);
    const int left = Scaled(window_.Left(index), scale_);
    label->move(std::max(0, std::min(left, inner - label->width())), label->y());
}

// Every control at the current scale, and the window at its size.
void FormView::LayOut() {
    const QSize area = fullScreen_ ? size() : QSize(Scaled(kClientWidth, zoom_), Scaled(kClientHeight, zoom_));
    const QRect stage = fullScreen_ ? FittedArea(area) : QRect(QPoint(0, 0), area);
    const double scale = fullScreen_ ? FitFactor(area) : zoom_;
    stage_->setGeometry(stage);
    if (scale == scale_) return;
    scale_ = scale;
    for (int i = 0; i < window_.Count(); ++i) Place(i);
    PlaceAddedControls();
    keyboard_->RemarkFocus();
    update();
}

QRect FormView::GameArea() const { return stage_->geometry(); }

void FormView::SetZoom(double zoom) {
    zoom_ = zoom;
    if (fullScreen_) return;  // seen once full screen is left
    setFixedSize(Scaled(kClientWidth, zoom_), Scaled(kClientHeight, zoom_));
    LayOut();
    if (isVisible()) KeepOnScreen();
}

void FormView::SetFullScreen(bool on) {
    if (on == fullScreen_) return;
    fullScreen_ = on;
    if (on) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setWindowState(windowState() | Qt::WindowFullScreen);
        // A window not yet shown takes the whole screen at once, as does a
        // shown one that no window manager framed: without a manager nobody
        // answers the state, and the window would stay where it stood. A
        // framed one waits for the manager's answer: a size asked for now
        // would reach it before the state and be kept as a framed window
        // the size of the screen, its bottom off the screen.
        const QScreen* screen = this->screen();
        const bool framed = frameGeometry().size() != size();
        if (screen && (!isVisible() || !framed)) setGeometry(screen->geometry());
    } else {
        setWindowState(windowState() & ~Qt::WindowFullScreen);
        setFixedSize(Scaled(kClientWidth, zoom_), Scaled(kClientHeight, zoom_));
    }
    LayOut();
    if (isHidden()) return;
    show();
    if (!on) ComeBackToTheWindowedPlace();
}

// Leaving full screen, the window goes back where it stood. Only once the
// window manager has framed it again: a move asked for before then would
// put the window's inside where its frame stood. A busy manager may answer
// late, and may place the window itself after that, so the window keeps
// coming back until it has stood at its place for a moment. Where it passes
// on the way is neither kept nor remembered.
void FormView::ComeBackToTheWindowedPlace() {
    constexpr int kLookEveryMs = 20;
    constexpr int kUnframedLooks = 25;  // no frame by then: a manager without frames
    constexpr int kLooks = 150;         // three seconds at most
    constexpr int kSettledLooks = 5;    // a tenth of a second where it belongs
    comingBack_ = true;
    auto* look = new QTimer(this);
    look->setInterval(kLookEveryMs);
    connect(look, &QTimer::timeout, this, [this, look, looks = 0, settled = 0]() mutable {
        ++looks;
        const bool framed = frameGeometry().size() != size();
        if (!fullScreen_ && (framed || looks == kUnframedLooks)) {
            const QPoint place = WindowedPlace();
            if (pos() == place) {
                ++settled;
            } else {
                settled = 0;
                move(place);
            }
        }
        if (fullScreen_ || settled >= kSettledLooks || looks >= kLooks) {
            look->stop();
            look->deleteLater();
            comingBack_ = false;
        }
    });
    look->start();
}

void FormView::PlaceAt(QPoint wanted) {
    wanted_ = wanted;
    if (!fullScreen_) move(wanted);
    if (isVisible()) KeepOnScreen();
}

// The window asks for its place; where that would put part of it off the
// screen it opens on, it moves just enough to be wholly seen.
void FormView::KeepOnScreen() {
    if (fullScreen_) return;
    const QPoint place = WindowedPlace();
    if (place != pos()) move(place);
}

QPoint FormView::WindowedPlace() const {
    const QPoint wanted = wanted_;
    QScreen* screen = QGuiApplication::screenAt(wanted);
    if (!screen) screen = this->screen();
    if (!screen) return wanted;
    return PlaceOnScreen(wanted, frameGeometry().size(), screen->availableGeometry());
}

void FormView::PaintBars() {
    if (!fullScreen_) return;
    QPainter painter(this);
    const QRegion bars = QRegion(rect()).subtracted(stage_->geometry());
    for (const QRect& bar : bars) painter.fillRect(bar, Qt::black);
}

void FormView::showEvent(QShowEvent* event) {
    Clickable::showEvent(event);
    KeepOnScreen();
    // The frame's size may be known only once the desktop has framed it.
    QTimer::singleShot(0, this, [this] { KeepOnScreen(); });
    RefreshFocus();
}

void FormView::resizeEvent(QResizeEvent* event) {
    Clickable::resizeEvent(event);
    LayOut();
}

void FormView::moveEvent(QMoveEvent* event) {
    Clickable::moveEvent(event);
    // Where the player (or the desktop) put the window is where it stays
    // through a change of zoom.
    if (comingBack_) return;
    if (isVisible() && !fullScreen_ && windowState() == Qt::WindowNoState) wanted_ = pos();
    if (moved_) moved_();
}

// The black bars of full screen are not the window: a click there is lost.
void FormView::mouseReleaseEvent(QMouseEvent* event) {
    if (!stage_->geometry().contains(event->position().toPoint())) {
        event->accept();
        return;
    }
    Clickable::mouseReleaseEvent(event);
}

}  // namespace mistrada
