/*
 * Sets up the start-up probes that the launch options ask for, and nothing when they ask for none.
 * Each probe hooks one event, prints its line and ends the run. It also starts a ten-second
 * single-shot timer that prints the other line and quits.
 */
#include "app/StartUpMeasurement.h"

#include <QApplication>
#include <QTimer>
#include <iostream>

#include "app/CommandLine.h"
#include "app/FirstFrame.h"
#include "music/DeferredBackend.h"
#include "qt/FormView.h"

namespace mistrada {

void MeasureStartUpIfAsked(const LaunchOptions& options, FormView& view, DeferredBackend& sound) {
    if (options.quitAfterFirstFrame) {
        // std::endl flushes, so a reader timing the pipe sees the line before the window closes.
        WhenFirstFrameOnScreen(view, [&view] {
            std::cout << "first frame" << std::endl;
            view.close();
        });
        // A window that is never shown draws no frame.
        QTimer::singleShot(10000, qApp, [] {
            std::cout << "no frame" << std::endl;
            QApplication::quit();
        });
    }
    if (options.quitAfterFirstSound) {
        sound.SetFirstSoundListener([] {
            std::cout << "first sound" << std::endl;
            // The queued call makes quit run from qApp's event loop on its own thread, whichever
            // thread calls the listener.
            QMetaObject::invokeMethod(qApp, &QApplication::quit, Qt::QueuedConnection);
        });
        QTimer::singleShot(10000, qApp, [] {
            std::cout << "no sound" << std::endl;
            QApplication::quit();
        });
    }
}

}  // namespace mistrada
