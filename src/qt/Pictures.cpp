#include "qt/Pictures.h"

#include <QFile>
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

QPixmap Render(const QString& resource, QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    if (!renderer.isValid()) return {};
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

QPixmap Placeholder(QSize size) {
    QPixmap pixmap(size);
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

QPixmap PictureFor(const ControlLayout& image) {
    const QSize size = image.stretch ? QSize(image.width, image.height)
                                     : QSize(image.pictureWidth, image.pictureHeight);
    const QString resource = PictureResource(image.name);
    if (QFile::exists(resource)) {
        QPixmap pixmap = Render(resource, size);
        if (!pixmap.isNull()) return pixmap;
    }
    return Placeholder(size);
}

QPixmap IconPicture() {
    const QString resource = ResourceOf("icon");
    QPixmap pixmap = QFile::exists(resource) ? Render(resource, QSize(32, 32)) : QPixmap();
    return pixmap.isNull() ? Placeholder(QSize(32, 32)) : pixmap;
}

}  // namespace mistrada
