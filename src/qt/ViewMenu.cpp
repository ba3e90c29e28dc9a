/*
 * Builds one QAction for each row of a static command table and adds it to the view, so its keys
 * work whether or not a menu is open. Triggering an action runs the row's function on the
 * Comforts, the view or this menu, then Refresh reads the current settings again to reset every
 * label, check mark and Esc's enabled state. Each right-click builds a new menu from those same
 * actions, plus zoom, volume and language groups made just for that menu, and the menu is freed
 * when it closes. The key list in the dialog is written from the same table, so menu, keys and
 * list cannot disagree.
 */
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
#include <utility>
#include <vector>

#include "qt/AppText.h"
#include "qt/Comforts.h"
#include "qt/FormView.h"
#include "text/Catalogue.h"

namespace mistrada {
namespace {

using Command = ViewMenu::Command;

// One command. This single entry supplies its menu label, its keys, what it does, and whether it
// carries a check mark.
struct Row {
    Command command;
    const char* japanese;  // the key of its text in the player's language
    // An empty list means the command has no key: the menu shows none and the key list shows a
    // dash.
    std::vector<QKeySequence> keys;  // the first is shown in the menu
    std::function<void(Comforts&, FormView&, ViewMenu&)> run;
    // Checkable entries: whether checked now.
    std::function<bool(const PlayerSettings&)> checked = {};
};

// Built on the first call and kept for the program's life. The actions' handlers hold references
// to these rows, which stay valid only because the vector is static.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows{
        {Command::ZoomIn, AppTextKey("拡大"), {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
         [](Comforts& c, FormView&, ViewMenu&) { c.StepZoom(+1); }},
        {Command::ZoomOut, AppTextKey("縮小"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
         [](Comforts& c, FormView&, ViewMenu&) { c.StepZoom(-1); }},
        {Command::ActualSize, AppTextKey("等倍"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
         [](Comforts& c, FormView&, ViewMenu&) { c.SetZoom(1.0); }},
        {Command::FullScreen, AppTextKey("全画面"),
         {QKeySequence(Qt::Key_F11), QKeySequence(Qt::ALT | Qt::Key_Return), QKeySequence(Qt::ALT | Qt::Key_Enter)},
         [](Comforts& c, FormView&, ViewMenu&) { c.SetFullScreen(!c.Current().fullScreen); },
         [](const PlayerSettings& s) { return s.fullScreen; }},
        {Command::LeaveFullScreen, AppTextKey("全画面をやめる"), {QKeySequence(Qt::Key_Escape)},
         [](Comforts& c, FormView&, ViewMenu&) { c.SetFullScreen(false); }},
        {Command::MusicLouder, AppTextKey("音楽を大きく"),
         {QKeySequence(Qt::Key_BracketRight), QKeySequence(Qt::CTRL | Qt::Key_Up)},
         [](Comforts& c, FormView&, ViewMenu&) { c.StepMusicVolume(+1); }},
        {Command::MusicQuieter, AppTextKey("音楽を小さく"),
         {QKeySequence(Qt::Key_BracketLeft), QKeySequence(Qt::CTRL | Qt::Key_Down)},
         [](Comforts& c, FormView&, ViewMenu&) { c.StepMusicVolume(-1); }},
        {Command::MuteMusic, AppTextKey("音楽を消す"), {QKeySequence(Qt::Key_M)},
         [](Comforts& c, FormView&, ViewMenu&) { c.SetMusicMuted(!c.Current().musicMuted); },
         [](const PlayerSettings& s) { return s.musicMuted; }},
        {Command::MuteBeep, AppTextKey("ビープ音を消す"), {},
         [](Comforts& c, FormView&, ViewMenu&) { c.SetBeepMuted(!c.Current().beepMuted); },
         [](const PlayerSettings& s) { return s.beepMuted; }},
        {Command::SoftenFlashing, AppTextKey("点滅をやわらげる"), {},
         [](Comforts& c, FormView&, ViewMenu&) { c.SetSoftenFlashing(!c.Current().softenFlashing); },
         [](const PlayerSettings& s) { return s.softenFlashing; }},
        {Command::MusicRepeats, AppTextKey("音楽をくり返す"), {},
         [](Comforts& c, FormView&, ViewMenu&) { c.SetMusicRepeats(!c.Current().musicRepeats); },
         [](const PlayerSettings& s) { return s.musicRepeats; }},
        {Command::Screenshot, AppTextKey("スクリーンショット"), {QKeySequence(Qt::Key_F12)},
         [](Comforts& c, FormView&, ViewMenu&) { c.SaveScreenshot(); }},
        {Command::Keys, AppTextKey("キー一覧…"), {QKeySequence(Qt::Key_F1)},
         [](Comforts&, FormView&, ViewMenu& m) { m.ShowKeys(); }},
        {Command::Quit, AppTextKey("終了"), {QKeySequence(Qt::CTRL | Qt::Key_Q)},
         [](Comforts&, FormView& v, ViewMenu&) { v.close(); }},
    };
    return rows;
}

// Looked up on every call, so a label follows a language change as soon as Refresh runs.
QString Label(const Row& row) { return AppText(row.japanese); }

// QString::number drops a zero fraction, so 2.0 reads "2×" while 1.5 reads "1.5×".
QString ZoomText(double zoom) { return QString::number(zoom) + QStringLiteral("×"); }

}  // namespace

// Parented to the view, so this object and the actions it owns are deleted with the view.
ViewMenu::ViewMenu(FormView& view, Comforts& comforts) : QObject(&view), view_(view), comforts_(comforts) {
    for (const Row& row : Rows()) {
        auto* action = new QAction(Label(row), this);
        action->setShortcuts(QList<QKeySequence>(row.keys.begin(), row.keys.end()));
        // The keys act while any widget in the view's window has focus, not only the one that
        // holds the action.
        action->setShortcutContext(Qt::WindowShortcut);
        action->setCheckable(static_cast<bool>(row.checked));
        // The lambda captures the row by reference, which is valid because Rows() is static.
        // Refresh runs afterwards so check marks and texts show the setting just changed; for
        // example, muting music marks "MuteMusic" checked.
        connect(action, &QAction::triggered, this, [this, &row] {
            row.run(comforts_, view_, *this);
            Refresh();
        });
        // Keys work with or without the menu open.
        view.addAction(action);
        // The table has exactly one row for each Command, so Action() and Refresh find every entry
        // here; at() would throw for a command with no row.
        actions_[row.command] = action;
    }
    // Sets the starting state before any menu opens, so Esc is disabled unless the game starts in
    // full screen.
    Refresh();
    view.OnContextMenu([this](QPoint where) {
        QMenu* menu = MakeMenu();
        // A new menu is built on every right-click and freed when it closes. The shared actions
        // survive because this object owns them, not the menu.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(where);
    });
}

void ViewMenu::Refresh() {
    const PlayerSettings& now = comforts_.Current();
    for (const Row& row : Rows()) {
        // In the language chosen last, which may have changed since.
        actions_[row.command]->setText(Label(row));
        if (row.checked) actions_[row.command]->setChecked(row.checked(now));
    }
    // Esc belongs to the game's controls, and to leaving full screen only.
    actions_[Command::LeaveFullScreen]->setEnabled(now.fullScreen);
}

QMenu* ViewMenu::MakeMenu() {
    // Settings may have changed by other means since the last trigger, so labels and checks are
    // brought up to date before they are shown.
    Refresh();
    auto* menu = new QMenu(&view_);
    const PlayerSettings& now = comforts_.Current();

    QMenu* zoom = menu->addMenu(AppText("ズーム"));
    // The group makes the factors exclusive: checking one unchecks the others. It belongs to the
    // submenu, so it is freed with the menu.
    auto* zooms = new QActionGroup(zoom);
    const std::vector<double> fit = comforts_.FittingZooms();
    // Exact comparison is sound for these values, as each is exactly representable. A current zoom
    // outside this list, such as 1.75, checks no entry.
    for (const double factor : {1.0, 1.5, 2.0, 2.5, 3.0, 4.0}) {
        QAction* size = zoom->addAction(ZoomText(factor));
        size->setCheckable(true);
        size->setChecked(now.zoom == factor);
        // The zoom is the window's: in full screen it waits.
        size->setEnabled(!now.fullScreen && std::find(fit.begin(), fit.end(), factor) != fit.end());
        zooms->addAction(size);
        connect(size, &QAction::triggered, this, [this, factor] {
            comforts_.SetZoom(factor);
            Refresh();
        });
    }
    zoom->addSeparator();
    // These are the same actions the keys trigger, so the menu shows their shortcuts next to them.
    zoom->addActions({Action(Command::ZoomIn), Action(Command::ZoomOut), Action(Command::ActualSize)});
    menu->addAction(Action(Command::FullScreen));

    QMenu* volume = menu->addMenu(AppText("音量"));
    auto* volumes = new QActionGroup(volume);
    // Eleven levels: 100, 90, … 0. A volume that is not a multiple of ten, such as 45, checks none
    // of them.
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
    // Made with the menu as its parent, so the language submenu and its group are freed along with
    // the menu.
    menu->addMenu(MakeLanguageMenu(menu));
    menu->addSeparator();
    menu->addActions({Action(Command::Screenshot), Action(Command::Keys)});
    menu->addSeparator();
    menu->addAction(Action(Command::Quit));
    return menu;
}

QMenu* ViewMenu::MakeLanguageMenu(QMenu* parent) {
    QMenu* languages = new QMenu(AppText("言語"), parent);
    auto* group = new QActionGroup(languages);
    // Each language by its own name, so a player lost in the other one
    // still finds theirs.
    for (const auto& [language, name] : {std::pair{Language::Japanese, QStringLiteral("日本語")},
                                         std::pair{Language::English, QStringLiteral("English")}}) {
        QAction* choice = languages->addAction(name);
        choice->setCheckable(true);
        choice->setChecked(CurrentLanguage() == language);
        choice->setData(QString::fromUtf8(LanguageCode(language).data()));
        group->addAction(choice);
        connect(choice, &QAction::triggered, this, [this, language] {
            comforts_.SetLanguage(language);
            Refresh();
        });
    }
    return languages;
}

QString ViewMenu::KeysText() {
    // Static: the text depends only on the table and the current language, not on this object's
    // state.
    QString text = QStringLiteral("<table cellspacing=\"4\">");
    const auto line = [&text](const QString& keys, const QString& does) {
        // Escaping keeps any "<" or "&" in a key name or a translated caption from being read as
        // markup by the rich-text label.
        text += QStringLiteral("<tr><td><b>") + keys.toHtmlEscaped() + QStringLiteral("</b></td><td>") +
                does.toHtmlEscaped() + QStringLiteral("</td></tr>");
    };
    line(QStringLiteral("Tab, Shift+Tab"), AppText("次の項目、前の項目へ"));
    line(QStringLiteral("↓ →, ↑ ←"), AppText("次の項目、前の項目へ"));
    line(QStringLiteral("Space, Enter"), AppText("選ぶ（クリックと同じ）"));
    line(AppText("右クリック"), AppText("このメニュー"));
    for (const Row& row : Rows()) {
        QStringList keys;
        // NativeText spells keys the way the platform does, for example with the command symbol on
        // macOS.
        for (const QKeySequence& key : row.keys) keys << key.toString(QKeySequence::NativeText);
        // Rows with no key, such as "MuteBeep", still appear in the list, marked with a dash.
        if (keys.isEmpty()) keys << QStringLiteral("—");
        line(keys.join(QStringLiteral(", ")), Label(row));
    }
    // The game controller's buttons, by their place on the pad.
    text += QStringLiteral("<tr><td colspan=\"2\"><b>") + AppText("ゲームパッド").toHtmlEscaped() +
            QStringLiteral("</b></td></tr>");
    line(AppText("十字キー、左スティック"), AppText("次の項目、前の項目へ"));
    line(AppText("A（下のボタン）"), AppText("選ぶ"));
    line(AppText("B（右のボタン）"), AppText("メッセージを進める"));
    line(QStringLiteral("START"), AppText("このメニュー"));
    line(QStringLiteral("LB, RB"), AppText("縮小、拡大"));
    return text + QStringLiteral("</table>");
}

void ViewMenu::ShowKeys() {
    // The dialog lives on the stack and exec() blocks until it closes; the layout, label and
    // buttons are its children and are freed with it.
    QDialog dialog(&view_);
    dialog.setWindowTitle(AppText("キー一覧"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QLabel(KeysText(), &dialog);
    list->setTextFormat(Qt::RichText);
    layout->addWidget(list);
    // Qt's own "Close" would be English in the Japanese edition.
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(AppText("閉じる"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // Set only while exec() runs and cleared right after, so KeysDialog() never returns a dialog
    // that has already been destroyed.
    keysDialog_ = &dialog;
    dialog.exec();
    keysDialog_ = nullptr;
}

}  // namespace mistrada
