#pragma once

#include "history/dateperiod.h"
#include "history/issuedinvoices.h"

#include <QDateTime>
#include <QDialog>
#include <QHash>

#include <functional>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QToolButton;

namespace kovra::data {
class DatasetModel;
}

namespace kovra::store {
class CompanyStore;
}

namespace kovra::widgets {
class CurrentRowLink;
class DataGrid;
class GridDatasetFilter;
class MaskedDateEdit;
} // namespace kovra::widgets

namespace kovra::history {

// "Kesilen Faturalar": every invoice of the company store in a read-only grid with its count and
// sums underneath, a filter row, sorting by caption, column order, widths, visibility and sorting
// kept in the layout file between openings (Shift held while opening ignores the file, while
// closing leaves it untouched; the filter is never kept); the date query and the date periods;
// "&Kapat" or a double click moves the editor to the chosen invoice, Esc and the close box leave
// it where it was; the copy button copies the chosen invoice into a new one in the editor;
// "Yazdır" prints the invoices the grid shows; the line list button opens the invoice line list.
// The grid shows its first invoices at once however many the store holds: the store narrows,
// orders and sums the list (IssuedInvoices); the footer's count and sums, which read every
// invoice that passes, follow right after the first rows have been painted. Every command is one
// QAction shared by its button and its key; a failure is shown with its cause.
//
//     IssuedInvoicesWindow window(companyStore, {.layoutFile = ayarlar + "/Fatura", ...}, main);
//     window.exec();
class IssuedInvoicesWindow : public QDialog
{
    Q_OBJECT

public:
    struct Options
    {
        // The file that keeps the grid's layout ("Ayarlar/Fatura" beside the program).
        QString layoutFile;
        // Whether Shift is held down now; the keyboard's state when not given.
        std::function<bool()> shiftHeld;
        // The moment a copy takes its date and time from; the clock's when not given.
        std::function<QDateTime()> now;
        // Previews the list print over the list as it stands.
        std::function<void(QWidget *parent)> printList;
        // "e-Belge Oluştur": writes the listed invoices (`invoiceIds`) as e-documents.
        std::function<void(QWidget *parent, const QList<int> &invoiceIds)> createEDocuments;
    };

    IssuedInvoicesWindow(store::CompanyStore &store, Options options, QWidget *parent = nullptr);
    ~IssuedInvoicesWindow() override;

    IssuedInvoices &invoices() { return m_invoices; }
    widgets::DataGrid *grid() const { return m_grid; }
    widgets::MaskedDateEdit *firstDate() const { return m_firstDate; }
    widgets::MaskedDateEdit *secondDate() const { return m_secondDate; }
    QAbstractButton *periodButton(DatePeriod::Kind kind) const;
    // A command by its caption ("&Kapat", "Sorgula", "Fatura\nKopyala").
    QAction *command(const QString &caption) const;

    // "Sorgula".
    void queryDates();
    // An item of " Tarihe Göre Filtreleme ".
    void choosePeriod(DatePeriod::Kind kind);

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *createLeftColumn();
    QWidget *createBottomStrip();
    void setUpGrid();
    QAction *addCommand(const QString &caption, const std::function<void()> &command,
                        const QKeySequence &shortcut = QKeySequence());
    QToolButton *commandButton(QAction *action);
    bool run(const std::function<void()> &command);
    void showTotals();
    void choose();
    void copy();
    void openLineList();

    store::CompanyStore &m_store;
    Options m_options;
    IssuedInvoices m_invoices;
    data::DatasetModel *m_model = nullptr;
    widgets::DataGrid *m_grid = nullptr;
    widgets::GridDatasetFilter *m_filter = nullptr;
    widgets::CurrentRowLink *m_link = nullptr;
    widgets::MaskedDateEdit *m_firstDate = nullptr;
    widgets::MaskedDateEdit *m_secondDate = nullptr;
    QButtonGroup *m_periods = nullptr;
    QList<QAction *> m_commands;
    bool m_closing = false;
    // The footer's count and sums are read after the next paint of the rows.
    bool m_totalsDue = false;
};

} // namespace kovra::history
