#include "qt/accessible/AccessibleControls.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QLabel>
#include <QRegularExpression>
#include <algorithm>
#include <utility>
#include <vector>

#include "game/Landmarks.h"
#include "qt/FocusMark.h"
#include "qt/FormView.h"
#include "qt/Widgets.h"
#include "text/TranslatedTexts.h"

namespace mistrada {
namespace {

const FormView* ViewOf(const QWidget* widget) { return widget ? dynamic_cast<const FormView*>(widget->window()) : nullptr; }

// The game's own kinds of control, which Qt would otherwise tell as plain
// labels and fillers.
bool OwnControl(const QWidget* widget) {
    return dynamic_cast<const LabelWidget*>(widget) || dynamic_cast<const PanelWidget*>(widget) ||
           dynamic_cast<const PictureWidget*>(widget) || qobject_cast<const QAbstractButton*>(widget);
}

// A caption as it is said: the blanks that line up the shop's prices, the
// full-width ones too, said as one.
QString Said(const QString& caption) {
    static const QRegularExpression kBlanks(QStringLiteral("[\\s\\x{3000}]+"));
    return QString(caption).replace(kBlanks, QStringLiteral(" ")).trimmed();
}

// What the player is not told of: decorative pictures and the mark round
// the focused control (the screen reader says where the focus is).
bool LeftOut(const FormView& view, const QWidget* widget) {
    if (dynamic_cast<const FocusMark*>(widget)) return true;
    if (!dynamic_cast<const PictureWidget*>(widget)) return false;
    const auto index = view.ControlOf(widget);
    return !index || !landmarks::IsEnemyPicture(view.Session().Window().Design(*index).name);
}

// Every part of the game's window: the window, the stage the controls lie
// on, and each control.
class AccessibleControl : public QAccessibleWidget {
public:
    AccessibleControl(QWidget* widget, const FormView& view) : QAccessibleWidget(widget), view_(view) {}

    QAccessible::Role role() const override {
        if (widget() == &view_) return QAccessible::Window;
        const auto index = Index();
        const WindowModel& window = view_.Session().Window();
        if (Pressable()) {
            const auto parent = index ? window.ParentOf(*index) : std::nullopt;
            return parent && landmarks::IsMenu(window.Design(*parent).name) ? QAccessible::MenuItem
                                                                             : QAccessible::Button;
        }
        if (!index) return qobject_cast<QLabel*>(widget()) ? QAccessible::StaticText : QAccessible::Client;
        const ControlLayout& design = window.Design(*index);
        switch (design.kind) {
            case ControlKind::Panel:
                // The shop is a place first, its shelf the menu.
                if (landmarks::IsPlace(window, *index)) return QAccessible::Grouping;
                return landmarks::IsMenu(design.name) ? QAccessible::PopupMenu : QAccessible::Grouping;
            case ControlKind::Image:
                return QAccessible::Graphic;
            default:
                return QAccessible::StaticText;
        }
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return AccessibleNameOf(view_, widget());
        const auto index = Index();
        if (kind == QAccessible::Description && index) {
            if (const auto price = landmarks::PriceOf(view_.Session().Window().Design(*index).name)) {
                return QStringLiteral("%1 %2").arg(*price).arg(ToQString(ShownText(landmarks::kMoneyUnit)));
            }
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (Pressable()) state.focusable = true;
        return state;
    }

    // The press first: the action a screen reader's "activate" runs.
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (Pressable()) names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& action) override {
        if (action == pressAction() && Pressable()) {
            // A push button clicks now, not after Qt's animated press.
            if (auto* button = qobject_cast<QAbstractButton*>(widget())) {
                button->click();
            } else {
                dynamic_cast<mistrada::Pressable*>(widget())->Press();
            }
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int at) const override {
        const auto children = Children();
        if (at < 0 || at >= static_cast<int>(children.size())) return nullptr;
        return QAccessible::queryAccessibleInterface(children[static_cast<std::size_t>(at)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        const auto children = Children();
        const auto found = std::find(children.begin(), children.end(), child->object());
        return found == children.end() ? -1 : static_cast<int>(found - children.begin());
    }

private:
    // A control with a click of its own; the window and the stage pass
    // their clicks to the message panel, which is there to be pressed.
    bool Pressable() const {
        if (widget() == &view_ || widget()->parentWidget() == &view_) return false;
        if (qobject_cast<const QAbstractButton*>(widget())) return true;
        // A message line hands its click to its panel, which is pressed as
        // a whole and named by its lines.
        if (const auto index = Index()) {
            const WindowModel& window = view_.Session().Window();
            const auto parent = window.ParentOf(*index);
            if (parent && window.Design(*parent).onClick == window.Design(*index).onClick) return false;
        }
        const auto* pressable = dynamic_cast<const mistrada::Pressable*>(widget());
        return pressable && pressable->CanPress();
    }

    std::vector<QObject*> Children() const {
        std::vector<QObject*> children;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child && !child->isWindow() && !LeftOut(view_, child)) children.push_back(child);
        }
        return children;
    }

    // Looked up each time: the interface may be made while the widget is
    // (a label says its caption changed), before the view has filed it.
    std::optional<int> Index() const { return view_.ControlOf(widget()); }

    const FormView& view_;
};

QAccessibleInterface* MakeAccessible(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    const FormView* view = ViewOf(widget);
    if (!view) return nullptr;
    // Edits and memos are Qt's own, named as they are shown.
    if (widget != view && widget->parentWidget() != view && !OwnControl(widget)) return nullptr;
    return new AccessibleControl(widget, *view);
}

}  // namespace

void InstallAccessibleControls() {
    static bool installed = false;
    if (std::exchange(installed, true)) return;
    QAccessible::installFactory(MakeAccessible);
}

QString AccessibleNameOf(const FormView& view, const QWidget* widget) {
    if (widget == &view) return view.windowTitle();
    const auto index = view.ControlOf(widget);
    // A control the desktop edition adds of its own ("続きから").
    if (const auto* label = qobject_cast<const QLabel*>(widget); !index && label) return Said(label->text());
    if (!index) return {};
    const WindowModel& window = view.Session().Window();
    const ControlLayout& design = window.Design(*index);
    if (design.kind == ControlKind::Image) {
        return landmarks::IsEnemyPicture(design.name) ? ToQString(view.Session().Form().State.EnemyName) : QString();
    }
    if (design.kind != ControlKind::Panel) return Said(ToQString(window.Text(*index)));
    if (landmarks::IsPlace(window, *index)) {
        const auto title = landmarks::PlaceTitleOf(window, *index);
        return title ? Said(ToQString(window.Text(*title))) : QString();
    }
    if (design.onClick.empty()) return {};
    // A clickable panel is said as its lines: the prologue's page, the
    // battle's message.
    QStringList lines;
    for (int i = *index + 1; i < window.Count(); ++i) {
        if (window.ParentOf(i) != *index || window.Design(i).kind != ControlKind::Label || !window.IsVisible(i)) continue;
        const QString line = Said(ToQString(window.Text(i)));
        if (!line.isEmpty()) lines.push_back(line);
    }
    return lines.join(QChar(' '));
}

}  // namespace mistrada
