#pragma once

#include "designer/boundtext.h"
#include "designer/reportdatadescription.h"

#include "report/reportlayout.h"

#include <QTreeWidget>

namespace kovra::designer {

// What a layout can show: the report datasets with their columns, the variables (the
// program's and the engine's page number, total pages, date and time) and the totals of the
// layout's data bands (sum, carried forward, brought forward). An entry dragged onto a band
// becomes a text bound to it; Enter or a double click puts one into the current band.
class DataTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit DataTree(ReportDataDescription data, QWidget *parent = nullptr);

    // Lists the totals of the layout's data bands; call when bands change.
    void showTotalsOf(const report::ReportLayout &layout);
    // The entry of an item; none for a heading.
    std::optional<BoundText> boundText(const QTreeWidgetItem *item) const;
    // The item that binds to the expression, for tests and keyboard users.
    QTreeWidgetItem *findExpression(const QString &expression) const;

signals:
    void insertRequested(const BoundText &text);

protected:
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override;
    QStringList mimeTypes() const override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QTreeWidgetItem *addEntry(QTreeWidgetItem *parent, const QString &caption,
                              const BoundText &text, const QString &hint);

    ReportDataDescription m_data;
    QTreeWidgetItem *m_totals = nullptr;
    QStringList m_totalsShown; // the band names and datasets the totals were built for
};

} // namespace kovra::designer
