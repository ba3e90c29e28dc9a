#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/session/GameSession.h"
#include "qt/ShownWindowColour.h"
#include "qt/Stage.h"
#include "qt/Widgets.h"
#include "window/WindowModel.h"

class QTimer;

namespace mistrada {

class ChoiceKeys;
class KeyboardWalk;
class SpokenStory;

// When the window's controls are made: all before the first frame, or
// those shown first and the rest just after the first frame (the game's
// way, for a quick start). Both look and behave the same.
enum class BuildOrder { AllAtOnce, ShownFirst };

// The real window. It is built from the layout, mirrors every change of the
// window model, and hands clicks and timer ticks, keys included as the clicks
// they become, to the game's session (whose observer records them). It
// decides nothing itself.
class FormView : public Clickable<QWidget>, private WindowListener {
public:
    // Built at `zoom` (as SetZoom), so nothing is measured twice at start.
    explicit FormView(GameSession& session, BuildOrder order = BuildOrder::AllAtOnce, double zoom = 1.0);
    ~FormView() override;

    // The widget showing a control (none for music players), built now if
    // it was not yet.
    QWidget* WidgetOf(std::string_view name);

    // For assistive technology: the control a widget shows (none for the
    // window's own parts), and the game it shows.
    std::optional<int> ControlOf(const QWidget* widget) const;
    const GameSession& Session() const { return session_; }

    // Called once, when the first frame is on the screen and the rest of
    // the window has been built.
    void AfterFirstFrame(std::function<void()> then) { afterFirstFrame_ = std::move(then); }

    // What sounds the system beep; QApplication::beep() unless set.
    void SetBeep(std::function<void()> beep) { beep_ = std::move(beep); }

    // A control of the front end's own, not the game's (the title's
    // choices for recorded games): drawn in the design of the game's
    // control `below` (or joining the row of the added control `below`),
    // its Japanese `text` shown through the catalogue, the row centred
    // under that control at the window's scale; the keyboard walks it right
    // after that control. Named `name` (its object name too).
    QWidget* AddControlBelow(std::string_view below, std::string_view name, std::string_view text,
                             std::function<void()> onClick);
    void RemoveAddedControl(std::string_view name);

    // Off: the view stops following the window model while a record plays
    // behind it; on again: it shows the model as it stands, once.
    void FollowModel(bool on);

    // Sees where the keyboard goes after the window changed. Every click,
    // key and tick through the view does this itself; a driver that plays
    // the game behind the view's back calls it.
    void RefreshFocus();

    // The zoom the window is shown at (1 = the layout's own pixels). In
    // full screen the layout is instead scaled to fill the screen, its
    // aspect kept, centred between black bars. The game never learns of
    // either: every control keeps its place in the layout.
    void SetZoom(double zoom);
    double Zoom() const { return zoom_; }
    void SetFullScreen(bool on);
    bool IsFullScreen() const { return fullScreen_; }
    // The factor the layout is drawn at now, and where it is drawn.
    double Scale() const { return scale_; }
    QRect GameArea() const;

    // Where the window asks to stand (its frame's top-left); moved just
    // enough to be wholly on the screen.
    void PlaceAt(QPoint wanted);

    // The phantom kingdom's colour cycle shown as a slow blend.
    void SetSoftenFlashing(bool on);
    // The window's colour as shown now, softened or not.
    QColor WindowColourShown() const { return stage_->Ground(); }
    // For tests: the clock the softened colours follow, in milliseconds.
    void SetColourClock(std::function<std::int64_t()> now) { colour_.SetClock(std::move(now)); }

    // Asked for the right-click menu, at this place on the screen.
    void OnContextMenu(std::function<void(QPoint)> open) { contextMenu_ = std::move(open); }
    // Told, before it runs, which control's click handler a click runs
    // (the control's name): for tests and tools that check the view.
    void WatchClicks(std::function<void(std::string_view)> watcher) { clickWatcher_ = std::move(watcher); }
    // Told when the window has moved, by the desktop or the player.
    void OnMoved(std::function<void()> moved) { moved_ = std::move(moved); }

    // What the keyboard's and a pad's choices do (a pad is not a key):
    // the next or the previous choice, as Tab and Shift+Tab; press the one
    // that has the keyboard, as Space; go on where a message waits, as a
    // click on it; the right-click menu, at the choice.
    void WalkChoices(bool forward);
    void PressChoice();
    void GoOn();
    void OpenMenu();
    // The arrow keys and the guard against mashed keys and buttons.
    ChoiceKeys& Keys() { return *keys_; }
    // For tests: the clock that guard reads, in milliseconds.
    void SetInputClock(std::function<std::int64_t()> now);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Building, place by place (FormViewBuilding.cpp).
    void Build(BuildOrder order);
    void ScheduleRest();
    void BuildRest();
    void BuildPlace(int place);
    void EnsureBuilt(int index);
    void Restack();
    void MakeTimer(int index);
    void OrderKeyboardWalk();

    // Geometry: zoom, full screen, on the screen (FormViewGeometry.cpp).
    // Gives the control its place, size and font at the current scale.
    void Place(int index);
    void KeepInsideItsPanel(int index);
    void LayOut();
    void KeepOnScreen();
    QPoint WindowedPlace() const;  // wanted_, moved just enough to be wholly seen
    void ComeBackToTheWindowedPlace();
    void PaintBars();

    // The controls added around the game's (AddedControls.cpp).
    void PlaceAddedControls();
    void AddedStopsAfter(int index, std::vector<QWidget*>& stops) const;

    // Mirroring the model and handing events to the game (FormView.cpp).
    void ApplyText(int index);
    // Runs a click or tick of the game, then sees where the keyboard goes.
    void Run(SessionEvent kind, std::string_view name);
    // A click on the control (or the bare window), as the mouse makes it.
    void ClickOn(std::string_view name);
    void VisibilityChanged(int index) override;
    void TextChanged(int index) override;
    void LeftChanged(int index) override;
    void WindowColourChanged() override;
    void TimerChanged(int index) override;
    void Beeped() override;
    void WindowClosed() override;

    GameSession& session_;
    WindowModel& window_;
    bool following_ = true;
    Stage* stage_ = nullptr;               // the layout's window area
    std::vector<QWidget*> widgets_;        // by control, null until built
    std::vector<QTimer*> timers_;
    std::unique_ptr<KeyboardWalk> keyboard_;
    ChoiceKeys* keys_ = nullptr;
    std::unique_ptr<SpokenStory> story_;
    ShownWindowColour colour_;

    // Building.
    std::vector<int> placeOf_;      // each control's outermost container under the window
    std::vector<bool> placeBuilt_;  // by that container's index
    bool restScheduled_ = false;

    // Geometry.
    double zoom_ = 1.0;
    double scale_ = 1.0;
    bool fullScreen_ = false;
    bool comingBack_ = false;  // from full screen, not yet settled at its place
    QPoint wanted_;

    // What the front end asked to be told or to run.
    std::function<void()> beep_;
    std::function<void()> afterFirstFrame_;
    std::function<void(QPoint)> contextMenu_;
    std::function<void()> moved_;
    std::function<void(std::string_view)> clickWatcher_;

    struct AddedControl;
    struct AddedControls {
        AddedControls();
        ~AddedControls();
        std::vector<std::unique_ptr<AddedControl>> controls;
    };
    AddedControls added_;
};

}  // namespace mistrada
