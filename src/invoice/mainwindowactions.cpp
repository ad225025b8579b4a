/*
 * Builds the main window's command actions from one static table and keeps them indexed by
 * Command. The constructor walks definitions() once. For each row it creates a QAction owned by
 * this object, adds it to the window so its shortcut is live there, and stores it in the slot of
 * its Command. It then installs itself as an application-wide event filter, which the destructor
 * removes. eventFilter and isCommandKey together hand a ShortcutOverride for an enabled action's
 * key, aimed at any widget of this window, to the window's shortcuts instead of the focused
 * widget.
 */
#include "invoice/mainwindowactions.h"

#include "widgets/commandicons.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <optional>

namespace kovra::invoice {

namespace {

using Command = MainWindowActions::Command;
using Glyph = widgets::CommandIcons::Glyph;

// One row of the command table: the Command it fills, its object name and caption, an optional
// shortcut and an optional bar picture.
struct Definition
{
    Command command;
    const char *objectName;
    const char *text;
    QKeySequence shortcut;
    std::optional<Glyph> glyph; // the commands on the bar
};

// The table is built on the first call and lives until the program ends; rows need not follow the
// Command order, since each row names its own Command.
const QList<Definition> &definitions()
{
    static const QList<Definition> all = {
        {Command::NewInvoice, "newInvoice", "Fatura Ekle", {}, Glyph::Add},
        {Command::DeleteInvoice, "deleteInvoice", "Fatura Sil", {}, Glyph::Delete},
        {Command::Save, "save", "Kaydet", {}, Glyph::Save},
        {Command::Cancel, "cancel", "Vazgeç", {}, Glyph::Cancel},
        {Command::PickCustomer, "pickCustomer", "Müşteri Seç", {}, {}},
        {Command::DefineCustomers, "defineCustomers", "Müşteri Tanımları", {}, {}},
        {Command::PickProduct, "pickProduct", "Ürün/Hizmet Seç", QKeySequence(Qt::Key_Insert), {}},
        {Command::AddBlankLine,
         "addBlankLine",
         "Fatura Satırı Ekle",
         QKeySequence(Qt::SHIFT | Qt::Key_Insert),
         {}},
        {Command::DeleteLine,
         "deleteLine",
         "Ürün/Hizmet Sil",
         QKeySequence(Qt::SHIFT | Qt::Key_Delete),
         {}},
        {Command::DefineProducts, "defineProducts", "Ürün/Hizmet Tanımla", {}, {}},
        {Command::DeleteAllLines, "deleteAllLines", "Tümünü Sil", {}, {}},
        {Command::IssuedInvoices, "issuedInvoices", "Kesilen Faturalar", {}, Glyph::List},
        {Command::PrintWithTemplate, "printWithTemplate", "Fatura Yazdır",
         QKeySequence(Qt::CTRL | Qt::Key_P), Glyph::Print},
        {Command::CreateEDocument, "createEDocument", "e-Belge Oluştur", {}, {}},
        {Command::DesignLayouts, "designLayouts", "Fatura ve İrsaliye Çıktı Tasarla", {}, {}},
        {Command::GeneralSettings, "generalSettings", "Genel Ayarlar", {}, {}},
        {Command::UserAdmin, "userAdmin", "Kullanıcı Tanımları", {}, {}},
        {Command::CompanyAdmin, "companyAdmin", "Şirketim", {}, {}},
        {Command::Backup, "backup", "Yedekle", {}, {}},
        {Command::Restore, "restore", "Geri Yükle", {}, {}},
        {Command::About, "about", "Hakkında", {}, Glyph::About},
        {Command::Exit, "exit", "Programdan Çıkış", {}, Glyph::Exit},
    };
    return all;
}

} // namespace

// m_actions starts with kCommandCount null slots, and each table row fills the slot indexed by its
// Command.
MainWindowActions::MainWindowActions(QWidget *window)
    : QObject(window), m_window(window), m_actions(kCommandCount, nullptr)
{
    for (const Definition &definition : definitions()) {
        // Captions are UTF-8 literals with Turkish letters, hence fromUtf8, while object names are
        // plain ASCII and read as Latin-1.
        auto *action = new QAction(QString::fromUtf8(definition.text), this);
        action->setObjectName(QString::fromLatin1(definition.objectName));
        if (definition.glyph)
            action->setIcon(widgets::CommandIcons::icon(*definition.glyph));
        // Only rows with a key get a window-wide context and no auto-repeat, so holding Insert
        // down triggers the command once, not a stream of them.
        if (!definition.shortcut.isEmpty()) {
            action->setShortcut(definition.shortcut);
            action->setShortcutContext(Qt::WindowShortcut);
            action->setAutoRepeat(false);
        }
        // Adding the action to the window is what makes its shortcut answer while the window is
        // active, even if the action sits in no menu or bar.
        m_window->addAction(action);
        m_actions[int(definition.command)] = action;
    }
    // The filter goes on qApp rather than the window because ShortcutOverride is sent to the
    // focused child widget, which a filter on the window would not see.
    qApp->installEventFilter(this);
}

MainWindowActions::~MainWindowActions()
{
    qApp->removeEventFilter(this);
}

bool MainWindowActions::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends ShortcutOverride to the focused widget before it resolves shortcuts, and a widget
    // that accepts it keeps the key for itself.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *widget = qobject_cast<QWidget *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        // Widgets of other windows, such as dialogs opened over this one, are left alone, so
        // Shift+Insert still pastes there.
        if (widget && widget->window() == m_window && isCommandKey(key)) {
            // Left unaccepted, the key goes to the window's shortcuts instead of the widget.
            key->ignore();
            // Returning true stops the event here, so the focused widget never gets the chance to
            // accept it.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool MainWindowActions::isCommandKey(const QKeyEvent *event) const
{
    // Keypad keys arrive with KeypadModifier; stripping it lets them match the plain shortcut,
    // e.g. Shift with the keypad Delete compares equal to Shift+Delete.
    const QKeySequence pressed(
        QKeyCombination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key())));
    // Disabled actions do not take their key, so a line edit keeps Shift+Insert for pasting while
    // the line commands are off.
    for (const QAction *action : m_actions)
        if (action->isEnabled() && !action->shortcut().isEmpty() && action->shortcut() == pressed)
            return true;
    return false;
}

} // namespace kovra::invoice
