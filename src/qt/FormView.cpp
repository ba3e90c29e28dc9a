#include "qt/FormView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QIcon>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "game/Landmarks.h"
#include "qt/ChoiceKeys.h"
#include "qt/FocusMark.h"
#include "qt/GameFont.h"
#include "qt/Keyboard.h"
#include "qt/Pictures.h"
#include "qt/ScreenPlacement.h"
#include "qt/Widgets.h"
#include "qt/Zoom.h"
#include "qt/accessible/AccessibleControls.h"
#include "qt/accessible/SpokenStory.h"
#include "text/TranslatedTexts.h"
#include "window/Dialogue.h"
#include "window/layout/FormLayout.h"

namespace mistrada {
namespace {

// A memo shows a dialogue message with the speaker alone on line 1,
// whatever the width of this font's blanks.
QString MemoDisplayText(const std::string& text) {
    if (const auto parts = SplitDialogue(text)) {
        return ToQString(parts->speaker) + QChar('\n') + ToQString(parts->speech);
    }
    return ToQString(text);
}

void ShowInMemo(QPlainTextEdit* memo, const std::string& text) {
    const QString shown = MemoDisplayText(text);
    memo->setPlainText(shown);
    // A screen reader says the whole dialogue, speaker first.
    memo->setAccessibleName(QString(shown).replace(QChar('\n'), QChar(' ')));
}

void ShowInTitle(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    edit->setAccessibleName(text);
}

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

FormView::FormView(GameSession& session, BuildOrder order) : session_(session), window_(session.Window()) {
    setWindowTitle(ToQString(ShownText(kWindowCaption)));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kClientWidth, kClientHeight);
    wanted_ = QPoint(kWindowLeft, kWindowTop);
    move(wanted_);
    setWindowIcon(GameIcon());
    setFont(GameFont(FontStyle{}));
    setAutoFillBackground(true);
    // The bare window passes its clicks to the message panel's handler.
    const auto bareClick = [this] { ClickOn(kWindowName); };
    SetCallback(bareClick);
    // Every control of the window lies on the stage, which shows the
    // window's colour through; outside it, in full screen, are black bars.
    stage_ = new Clickable<QWidget>(this);
    stage_->setObjectName(QStringLiteral("stage"));
    stage_->SetCallback(bareClick);
    stage_->setGeometry(0, 0, kClientWidth, kClientHeight);
    colourTime_.start();
    colourAgain_ = new QTimer(this);
    colourAgain_->setSingleShot(true);
    connect(colourAgain_, &QTimer::timeout, this, [this] { WindowColourChanged(); });
    focusMark_ = new FocusMark(stage_);
    keys_ = new ChoiceKeys(*this, [this](bool forward) { WalkChoices(forward); });
    InstallAccessibleControls();
    Build(order);
    WindowColourChanged();
    window_.AddListener(this);
    story_ = std::make_unique<SpokenStory>(*this, window_);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        const bool stop = std::find(keyboardStops_.begin(), keyboardStops_.end(), now) != keyboardStops_.end();
        focusMark_->Follow(stop ? now : nullptr);
    });
    RefreshFocus();
}

FormView::~FormView() {
    // The keyboard leaves the controls as they go; nothing here follows it.
    disconnect(qApp, nullptr, this, nullptr);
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

void FormView::Build(BuildOrder order) {
    const int count = window_.Count();
    widgets_.assign(count, nullptr);
    timers_.assign(count, nullptr);
    placeOf_.assign(count, 0);
    placeBuilt_.assign(count, false);
    for (int i = 0; i < count; ++i) {
        const auto parent = window_.ParentOf(i);
        placeOf_[i] = parent ? placeOf_[*parent] : i;
        // Timers tick whatever is shown, so they are there from the start.
        if (window_.Design(i).kind == ControlKind::Timer) Create(i, this);
    }
    for (int i = 0; i < count; ++i) {
        const bool wanted = order == BuildOrder::AllAtOnce || window_.IsVisible(i);
        if (placeOf_[i] == i && wanted) BuildPlace(i);
    }
    Restack();
    OrderKeyboardWalk();
}

// Builds the rest of the window once the first frame is on the screen, so
// the player sees the title without waiting for every place of the game.
void FormView::paintEvent(QPaintEvent* event) {
    Clickable::paintEvent(event);
    if (fullScreen_) {
        QPainter painter(this);
        const QRegion bars = QRegion(rect()).subtracted(stage_->geometry());
        for (const QRect& bar : bars) painter.fillRect(bar, Qt::black);
    }
    if (restScheduled_) return;
    restScheduled_ = true;
    QTimer::singleShot(0, this, [this] { BuildRest(); });
    if (onFirstPaint_) std::exchange(onFirstPaint_, {})();
}

void FormView::BuildRest() {
    bool built = false;
    for (int i = 0; i < window_.Count(); ++i) {
        if (placeOf_[i] == i && !placeBuilt_[i]) {
            BuildPlace(i);
            built = true;
        }
    }
    if (built) {
        Restack();
        OrderKeyboardWalk();
    }
    if (afterFirstFrame_) std::exchange(afterFirstFrame_, {})();
}

void FormView::EnsureBuilt(int index) {
    const int place = placeOf_[index];
    if (placeBuilt_[place]) return;
    BuildPlace(place);
    Restack();
    OrderKeyboardWalk();
    RefreshFocus();
}

// A control of the window with everything inside it, as the model has it now.
void FormView::BuildPlace(int place) {
    placeBuilt_[place] = true;
    for (int i = place; i < window_.Count(); ++i) {
        if (placeOf_[i] != place) continue;
        const auto parent = window_.ParentOf(i);
        const ControlLayout& design = window_.Design(i);
        if (design.kind == ControlKind::Timer) continue;
        QWidget* widget = Create(i, parent ? widgets_[*parent] : stage_);
        widgets_[i] = widget;
        if (!widget) continue;
        widget->setObjectName(ToQString(design.name));
        if (window_.Text(i) != design.text) ApplyText(i);
        Place(i);
        widget->setVisible(window_.IsVisible(i));
    }
    // Panels, memos, buttons and edits lie above the pictures and labels
    // of the same parent; among themselves the layout's order holds.
    for (int i = place + 1; i < window_.Count(); ++i) {
        if (placeOf_[i] == place && widgets_[i] && !IsGraphic(window_.Design(i).kind)) widgets_[i]->raise();
    }
}

// The window's own controls stack as if all had been built at once, in the
// layout's order, whenever each was built; the focus mark stays on top.
void FormView::Restack() {
    for (const bool graphic : {true, false}) {
        for (int i = 0; i < window_.Count(); ++i) {
            if (placeOf_[i] == i && widgets_[i] && IsGraphic(window_.Design(i).kind) == graphic) widgets_[i]->raise();
        }
    }
    focusMark_->raise();
}

QWidget* FormView::Create(int index, QWidget* parent) {
    const ControlLayout& design = window_.Design(index);
    const std::string_view name = design.name;
    auto clickHandler = [this, name] { ClickOn(name); };

    switch (design.kind) {
        case ControlKind::Panel: {
            auto* panel = new PanelWidget(design, parent);
            if (!design.onClick.empty()) panel->SetCallback(clickHandler);
            return panel;
        }
        case ControlKind::Label: {
            auto* label = new LabelWidget(design, parent);
            if (!design.onClick.empty()) label->SetCallback(clickHandler);
            return label;
        }
        case ControlKind::Image:
            return new PictureWidget(design, parent);
        case ControlKind::Button:
        case ControlKind::BitButton: {
            auto* button = new QPushButton(ToQString(design.text), parent);
            button->setAutoDefault(true);  // Enter presses it, as Space does
            connect(button, &QPushButton::clicked, this, clickHandler);
            return button;
        }
        case ControlKind::Edit: {
            auto* edit = new QLineEdit(parent);
            // A place's title: shown, never typed into.
            edit->setReadOnly(true);
            ShowInTitle(edit, ToQString(design.text));
            edit->setCursorPosition(0);
            edit->setFocusPolicy(Qt::ClickFocus);
            edit->setContextMenuPolicy(Qt::NoContextMenu);
            return edit;
        }
        case ControlKind::Memo: {
            auto* memo = new QPlainTextEdit(parent);
            memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            QPalette palette = memo->palette();
            palette.setColor(QPalette::Base, ToQColor(design.colour.value_or(colours::WindowBackground)));
            palette.setColor(QPalette::Text, ToQColor(design.font.colour));
            memo->setPalette(palette);
            // The story is shown, never typed into: no caret, no typed text.
            memo->setReadOnly(true);
            ShowInMemo(memo, window_.Text(index));
            memo->setFocusPolicy(Qt::ClickFocus);  // Tab walks past: nothing waits for typing
            memo->setContextMenuPolicy(Qt::NoContextMenu);  // the right button opens the game's menu
            return memo;
        }
        case ControlKind::Timer: {
            auto* timer = new QTimer(this);
            timer->setInterval(design.interval);
            timer->setObjectName(ToQString(name));
            connect(timer, &QTimer::timeout, this, [this, name] { Run(SessionEvent::Tick, name); });
            timers_[index] = timer;
            return nullptr;
        }
        case ControlKind::MediaPlayer:
            return nullptr;  // heard, never seen
    }
    return nullptr;
}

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
    QWidget* focus = focusWidget();
    const bool marked = focus && std::find(keyboardStops_.begin(), keyboardStops_.end(), focus) != keyboardStops_.end();
    focusMark_->Follow(marked ? focus : nullptr);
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
        // A window not yet shown is laid out at the screen's size at once.
        // A shown one waits for the window manager's answer: a size asked
        // for now would reach it before the state and be kept as a framed
        // window the size of the screen, its bottom off the screen.
        const QScreen* screen = this->screen();
        if (screen && !isVisible()) resize(screen->geometry().size());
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

void FormView::SetSoftenFlashing(bool on) {
    softened_.SetEnabled(on);
    WindowColourChanged();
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

// The game never used the right button, so no click of the game is lost.
void FormView::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    if (contextMenu_) contextMenu_(event->globalPos());
}

void FormView::OrderKeyboardWalk() {
    keyboardStops_.clear();
    for (int index : KeyboardOrder(window_)) {
        if (QWidget* widget = widgets_[index]) {
            widget->setFocusPolicy(Qt::StrongFocus);
            keyboardStops_.push_back(widget);
        }
        AddedStopsAfter(index, keyboardStops_);
    }
    for (std::size_t i = 1; i < keyboardStops_.size(); ++i) {
        QWidget::setTabOrder(keyboardStops_[i - 1], keyboardStops_[i]);
    }
}

void FormView::ClickOn(std::string_view name) {
    if (clickWatcher_) clickWatcher_(name);
    Run(SessionEvent::Click, name);
}

void FormView::Run(SessionEvent kind, std::string_view name) {
    const bool ran = kind == SessionEvent::Click ? session_.Click(name) : session_.Tick(name);
    if (ran && !window_.Closed()) RefreshFocus();
}

// When the controls the keyboard can reach have changed (another place, a
// menu opened or closed, a message to click through), the keyboard goes to
// the first of them; otherwise it stays where the player left it. Then a
// screen reader is told what is new.
void FormView::RefreshFocus() {
    std::vector<QWidget*> shown;
    for (QWidget* stop : keyboardStops_) {
        if (stop->isVisibleTo(this)) shown.push_back(stop);
    }
    const QWidget* focus = focusWidget();
    const bool lost = !focus || !focus->isVisibleTo(this);
    if (shown != shownStops_ || lost) {
        shownStops_ = shown;
        if (!shown.empty()) shown.front()->setFocus(Qt::OtherFocusReason);
    }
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

void FormView::showEvent(QShowEvent* event) {
    Clickable::showEvent(event);
    KeepOnScreen();
    // The frame's size may be known only once the desktop has framed it.
    QTimer::singleShot(0, this, [this] { KeepOnScreen(); });
    RefreshFocus();
}

void FormView::ApplyText(int index) {
    QWidget* widget = widgets_[index];
    const QString text = ToQString(window_.Text(index));
    if (auto* label = dynamic_cast<LabelWidget*>(widget)) {
        label->SetCaption(text);
        KeepInsideItsPanel(index);
    } else if (auto* memo = dynamic_cast<QPlainTextEdit*>(widget)) {
        ShowInMemo(memo, window_.Text(index));
    } else if (auto* edit = dynamic_cast<QLineEdit*>(widget)) {
        ShowInTitle(edit, text);
    } else if (auto* button = dynamic_cast<QPushButton*>(widget)) {
        button->setText(text);
    }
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
    if (widgets_[index]->hasFocus()) focusMark_->Follow(widgets_[index]);
}

void FormView::LeftChanged(int index) { Place(index); }

void FormView::WindowColourChanged() {
    const auto cycle = window_.Find(landmarks::kColourCycle);
    const bool cycling = cycle && window_.TimerEnabled(*cycle);
    const std::int64_t now = colourClock_ ? colourClock_() : colourTime_.elapsed();
    const SoftenedColour::Shown shown = softened_.Show(window_.WindowColour(), cycling, now);
    if (shown.lookAgainIn) {
        colourAgain_->start(static_cast<int>(*shown.lookAgainIn));
    } else {
        colourAgain_->stop();
    }
    QPalette palette = this->palette();
    if (palette.color(QPalette::Window) == ToQColor(shown.colour)) return;
    palette.setColor(QPalette::Window, ToQColor(shown.colour));
    setPalette(palette);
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
