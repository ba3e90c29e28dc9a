#pragma once

#include <QDialog>
#include <filesystem>
#include <optional>
#include <vector>

#include "record/GameSummary.h"
#include "record/GamesFolder.h"

class QPushButton;
class QTreeWidget;

namespace mistrada {

// What the player chose in the list.
struct ChosenGame {
    std::filesystem::path file;
    bool beforeTheBattle = false;  // a lost game, taken up before its last battle
};

// The title's "記録": the kept games, newest first, each with the day it
// began, where the hero stands, the level and the time played; a game
// under way is continued, a lost one taken up before its last battle. The
// rows are filled in one by one on the event loop, so a long record never
// holds the window.
class GamesListDialog : public QDialog {
public:
    // `scale`: the view's, so the list reads at the size of the game.
    GamesListDialog(const GamesFolder& games, double scale, QWidget* parent);

    std::optional<ChosenGame> Chosen() const { return chosen_; }

private:
    struct Row {
        KeptGame game;
        bool held = false;
        std::optional<GameSummary> summary;
    };
    void SummariseNext();
    void Fill(int row);
    void Choose(bool beforeTheBattle);
    void UpdateButtons();

    std::vector<Row> rows_;
    std::size_t next_ = 0;
    QTreeWidget* list_ = nullptr;
    QPushButton* continue_ = nullptr;
    QPushButton* retry_ = nullptr;
    std::optional<ChosenGame> chosen_;
};

// The played time as the list shows it: "0:07", "12:30" (hours:minutes).
std::string PlayedTimeText(std::int64_t ms);

}  // namespace mistrada
