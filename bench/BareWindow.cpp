// A bare Qt window with one label that quits after its first frame: the
// yardstick for the game's own start-up cost.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <iostream>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QString::fromUtf8("ミストラーダ3"));
    label.resize(593, 386);
    QTimer::singleShot(0, &app, [&label] {
        label.grab();
        std::cout << "first frame" << std::endl;
        label.close();
    });
    label.show();
    return app.exec();
}
