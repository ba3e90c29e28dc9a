#include "qt/ViewMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>
#include <functional>
#include <vector>

#include "qt/Comforts.h"
#include "qt/FormView.h"

namespace mistrada {
namespace {

using Command = ViewMenu::Command;

struct Row {
    Command command;
    const char* japanese;
    const char* english;
    std::vector<QKeySequence> keys;  // the first is shown in the menu
    std::function<void(Comforts&, FormView&, ViewMenu&)> run;
    // Checkable entries: whether checked now.
    std::function<bool(const PlayerSettings&)> checked = {};
};

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows{
        {Command::ZoomIn, "拡大", "Zoom in", {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
         [](Comforts& c, FormView&, ViewMenu&) { c.StepZoom(+1); }},
        {Command::ZoomOut, "縮小", "Zoom out", {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
         [](Comforts& c, FormView&, ViewMenu&) { c.StepZoom(-1); }},
        {Command::ActualSize, "等倍", "Actual size", {QKeySequence(Qt::CTRL | Qt::Key_0)},
         [](Comforts& c, FormView&, ViewMenu&) { c.SetZoom(1.0); }},
        {Command::FullScreen, "全画面", "Full screen",
         {QKeySequence(Qt::Key_F11), QKeySequence(Qt::ALT | Qt::Key_Return), QKeySequence(Qt::ALT | Qt::Key_Enter)},
         [](Comforts& c, FormView&, ViewMenu&) { c.SetFullScreen(!c.Current().fullScreen); },
         [](const PlayerSettings& s) { return s.fullScreen; }},
        {Command::LeaveFullScreen, "全画面をやめる", "Leave full screen", {QKeySequence(Qt::Key_Escape)},
         [](Comforts& c, FormView&, ViewMenu&) { c.SetFullScreen(false); }},
        {Command::MusicLouder, "音楽を大きく", "Music louder",
         {QKeySequence(Qt::Key_BracketRight), QKeySequence(Qt::CTRL | Qt::Key_Up)},
         [](Comforts& c, FormView&, ViewMenu&) { c.StepMusicVolume(+1); }},
        {Command::MusicQuieter, "音楽を小さく", "Music quieter",
         {QKeySequence(Qt::Key_BracketLeft), QKeySequence(Qt::CTRL | Qt::Key_Down)},
         [](Comforts& c, FormView&, ViewMenu&) { c.StepMusicVolume(-1); }},
        {Command::MuteMusic, "音楽を消す", "Mute music", {QKeySequence(Qt::Key_M)},
         [](Comforts& c, FormView&, ViewMenu&) { c.SetMusicMuted(!c.Current().musicMuted); },
         [](const PlayerSettings& s) { return s.musicMuted; }},
        {Command::MuteBeep, "ビープ音を消す", "Mute beep", {},
         [](Comforts& c, FormView&, ViewMenu&) { c.SetBeepMuted(!c.Current().beepMuted); },
         [](const PlayerSettings& s) { return s.beepMuted; }},
        {Command::SoftenFlashing, "点滅をやわらげる", "Soften flashing", {},
         [](Comforts& c, FormView&, ViewMenu&) { c.SetSoftenFlashing(!c.Current().softenFlashing); },
         [](const PlayerSettings& s) { return s.softenFlashing; }},
        {Command::MusicRepeats, "音楽をくり返す", "Music repeats", {},
         [](Comforts& c, FormView&, ViewMenu&) { c.SetMusicRepeats(!c.Current().musicRepeats); },
         [](const PlayerSettings& s) { return s.musicRepeats; }},
        {Command::Screenshot, "スクリーンショット", "Screenshot", {QKeySequence(Qt::Key_F12)},
         [](Comforts& c, FormView&, ViewMenu&) { c.SaveScreenshot(); }},
        {Command::Keys, "キー一覧…", "Keys…", {QKeySequence(Qt::Key_F1)},
         [](Comforts&, FormView&, ViewMenu& m) { m.ShowKeys(); }},
        {Command::Quit, "終了", "Quit", {QKeySequence(Qt::CTRL | Qt::Key_Q)},
         [](Comforts&, FormView& v, ViewMenu&) { v.close(); }},
    };
    return rows;
}

QString Label(const Row& row) {
    return QString::fromUtf8(row.japanese) + QStringLiteral("  ") + QString::fromUtf8(row.english);
}

QString ZoomText(double zoom) { return QString::number(zoom) + QStringLiteral("×"); }

}  // namespace

ViewMenu::ViewMenu(FormView& view, Comforts& comforts) : QObject(&view), view_(view), comforts_(comforts) {
    for (const Row& row : Rows()) {
        auto* action = new QAction(Label(row), this);
        action->setShortcuts(QList<QKeySequence>(row.keys.begin(), row.keys.end()));
        action->setShortcutContext(Qt::WindowShortcut);
        action->setCheckable(static_cast<bool>(row.checked));
        connect(action, &QAction::triggered, this, [this, &row] {
            row.run(comforts_, view_, *this);
            Refresh();
        });
        // Keys work with or without the menu open.
        view.addAction(action);
        actions_[row.command] = action;
    }
    Refresh();
    view.OnContextMenu([this](QPoint where) {
        QMenu* menu = MakeMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(where);
    });
}

void ViewMenu::Refresh() {
    const PlayerSettings& now = comforts_.Current();
    for (const Row& row : Rows()) {
        if (row.checked) actions_[row.command]->setChecked(row.checked(now));
    }
    // Esc belongs to the game's controls, and to leaving full screen only.
    actions_[Command::LeaveFullScreen]->setEnabled(now.fullScreen);
}

QMenu* ViewMenu::MakeMenu() {
    Refresh();
    auto* menu = new QMenu(&view_);
    const PlayerSettings& now = comforts_.Current();

    QMenu* zoom = menu->addMenu(QStringLiteral("ズーム  Zoom"));
    auto* zooms = new QActionGroup(zoom);
    const std::vector<double> fit = comforts_.FittingZooms();
    for (const double factor : {1.0, 1.5, 2.0, 2.5, 3.0, 4.0}) {
        QAction* size = zoom->addAction(ZoomText(factor));
        size->setCheckable(true);
        size->setChecked(now.zoom == factor);
        size->setEnabled(std::find(fit.begin(), fit.end(), factor) != fit.end());
        zooms->addAction(size);
        connect(size, &QAction::triggered, this, [this, factor] {
            comforts_.SetZoom(factor);
            Refresh();
        });
    }
    zoom->addSeparator();
    zoom->addActions({Action(Command::ZoomIn), Action(Command::ZoomOut), Action(Command::ActualSize)});
    menu->addAction(Action(Command::FullScreen));

    QMenu* volume = menu->addMenu(QStringLiteral("音量  Music volume"));
    auto* volumes = new QActionGroup(volume);
    for (int percent = 100; percent >= 0; percent -= 10) {
        QAction* level = volume->addAction(QString::number(percent) + QStringLiteral(" %"));
        level->setCheckable(true);
        level->setChecked(now.musicVolume == percent);
        volumes->addAction(level);
        connect(level, &QAction::triggered, this, [this, percent] {
            comforts_.SetMusicVolume(percent);
            Refresh();
        });
    }
    volume->addSeparator();
    volume->addActions({Action(Command::MusicLouder), Action(Command::MusicQuieter)});

    menu->addActions({Action(Command::MuteMusic), Action(Command::MuteBeep)});
    menu->addSeparator();
    menu->addActions({Action(Command::SoftenFlashing), Action(Command::MusicRepeats)});
    menu->addSeparator();
    menu->addActions({Action(Command::Screenshot), Action(Command::Keys)});
    menu->addSeparator();
    menu->addAction(Action(Command::Quit));
    return menu;
}

QString ViewMenu::KeysText() {
    QString text = QStringLiteral("<table cellspacing=\"4\">");
    const auto line = [&text](const QString& keys, const QString& japanese, const QString& english) {
        text += QStringLiteral("<tr><td><b>") + keys.toHtmlEscaped() + QStringLiteral("</b></td><td>") +
                japanese.toHtmlEscaped() + QStringLiteral("<br><small>") + english.toHtmlEscaped() +
                QStringLiteral("</small></td></tr>");
    };
    line(QStringLiteral("Tab, Shift+Tab"), QStringLiteral("次の項目、前の項目へ"), QStringLiteral("Next or previous control"));
    line(QStringLiteral("↓ →, ↑ ←"), QStringLiteral("次の項目、前の項目へ"), QStringLiteral("Next or previous control"));
    line(QStringLiteral("Space, Enter"), QStringLiteral("選ぶ（クリックと同じ）"), QStringLiteral("Choose (as a click)"));
    line(QStringLiteral("右クリック"), QStringLiteral("メニュー"), QStringLiteral("Right-click: this menu"));
    for (const Row& row : Rows()) {
        QStringList keys;
        for (const QKeySequence& key : row.keys) keys << key.toString(QKeySequence::NativeText);
        if (keys.isEmpty()) keys << QStringLiteral("—");
        line(keys.join(QStringLiteral(", ")), QString::fromUtf8(row.japanese), QString::fromUtf8(row.english));
    }
    // The game controller's buttons, by their place on the pad.
    text += QStringLiteral("<tr><td colspan=\"2\"><b>ゲームパッド  Gamepad</b></td></tr>");
    line(QStringLiteral("十字キー、左スティック"), QStringLiteral("次の項目、前の項目へ"),
         QStringLiteral("D-pad, left stick: next or previous control"));
    line(QStringLiteral("A（下のボタン）"), QStringLiteral("選ぶ"), QStringLiteral("A (bottom button): choose"));
    line(QStringLiteral("B（右のボタン）"), QStringLiteral("メッセージを進める"),
         QStringLiteral("B (right button): go on after a message"));
    line(QStringLiteral("START"), QStringLiteral("メニュー"), QStringLiteral("Start: this menu"));
    line(QStringLiteral("LB, RB"), QStringLiteral("縮小、拡大"), QStringLiteral("Shoulder buttons: zoom out, zoom in"));
    return text + QStringLiteral("</table>");
}

void ViewMenu::ShowKeys() {
    QDialog dialog(&view_);
    dialog.setWindowTitle(QStringLiteral("キー一覧 — Keys"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QLabel(KeysText(), &dialog);
    list->setTextFormat(Qt::RichText);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.exec();
}

}  // namespace mistrada
