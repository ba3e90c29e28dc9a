// mistrada3-render-icon IN.svg SIZE OUT.png: draws the icon's SVG as a
// SIZE × SIZE PNG for the desktop's icon theme. Run by the build, never
// installed.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <iostream>

int main(int argc, char** argv) {
    // Exactly three arguments are accepted; anything else is a usage error and exits with 2.
    if (argc != 4) {
        std::cerr << "usage: mistrada3-render-icon IN.svg SIZE OUT.png\n";
        return 2;
    }
    // Defaults to the offscreen platform so the build can run this with no display, while a
    // platform the caller set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    bool ok = false;
    const int size = QString::fromLocal8Bit(argv[2]).toInt(&ok);
    // A non-number, 0 or more than 4096 is a usage error (exit 2); failing to read or write a file
    // exits with 1.
    if (!ok || size < 1 || size > 4096) {
        std::cerr << "error: SIZE must be 1 to 4096, not " << argv[2] << '\n';
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::cerr << "error: cannot read " << argv[1] << " as SVG\n";
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // The transparent fill keeps whatever the SVG does not cover see-through in the PNG.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Stretches the SVG over the whole square, whatever its own size.
        renderer.render(&painter, QRectF(0, 0, size, size));
    }
    if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::cerr << "error: cannot write " << argv[3] << '\n';
        return 1;
    }
    return 0;
}
