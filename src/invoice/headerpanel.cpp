/*
 * Builds the header group box of the current invoice. A small helper creates each field, binds it
 * to its column through the shared CurrentRowBinding and records it by column name. The fields are
 * then placed in a five-row grid: captions and fields on the left, a column of command buttons in
 * the middle, and captions and fields on the right. The print button gets this panel as its event
 * filter, so a right click on it opens the print menu.
 */
#include "invoice/headerpanel.h"

#include "invoice/currentrowbinding.h"
#include "invoice/mainwindowactions.h"
#include "invoice/panellayout.h"
#include "widgets/actionbutton.h"
#include "widgets/captions.h"
#include "widgets/maskeddateedit.h"
#include "widgets/maskedtimeedit.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

namespace kovra::invoice {

using Command = MainWindowActions::Command;

HeaderPanel::HeaderPanel(CurrentRowBinding &binding, const MainWindowActions &actions,
                         QMenu *printMenu, QWidget *parent)
    : QGroupBox(parent), m_printMenu(printMenu)
{
    setFixedHeight(147);

    // The edit is created without a parent; adding it to the grid later makes it a child of the
    // panel. A column bound twice would replace its earlier entry in m_fields.
    auto text = [&](const QString &column) {
        auto *edit = new QLineEdit;
        binding.bindText(edit, column);
        m_fields.insert(column, edit);
        return edit;
    };
    // Takes an already created edit, so date and time edits share the same binding, registration
    // and 90-pixel width.
    auto masked = [&](const QString &column, widgets::MaskedValueEdit *edit) {
        binding.bindMasked(edit, column);
        m_fields.insert(column, edit);
        edit->setFixedWidth(90);
        return edit;
    };

    QLineEdit *title = text(QStringLiteral("UNVANI"));
    QLineEdit *address = text(QStringLiteral("ADRES_1"));
    QLineEdit *addressMore = text(QStringLiteral("ADRES_2"));
    QLineEdit *taxOffice = text(QStringLiteral("VERGI_DAIRESI"));
    QLineEdit *taxNumber = text(QStringLiteral("VERGI_NO"));
    QLineEdit *free1 = text(QStringLiteral("OZEL_ALAN_1"));
    QLineEdit *free2 = text(QStringLiteral("OZEL_ALAN_2"));
    QLineEdit *series = text(QStringLiteral("SERI"));
    QLineEdit *number = text(QStringLiteral("EVRAK_NO"));
    QWidget *date = masked(QStringLiteral("TARIH"), new widgets::MaskedDateEdit);
    QWidget *time = masked(QStringLiteral("SAAT"), new widgets::MaskedTimeEdit);
    QLineEdit *waybillNumber = text(QStringLiteral("SEVK_NO"));
    QWidget *waybillDate = masked(QStringLiteral("SEVK_TARIHI"), new widgets::MaskedDateEdit);
    // The series is kept narrow so the number takes the rest of their shared row.
    series->setFixedWidth(44);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);

    // Grid columns: 0 holds the left captions, 1 the left fields, 2 the buttons, 3 the right
    // captions and 4 the right fields.
    grid->addWidget(PanelLayout::caption(QStringLiteral("Adı/Ünvanı :"), title), 0, 0);
    grid->addWidget(title, 0, 1);
    grid->addWidget(PanelLayout::caption(QStringLiteral("Adres :"), address), 1, 0);
    grid->addWidget(address, 1, 1);
    grid->addWidget(PanelLayout::caption(QStringLiteral("Adres Devamı :"), addressMore), 2, 0);
    grid->addWidget(addressMore, 2, 1);
    grid->addWidget(PanelLayout::caption(QStringLiteral("Vergi Dairesi / No :"), taxOffice), 3, 0);
    // Only the first field of a shared row has a caption label beside it, so the second is named
    // with the same caption text.
    widgets::Captions::nameField(taxNumber, QStringLiteral("Vergi Dairesi / No :"));
    grid->addLayout(PanelLayout::row({taxOffice, taxNumber}), 3, 1);
    grid->addWidget(PanelLayout::caption(QStringLiteral("Özel Alanlar :"), free1), 4, 0);
    widgets::Captions::nameField(free2, QStringLiteral("Özel Alanlar :"));
    grid->addLayout(PanelLayout::row({free1, free2}), 4, 1);

    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(3);
    // The order matters: the fourth button, at index 3, is taken as the print button below. Only
    // the first button gets its own text instead of the action's.
    widgets::ActionButton *headerButtons[] = {
        new widgets::ActionButton(actions.action(Command::PickCustomer),
                                  QStringLiteral("<< Başlık Seç")),
        new widgets::ActionButton(actions.action(Command::IssuedInvoices)),
        new widgets::ActionButton(actions.action(Command::GeneralSettings)),
        new widgets::ActionButton(actions.action(Command::PrintWithTemplate))};
    for (widgets::ActionButton *button : headerButtons) {
        button->setAutoDefault(true);
        // ClickFocus keeps the buttons out of the Tab chain, while a click still focuses them.
        button->setFocusPolicy(Qt::ClickFocus);
        button->setFixedWidth(118);
        buttons->addWidget(button);
    }
    m_printButton = headerButtons[3];
    m_printButton->installEventFilter(this);
    // The button column starts at row 0 of column 2 and spans all five rows.
    grid->addLayout(buttons, 0, 2, 5, 1);

    grid->addWidget(PanelLayout::caption(QStringLiteral("Seri/Sıra No :"), series), 0, 3);
    widgets::Captions::nameField(number, QStringLiteral("Seri/Sıra No :"));
    grid->addLayout(PanelLayout::row({series, number}), 0, 4);
    grid->addWidget(PanelLayout::caption(QStringLiteral("Düzenleme Tarihi :"), date), 1, 3);
    // Left alignment keeps the masked edits at their fixed width instead of stretching them across
    // the column.
    grid->addWidget(date, 1, 4, Qt::AlignLeft);
    grid->addWidget(PanelLayout::caption(QStringLiteral("Düzenleme Saati :"), time), 2, 3);
    grid->addWidget(time, 2, 4, Qt::AlignLeft);
    grid->addWidget(PanelLayout::caption(QStringLiteral("İrsaliye No :"), waybillNumber), 3, 3);
    grid->addWidget(waybillNumber, 3, 4);
    grid->addWidget(PanelLayout::caption(QStringLiteral("İrsaliye Tarihi :"), waybillDate), 4, 3);
    grid->addWidget(waybillDate, 4, 4, Qt::AlignLeft);
    // Spare width goes to the left and right field columns in a 3 to 2 ratio, so about 100 extra
    // pixels split roughly 60 and 40.
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(4, 2);
}

// The right click is taken here rather than through the button's context menu policy, which a
// disabled button does not follow.
bool HeaderPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true consumes the context menu event, so the button never sees it. Every other
    // event goes to the base class.
    if (watched == m_printButton && event->type() == QEvent::ContextMenu) {
        m_printMenu->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    return QGroupBox::eventFilter(watched, event);
}

} // namespace kovra::invoice
