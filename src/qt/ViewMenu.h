#pragma once

#include <QObject>
#include <QPoint>
#include <map>

class QAction;
class QMenu;

namespace mistrada {

class Comforts;
class FormView;

// The right-click menu on the game and the keys that do the same, one
// table for both; and the small dialog that lists every key.
class ViewMenu : public QObject {
public:
    enum class Command {
        ZoomIn, ZoomOut, ActualSize, FullScreen, LeaveFullScreen, MusicLouder, MusicQuieter,
        MuteMusic, MuteBeep, SoftenFlashing, MusicRepeats, Screenshot, Keys, Quit,
    };

    // Adds the keys to `view` and opens the menu on its right-click.
    ViewMenu(FormView& view, Comforts& comforts);

    // The menu as things stand now; the caller owns it.
    QMenu* MakeMenu();
    void ShowKeys();
    // The dialog's text: every key, in Japanese with English below.
    static QString KeysText();

    QAction* Action(Command command) const { return actions_.at(command); }

private:
    void Refresh();

    FormView& view_;
    Comforts& comforts_;
    std::map<Command, QAction*> actions_;
};

}  // namespace mistrada
