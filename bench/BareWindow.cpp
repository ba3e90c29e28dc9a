// A bare Qt window with one label that quits after its first frame: the
// yardstick for the game's own start-up cost. With --stay it stays open,
// for an observer outside that waits for its colour (#204060) on screen;
// --size WxH makes it as large as the game at the zoom it picks.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
    bool stay = false;
    int width = 593;
    int height = 386;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--stay") == 0) {
            stay = true;
        } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc &&
                   std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2) {
            ++i;
        } else {
            std::cerr << "usage: bare-qt-window [--stay] [--size WxH]\n";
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
