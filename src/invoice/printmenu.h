#pragma once

#include <QList>
#include <QMenu>
#include <QString>

namespace kovra::invoice {

// The print menu of the invoice header's "Fatura Yazdır" button: the 26 fixed invoice and
// waybill layouts, each previewing the current invoice with its layout file ("1.fr3" to
// "26.fr3"), and the layout designer at the end. Every entry's hint repeats its caption.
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

    explicit PrintMenu(QWidget *parent = nullptr);

    static const QList<Layout> &layouts();
    static QString designCaption();

signals:
    void layoutChosen(const QString &fileName);
    void designChosen();
};

} // namespace kovra::invoice
