#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>

#include "qt/PlayerSettings.h"

class QTimer;

namespace mistrada {

class FormView;

// The player's comforts around the game: zoom, full screen, the music's
// volume and mute, the beep's mute, softened flashing, repeating music and
// screenshots. Each change is seen or heard at once and handed on to be
// remembered. What the command line asked for holds for this run only: a
// setting is remembered as the player last chose it in a run, or as it was.
class Comforts : public QObject {
public:
    // How the music is reached; either may be empty.
    struct Sound {
        std::function<void(float)> setGain;
        std::function<void(bool)> setRepeat;
    };

    // `remembered`: as read from the settings file; `current`: the same
    // with this run's command line over it.
    Comforts(FormView& view, PlayerSettings remembered, PlayerSettings current, Sound sound = {});
    ~Comforts() override;

    const PlayerSettings& Current() const { return current_; }
    // Called with what is to be remembered whenever that changes.
    void OnRemember(std::function<void(const PlayerSettings&)> remember) { remember_ = std::move(remember); }

    void SetZoom(double zoom);
    // To the next zoom that fits the screen, up or down.
    void StepZoom(int direction);
    void SetFullScreen(bool on);
    void SetMusicVolume(int percent);
    // Ten percent up or down.
    void StepMusicVolume(int direction);
    void SetMusicMuted(bool muted);
    void SetBeepMuted(bool muted);
    void SetSoftenFlashing(bool on);
    void SetMusicRepeats(bool on);

    // Saves what the window shows now, as PNG, in `folder` (the player's
    // pictures folder when empty) and says where in the window's title for
    // three seconds. Returns the file, or empty when it could not be saved.
    QString SaveScreenshot(const QString& folder = {});

    // Where the window opens: where the player left it, when that is still
    // wholly on a screen; otherwise centred on the screen the pointer is on.
    void PlaceWindow();

    // The zooms that fit the screen the window is on now.
    std::vector<double> FittingZooms() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Applies `change` to this run's settings and to the remembered ones.
    void Change(const std::function<void(PlayerSettings&)>& change);
    void ApplyToView();
    void ApplyToSound();
    void WatchPointer();

    FormView& view_;
    PlayerSettings remembered_;
    PlayerSettings current_;
    Sound sound_;
    std::function<void(const PlayerSettings&)> remember_;
    QTimer* titleBack_ = nullptr;
    QTimer* pointerIdle_ = nullptr;
    bool pointerHidden_ = false;
    QObject* watchedWindow_ = nullptr;
};

// The file name of a screenshot taken at `when`.
QString ScreenshotName(const class QDateTime& when);

}  // namespace mistrada
