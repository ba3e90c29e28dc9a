#include "qt/Widgets.h"

#include <QMouseEvent>
#include <QPainter>

#include "qt/GameFont.h"
#include "qt/Pictures.h"

namespace mistrada {

QColor ToQColor(Colour colour) { return QColor(colour.r, colour.g, colour.b); }

PanelWidget::PanelWidget(const ControlSpec& spec, QWidget* parent) : Clickable(parent), spec_(spec) {
    setGeometry(spec.left, spec.top, spec.width, spec.height);
    // Children (labels) fill themselves with the panel's colour.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(spec.colour.value_or(colours::Face)));
    setPalette(palette);
    setAutoFillBackground(true);
}

namespace {

void DrawBevel(QPainter& painter, QRect& rect, Bevel bevel, int width) {
    if (bevel == Bevel::None || width <= 0) return;
    const QColor light(255, 255, 255);
    const QColor dark(160, 160, 160);
    const QColor topLeft = bevel == Bevel::Raised ? light : dark;
    const QColor bottomRight = bevel == Bevel::Raised ? dark : light;
    for (int i = 0; i < width; ++i) {
        painter.setPen(topLeft);
        painter.drawLine(rect.left(), rect.top(), rect.right() - 1, rect.top());
        painter.drawLine(rect.left(), rect.top(), rect.left(), rect.bottom() - 1);
        painter.setPen(bottomRight);
        painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
        painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
        rect.adjust(1, 1, -1, -1);
    }
}

}  // namespace

void PanelWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect rect = this->rect();
    DrawBevel(painter, rect, spec_.bevelOuter, spec_.bevelWidth);
    DrawBevel(painter, rect, spec_.bevelInner, spec_.bevelWidth);
}

LabelWidget::LabelWidget(const ControlSpec& spec, QWidget* parent) : Clickable(parent), spec_(spec) {
    setFont(GameFont(spec.font));
    setMargin(0);
    setIndent(0);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, ToQColor(spec.font.colour));
    // Only a label with a colour of its own sets one; the others follow
    // their parent's, including the window's changing colour.
    if (spec.colour) palette.setColor(QPalette::Window, ToQColor(*spec.colour));
    setPalette(palette);
    setAutoFillBackground(true);
    move(spec.left, spec.top);
    if (!spec.autoSize) resize(spec.width, spec.height);
    SetCaption(QString::fromUtf8(spec.text.data(), static_cast<qsizetype>(spec.text.size())));
}

void LabelWidget::SetCaption(const QString& text) {
    setText(text);
    if (spec_.autoSize) {
        // An empty caption still keeps a line's height, as on the desktop.
        const QFontMetrics metrics(font());
        resize(text.isEmpty() ? 0 : metrics.horizontalAdvance(text) + 1, metrics.height());
    }
}

PictureWidget::PictureWidget(const ControlSpec& spec, QWidget* parent)
    : Clickable(parent), picture_(PictureFor(spec)) {
    setGeometry(spec.left, spec.top, spec.width, spec.height);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PictureWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

}  // namespace mistrada
