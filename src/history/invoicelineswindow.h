#pragma once

#include "history/invoicelinelist.h"

#include <QDialog>

class QAction;

namespace kovra::data {
class DatasetModel;
}

namespace kovra::store {
class CompanyStore;
}

namespace kovra::widgets {
class DataGrid;
class GridDatasetFilter;
} // namespace kovra::widgets

namespace kovra::history {

// "Fatura Satır Listesi": every invoice line with the main data of its invoice, read only, with a
// filter row that filters the list itself and sorting by caption; no footer, no layout kept.
// Opened modally from the issued-invoices window; only "Kapat" and the close box close it (Esc
// does nothing here). The grid shows its first lines at once however many the store holds.
class InvoiceLinesWindow : public QDialog
{
    Q_OBJECT

public:
    InvoiceLinesWindow(store::CompanyStore &store, QWidget *parent = nullptr);
    ~InvoiceLinesWindow() override;

    InvoiceLineList &lineList() { return m_list; }
    widgets::DataGrid *grid() const { return m_grid; }
    // A command by its caption ("Kapat", "Excel'e Aktar").
    QAction *command(const QString &caption) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setUpGrid();
    bool run(const std::function<void()> &command);

    InvoiceLineList m_list;
    data::DatasetModel *m_model = nullptr;
    widgets::DataGrid *m_grid = nullptr;
    widgets::GridDatasetFilter *m_filter = nullptr;
    QList<QAction *> m_commands;
};

} // namespace kovra::history
