/*
 * Lists the stored unit-to-UN/ECE-code mappings in a read-only table and edits them through a unit
 * field, an editable code box and two buttons. Picking a row copies its unit and code into the
 * fields. Saving checks the pair with UnitMappings::refusal, stores it through m_mappings,
 * rebuilds the table and selects the saved unit's row again. Removing asks first, deletes by the
 * row's unit text, rebuilds the table and empties the fields. Every store access runs inside
 * Messages::runCommand, and the table is rebuilt only after a call that succeeded.
 */
#include "settings/unitcodespage.h"

#include "edocument/unitcodes.h"
#include "messages/messages.h"
#include "widgets/captions.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovra::settings {

UnitCodesPage::UnitCodesPage(data::Connection &connection, QWidget *parent)
    : QWidget(parent), m_mappings(connection)
{
    m_table = new QTableWidget(0, 2, this);
    m_table->setHorizontalHeaderLabels({QStringLiteral("Birim"), QStringLiteral("UN/ECE Kodu")});
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are not edited in place. Changes go only through the fields below the table and the
    // two buttons.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    widgets::Captions::nameField(m_table, QStringLiteral("Birim Kodları"));

    m_unit = new QLineEdit(this);
    m_unit->setMaxLength(30);
    m_unit->setPlaceholderText(QStringLiteral("Birim"));
    widgets::Captions::nameField(m_unit, QStringLiteral("Birim"));
    m_code = new QComboBox(this);
    m_code->setEditable(true);
    // NoInsert keeps typed codes out of the list, so the shipped codes stay its only items.
    m_code->setInsertPolicy(QComboBox::NoInsert);
    // Each item shows "code - name" and keeps the bare code as its data. save reads the shown
    // text, not this data.
    for (const edocument::UnitCodes::Entry &entry : edocument::UnitCodes::shipped().entries())
        m_code->addItem(QStringLiteral("%1 - %2").arg(entry.code, entry.name), entry.code);
    // Index -1 leaves the box empty until a row is picked or a code is chosen.
    m_code->setCurrentIndex(-1);
    m_code->lineEdit()->setPlaceholderText(QStringLiteral("UN/ECE Kodu"));
    widgets::Captions::nameField(m_code, QStringLiteral("UN/ECE Kodu"));
    m_save = new QPushButton(QStringLiteral("Kaydet"), this);
    m_remove = new QPushButton(QStringLiteral("Sil"), this);
    // Enter in the fields does not press either button, even when the page sits in a dialog.
    for (QPushButton *button : {m_save, m_remove})
        button->setAutoDefault(false);
    connect(m_save, &QPushButton::clicked, this, &UnitCodesPage::save);
    connect(m_remove, &QPushButton::clicked, this, &UnitCodesPage::removeSelected);
    // Only the new row of currentCellChanged is used. It is -1 when the table loses its current
    // cell, for example when it is emptied, and then the fields keep what they hold.
    connect(m_table, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row < 0)
            return;
        m_unit->setText(m_table->item(row, 0)->text());
        // setEditText puts the bare code in the box without picking a list item.
        m_code->setEditText(m_table->item(row, 1)->text());
    });

    auto *entry = new QHBoxLayout;
    entry->addWidget(m_unit, 1);
    entry->addWidget(m_code, 2);
    entry->addWidget(m_save);
    entry->addWidget(m_remove);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("e-Belge birim tablosunda olmayan birimleriniz "
                                                "için UN/ECE kodu. Değişiklikler hemen "
                                                "kaydedilir."),
                                 this));
    layout->addWidget(m_table, 1);
    layout->addLayout(entry);
    reload();
}

void UnitCodesPage::reload()
{
    messages::Messages::runCommand(this, [this] {
        const QList<edocument::UnitMappings::Mapping> mappings = m_mappings.list();
        // The row count follows the list, and every row then gets fresh items. setItem replaces
        // the items of rows that already existed.
        m_table->setRowCount(int(mappings.size()));
        for (int row = 0; row < mappings.size(); ++row) {
            m_table->setItem(row, 0, new QTableWidgetItem(mappings[row].unit));
            m_table->setItem(row, 1, new QTableWidgetItem(mappings[row].code));
        }
    });
}

void UnitCodesPage::save()
{
    // "BX - KUTU" from the list, or a code typed on its own.
    const QString code = m_code->currentText().section(QLatin1Char('-'), 0, 0).trimmed();
    const QString unit = m_unit->text();
    // An empty reason means the pair is accepted. Otherwise the reason is shown and nothing is
    // stored.
    if (const QString why = edocument::UnitMappings::refusal(unit, code); !why.isEmpty()) {
        messages::Messages::showValidation(this, why);
        return;
    }
    // runCommand returns true only when set finished, so a failed save leaves the table as it was.
    if (messages::Messages::runCommand(this, [&] { m_mappings.set(unit, code); })) {
        reload();
        // Rows are matched by comparisonKey on both sides rather than by exact text.
        const QString key = edocument::UnitCodes::comparisonKey(unit);
        for (int row = 0; row < m_table->rowCount(); ++row)
            if (edocument::UnitCodes::comparisonKey(m_table->item(row, 0)->text()) == key)
                m_table->selectRow(row);
    }
}

void UnitCodesPage::removeSelected()
{
    const int row = m_table->currentRow();
    // A current row can remain while nothing is selected, so both conditions are required before
    // deleting.
    if (row < 0 || m_table->selectedItems().isEmpty()) {
        messages::Messages::showNotice(this, messages::NoticeTitle::Warning,
                                       QStringLiteral("Silinecek kayıt bulunamadı !"));
        return;
    }
    // The unit is taken from the table row, not from the unit field, which may hold something
    // else.
    const QString unit = m_table->item(row, 0)->text();
    if (!messages::Messages::askDeletion(
            this, QStringLiteral("\"%1\" biriminin kodunu silmek istiyor musunuz?").arg(unit)))
        return;
    if (messages::Messages::runCommand(this, [&] { m_mappings.remove(unit); })) {
        reload();
        // The deleted row's values are cleared from the fields so that pressing Save does not
        // store them again.
        m_unit->clear();
        m_code->setCurrentIndex(-1);
    }
}

} // namespace kovra::settings
