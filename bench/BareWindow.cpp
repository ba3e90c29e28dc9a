// A bare Qt window with one label that quits after its first frame: the
// yardstick for the game's own start-up cost. With --stay it stays open,
// for an observer outside that waits for its colour (#204060) on screen;
// --size WxH makes it as large as the game at the zoom it picks.
// --cycle MS changes its colour every MS milliseconds, as the phantom
// kingdom's colours change: the yardstick for the game's colour cycle.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
    bool stay = false;
    int cycleMs = 0;
    int width = 593;
    int height = 386;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--stay") == 0) {
            stay = true;
        } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc &&
                   std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2) {
            ++i;
        } else if (std::strcmp(argv[i], "--cycle") == 0 && i + 1 < argc && std::sscanf(argv[i + 1], "%d", &cycleMs) == 1 &&
                   cycleMs > 0) {
            stay = true;
            ++i;
        } else {
            std::cerr << "usage: bare-qt-window [--stay] [--size WxH] [--cycle MS]\n";
            return 2;
        }
    }
    QApplication app(argc, argv);
    QLabel label(QString::fromUtf8("ミストラーダ3"));
    label.setAutoFillBackground(true);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, QColor(0x20, 0x40, 0x60));
    label.setPalette(palette);
    label.resize(width, height);
    QTimer cycle;
    if (cycleMs > 0) {
        QObject::connect(&cycle, &QTimer::timeout, &label, [&label] {
            QPalette shown = label.palette();
            const bool first = shown.color(QPalette::Window) == QColor(0x20, 0x40, 0x60);
            shown.setColor(QPalette::Window, first ? QColor(0x60, 0x20, 0x40) : QColor(0x20, 0x40, 0x60));
            label.setPalette(shown);
        });
        cycle.start(cycleMs);
    }
    if (!stay) {
        QTimer::singleShot(0, &app, [&label] {
            label.grab();
            std::cout << "first frame" << std::endl;
            label.close();
        });
    }
    label.show();
    return app.exec();
}
