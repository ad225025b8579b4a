/*
 * Builds the modal invoice-line dialog. An InvoiceLineList reads the lines, a DatasetModel shows
 * the store's line dataset in a read-only DataGrid, and a GridDatasetFilter hands the filter row's
 * conditions and the sort order back to InvoiceLineList::read, so the store narrows and orders the
 * list. Every store access goes through run, which hands the command to
 * messages::Messages::runCommand. The first read comes before the model and setUpGrid, which look
 * the columns up in the dataset by name.
 */
#include "history/invoicelineswindow.h"

#include "data/dataset.h"
#include "data/datasetmodel.h"
#include "messages/messages.h"
#include "widgets/captions.h"
#include "widgets/commandicons.h"
#include "widgets/datagrid.h"
#include "widgets/griddatasetfilter.h"
#include "widgets/gridexport.h"
#include "widgets/gridview.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace kovra::history {

namespace {

using widgets::GridColumn;
using Kind = GridColumn::Kind;

// Every column made here is read only. When a pattern is given, the same text fills both pattern
// members of format::NumberFormat. Read as format::formatNumber patterns under the Turkish locale,
// ",0.####" shows 1234.5 as "1.234,5": the "," groups thousands, the "0" is always shown, and each
// "#" appears only when needed.
GridColumn lineColumn(const char *name, const char *caption, int width, Kind kind = Kind::Text,
                      const char *pattern = nullptr)
{
    GridColumn column;
    column.name = QString::fromLatin1(name);
    column.caption = QString::fromUtf8(caption);
    column.width = width;
    column.kind = kind;
    column.readOnly = true;
    if (pattern)
        column.number =
            format::NumberFormat{-1, QString::fromLatin1(pattern), QString::fromLatin1(pattern)};
    return column;
}

} // namespace

InvoiceLinesWindow::InvoiceLinesWindow(store::CompanyStore &store, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_list(store)
{
    setWindowTitle(QStringLiteral("Fatura Satır Listesi"));
    setModal(true);
    // A list the store cannot give leaves the window with an empty grid, the error told.
    run([this] {
        // The first read is ordered on ID as a number and has no conditions.
        m_list.read({}, {QStringLiteral("ID"), data::FilterCondition::Kind::Number, false});
    });
    // The model wraps the store's own dataset. Later reads through the filter refill that same
    // dataset, and the model shows the new rows.
    m_model = new data::DatasetModel(m_list.lines(), this);
    m_grid = new widgets::DataGrid(this);
    m_grid->setModel(m_model);
    setUpGrid();

    auto *strip = new QWidget(this);
    strip->setFixedHeight(35);
    auto *stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(0, 4, 0, 4);
    auto *export_ = new QAction(widgets::CommandIcons::icon(widgets::CommandIcons::Glyph::Export),
                                QStringLiteral("Excel'e Aktar"), this);
    export_->setToolTip(export_->text());
    connect(export_, &QAction::triggered, this, [this] {
        run([this] {
            widgets::GridExport::run(*m_grid, this, QStringLiteral("Fatura Satırları"));
        });
    });
    auto *close = new QAction(QStringLiteral("Kapat"), this);
    close->setToolTip(close->text());
    connect(close, &QAction::triggered, this, &QDialog::accept);
    addAction(close);
    // The order of this list is the order of the buttons in the strip.
    m_commands = {export_, close};
    for (QAction *action : m_commands) {
        auto *button = new QToolButton(strip);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setMinimumWidth(100);
        button->setAccessibleName(action->text());
        stripLayout->addWidget(button);
        if (action == export_)
            stripLayout->addStretch(1);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 0, 3, 3);
    layout->setSpacing(0);
    layout->addWidget(strip);
    layout->addWidget(m_grid, 1);

    // The filter gets run as its runner, so a read it starts is handled by runCommand like every
    // other command.
    m_filter = new widgets::GridDatasetFilter(
        m_grid, m_list.lines(), [this](const std::function<void()> &command) { run(command); },
        this);
    // The filter row's conditions and the grid's sort order become a fresh store query.
    m_filter->setApplier([this](const QList<data::ColumnFilter> &filters,
                                const data::ColumnOrder &order) { m_list.read(filters, order); });

    m_grid->showRow(0);
    // The size is fixed and matches the issued-invoices window.
    setFixedSize(918, 591);
    if (parent) {
        const QRect over = parent->window()->geometry();
        // rect() is in local coordinates, so its centre is half the size. For example, over a
        // parent window at 0,0 sized 1920x1080 (centre 959,539), the dialog's centre is 458,295
        // and it moves to 501,244.
        move(over.center() - rect().center());
    }
    m_grid->view()->setFocus(Qt::OtherFocusReason);
}

InvoiceLinesWindow::~InvoiceLinesWindow() = default;

// Columns are added in display order. ID is hidden and cannot be offered to the user, but it stays
// in the grid so that sortBy("ID") has a column to name.
void InvoiceLinesWindow::setUpGrid()
{
    const QStringList names = m_list.lines().columnNames();
    GridColumn key = lineColumn("ID", "ID", 60, Kind::Number);
    key.visible = false;
    key.userCanShow = false;
    // Positive and negative sections each end with a blank, and the negative section brings its
    // own "-". For example, -1234.5 reads "-1.234,50 " in Turkish.
    const char *amount = ",0.00 ;-,0.00 ";
    const QList<GridColumn> columns = {
        lineColumn("SERI", "Seri", 40),
        lineColumn("EVRAK_NO", "Sıra No", 75),
        lineColumn("TARIH", "Tarih", 85, Kind::Date),
        lineColumn("UNVANI", "Cari Ünvanı", 200),
        lineColumn("VERGI_DAIRESI", "Vergi Dairesi", 100),
        lineColumn("VERGI_NO", "Vergi No", 90),
        lineColumn("STOK_KODU", "Stok Kodu", 90),
        lineColumn("STOK_ADI", "Stok Adı", 180),
        lineColumn("MIKTAR", "Miktar", 70, Kind::Number, ",0.####"),
        lineColumn("BIRIM", "Birim", 50),
        lineColumn("BIRIM_FIYAT", "Birim Fiyat", 90, Kind::Number, ",0.00####"),
        lineColumn("TUTAR", "TUTAR", 90, Kind::Number, amount),
        lineColumn("ISKONTO_ORANI", "İsk.Oran", 60, Kind::Number, ",0.##"),
        lineColumn("INDIRIM_TUTARI", "İskonto Tutarı", 90, Kind::Number, amount),
        lineColumn("MATRAH", "Matrah", 90, Kind::Number, amount),
        lineColumn("KDV_ORANI", "Kdv%", 45, Kind::Number),
        lineColumn("KDV_TUTARI", "Kdv Tutarı", 90, Kind::Number, amount),
        lineColumn("KDVLI_MATRAH", "Satır Tutar", 95, Kind::Number, amount),
        key,
    };
    for (GridColumn shown : columns) {
        // The column's position in the dataset; indexOf gives -1 when the dataset has no such
        // column.
        shown.field = int(names.indexOf(shown.name));
        m_grid->addColumn(shown);
    }
    m_grid->setReadOnly(true);
    // Filtering and sorting are left to the owner, so the filter row narrows the store's list
    // through m_filter.
    m_grid->setFilterAndSortByOwner(true);
    m_grid->setSortingEnabled(true);
    m_grid->setFilterHint(widgets::DataGrid::standardFilterHint());
    m_grid->setFilterRowVisible(true);
    // The sort shown matches the order of the first read.
    m_grid->sortBy(QStringLiteral("ID"), Qt::AscendingOrder);
    m_grid->view()->horizontalHeader()->setFixedHeight(23);
    widgets::Captions::nameField(m_grid->view(), windowTitle());
}

// Matches the caption's exact text. An unknown caption gives nullptr.
QAction *InvoiceLinesWindow::command(const QString &caption) const
{
    for (QAction *action : m_commands) {
        if (action->text() == caption)
            return action;
    }
    return nullptr;
}

bool InvoiceLinesWindow::run(const std::function<void()> &command)
{
    return messages::Messages::runCommand(this, command);
}

void InvoiceLinesWindow::keyPressEvent(QKeyEvent *event)
{
    // QDialog rejects on Esc. Accepting the event here keeps the window open, so only "Kapat" and
    // the close box close it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kovra::history
