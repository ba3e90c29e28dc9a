#include "qt/FormView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QIcon>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "game/Landmarks.h"
#include "qt/ChoiceKeys.h"
#include "qt/ControlWidgets.h"
#include "qt/GameFont.h"
#include "qt/KeyboardWalk.h"
#include "qt/Pictures.h"
#include "qt/Zoom.h"
#include "qt/accessible/AccessibleControls.h"
#include "qt/accessible/SpokenStory.h"
#include "text/TranslatedTexts.h"
#include "window/layout/FormLayout.h"

// The view mirrors the window model and hands the player's clicks and the
// timers' ticks to the game. Building the controls lies in
// FormViewBuilding.cpp, their sizes and the window's in FormViewGeometry.cpp.

namespace mistrada {

FormView::FormView(GameSession& session, BuildOrder order, double zoom)
    : session_(session), window_(session.Window()), colour_(
          this, [this](QColor colour) { stage_->SetGround(colour); }, [this] { WindowColourChanged(); }) {
    setWindowTitle(ToQString(ShownText(kWindowCaption)));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    zoom_ = scale_ = zoom;
    setFixedSize(Scaled(kClientWidth, zoom_), Scaled(kClientHeight, zoom_));
    wanted_ = QPoint(kWindowLeft, kWindowTop);
    move(wanted_);
    setWindowIcon(GameIcon());
    setFont(GameFont(FontStyle{}));
    // The stage paints the window's colour and, in full screen, the bars
    // are painted black: nothing is left for a background of the window's
    // own, which would be filled in vain beneath at every colour change.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The bare window passes its clicks to the message panel's handler.
    const auto bareClick = [this] { ClickOn(kWindowName); };
    SetCallback(bareClick);
    // Every control of the window lies on the stage, which paints the
    // window's colour where none covers it; outside it, in full screen,
    // are black bars.
    stage_ = new Stage(this);
    stage_->SetCallback(bareClick);
    stage_->setGeometry(0, 0, Scaled(kClientWidth, zoom_), Scaled(kClientHeight, zoom_));
    keyboard_ = std::make_unique<KeyboardWalk>(this, stage_);
    keys_ = new ChoiceKeys(*this, [this](bool forward) { WalkChoices(forward); });
    InstallAccessibleControls();
    Build(order);
    WindowColourChanged();
    window_.AddListener(this);
    story_ = std::make_unique<SpokenStory>(*this, window_);
    RefreshFocus();
}

FormView::~FormView() {
    keyboard_.reset();
    story_.reset();
    if (following_) window_.RemoveListener(this);
    // The controls go while the view can still say which is which, should
    // assistive technology ask as they go.
    delete std::exchange(stage_, nullptr);
}

QWidget* FormView::WidgetOf(std::string_view name) {
    if (name == kWindowName) return this;
    const auto index = window_.Find(name);
    if (!index) return nullptr;
    EnsureBuilt(*index);
    return widgets_[*index];
}

std::optional<int> FormView::ControlOf(const QWidget* widget) const {
    if (!widget) return std::nullopt;
    const auto found = std::find(widgets_.begin(), widgets_.end(), widget);
    if (found == widgets_.end()) return std::nullopt;
    return static_cast<int>(found - widgets_.begin());
}

void FormView::paintEvent(QPaintEvent* event) {
    Clickable::paintEvent(event);
    PaintBars();
    ScheduleRest();
}

// The game never used the right button, so no click of the game is lost.
void FormView::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    if (contextMenu_) contextMenu_(event->globalPos());
}

void FormView::ClickOn(std::string_view name) {
    if (clickWatcher_) clickWatcher_(name);
    Run(SessionEvent::Click, name);
}

void FormView::Run(SessionEvent kind, std::string_view name) {
    const bool ran = kind == SessionEvent::Click ? session_.Click(name) : session_.Tick(name);
    if (ran && !window_.Closed()) RefreshFocus();
}

// The keyboard goes where the controls shown now want it; then a screen
// reader is told what is new.
void FormView::RefreshFocus() {
    keyboard_->Refresh();
    if (story_) story_->Tell();
}

void FormView::FollowModel(bool on) {
    if (on == following_) return;
    following_ = on;
    if (!on) {
        window_.RemoveListener(this);
        return;
    }
    window_.AddListener(this);
    for (int i = 0; i < window_.Count(); ++i) {
        if (window_.Design(i).kind == ControlKind::Timer) {
            TimerChanged(i);
            continue;
        }
        VisibilityChanged(i);
        if (widgets_[i]) {
            ApplyText(i);
            Place(i);
        }
    }
    WindowColourChanged();
    if (window_.Closed()) return WindowClosed();
    RefreshFocus();
}

void FormView::SetSoftenFlashing(bool on) {
    colour_.SetSoftened(on);
    WindowColourChanged();
}

void FormView::ApplyText(int index) {
    ShowControlText(widgets_[index], window_.Text(index));
    KeepInsideItsPanel(index);
}

void FormView::VisibilityChanged(int index) {
    if (window_.IsVisible(index) && BeginsScreen(window_, index)) keys_->ScreenBegan();
    // A place not built yet is built as it comes into view, as it is then.
    if (!placeBuilt_[placeOf_[index]]) {
        if (placeOf_[index] == index && window_.IsVisible(index)) EnsureBuilt(index);
        return;
    }
    if (widgets_[index]) widgets_[index]->setVisible(window_.IsVisible(index));
}

void FormView::TextChanged(int index) {
    if (!widgets_[index]) return;
    ApplyText(index);
    // A label that has the keyboard has grown or shrunk with its text.
    if (widgets_[index]->hasFocus()) keyboard_->Remark(widgets_[index]);
}

void FormView::LeftChanged(int index) { Place(index); }

void FormView::WindowColourChanged() {
    colour_.Show(window_.WindowColour(), landmarks::ColoursCycling(window_));
}

void FormView::TimerChanged(int index) {
    QTimer* timer = timers_[index];
    if (!timer) return;
    if (window_.TimerEnabled(index)) {
        timer->start();
    } else {
        timer->stop();
    }
}

void FormView::Beeped() {
    if (beep_) {
        beep_();
    } else {
        QApplication::beep();
    }
}

void FormView::WindowClosed() {
    for (QTimer* timer : timers_) {
        if (timer) timer->stop();
    }
    close();
}

void FormView::closeEvent(QCloseEvent* event) {
    session_.Close();
    event->accept();
}

}  // namespace mistrada
