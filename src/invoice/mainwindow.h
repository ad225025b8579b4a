#pragma once

#include "invoice/invoiceeditor.h"
#include "invoice/invoiceeditorhost.h"
#include "invoice/windowopeners.h"

#include <QHash>
#include <QList>
#include <QMainWindow>

class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace kovra::data {
class DatasetModel;
}

namespace kovra::store {
class CompanyStore;
}

namespace kovra::widgets {
class CommandBar;
class DataGrid;
class NumberFormatDefinition;
} // namespace kovra::widgets

namespace kovra::invoice {

class CurrentRowBinding;
class InvoiceLinesModel;
class PrintMenu;

// The main window: the invoice editor's header, lines, totals, payment and delivery, notes and
// VAT totals by rate of the current invoice, and every command of the program, on its command
// bar, its menus, its buttons and its shortcuts. What a command does to the data is the
// InvoiceEditor's; the windows of other subjects come through WindowOpeners.
//
//     MainWindow window(companyStore, openers);   // Caps Lock on, datasets opened
//     window.show();                              // money and quantity formats applied
class MainWindow : public QMainWindow, public InvoiceEditorHost
{
    Q_OBJECT

public:
    explicit MainWindow(store::CompanyStore &dataModule, WindowOpeners openers = {},
                        QWidget *parent = nullptr);
    ~MainWindow() override;

    InvoiceEditor &editor() { return m_editor; }

    // The field bound to a column of the current invoice (UNVANI, YUVARLA, ACIKLAMA, ...).
    QWidget *field(const QString &column) const { return m_fields.value(column); }
    // A push button of the window by its caption ("Satır Ekle >>", "Fatura Yazdır", ...).
    QPushButton *button(const QString &caption) const;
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
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void openDatasets();
    QWidget *createHeaderGroup();
    QWidget *createLinesArea();
    QWidget *createBottomArea();
    QWidget *createNotesPanel();
    QWidget *createPaymentPanel();
    QWidget *createVatGrid();
    QWidget *createTotalsBlock();
    void createMenus();
    void createCommandBar();
    void setUpLinesGrid();
    void setUpTabOrder();
    void followLinesDataset();

    QPushButton *addButton(const QString &caption, const std::function<void()> &command);
    // Runs a command of the window: the entry in the focused field is written first.
    void run(const std::function<void()> &command);
    void open(const WindowOpeners::Opener &opener);
    void previewLayout(const QString &fileName);
    void finishFieldEntry();
    bool handleKey(QWidget *target, QKeyEvent *event);
    bool isOwnWidget(QObject *object) const;
    void moveFocus(QWidget *from, bool forward);
    void stopEditing();

    store::CompanyStore &m_dataModule;
    WindowOpeners m_openers;
    InvoiceEditor m_editor;
    CurrentRowBinding *m_header = nullptr;
    widgets::NumberFormatDefinition *m_moneyFormat;
    widgets::NumberFormatDefinition *m_quantityFormat;
    InvoiceLinesModel *m_linesModel = nullptr;
    data::DatasetModel *m_vatModel = nullptr;

    widgets::CommandBar *m_commandBar = nullptr;
    widgets::DataGrid *m_linesGrid = nullptr;
    widgets::DataGrid *m_vatGrid = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    QMenu *m_headerMenu = nullptr;
    QMenu *m_linesMenu = nullptr;
    QMenu *m_settingsMenu = nullptr;
    PrintMenu *m_printMenu = nullptr;
    QHash<QString, QWidget *> m_fields;
    QList<QPushButton *> m_buttons;
    QList<QWidget *> m_tabOrder;
    bool m_closedByExit = false;
    bool m_followingLines = false; // the grid follows the lines dataset, not the user
    bool m_closing = false;        // the store is being closed: entries still arriving are ignored
};

} // namespace kovra::invoice
