/*
 * A drag-only tree of what a layout can bind to, built from the report data description. It has a
 * datasets branch listing each field, a variables branch holding the program's and the engine's
 * variables, and a totals branch that showTotalsOf() rebuilds from the layout's data bands. Each
 * bindable item stores its expression, kind and decimals in user roles on column 0. boundText()
 * reads them back, and double click, Enter and dragging all go through it, so headings, which
 * carry no expression, do nothing.
 */
#include "designer/datatree.h"

#include "designer/layouttree.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace kovra::designer {

namespace {

// Item data roles holding a BoundText's three parts; an item whose textRole is empty counts as a
// heading.
constexpr int textRole = Qt::UserRole;
constexpr int kindRole = Qt::UserRole + 1;
constexpr int decimalsRole = Qt::UserRole + 2;

// The word shown in the description column for a dataset field; it is empty for a kind not listed.
QString kindHint(const DataField &field)
{
    switch (field.kind) {
    case FieldKind::Text:
        return QStringLiteral("metin");
    case FieldKind::Integer:
        return QStringLiteral("tam sayı");
    case FieldKind::Number:
        return QStringLiteral("sayı");
    case FieldKind::Date:
        return QStringLiteral("tarih");
    case FieldKind::Time:
        return QStringLiteral("saat");
    }
    return {};
}

// Makes a bold, selectable but not draggable item, under parent, or at the top level when parent
// is null.
QTreeWidgetItem *heading(QTreeWidget *tree, QTreeWidgetItem *parent, const QString &caption)
{
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, caption);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    QFont bold = item->font(0);
    bold.setBold(true);
    item->setFont(0, bold);
    return item;
}

} // namespace

DataTree::DataTree(ReportDataDescription data, QWidget *parent)
    : QTreeWidget(parent), m_data(std::move(data))
{
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("Ad"), QStringLiteral("Açıklama")});
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header()->setStretchLastSection(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setAccessibleName(QStringLiteral("Veri ağacı"));
    setAccessibleDescription(
        QStringLiteral("Bir alanı banda sürükleyin ya da Enter ile seçili banda ekleyin."));
    setUniformRowHeights(true);
    // Double click does the same as Enter in keyPressEvent(): an entry asks for insertion, and a
    // heading is ignored.
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        if (const auto text = boundText(item))
            emit insertRequested(*text);
    });

    auto *datasets = heading(this, nullptr, QStringLiteral("Veri Kümeleri"));
    for (const DatasetDescription &dataset : m_data.datasets) {
        auto *node = heading(this, datasets, dataset.name);
        node->setText(1, dataset.caption);
        node->setToolTip(0, dataset.caption);
        for (const DataField &field : dataset.fields)
            addEntry(node, field.name,
                     {dataset.name + QLatin1Char('.') + field.name, field.kind, field.decimals},
                     kindHint(field));
    }
    auto *variables = heading(this, nullptr, QStringLiteral("Değişkenler"));
    for (const VariableDescription &variable : m_data.variables) {
        addEntry(variables, variable.name, {variable.name, FieldKind::Text, 0}, variable.caption);
    }
    // The engine's own variables bind by their bare name with no decimals; Page, TotalPages and
    // Line count as integers.
    const struct
    {
        const char *name;
        const char *caption;
        FieldKind kind;
    } engineVariables[] = {{"Page", "Sayfa numarası", FieldKind::Integer},
                           {"TotalPages", "Toplam sayfa sayısı", FieldKind::Integer},
                           {"Line", "Satır numarası", FieldKind::Integer},
                           {"Date", "Bugünün tarihi", FieldKind::Date},
                           {"Time", "Şimdiki saat", FieldKind::Time}};
    for (const auto &variable : engineVariables) {
        addEntry(variables, QString::fromLatin1(variable.name),
                 {QString::fromLatin1(variable.name), variable.kind, 0},
                 QString::fromUtf8(variable.caption));
    }
    m_totals = heading(this, nullptr, QStringLiteral("Toplamlar"));
    // No real band list can equal this, since each real entry holds a newline, so the call below
    // always builds the totals branch, even for an empty layout.
    m_totalsShown = {QStringLiteral("?")}; // not yet built
    showTotalsOf(report::ReportLayout());
    datasets->setExpanded(true);
    variables->setExpanded(true);
    m_totals->setExpanded(true);
}

// Adds a draggable leaf that carries a BoundText in its roles, with the bracketed expression as
// its tool tip.
QTreeWidgetItem *DataTree::addEntry(QTreeWidgetItem *parent, const QString &caption,
                                    const BoundText &text, const QString &hint)
{
    auto *item = new QTreeWidgetItem(parent);
    item->setText(0, caption);
    item->setText(1, hint);
    item->setData(0, textRole, text.expression);
    item->setData(0, kindRole, int(text.kind));
    item->setData(0, decimalsRole, text.decimals);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    item->setToolTip(0, QStringLiteral("[%1]").arg(text.expression));
    return item;
}

void DataTree::showTotalsOf(const report::ReportLayout &layout)
{
    // Each data band becomes a name and dataset pair. When the pairs equal the last build, the
    // branch is left alone, so its items are not deleted and rebuilt.
    QStringList shown;
    for (const report::Band *band : LayoutTree::dataBands(layout))
        shown << band->name + QLatin1Char('\n') + band->dataset;
    if (shown == m_totalsShown)
        return;
    m_totalsShown = shown;
    // takeChildren() detaches the old nodes, and qDeleteAll frees them, since detached items have
    // no owner.
    qDeleteAll(m_totals->takeChildren());
    const struct
    {
        const char *function;
        const char *caption;
        const char *hint;
    } kinds[] = {{"SUM", "Toplam", "bantın tüm satırları"},
                 {"CARRIEDFORWARD", "Devreden", "sayfa sonunda, bu sayfa dahil"},
                 {"BROUGHTFORWARD", "Devralınan", "sayfa başında, önceki sayfalar"}};
    // Bands without a name, or whose dataset the description does not know, get no totals, because
    // the expression needs both.
    for (const report::Band *band : LayoutTree::dataBands(layout)) {
        const DatasetDescription *dataset = m_data.dataset(band->dataset);
        if (!dataset || band->name.isEmpty())
            continue;
        auto *bandNode = heading(this, m_totals, band->name);
        bandNode->setText(1, dataset->name);
        for (const DataField &field : dataset->fields) {
            // Only Number fields get totals, each as SUM, CARRIEDFORWARD and BROUGHTFORWARD with
            // two decimals.
            if (field.kind != FieldKind::Number)
                continue;
            auto *fieldNode = heading(this, bandNode, field.name);
            QFont plain = fieldNode->font(0);
            plain.setBold(false);
            fieldNode->setFont(0, plain);
            for (const auto &kind : kinds) {
                // For band Satirlar on Fr_FA and field TUTAR, the first kind gives
                // SUM(Fr_FA.TUTAR, 'Satirlar').
                const QString expression = QStringLiteral("%1(%2.%3, '%4')")
                                               .arg(QString::fromLatin1(kind.function),
                                                    dataset->name, field.name, band->name);
                addEntry(fieldNode, QString::fromUtf8(kind.caption),
                         {expression, FieldKind::Number, 2}, QString::fromUtf8(kind.hint));
            }
        }
    }
    // With no qualifying band, a disabled placeholder fills the branch; it has no expression, so
    // it can be neither dragged nor inserted.
    if (m_totals->childCount() == 0) {
        auto *none = new QTreeWidgetItem(m_totals);
        none->setText(0, QStringLiteral("Veri bandı yok"));
        none->setFlags(Qt::NoItemFlags);
    }
    m_totals->setExpanded(true);
}

std::optional<BoundText> DataTree::boundText(const QTreeWidgetItem *item) const
{
    if (!item || item->data(0, textRole).toString().isEmpty())
        return std::nullopt;
    // The kind comes back from the int that addEntry() stored from a FieldKind.
    return BoundText{item->data(0, textRole).toString(), FieldKind(item->data(0, kindRole).toInt()),
                     item->data(0, decimalsRole).toInt()};
}

QTreeWidgetItem *DataTree::findExpression(const QString &expression) const
{
    // Walks every item depth first and returns the first match, or null. The const_cast is needed
    // because the iterator takes a non-const tree.
    for (QTreeWidgetItemIterator it(const_cast<DataTree *>(this)); *it; ++it) {
        if ((*it)->data(0, textRole).toString() == expression)
            return *it;
    }
    return nullptr;
}

QStringList DataTree::mimeTypes() const
{
    return {QString::fromLatin1(BoundText::mimeType)};
}

// Only the first dragged item counts. A heading yields null, and Qt then starts no drag. release()
// hands the QMimeData to Qt, which takes ownership.
QMimeData *DataTree::mimeData(const QList<QTreeWidgetItem *> &items) const
{
    if (items.isEmpty())
        return nullptr;
    const auto text = boundText(items.first());
    return text ? text->mimeData().release() : nullptr;
}

void DataTree::keyPressEvent(QKeyEvent *event)
{
    // Enter on an entry inserts it instead of the tree's own handling; on a heading the key falls
    // through to the tree.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (const auto text = boundText(currentItem())) {
            emit insertRequested(*text);
            return;
        }
    }
    QTreeWidget::keyPressEvent(event);
}

} // namespace kovra::designer
