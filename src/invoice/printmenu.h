#pragma once

#include <QList>
#include <QMenu>
#include <QString>

namespace kovra::invoice {

// The print menu of the invoice header's "Fatura Yazdır" button: the 26 fixed invoice and
// waybill layouts, each previewing the current invoice with its layout file ("1.fr3" to
// "26.fr3"), and the window's command that opens the layout designer at the end. Every entry's
// hint repeats its caption.
class PrintMenu : public QMenu
{
    Q_OBJECT

public:
    struct Layout
    {
        QString caption;
        QString fileName;
        bool dividerBefore = false;
    };

    PrintMenu(QAction *design, QWidget *parent = nullptr);

    static const QList<Layout> &layouts();
    // The layout entries, without the designer.
    void setLayoutsEnabled(bool enabled);

signals:
    void layoutChosen(const QString &fileName);

private:
    QList<QAction *> m_layoutActions;
};

} // namespace kovra::invoice
