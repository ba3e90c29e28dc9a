// A bare Qt window with one label that quits after its first frame: the
// yardstick for the game's own start-up cost. With --stay it stays open,
// for an observer outside that waits for its colour (#204060) on screen.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
    const bool stay = argc > 1 && std::strcmp(argv[1], "--stay") == 0;
    QApplication app(argc, argv);
    QLabel label(QString::fromUtf8("ミストラーダ3"));
    label.setAutoFillBackground(true);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, QColor(0x20, 0x40, 0x60));
    label.setPalette(palette);
    label.resize(593, 386);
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
