#pragma once

#include "data/filtercondition.h"
#include "widgets/gridcolumn.h"
#include "widgets/gridfooter.h"

#include <QFrame>
#include <QList>
#include <QStringList>

class QAbstractItemModel;

namespace kovra::widgets {

class FilterRow;
class GridDelegate;
class GridProxyModel;
class GridView;

// A grid over any item model (a dataset's rows): the columns it is given, with captions and
// widths, in-place editors, sorting by a click on a caption, columns dragged into another order,
// alternate rows tinted in the tooltip colour, an optional filter row, column chooser and footer
// of summaries. Columns are named (GridColumn::name) for the saved layout and the methods below.
// Rows are reported by their row in the model, whatever the sorting and filtering.
//
// The filter row's conditions and the sorting are applied by the grid itself, or, with
// setFilterAndSortByOwner(), left to the model's owner (a dataset whose select answers them):
// the grid then shows the model's rows as they come and reports each change (filterChanged,
// sortChanged), and the footer shows the values the owner gives it.
//
//     grid->setModel(lines);
//     grid->addColumn({.name = "MIKTAR", .field = 3, .caption = "Miktar",
//                      .kind = GridColumn::Kind::Number, .definition = quantityFormat});
//     grid->addSummary("TUTAR", GridSummary::Kind::Sum, ",0.00");
//     connect(grid, &DataGrid::appendRequested, editor, &InvoiceEditor::appendLine);
class DataGrid : public QFrame
{
    Q_OBJECT

public:
    explicit DataGrid(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model);
    QAbstractItemModel *model() const { return m_model; }
    void addColumn(const GridColumn &column);
    const QList<GridColumn> &columns() const { return m_columns; }
    void addSummary(const QString &columnName, GridSummary::Kind kind, const QString &pattern);
    QString summaryText(const QString &columnName) const;
    // The footer's values as the owner computed them, by column name; from then on the footer
    // shows only given values.
    void setSummaryValues(const QHash<QString, double> &values);

    // Columns share the grid's width in proportion to their widths, or keep their own widths and
    // the grid scrolls sideways (the default).
    void setColumnsFitWidth(bool fit);
    // Whole rows selected, nothing edited; Enter and a double click activate the row.
    void setReadOnly(bool readOnly);
    void setAlwaysShowEditor(bool on);
    void setAppendAllowed(bool allowed);
    void setSortingEnabled(bool enabled);
    void setColumnsMovable(bool movable);
    void setColumnChooserEnabled(bool enabled);

    void setFilterAndSortByOwner(bool byOwner);
    void setFilterRowVisible(bool visible);
    bool isFilterRowVisible() const;
    void setFilterHint(const QString &hint);
    // The hint the program's lists show in their filter row.
    static QString standardFilterHint()
    {
        return QStringLiteral("Filtreleme ve arama için burayı tıklayın");
    }
    void setFilterText(const QString &columnName, const QString &text);
    // Puts these texts (by column name) in place of every condition of the filter row at once,
    // switched on; one filterChanged.
    void setFilterTexts(const QHash<QString, QString> &texts);
    QString filterText(const QString &columnName) const;
    void clearFilter();
    // Switched off, the conditions stay in the filter row but every row is shown, until the
    // user types another condition.
    void setFilterActive(bool active);
    bool isFilterActive() const;
    void focusFilterCell(const QString &columnName);
    // The conditions of the filter row, each on its column's name; none while switched off.
    QList<data::ColumnFilter> filterConditions() const;
    // How a column's values are compared and sorted.
    data::FilterCondition::Kind valueKind(const QString &columnName) const;

    void sortBy(const QString &columnName, Qt::SortOrder order);
    // Back to the model's own order.
    void clearSorting();
    // "" when unsorted.
    QString sortColumn() const;
    Qt::SortOrder sortOrder() const;

    int visualPosition(const QString &columnName) const;
    void moveColumn(const QString &columnName, int position);
    int columnWidth(const QString &columnName) const;
    void setColumnWidth(const QString &columnName, int width);
    bool isColumnVisible(const QString &columnName) const;
    void setColumnVisible(const QString &columnName, bool visible);

    // The rows and columns as shown: passing the filter, sorted, visible columns in their order.
    int shownRowCount() const;
    int sourceRow(int shownRow) const;
    QStringList shownColumns() const;
    QVariant shownValue(int shownRow, const QString &columnName) const;
    QString shownText(int shownRow, const QString &columnName) const;

    // -1 without a current row.
    int currentSourceRow() const;
    // Writes a value being typed in a cell into the model; the editor stays open.
    void commitEdit();
    // Makes the cell current (the row's first cell without a column name) and focuses the grid.
    void setCurrentCell(int sourceRow, const QString &columnName = QString());
    // Makes the row current in the column that is current, without taking the focus.
    void showRow(int sourceRow);

    GridView *view() const { return m_view; }

signals:
    // The user moved on from the last row; the owner may append a row to the model.
    void appendRequested();
    void cellButtonClicked(int sourceRow, const QString &columnName);
    void currentRowChanged(int sourceRow);
    void rowActivated(int sourceRow);
    void filterChanged();
    // The user or a method asked for another sorting.
    void sortChanged();

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    const GridColumn *column(const QString &name) const;
    data::FilterCondition conditionOf(const GridColumn &column, const QString &typed) const;
    static data::FilterCondition::Kind kindOf(const GridColumn &column);
    int fieldOf(const QString &name) const;
    QString nameOf(int field) const;
    void applyColumns();
    void fitColumns();
    void showColumnChooser(const QPoint &position);
    void updateUnfocusable();

    QAbstractItemModel *m_model = nullptr;
    GridProxyModel *m_proxy;
    GridView *m_view;
    GridDelegate *m_delegate;
    FilterRow *m_filterRow;
    GridFooter *m_footer;
    QList<GridColumn> m_columns;
    int m_appliedColumnCount = 0;
    std::pair<int, int> m_cellBeforeReset{-1, -1}; // model row and column
    bool m_fitWidth = false;
    bool m_fitting = false;
    bool m_chooserEnabled = false;
    bool m_settingFilterTexts = false;
};

} // namespace kovra::widgets
