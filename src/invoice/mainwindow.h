#pragma once

#include "invoice/invoiceeditor.h"
#include "invoice/invoiceeditorhost.h"
#include "invoice/mainwindowactions.h"
#include "invoice/windowopeners.h"

#include <QHash>
#include <QList>
#include <QMainWindow>

#include <functional>

class QAction;
class QMenu;

namespace kovra::data {
class DatasetModel;
}

namespace kovra::store {
class CompanyStore;
}

namespace kovra::widgets {
class ActionButton;
class CommandBar;
class DataGrid;
class EnterNavigation;
class NumberFormatDefinition;
} // namespace kovra::widgets

namespace kovra::invoice {

class CurrentRowBinding;
class InvoiceLinesModel;
class PrintMenu;

// The main window: the invoice editor's header, lines, totals, payment and delivery, notes and
// VAT totals by rate of the current invoice, and every command of the program as one action
// (MainWindowActions) on its command bar, its menus, its buttons and its shortcuts. What a
// command does to the data is the InvoiceEditor's; the windows of other subjects come through
// WindowOpeners, and a command whose window has no opener is disabled.
//
//     MainWindow window(companyStore, openers);   // Caps Lock on, datasets opened
//     window.show();                              // money and quantity formats applied
class MainWindow : public QMainWindow, public InvoiceEditorHost
{
    Q_OBJECT

public:
    using Command = MainWindowActions::Command;

    explicit MainWindow(store::CompanyStore &companyStore, WindowOpeners openers = {},
                        QWidget *parent = nullptr);
    ~MainWindow() override;

    InvoiceEditor &editor() { return m_editor; }

    QAction *action(Command command) const { return m_actions->action(command); }
    // The push button of a command in the header or the lines area; nullptr when it has none.
    widgets::ActionButton *button(Command command) const;
    // The field bound to a column of the current invoice (UNVANI, YUVARLA, ACIKLAMA, ...).
    QWidget *field(const QString &column) const { return m_fields.value(column); }
    widgets::CommandBar *commandBar() const { return m_commandBar; }
    widgets::DataGrid *linesGrid() const { return m_linesGrid; }
    widgets::DataGrid *vatGrid() const { return m_vatGrid; }
    QMenu *headerMenu() const { return m_headerMenu; }
    QMenu *linesMenu() const { return m_linesMenu; }
    QMenu *settingsMenu() const { return m_settingsMenu; }
    PrintMenu *printMenu() const { return m_printMenu; }
    widgets::NumberFormatDefinition *moneyFormat() const { return m_moneyFormat; }
    widgets::NumberFormatDefinition *quantityFormat() const { return m_quantityFormat; }

    // The exit command "Programdan Çıkış".
    void exitProgram();
    // "Genel Ayarlar": the settings window, then the formats read again.
    void openGeneralSettings();
    // Para_Ondalik and Miktar_Ondalik over the settings row.
    void applyDisplayFormats();

    messages::MessageAnswer present(const messages::Message &message) override;
    void endLineEditing() override;
    void focusCustomerName() override;
    void focusLineCode() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void openDatasets();
    QWidget *createLinesArea();
    QWidget *createBottomArea();
    QWidget *createVatGrid();
    void createMenus();
    void createCommandBar();
    void connectCommands();
    void setUpLinesGrid();
    void setUpKeyboard();
    void followLinesDataset();
    void addFields(const QHash<QString, QWidget *> &fields);

    // Runs a command of the window: the entry in the focused field is written first.
    void run(const std::function<void()> &command);
    void finishFieldEntry();
    void stopEditing();

    store::CompanyStore &m_companyStore;
    WindowOpeners m_openers;
    InvoiceEditor m_editor;
    MainWindowActions *m_actions;
    CurrentRowBinding *m_header = nullptr;
    widgets::NumberFormatDefinition *m_moneyFormat;
    widgets::NumberFormatDefinition *m_quantityFormat;
    InvoiceLinesModel *m_linesModel = nullptr;
    data::DatasetModel *m_vatModel = nullptr;

    widgets::CommandBar *m_commandBar = nullptr;
    widgets::DataGrid *m_linesGrid = nullptr;
    widgets::DataGrid *m_vatGrid = nullptr;
    QMenu *m_headerMenu = nullptr;
    QMenu *m_linesMenu = nullptr;
    QMenu *m_settingsMenu = nullptr;
    PrintMenu *m_printMenu = nullptr;
    widgets::EnterNavigation *m_enter = nullptr;
    QHash<QString, QWidget *> m_fields;
    QList<widgets::ActionButton *> m_lineButtons;
    bool m_closedByExit = false;
    bool m_followingLines = false; // the grid follows the lines dataset, not the user
    bool m_closing = false;        // the store is being closed: entries still arriving are ignored
    bool m_closeRefused = false;   // the last close box, with no command since, was refused
};

} // namespace kovra::invoice
