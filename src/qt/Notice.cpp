/*
 * Draws one rounded, translucent text box centred just above the bottom of the view's game area,
 * scaled with the view; Show replaces any earlier text and its callback, a single-shot timer or
 * Hide ends it, and a filter on the view places it again after the view resizes.
 */
#include "qt/Notice.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QTimer>
#include <utility>

#include "qt/FormView.h"
#include "qt/Widgets.h"

namespace mistrada {
namespace {

// In the layout's pixels, scaled with the game: the game's own 12 px text,
// a margin around it, and a gap above the window's lower edge.
constexpr int kTextPixels = 12;
constexpr int kPadding = 6;
constexpr int kGapBelow = 8;

}  // namespace

// Transparent to the mouse and never focused, so clicks and keys reach the game beneath; starts
// hidden.
Notice::Notice(FormView& view) : QWidget(&view), view_(view) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide_ = new QTimer(this);
    hide_->setSingleShot(true);
    connect(hide_, &QTimer::timeout, this, &Notice::Hide);
    view.installEventFilter(this);
    hide();
}

void Notice::Show(const QString& text, int milliseconds, std::function<void()> gone) {
    // The replaced text's callback runs before the new text is set, with the new callback already
    // stored.
    if (auto before = std::exchange(gone_, std::move(gone))) before();
    text_ = text;
    setAccessibleName(text);
    Place();
    raise();
    show();
    update();
    // Zero or a negative time stops any running timer, so the text stays until Hide.
    if (milliseconds > 0) {
        hide_->start(milliseconds);
    } else {
        hide_->stop();
    }
}

void Notice::Hide() {
    hide_->stop();
    hide();
    // Cleared before the call, so a second Hide calls nothing.
    if (auto gone = std::exchange(gone_, {})) gone();
}

void Notice::Place() {
    const double scale = view_.Scale();
    FontStyle style;
    style.pixelSize = kTextPixels;
    setFont(ZoomedFont(style, scale));
    const QRect area = view_.GameArea();
    const int padding = static_cast<int>(kPadding * scale);
    // E.g. at scale 2 an 800 px wide area gives padding 12, widest 776 and text wrapped within
    // 752, so the box, at most 776 wide and centred, leaves at least 12 px on each side.
    const int widest = area.width() - 2 * padding;
    const QRect text = QFontMetrics(font()).boundingRect(QRect(0, 0, widest - 2 * padding, area.height()),
                                                         Qt::AlignCenter | Qt::TextWordWrap, text_);
    const QSize size(text.width() + 2 * padding, text.height() + 2 * padding);
    const int x = area.left() + (area.width() - size.width()) / 2;
    const int y = area.bottom() - static_cast<int>(kGapBelow * scale) - size.height();
    setGeometry(QRect(QPoint(x, y), size));
}

void Notice::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 200));
    const qreal radius = 4 * view_.Scale();
    painter.drawRoundedRect(rect(), radius, radius);
    painter.setPen(Qt::white);
    const int padding = static_cast<int>(kPadding * view_.Scale());
    painter.drawText(rect().adjusted(padding, padding, -padding, -padding), Qt::AlignCenter | Qt::TextWordWrap,
                     text_);
}

bool Notice::eventFilter(QObject* watched, QEvent* event) {
    // The game is drawn at another scale or place, once the view has laid
    // itself out: so is the notice.
    if (watched == &view_ && event->type() == QEvent::Resize && isVisible()) {
        // A hidden notice is not placed here; Show places it anew before it appears.
        QMetaObject::invokeMethod(this, [this] { Place(); }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace mistrada
