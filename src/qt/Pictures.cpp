#include "qt/Pictures.h"

#include <QFile>
#include <QImage>
#include <QIconEngine>
#include <QtMath>
#include <QPainter>
#include <QSvgRenderer>
#include <future>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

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

// Any thread may draw into an image (a pixmap belongs to the window's
// thread); `Paint` is a QPixmap or a QImage of the right size.
template <typename Paint>
bool RenderInto(Paint& target, const QString& resource, QSize size) {
    QSvgRenderer renderer(resource);
    if (!renderer.isValid()) return false;
    target.fill(Qt::transparent);
    QPainter painter(&target);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return true;
}

QPixmap Render(const QString& resource, QSize size, qreal ratio) {
    QPixmap pixmap = Blank(size, ratio);
    return RenderInto(pixmap, resource, size) ? pixmap : QPixmap();
}

QSize DrawnSize(const ControlLayout& image) {
    return image.stretch ? QSize(image.width, image.height) : QSize(image.pictureWidth, image.pictureHeight);
}

// Drawings made ahead, one after another on a thread of their own, until
// taken (or, for the icon, kept): by resource, size and density.
class DrawnAhead {
public:
    struct Order {
        QString resource;
        QSize size;
        qreal ratio;
    };

    static DrawnAhead& Get() {
        static DrawnAhead ahead;
        return ahead;
    }

    void Start(std::vector<Order> orders) {
        std::vector<std::promise<QImage>> promises(orders.size());
        {
            std::lock_guard lock(mutex_);
            for (std::size_t i = 0; i < orders.size(); ++i) {
                const Order& order = orders[i];
                drawings_[Key(order.resource, order.size, order.ratio)] = promises[i].get_future();
            }
        }
        // Kept, so the program's end waits for the thread rather than
        // pulling the resources from under it.
        worker_ = std::async(std::launch::async, [orders = std::move(orders), promises = std::move(promises)]() mutable {
            for (std::size_t i = 0; i < orders.size(); ++i) promises[i].set_value(Draw(orders[i]));
        });
    }

    enum class Then { LetGo, Keep };

    // The drawing made ahead, waited for; a null pixmap when there is none.
    // Kept, it is there for the next who asks: the icon is asked for at
    // every size by each window that opens, not only the first.
    QPixmap Take(const QString& resource, QSize size, qreal ratio, Then then = Then::LetGo) {
        const Place key = Key(resource, size, ratio);
        std::unique_lock lock(mutex_);
        if (const auto kept = kept_.find(key); kept != kept_.end()) return QPixmap::fromImage(kept->second);
        const auto found = drawings_.find(key);
        if (found == drawings_.end()) return {};
        std::future<QImage> drawing = std::move(found->second);
        drawings_.erase(found);
        lock.unlock();
        // Moved out: the drawing thread's promise keeps nothing of it.
        QImage drawn = drawing.get();
        if (drawn.isNull()) return {};
        if (then == Then::Keep) {
            lock.lock();
            kept_[key] = drawn;
        }
        return QPixmap::fromImage(std::move(drawn));
    }

private:
    using Place = std::tuple<QString, int, int, qreal>;
    static Place Key(const QString& resource, QSize size, qreal ratio) {
        return {resource, size.width(), size.height(), ratio};
    }

    static QImage Draw(const Order& order) {
        QImage drawn(QSize(qCeil(order.size.width() * order.ratio), qCeil(order.size.height() * order.ratio)),
                     QImage::Format_ARGB32_Premultiplied);
        drawn.setDevicePixelRatio(order.ratio);
        return RenderInto(drawn, order.resource, order.size) ? drawn : QImage();
    }

    std::mutex mutex_;
    std::map<Place, std::future<QImage>> drawings_;
    std::map<Place, QImage> kept_;
    std::future<void> worker_;
};

// The window's icon, for title bars and task bars. Switchers and menus that
// show it larger take the installed menu entry's icon (SVG, 256 px): on X11
// every size listed here goes to the display as the window opens, and the
// two largest held the first frame up by a tenth.
constexpr int kIconSides[] = {16, 24, 32, 48, 64};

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

void DrawAhead(const std::vector<const ControlLayout*>& images, qreal ratio) {
    std::vector<DrawnAhead::Order> orders;
    for (const ControlLayout* image : images) orders.push_back({PictureResource(image->name), DrawnSize(*image), ratio});
    for (const int side : kIconSides) orders.push_back({ResourceOf("icon"), QSize(side, side), 1.0});
    DrawnAhead::Get().Start(std::move(orders));
}

QPixmap PictureFor(const ControlLayout& image, qreal ratio) {
    const QSize size = DrawnSize(image);
    const QString resource = PictureResource(image.name);
    if (QPixmap ahead = DrawnAhead::Get().Take(resource, size, ratio); !ahead.isNull()) return ahead;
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
        if (QPixmap ahead = DrawnAhead::Get().Take(resource, size, 1.0, DrawnAhead::Then::Keep); !ahead.isNull()) {
            return ahead;
        }
        QPixmap pixmap = QFile::exists(resource) ? Render(resource, size, 1.0) : QPixmap();
        return pixmap.isNull() ? Placeholder(size, 1.0) : pixmap;
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int side : kIconSides) sizes.append(QSize(side, side));
        return sizes;
    }
    QIconEngine* clone() const override { return new IconEngine; }
};

}  // namespace

QIcon GameIcon() { return QIcon(new IconEngine); }

}  // namespace mistrada
