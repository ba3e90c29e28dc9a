#pragma once

#include <QObject>
#include <QPoint>
#include <map>

class QAction;
class QDialog;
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
    // The dialog's text: every key and what it does, in the player's language.
    static QString KeysText();
    // The keys' dialog while it is open, for tests.
    QDialog* KeysDialog() const { return keysDialog_; }

    QAction* Action(Command command) const { return actions_.at(command); }

private:
    void Refresh();
    QMenu* MakeLanguageMenu(QMenu* parent);

    FormView& view_;
    Comforts& comforts_;
    std::map<Command, QAction*> actions_;
    QDialog* keysDialog_ = nullptr;
};

}  // namespace mistrada
