/*
 * Builds the fixed print menu from a caption table. makeLayouts numbers the captions from 1, pairs
 * each with the file name N.fr3 and marks a divider where N is listed in kGroupStarts. The menu
 * adds one action per layout that emits layoutChosen with its file name, then a separator and the
 * designer action it was given. Only the layout actions are kept in m_layoutActions, so
 * setLayoutsEnabled leaves the designer as it is.
 */
#include "invoice/printmenu.h"

namespace kovra::invoice {

namespace {

// Captions as the program has always shown them, their uneven blanks included.
const char *const kCaptions[] = {
    "1- Fatura Açıklamalı (A4)",
    "2- Fatura Açıklamalı Toplam Sayfa Sonunda (A4)",
    "3- Fatura Açıklamalı (A5)",
    "4- Fatura Açıklamalı Toplam Sayfa Sonunda (A5)",
    "5- Fatura Standart (A4)",
    "6- Fatura Standart Toplam Sayfa Sonunda (A4)",
    "7- Fatura Standart (A5)",
    "8- Fatura Standart Toplam Sayfa Sonunda (A5)",
    "9- İrsaliye Standart (A4)",
    "10- İrsaliye Standart (A5)",
    "11-Fatura Kdv Grup (A4)",
    "12- Fatura Kdv Grup Toplam Sayfa Sonunda (A4)",
    "13-Fatura Kdv Grup (A5)",
    "14- Fatura Kdv Grup Toplam Sayfa Sonunda (A5)",
    "15- Fatura Devirli- Tasarım 1",
    "16- Fatura Devirli- Tasarım 2",
    "17- Fatura Devirli- Tasarım 3",
    "18- Fatura Devirli- Tasarım 4",
    "19-  Fatura Tevkifatlı - Tasarım 1",
    "20-  Fatura Tevkifatlı - Tasarım 2",
    "21-  Fatura Tevkifatlı - Tasarım 3",
    "22-  Fatura Tevkifatlı - Tasarım 4",
    "23-Fatura Alan Vergi - Tasarım 1",
    "24-Fatura Alan Vergi - Tasarım 2",
    "25-Fatura Alan Vergi - Tasarım 3",
    "26-Fatura Alan Vergi - Tasarım 4",
};

// The layouts that open a new group of the menu.
const QList<int> kGroupStarts = {3, 5, 7, 9, 11, 13, 15, 19, 23};

// Numbers follow the table order, e.g. the ninth caption gets 9.fr3 and, since 9 is a group start,
// a separator before it.
QList<PrintMenu::Layout> makeLayouts()
{
    QList<PrintMenu::Layout> layouts;
    int number = 1;
    for (const char *caption : kCaptions) {
        layouts.append({QString::fromUtf8(caption), QStringLiteral("%1.fr3").arg(number),
                        kGroupStarts.contains(number)});
        ++number;
    }
    return layouts;
}

} // namespace

PrintMenu::PrintMenu(QAction *design, QWidget *parent) : QMenu(parent)
{
    setToolTipsVisible(true);
    for (const Layout &layout : layouts()) {
        if (layout.dividerBefore)
            addSeparator();
        QAction *action = addAction(layout.caption);
        action->setToolTip(layout.caption);
        action->setStatusTip(layout.caption);
        m_layoutActions.append(action);
        // The file name is captured by value, so each action's slot emits its own layout's name.
        const QString fileName = layout.fileName;
        // With this as the context object, the connection is dropped when the menu is destroyed.
        connect(action, &QAction::triggered, this,
                [this, fileName] { emit layoutChosen(fileName); });
    }
    addSeparator();
    // The designer action comes from the caller; here it only gets its caption as its status tip
    // and is added as the last entry.
    design->setStatusTip(design->text());
    addAction(design);
}

void PrintMenu::setLayoutsEnabled(bool enabled)
{
    for (QAction *action : std::as_const(m_layoutActions))
        action->setEnabled(enabled);
}

// The list is built once, on the first call from the constructor or any other caller.
const QList<PrintMenu::Layout> &PrintMenu::layouts()
{
    static const QList<Layout> layouts = makeLayouts();
    return layouts;
}

} // namespace kovra::invoice
