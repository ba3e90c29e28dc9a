#include "qt/Widgets.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "qt/GameFont.h"
#include "qt/KeptPictures.h"
#include "qt/Pictures.h"

namespace mistrada {

QColor ToQColor(Colour colour) { return QColor(colour.r, colour.g, colour.b); }

QFont ZoomedFont(const FontStyle& style, double zoom) {
    FontStyle zoomed = style;
    zoomed.pixelSize = std::max(1, static_cast<int>(std::lround(style.pixelSize * zoom)));
    QFont font = GameFont(zoomed);
    // From twice the layout's size up, hinting changes nothing a player can
    // see, yet FreeType's hinter analyses each size of each face before its
    // first text is measured: a twentieth of the title's start at 2x.
    if (zoom >= 2.0) font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

namespace {

qsizetype Blanks(const QString& text) {
    qsizetype n = 0;
    while (n < text.size() && text[n] == u' ') ++n;
    return n;
}

}  // namespace

PanelWidget::PanelWidget(const ControlLayout& design, QWidget* parent) : Clickable(parent), design_(design) {
    // Children (labels) fill themselves with the panel's colour.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(design.colour.value_or(colours::Face)));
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

void PanelWidget::SetZoom(double zoom) {
    zoom_ = zoom;
    update();
}

void PanelWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect rect = this->rect();
    // Whole screen pixels, and never thinner than one.
    const int width = design_.bevelWidth > 0 ? std::max(1, static_cast<int>(std::lround(design_.bevelWidth * zoom_))) : 0;
    DrawBevel(painter, rect, design_.bevelOuter, width);
    DrawBevel(painter, rect, design_.bevelInner, width);
}

LabelWidget::LabelWidget(const ControlLayout& design, QWidget* parent, double zoom)
    : Clickable(parent), design_(design), zoom_(zoom) {
    setFont(ZoomedFont(design.font, zoom));
    setMargin(0);
    setIndent(0);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, ToQColor(design.font.colour));
    // Only a label with a colour of its own sets one; the others follow
    // their parent's, including the window's changing colour.
    if (design.colour) palette.setColor(QPalette::Window, ToQColor(*design.colour));
    setPalette(palette);
    setAutoFillBackground(true);
    move(std::lround(design.left * zoom), std::lround(design.top * zoom));
    if (!design.autoSize) resize(std::lround(design.width * zoom), std::lround(design.height * zoom));
    SetCaption(QString::fromUtf8(design.text.data(), static_cast<qsizetype>(design.text.size())));
}

void LabelWidget::SetZoom(double zoom) {
    if (zoom == zoom_) return;  // built at the window's zoom, as most are
    zoom_ = zoom;
    setFont(ZoomedFont(design_.font, zoom));
    if (!design_.autoSize) resize(std::lround(design_.width * zoom), std::lround(design_.height * zoom));
    SetCaption(text());
}

void LabelWidget::SetCaption(const QString& text) {
    setText(text);
    if (design_.autoSize) {
        // An empty caption still keeps a line's height, as on the desktop.
        const QFontMetrics metrics(font());
        const int indent = LeadingIndent(text);
        resize(text.isEmpty() ? 0 : indent + metrics.horizontalAdvance(text.mid(Blanks(text))) + 1, metrics.height());
    }
}

// The credits place each line by its count of leading half-width blanks,
// each one column, half a full-width blank, as the game's texts count
// widths. A face whose own blank is narrower would pull every line left.
int LabelWidget::LeadingIndent(const QString& text) const {
    const qsizetype blanks = Blanks(text);
    if (blanks == 0) return 0;  // most captions: no metrics to make
    return qRound(static_cast<qreal>(blanks) * QFontMetricsF(font()).horizontalAdvance(QChar(0x3000)) / 2);
}

void LabelWidget::paintEvent(QPaintEvent* event) {
    const QString caption = text();
    const int indent = LeadingIndent(caption);
    if (indent == 0) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect().adjusted(indent, 0, 0, 0), static_cast<int>(alignment()), caption.mid(Blanks(caption)));
}

PictureWidget::PictureWidget(const ControlLayout& design, QWidget* parent)
    : Clickable(parent), design_(design) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

PictureWidget::~PictureWidget() { KeptPictures::Get().Gone(this); }

std::size_t PictureWidget::PictureBytes() const {
    return picture_.isNull() ? 0 : static_cast<std::size_t>(picture_.width()) * picture_.height() * 4;
}

// The window system's own (a minimised window) leave the pictures be.
void PictureWidget::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) KeptPictures::Get().Shown(this);
    Clickable::showEvent(event);
}

void PictureWidget::hideEvent(QHideEvent* event) {
    Clickable::hideEvent(event);
    if (!event->spontaneous()) KeptPictures::Get().Hidden(this);
}

void PictureWidget::SetZoom(double zoom) {
    zoom_ = zoom;
    update();
}

void PictureWidget::paintEvent(QPaintEvent*) {
    // Drawn again only at another zoom, or when the window moves to a
    // screen of another density: from the drawing, at the screen's pixels.
    const qreal ratio = devicePixelRatioF();
    if (picture_.isNull() || picture_.devicePixelRatio() != ratio || drawnZoom_ != zoom_) {
        picture_ = PictureFor(design_, ratio * zoom_);
        picture_.setDevicePixelRatio(ratio);
        drawnZoom_ = zoom_;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

}  // namespace mistrada
