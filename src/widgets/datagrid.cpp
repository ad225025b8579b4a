/*
 * Builds a framed grid from a GridView that shows a GridProxyModel over the model given to
 * setModel(), with a FilterRow above it and a GridFooter below. The list of GridColumn records is
 * the one description of the columns: each maps a name to a model column (field) and keeps a
 * stored width and visibility. applyColumns() lays the header out from that list whenever the
 * model's column count changes. Text typed in the filter row becomes a condition on the proxy
 * through conditionOf(). Every row handed out in signals and methods is mapped back through the
 * proxy to the model's row. fitColumns() rescales the shown widths to the viewport without
 * touching the stored widths, which stay the basis of its proportions.
 */
#include "widgets/datagrid.h"

#include "widgets/filterrow.h"
#include "widgets/griddelegate.h"
#include "widgets/gridproxymodel.h"
#include "widgets/gridview.h"
#include "widgets/numberformatdefinition.h"

#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>

namespace kovra::widgets {

DataGrid::DataGrid(QWidget *parent)
    : QFrame(parent), m_proxy(new GridProxyModel(this)), m_view(new GridView(this)),
      m_delegate(new GridDelegate(this))
{
    setFrameShape(QFrame::StyledPanel);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setModel(m_proxy);
    m_view->setItemDelegate(m_delegate);
    m_view->verticalHeader()->hide();
    // Row height is the font's line height plus 8 px.
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 8);
    m_view->setAlternatingRowColors(true);
    QPalette tinted = m_view->palette();
    tinted.setColor(QPalette::AlternateBase, tinted.color(QPalette::ToolTipBase));
    m_view->setPalette(tinted);
    m_view->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Resizes of the viewport reach eventFilter(), which refits the columns to the new width.
    m_view->viewport()->installEventFilter(this);

    QHeaderView *header = m_view->horizontalHeader();
    header->setSectionsMovable(true);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::customContextMenuRequested, this, &DataGrid::showColumnChooser);
    // A width the user drags becomes the column's stored width. Sizes set by fitColumns()
    // (m_fitting) are not stored, so the stored proportions do not drift with each refit, and a
    // size of 0 is never stored as a width.
    connect(header, &QHeaderView::sectionResized, this, [this](int field, int, int size) {
        if (m_fitting || size == 0)
            return;
        for (GridColumn &column : m_columns) {
            if (column.field == field)
                column.width = size;
        }
    });

    m_filterRow = new FilterRow(m_view, this);
    m_filterRow->hide();
    connect(m_filterRow, &FilterRow::textChanged, this, [this](int field, const QString &text) {
        // The condition is updated even while setFilterTexts() runs. Only the switching on and the
        // signal wait, so that a batch gives one filterChanged. Typing into a switched-off filter
        // switches it back on.
        m_proxy->setCondition(field, conditionOf(*column(nameOf(field)), text));
        if (m_settingFilterTexts)
            return;
        if (!m_proxy->conditionsActive())
            m_proxy->setConditionsActive(true);
        emit filterChanged();
    });
    connect(m_proxy, &GridProxyModel::sortRequested, this, &DataGrid::sortChanged);

    m_footer = new GridFooter(m_view, this);
    m_footer->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_filterRow);
    layout->addWidget(m_view);
    layout->addWidget(m_footer);

    // A full refresh of the model keeps the current cell while its row still exists.
    connect(m_proxy, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // The saved cell is a model row and a view column; -1 when nothing was current.
        m_cellBeforeReset = {currentSourceRow(), m_view->currentIndex().column()};
    });
    connect(m_proxy, &QAbstractItemModel::modelReset, this, [this] {
        const auto [row, column] = m_cellBeforeReset;
        // The cell is restored only when the row number still lies inside the model and the proxy
        // still shows it; otherwise the reset leaves the current index as the view set it.
        if (row < 0 || row >= m_model->rowCount())
            return;
        const QModelIndex cell = m_proxy->mapFromSource(m_model->index(row, column));
        if (cell.isValid())
            m_view->setCurrentIndex(cell);
    });
    connect(m_view, &GridView::appendRequested, this, &DataGrid::appendRequested);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // The proxy row is mapped to the model row; with no current index, -1 is reported.
                emit currentRowChanged(current.isValid() ? m_proxy->mapToSource(current).row()
                                                         : -1);
            });
    connect(m_view, &QAbstractItemView::activated, this, [this](const QModelIndex &index) {
        // Activation is reported only in read-only mode; in an editable grid, Enter and a double
        // click open editors instead.
        if (m_view->editTriggers() == QAbstractItemView::NoEditTriggers)
            emit rowActivated(m_proxy->mapToSource(index).row());
    });
    connect(m_delegate, &GridDelegate::buttonClicked, this, [this](const QModelIndex &index) {
        emit cellButtonClicked(m_proxy->mapToSource(index).row(), nameOf(index.column()));
    });
}

void DataGrid::setModel(QAbstractItemModel *model)
{
    // Every connection from the old model to this grid is dropped, so its resets no longer reach
    // applyColumns().
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    m_proxy->setSourceModel(model);
    // A dataset may learn its columns only when opened; the user's layout survives other resets.
    const auto columnsChanged = [this] {
        // A reset with an unchanged column count keeps the header as the user left it (moved,
        // resized, hidden). For example, a dataset that has 0 columns while closed and 12 once
        // opened differs from m_appliedColumnCount, so the columns are laid out.
        if (m_proxy->columnCount() != m_appliedColumnCount)
            applyColumns();
    };
    connect(model, &QAbstractItemModel::modelReset, this, columnsChanged);
    connect(model, &QAbstractItemModel::columnsInserted, this, columnsChanged);
    connect(model, &QAbstractItemModel::columnsRemoved, this, columnsChanged);
    applyColumns();
}

void DataGrid::addColumn(const GridColumn &column)
{
    m_columns.append(column);
    // The delegate receives the whole list again, so it also knows every earlier column. A change
    // to the column's number format repaints the viewport.
    m_delegate->setColumns(m_columns);
    m_proxy->setCaption(column.field, column.caption);
    m_proxy->setColumnReadOnly(column.field, column.readOnly);
    m_filterRow->addColumn(column.field, column.caption);
    if (column.definition) {
        connect(column.definition, &NumberFormatDefinition::changed, m_view->viewport(),
                qOverload<>(&QWidget::update));
    }
    applyColumns();
}

void DataGrid::addSummary(const QString &columnName, GridSummary::Kind kind, const QString &pattern)
{
    // The column must already have been added, or fieldOf() gives -1. The footer becomes visible
    // with its first summary.
    m_footer->addSummary({fieldOf(columnName), kind, pattern});
    m_footer->show();
}

QString DataGrid::summaryText(const QString &columnName) const
{
    return m_footer->text(fieldOf(columnName));
}

void DataGrid::setSummaryValues(const QHash<QString, double> &values)
{
    QHash<int, double> byField;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        byField.insert(fieldOf(it.key()), it.value());
    m_footer->setValues(byField);
}

void DataGrid::setColumnsFitWidth(bool fit)
{
    m_fitWidth = fit;
    // While fitting, the columns always fill the viewport, so no horizontal scroll bar is needed.
    m_view->setHorizontalScrollBarPolicy(fit ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    fitColumns();
}

void DataGrid::setReadOnly(bool readOnly)
{
    // Read-only grids select whole rows and let Tab leave the grid rather than walk its cells.
    m_view->setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers : GridView::kEditTriggers);
    m_view->setSelectionBehavior(readOnly ? QAbstractItemView::SelectRows
                                          : QAbstractItemView::SelectItems);
    m_view->setTabKeyNavigation(!readOnly);
}

void DataGrid::setAlwaysShowEditor(bool on)
{
    m_view->setAlwaysShowEditor(on);
}

void DataGrid::setAppendAllowed(bool allowed)
{
    m_view->setAppendAllowed(allowed);
}

void DataGrid::setSortingEnabled(bool enabled)
{
    // Switching sorting on in a QTableView sorts at once by the header's sort indicator. Clearing
    // the indicator first keeps the model's own order until a caption is clicked.
    if (enabled && !m_view->isSortingEnabled())
        m_view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_view->setSortingEnabled(enabled);
}

void DataGrid::setColumnsMovable(bool movable)
{
    m_view->horizontalHeader()->setSectionsMovable(movable);
}

void DataGrid::setColumnChooserEnabled(bool enabled)
{
    m_chooserEnabled = enabled;
}

void DataGrid::setFilterAndSortByOwner(bool byOwner)
{
    m_proxy->setPassThrough(byOwner);
}

void DataGrid::setFilterRowVisible(bool visible)
{
    m_filterRow->setVisible(visible);
}

bool DataGrid::isFilterRowVisible() const
{
    // isVisibleTo(this) answers for the filter row's own setting, even while the grid itself is
    // hidden.
    return m_filterRow->isVisibleTo(this);
}

void DataGrid::setFilterHint(const QString &hint)
{
    m_filterRow->setHint(hint);
}

void DataGrid::setFilterText(const QString &columnName, const QString &text)
{
    m_filterRow->setText(fieldOf(columnName), text);
}

void DataGrid::setFilterTexts(const QHash<QString, QString> &texts)
{
    m_settingFilterTexts = true;
    // A column missing from texts gets empty text, which clears its condition.
    // m_settingFilterTexts keeps the per-cell handler from signalling until the single
    // filterChanged below.
    for (const GridColumn &column : std::as_const(m_columns))
        m_filterRow->setText(column.field, texts.value(column.name));
    m_settingFilterTexts = false;
    m_proxy->setConditionsActive(true);
    emit filterChanged();
}

QString DataGrid::filterText(const QString &columnName) const
{
    return m_filterRow->text(fieldOf(columnName));
}

void DataGrid::clearFilter()
{
    // Clearing the texts and the proxy's conditions, then switching on, leaves an active but empty
    // filter.
    m_filterRow->clear();
    m_proxy->clearConditions();
    m_proxy->setConditionsActive(true);
    emit filterChanged();
}

void DataGrid::setFilterActive(bool active)
{
    m_proxy->setConditionsActive(active);
    emit filterChanged();
}

bool DataGrid::isFilterActive() const
{
    return m_proxy->conditionsActive();
}

QList<data::ColumnFilter> DataGrid::filterConditions() const
{
    QList<data::ColumnFilter> filters;
    if (!m_proxy->conditionsActive())
        return filters;
    for (const GridColumn &column : m_columns) {
        const QString typed = m_filterRow->text(column.field);
        // Whitespace-only text yields no condition. The list follows the order of m_columns, not
        // the visual order.
        if (!typed.trimmed().isEmpty())
            filters.append({column.name, conditionOf(column, typed)});
    }
    return filters;
}

void DataGrid::focusFilterCell(const QString &columnName)
{
    setFilterRowVisible(true);
    m_filterRow->focusCell(fieldOf(columnName));
}

void DataGrid::sortBy(const QString &columnName, Qt::SortOrder order)
{
    const int field = fieldOf(columnName);
    // An unknown column name leaves the sorting unchanged.
    if (field < 0)
        return;
    m_view->horizontalHeader()->setSortIndicator(field, order);
    m_proxy->sort(field, order);
}

void DataGrid::clearSorting()
{
    // Column -1 clears both the header's indicator and the proxy's sort column.
    m_view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_proxy->sort(-1);
}

QString DataGrid::sortColumn() const
{
    // With no sort column, nameOf() finds no matching column and returns an empty QString.
    return nameOf(m_proxy->orderColumn());
}

Qt::SortOrder DataGrid::sortOrder() const
{
    return m_proxy->orderDirection();
}

int DataGrid::visualPosition(const QString &columnName) const
{
    return m_view->horizontalHeader()->visualIndex(fieldOf(columnName));
}

void DataGrid::moveColumn(const QString &columnName, int position)
{
    QHeaderView *header = m_view->horizontalHeader();
    const int field = fieldOf(columnName);
    // position is a visual index; a position outside the header or an unknown name is ignored.
    if (field < 0 || position < 0 || position >= header->count())
        return;
    header->moveSection(header->visualIndex(field), position);
}

int DataGrid::columnWidth(const QString &columnName) const
{
    const GridColumn *found = column(columnName);
    return found ? found->width : 0;
}

void DataGrid::setColumnWidth(const QString &columnName, int width)
{
    const int field = fieldOf(columnName);
    if (field < 0 || width <= 0)
        return;
    // resizeSection() also raises sectionResized, which stores the width, and the loop stores it
    // for every column on that field. fitColumns() may then show a rescaled width, but the stored
    // one stays the proportion it uses.
    m_view->horizontalHeader()->resizeSection(field, width);
    for (GridColumn &column : m_columns) {
        if (column.field == field)
            column.width = width;
    }
    fitColumns();
}

bool DataGrid::isColumnVisible(const QString &columnName) const
{
    const int field = fieldOf(columnName);
    return field >= 0 && !m_view->isColumnHidden(field);
}

void DataGrid::setColumnVisible(const QString &columnName, bool visible)
{
    const int field = fieldOf(columnName);
    if (field < 0)
        return;
    for (GridColumn &column : m_columns) {
        if (column.field == field)
            column.visible = visible;
    }
    m_view->setColumnHidden(field, !visible);
    // A hidden section has no width of its own, so on showing it gets back the column's stored
    // width. column() is non-null here because fieldOf() found it.
    if (visible)
        m_view->horizontalHeader()->resizeSection(field, column(columnName)->width);
    fitColumns();
}

int DataGrid::shownRowCount() const
{
    return m_proxy->rowCount();
}

int DataGrid::sourceRow(int shownRow) const
{
    // The shown row is taken in column 0 and mapped through the proxy to the model's row.
    return m_proxy->mapToSource(m_proxy->index(shownRow, 0)).row();
}

QStringList DataGrid::shownColumns() const
{
    const QHeaderView *header = m_view->horizontalHeader();
    QStringList names;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int field = header->logicalIndex(visual);
        // Walks sections in visual order, skipping hidden ones and model columns that have no
        // GridColumn.
        if (!header->isSectionHidden(field) && !nameOf(field).isEmpty())
            names.append(nameOf(field));
    }
    return names;
}

QVariant DataGrid::shownValue(int shownRow, const QString &columnName) const
{
    // The raw EditRole value. shownText() formats it as the delegate would, in the grid's locale.
    return m_proxy->index(shownRow, fieldOf(columnName)).data(Qt::EditRole);
}

QString DataGrid::shownText(int shownRow, const QString &columnName) const
{
    const GridColumn *found = column(columnName);
    return found ? GridDelegate::cellText(*found, shownValue(shownRow, columnName), locale())
                 : QString();
}

int DataGrid::currentSourceRow() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? m_proxy->mapToSource(current).row() : -1;
}

void DataGrid::commitEdit()
{
    m_view->commitOpenEditor();
}

void DataGrid::setCurrentCell(int sourceRow, const QString &columnName)
{
    if (!m_model)
        return;
    const QModelIndex row = m_proxy->mapFromSource(m_model->index(sourceRow, 0));
    // A row that is filtered out, or outside the model, leaves the current cell and the focus
    // unchanged.
    if (!row.isValid())
        return;
    const QModelIndex cell = columnName.isEmpty() ? m_view->firstCellOfRow(row.row())
                                                  : m_proxy->index(row.row(), fieldOf(columnName));
    // The focus is set before the current index.
    m_view->setFocus(Qt::OtherFocusReason);
    m_view->setCurrentIndex(cell);
}

void DataGrid::showRow(int sourceRow)
{
    if (!m_model)
        return;
    const QModelIndex row = m_proxy->mapFromSource(m_model->index(sourceRow, 0));
    if (!row.isValid())
        return;
    const QModelIndex current = m_view->currentIndex();
    // Keeps the column the user is in; with no current cell, the row's first cell is used.
    m_view->setCurrentIndex(current.isValid() ? row.siblingAtColumn(current.column())
                                              : m_view->firstCellOfRow(row.row()));
}

bool DataGrid::eventFilter(QObject *object, QEvent *event)
{
    if (object == m_view->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    return QFrame::eventFilter(object, event);
}

const GridColumn *DataGrid::column(const QString &name) const
{
    for (const GridColumn &column : m_columns) {
        if (column.name == name)
            return &column;
    }
    return nullptr;
}

data::FilterCondition::Kind DataGrid::kindOf(const GridColumn &column)
{
    using Kind = data::FilterCondition::Kind;
    // Text and any kind not listed map to the text comparison.
    switch (column.kind) {
    case GridColumn::Kind::Number:
        return Kind::Number;
    case GridColumn::Kind::Date:
        return Kind::Date;
    case GridColumn::Kind::Time:
        return Kind::Time;
    case GridColumn::Kind::Choice:
        return Kind::Choice;
    case GridColumn::Kind::Text:
        break;
    }
    return Kind::Text;
}

data::FilterCondition DataGrid::conditionOf(const GridColumn &column, const QString &typed) const
{
    QList<data::FilterCondition::Choice> choices;
    // The column's choices are copied as value and text pairs into the condition, which also
    // receives the column's kind and the grid's locale.
    for (const ChoiceList::Choice &choice : column.choices.choices())
        choices.append({choice.value, choice.text});
    return data::FilterCondition(typed, kindOf(column), locale(), choices);
}

data::FilterCondition::Kind DataGrid::valueKind(const QString &columnName) const
{
    const GridColumn *found = column(columnName);
    return found ? kindOf(*found) : data::FilterCondition::Kind::Text;
}

int DataGrid::fieldOf(const QString &name) const
{
    const GridColumn *found = column(name);
    return found ? found->field : -1;
}

QString DataGrid::nameOf(int field) const
{
    for (const GridColumn &column : m_columns) {
        if (column.field == field)
            return column.name;
    }
    return QString();
}

void DataGrid::applyColumns()
{
    if (!m_model)
        return;
    QHeaderView *header = m_view->horizontalHeader();
    const int count = m_proxy->columnCount();
    // Recorded so the model's column signals can tell whether the count has changed.
    m_appliedColumnCount = count;
    // Every section is hidden first, so model columns without a GridColumn stay hidden. Each
    // GridColumn is then moved to the next visual position in list order. For example, with 5
    // model columns and GridColumns on fields 3 then 1, field 3 goes to position 0 and field 1 to
    // position 1, each shown per its visible flag, while fields 0, 2 and 4 stay hidden. Fields
    // outside the model, as before a dataset opens, are skipped.
    for (int field = 0; field < count; ++field)
        header->setSectionHidden(field, true);
    int position = 0;
    for (const GridColumn &column : std::as_const(m_columns)) {
        if (column.field < 0 || column.field >= count)
            continue;
        header->moveSection(header->visualIndex(column.field), position++);
        header->resizeSection(column.field, column.width);
        header->setSectionHidden(column.field, !column.visible);
    }
    updateUnfocusable();
    fitColumns();
}

void DataGrid::fitColumns()
{
    // m_fitting stops the resizes below from reentering through sectionResized and from being
    // stored as widths.
    if (!m_fitWidth || m_fitting)
        return;
    QList<const GridColumn *> shown;
    int total = 0;
    for (const GridColumn &column : std::as_const(m_columns)) {
        if (!m_view->isColumnHidden(column.field) && column.field < m_proxy->columnCount()) {
            shown.append(&column);
            total += column.width;
        }
    }
    const int available = m_view->viewport()->width();
    if (shown.isEmpty() || total <= 0 || available <= 0)
        return;
    m_fitting = true;
    // Each shown column gets its share of the viewport by integer division, and the last gets the
    // remainder, so the widths add up exactly. With stored widths 100, 100 and 100 and a 400 px
    // viewport, the first two get 133 each and the last 400 - 266 = 134.
    int used = 0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const bool last = i == shown.size() - 1;
        const int width = last ? available - used : shown[i]->width * available / total;
        m_view->horizontalHeader()->resizeSection(shown[i]->field, width);
        used += width;
    }
    m_fitting = false;
}

void DataGrid::showColumnChooser(const QPoint &position)
{
    if (!m_chooserEnabled)
        return;
    // The menu runs modally on the stack, and its actions and connections go with it when it
    // closes. Only columns marked userCanShow are listed. Each toggle goes through
    // setColumnVisible(), which restores the stored width and refits.
    QMenu menu(this);
    for (const GridColumn &column : std::as_const(m_columns)) {
        if (!column.userCanShow)
            continue;
        QAction *action = menu.addAction(column.caption);
        action->setCheckable(true);
        action->setChecked(!m_view->isColumnHidden(column.field));
        const QString name = column.name;
        connect(action, &QAction::toggled, this,
                [this, name](bool visible) { setColumnVisible(name, visible); });
    }
    // The request gives a position in the header's coordinates, mapped here to the screen.
    menu.exec(m_view->horizontalHeader()->mapToGlobal(position));
}

void DataGrid::updateUnfocusable()
{
    // Columns not marked focusable are passed to the view as a set of fields.
    QSet<int> unfocusable;
    for (const GridColumn &column : std::as_const(m_columns)) {
        if (!column.focusable)
            unfocusable.insert(column.field);
    }
    m_view->setUnfocusableColumns(unfocusable);
}

} // namespace kovra::widgets
