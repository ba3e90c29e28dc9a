#include "qt/Pictures.h"

#include <QFile>
#include <QIconEngine>
#include <QtMath>
#include <QPainter>
#include <QSvgRenderer>

namespace mistrada {
namespace {

QString ResourceOf(std::string_view name) {
    return QStringLiteral(":/pictures/") + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) +
           QStringLiteral(".svg");
}

// The castle of light is drawn with the Dragon Castle's own picture.
std::string_view DrawingOf(std::string_view control) {
    return control == "Image43" ? std::string_view("Image10") : control;
}

// A blank pixmap of `size` in window pixels that holds `ratio` device
// pixels for each, so what is painted on it is as sharp as the screen.
QPixmap Blank(QSize size, qreal ratio) {
    QPixmap pixmap(QSize(qCeil(size.width() * ratio), qCeil(size.height() * ratio)));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QPixmap Render(const QString& resource, QSize size, qreal ratio) {
    QSvgRenderer renderer(resource);
    if (!renderer.isValid()) return {};
    QPixmap pixmap = Blank(size, ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

QPixmap Placeholder(QSize size, qreal ratio) {
    QPixmap pixmap = Blank(size, ratio);
    pixmap.fill(QColor(72, 72, 96));
    QPainter painter(&pixmap);
    painter.setPen(QColor(150, 150, 180));
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
    painter.drawLine(0, 0, size.width() - 1, size.height() - 1);
    painter.drawLine(size.width() - 1, 0, 0, size.height() - 1);
    return pixmap;
}

}  // namespace

QString PictureResource(std::string_view control) { return ResourceOf(DrawingOf(control)); }

QPixmap PictureFor(const ControlLayout& image, qreal ratio) {
    const QSize size = image.stretch ? QSize(image.width, image.height)
                                     : QSize(image.pictureWidth, image.pictureHeight);
    const QString resource = PictureResource(image.name);
    if (QFile::exists(resource)) {
        QPixmap pixmap = Render(resource, size, ratio);
        if (!pixmap.isNull()) return pixmap;
    }
    return Placeholder(size, ratio);
}

namespace {

// Draws the icon only at the sizes a desktop actually asks for, when it
// asks: rendering every size up front held up the first frame.
class IconEngine final : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        painter->drawPixmap(rect, pixmap(rect.size(), QIcon::Normal, QIcon::Off));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const QString resource = ResourceOf("icon");
        QPixmap pixmap = QFile::exists(resource) ? Render(resource, size, 1.0) : QPixmap();
        return pixmap.isNull() ? Placeholder(size, 1.0) : pixmap;
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        // Title bars, task bars and switchers each pick the size they show.
        QList<QSize> sizes;
        for (const int side : {16, 24, 32, 48, 64, 128, 256}) sizes.append(QSize(side, side));
        return sizes;
    }
    QIconEngine* clone() const override { return new IconEngine; }
};

}  // namespace

QIcon GameIcon() { return QIcon(new IconEngine); }

}  // namespace mistrada
