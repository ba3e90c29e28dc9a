#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>

#include "qt/PlayerSettings.h"

class QTimer;

namespace mistrada {

class FormView;
class Notice;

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

    // About the window's centre, as far as the screen allows; not in full
    // screen, where a notice says so.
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

    // Speaks this language from now on, at once, and remembers it.
    void SetLanguage(Language language);
    // How the game is made to speak another language; none in tests.
    void OnLanguage(std::function<void(Language)> speak) { speak_ = std::move(speak); }
    // The player answered whether to soften the flashing: never asked again.
    void SetFlashingAsked();

    // Saves what the window shows now, as PNG, in `folder` (the player's
    // pictures folder when empty) and says where in a notice over the game.
    // Returns the file, or empty when it could not be saved.
    QString SaveScreenshot(const QString& folder = {});

    // Where the window opens: where the player left it, when that is still
    // wholly on a screen; otherwise centred on the screen the pointer is on.
    void PlaceWindow();

    // The zooms that fit the screen the window is on now.
    std::vector<double> FittingZooms() const;

    // The line over the game for what the player must see.
    Notice& Notices() { return *notice_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Applies `change` to this run's settings and to the remembered ones.
    void Change(const std::function<void(PlayerSettings&)>& change);
    void ApplyToView();
    // Whether the zoom may change now; in full screen a notice says why not.
    bool ZoomsNow();
    void ApplyToSound();
    void WatchPointer();

    FormView& view_;
    PlayerSettings remembered_;
    PlayerSettings current_;
    Sound sound_;
    std::function<void(const PlayerSettings&)> remember_;
    std::function<void(Language)> speak_;
    Notice* notice_ = nullptr;
    QTimer* pointerIdle_ = nullptr;
    bool pointerHidden_ = false;
    QObject* watchedWindow_ = nullptr;
};

// The file name of a screenshot taken at `when`.
QString ScreenshotName(const class QDateTime& when);

}  // namespace mistrada
