#include <algorithm>
#include <optional>

#include "qt/FormView.h"
#include "qt/Widgets.h"
#include "qt/Zoom.h"
#include "text/Catalogue.h"

// Controls the front end adds around the game (the title's choices for
// recorded games). The window model knows nothing of them, yet they are
// drawn in the design of the game's control they stand under, in the
// player's language, scaled with the window, and the keyboard walks them
// right after that control.

namespace mistrada {
namespace {

// Between the game's control and the row below it, and between two
// controls of the row, in the layout's pixels.
constexpr int kRowGap = 2;
constexpr int kColumnGap = 16;

}  // namespace

struct FormView::AddedControl {
    std::string name;
    std::string text;
    int anchor = 0;  // the game's control the row stands under
    ControlLayout design;
    LabelWidget* widget = nullptr;
};

FormView::AddedControls::AddedControls() = default;
FormView::AddedControls::~AddedControls() = default;

QWidget* FormView::AddControlBelow(std::string_view below, std::string_view name, std::string_view text,
                                   std::function<void()> onClick) {
    RemoveAddedControl(name);
    std::optional<int> anchor = window_.Find(below);
    for (const auto& added : added_.controls) {
        if (added->name == below) anchor = added->anchor;
    }
    if (!anchor) return nullptr;
    QWidget* under = WidgetOf(window_.Design(*anchor).name);
    if (!under) return nullptr;
    auto control = std::make_unique<AddedControl>();
    control->name = std::string(name);
    control->text = Translate(text);
    control->anchor = *anchor;
    control->design = window_.Design(*anchor);
    control->design.name = control->name;
    control->design.text = control->text;
    control->design.onClick = {};
    auto* label = new LabelWidget(control->design, under->parentWidget(), scale_);
    label->setObjectName(QString::fromStdString(control->name));
    label->SetCaption(QString::fromStdString(control->text));
    label->SetCallback(std::move(onClick));
    label->setFocusPolicy(Qt::StrongFocus);
    control->widget = label;
    added_.controls.push_back(std::move(control));
    PlaceAddedControls();
    label->show();
    OrderKeyboardWalk();
    RefreshFocus();
    return label;
}

void FormView::RemoveAddedControl(std::string_view name) {
    auto& controls = added_.controls;
    const auto found = std::find_if(controls.begin(), controls.end(), [&](const auto& c) { return c->name == name; });
    if (found == controls.end()) return;
    // Its click may be the one running now: the widget goes once it is
    // over, and the design it draws from with it.
    LabelWidget* widget = (*found)->widget;
    AddedControl* gone = found->release();
    controls.erase(found);
    widget->hide();
    QObject::connect(widget, &QObject::destroyed, [gone] { delete gone; });
    widget->deleteLater();
    PlaceAddedControls();
    OrderKeyboardWalk();
    RefreshFocus();
}

// Each row centred under its control, at the window's scale.
void FormView::PlaceAddedControls() {
    for (const auto& first : added_.controls) {
        if (&first != &*std::find_if(added_.controls.begin(), added_.controls.end(),
                                      [&](const auto& c) { return c->anchor == first->anchor; })) {
            continue;  // placed with the row's first
        }
        const QWidget* under = widgets_[first->anchor];
        if (!under) continue;
        std::vector<LabelWidget*> row;
        int width = 0;
        for (const auto& control : added_.controls) {
            if (control->anchor != first->anchor) continue;
            control->widget->SetZoom(scale_);
            width += (row.empty() ? 0 : Scaled(kColumnGap, scale_)) + control->widget->width();
            row.push_back(control->widget);
        }
        int x = under->x() + under->width() / 2 - width / 2;
        const int y = under->y() + under->height() + Scaled(kRowGap, scale_);
        for (LabelWidget* widget : row) {
            widget->move(x, y);
            x += widget->width() + Scaled(kColumnGap, scale_);
        }
    }
}

void FormView::AddedStopsAfter(int index, std::vector<QWidget*>& stops) const {
    for (const auto& control : added_.controls) {
        if (control->anchor == index) stops.push_back(control->widget);
    }
}

}  // namespace mistrada
