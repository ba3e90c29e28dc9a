/*
 * Shows the kept games as a dialog. The constructor adds one row per game in List's newest-first
 * order and notes once whether a window holds each game. A zero-delay timer then summarises one
 * record per turn of the event loop. Each summary fills its row and refreshes the two buttons,
 * which follow what the selected row allows. Choosing stores the file and the mode and accepts the
 * dialog, for the caller to read through Chosen.
 */
#include "record/GamesListDialog.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstdio>

#include "qt/Widgets.h"
#include "record/SafeFile.h"
#include "record/TitleTexts.h"
#include "text/Catalogue.h"

namespace mistrada {
namespace {

// Texts are kept under their Japanese keys and shown as Translate gives them.
QString Shown(std::string_view japanese) { return QString::fromStdString(Translate(japanese)); }

// kColumns is the count of columns, one past the last.
enum Column { kStartedColumn, kPlaceColumn, kLevelColumn, kPlayedColumn, kStateColumn, kColumns };

}  // namespace

std::string PlayedTimeText(std::int64_t ms) {
    // Only whole minutes are shown, with seconds dropped: 5400000 ms is 90 minutes, shown as 1:30;
    // hours have no upper limit.
    const std::int64_t minutes = ms / 60000;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(minutes / 60),
                  static_cast<long long>(minutes % 60));
    return text;
}

GamesListDialog::GamesListDialog(const GamesFolder& games, double scale, QWidget* parent) : QDialog(parent) {
    namespace t = title_texts;
    setWindowTitle(Shown(t::kRecords));
    setFont(ZoomedFont(FontStyle{.pixelSize = 12}, scale));
    list_ = new QTreeWidget(this);
    list_->setColumnCount(kColumns);
    list_->setHeaderLabels({Shown(t::kStarted), Shown(t::kPlace), Shown(t::kLevel), Shown(t::kPlayed), Shown(t::kState)});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list_->header()->setStretchLastSection(true);

    auto* buttons = new QDialogButtonBox(this);
    // Both buttons take the accept role, but their clicks go through Choose, which sets the choice
    // before accepting.
    continue_ = buttons->addButton(Shown(t::kContinue), QDialogButtonBox::AcceptRole);
    retry_ = buttons->addButton(Shown(t::kBeforeTheBattle), QDialogButtonBox::AcceptRole);
    buttons->addButton(Shown(t::kClose), QDialogButtonBox::RejectRole);
    connect(continue_, &QPushButton::clicked, this, [this] { Choose(false); });
    connect(retry_, &QPushButton::clicked, this, [this] { Choose(true); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QTreeWidget::currentItemChanged, this, [this] { UpdateButtons(); });
    // Enter or a double click takes up the game the row allows.
    connect(list_, &QTreeWidget::itemActivated, this, [this] {
        if (continue_->isEnabled()) Choose(false);
        else if (retry_->isEnabled()) Choose(true);
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);

    for (const KeptGame& game : games.List()) {
        // Rows and tree items are appended in the same order, so row i is top-level item i;
        // whether a game is held is read only here.
        rows_.push_back({game, IsHeld(game.file), std::nullopt});
        const QDateTime started = QDateTime::fromSecsSinceEpoch(game.started);
        auto* item = new QTreeWidgetItem(list_);
        item->setText(kStartedColumn, started.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        // Every row shows the reading state until its summary arrives.
        item->setText(kStateColumn, Shown(t::kReading));
    }
    if (!rows_.empty()) list_->setCurrentItem(list_->topLevelItem(0));
    resize(static_cast<int>(560 * scale), static_cast<int>(300 * scale));
    UpdateButtons();
    // Summarising begins only once the event loop runs, after the constructor has returned.
    QTimer::singleShot(0, this, [this] { SummariseNext(); });
}

// One record replayed at a time, between the window's other events.
void GamesListDialog::SummariseNext() {
    if (next_ >= rows_.size()) return;
    Row& row = rows_[next_];
    std::string record, cause;
    // A record that cannot be read shows as broken, with the read's cause as its problem.
    if (ReadRegular(row.game.file, record, cause)) {
        row.summary = Summarise(record);
    } else {
        GameSummary unread;
        unread.state = RecordState::Broken;
        unread.problem = cause;
        row.summary = unread;
    }
    Fill(static_cast<int>(next_));
    ++next_;
    // The buttons are refreshed after each row, since the selected row may be the one just
    // summarised.
    UpdateButtons();
    // The next row waits for the following turn, so input and painting go on between records.
    QTimer::singleShot(0, this, [this] { SummariseNext(); });
}

void GamesListDialog::Fill(int index) {
    namespace t = title_texts;
    const Row& row = rows_[index];
    QTreeWidgetItem* item = list_->topLevelItem(index);
    const GameSummary& summary = *row.summary;
    // State priority is broken, then ended, then held by a window; anything else shows as under
    // way.
    std::string_view state = t::kUnderWay;
    if (summary.state == RecordState::Broken) {
        state = t::kCannotContinue;
    } else if (summary.state == RecordState::Ended) {
        state = summary.gameOver ? t::kGameOver : t::kCleared;
    } else if (row.held) {
        state = t::kElsewhere;
    }
    item->setText(kStateColumn, Shown(state));
    // A broken row shows only its state, with the problem as a tooltip, and its place, level and
    // time stay blank.
    if (summary.state == RecordState::Broken) {
        item->setToolTip(kStateColumn, QString::fromStdString(summary.problem));
        return;
    }
    item->setText(kPlaceColumn, QString::fromStdString(summary.place));
    item->setText(kLevelColumn, QString::number(summary.level));
    item->setText(kPlayedColumn, QString::fromStdString(PlayedTimeText(summary.playedMs)));
}

void GamesListDialog::UpdateButtons() {
    // With no current item the index is -1 and both buttons are disabled; a row not yet summarised
    // disables them as well.
    const int index = list_->indexOfTopLevelItem(list_->currentItem());
    const Row* row = index >= 0 ? &rows_[index] : nullptr;
    const GameSummary* summary = row && row->summary ? &*row->summary : nullptr;
    const bool free = row && !row->held;
    continue_->setEnabled(free && summary && summary->state == RecordState::Playable);
    // Before the battle needs a free game that ended on the game-over screen and whose replay saw
    // a battle begin.
    retry_->setEnabled(free && summary && summary->gameOver && summary->beforeLastBattle != std::string::npos);
}

void GamesListDialog::Choose(bool beforeTheBattle) {
    const int index = list_->indexOfTopLevelItem(list_->currentItem());
    if (index < 0) return;
    chosen_ = ChosenGame{rows_[index].game.file, beforeTheBattle};
    accept();
}

}  // namespace mistrada
