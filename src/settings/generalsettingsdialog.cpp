/*
 * Builds the "Genel Ayarlar" window, where each editor reads and writes one column of the shared
 * settings dataset. Each editor is made through a helper that registers a binding (a column plus a
 * function that puts a value into the editor) and connects the editor's edit signal to write().
 * showRow() pushes the row's current values through every binding, and write() stores one edited
 * value through runCommand. The m_writing flag links the two. While showRow fills the editors or
 * write stores a value, further writes are dropped and the dataset's change signals do not refresh
 * the window, so an edit never echoes back into the editor being typed in.
 */
#include "settings/generalsettingsdialog.h"

#include "data/dataset.h"
#include "data/fieldvalue.h"
#include "edocument/codecaptions.h"
#include "edocument/withholdingcodes.h"
#include "format/numberpattern.h"
#include "messages/messages.h"
#include "settings/unitcodespage.h"
#include "widgets/captions.h"
#include "widgets/choiceedit.h"
#include "widgets/codechoiceedit.h"
#include "widgets/enternavigation.h"
#include "widgets/numberedit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace kovra::settings {

namespace {

// The settings' whole numbers are INTEGER columns.
constexpr double lowestWholeNumber = std::numeric_limits<qint32>::min();
constexpr double highestWholeNumber = std::numeric_limits<qint32>::max();

// Rounds before checking, so 2147483647.4 passes but 2147483647.6 (rounding to 2147483648) is
// refused. A null value always fits, because writing it clears the column.
bool fitsWholeNumber(const QVariant &value)
{
    if (value.isNull())
        return true;
    const double number = std::round(value.toDouble());
    return number >= lowestWholeNumber && number <= highestWholeNumber;
}

// Uses the same rounding as fitsWholeNumber, so a value that passed that check converts to qint32
// without overflow. For example, 17.5 rounds away from zero to 18. Null stays null.
QVariant wholeNumber(const QVariant &value)
{
    return value.isNull() ? QVariant() : QVariant(qint32(std::round(value.toDouble())));
}

} // namespace

GeneralSettingsDialog::GeneralSettingsDialog(data::Dataset &settings, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_settings(settings)
{
    setWindowTitle(QStringLiteral("Genel Ayarlar"));
    setModal(true);
    // The dialog deletes itself on close, so a caller must not use its pointer after "Kapat".
    setAttribute(Qt::WA_DeleteOnClose);

    m_series = new QLineEdit(this);
    bind(QStringLiteral("SERI"),
         [this](const QVariant &value) { m_series->setText(data::fieldvalue::toText(value)); });
    connect(m_series, &QLineEdit::textEdited, this,
            [this](const QString &text) { write(QStringLiteral("SERI"), text); });

    m_invoiceNumber =
        wholeNumberEdit(QStringLiteral("FATURA_NO"), QStringLiteral("Fatura No"), QString());
    m_invoiceNumber->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The list offers 0 to 6 digits; decimalsEdit describes how typed values are taken.
    m_moneyDigits = decimalsEdit(QStringLiteral("PARA_ONDALIK"), 6);
    m_quantityDigits = decimalsEdit(QStringLiteral("MIKTAR_ONDALIK"), 4);
    m_defaultVat = wholeNumberEdit(QStringLiteral("VARSAYILAN_KDV"),
                                   QStringLiteral("Varsayılan Kdv"), QStringLiteral(",0"));

    m_defaultVatStatus = new widgets::ChoiceEdit(this);
    m_defaultVatStatus->setChoices(widgets::ChoiceList::vatStatus());
    bind(QStringLiteral("VARSAYILAN_KDV_DURUM"),
         [this](const QVariant &value) { m_defaultVatStatus->setValue(value); });
    connect(m_defaultVatStatus, &QComboBox::activated, this,
            [this] { write(QStringLiteral("VARSAYILAN_KDV_DURUM"), m_defaultVatStatus->value()); });

    m_withholdingNumerator = wholeNumberEdit(
        QStringLiteral("TEVKIFAT_PAY"), QStringLiteral("Tevkifat Oranı"), QStringLiteral(",0"));
    m_withholdingDenominator =
        wholeNumberEdit(QStringLiteral("TEVKIFAT_PAYDA"), QStringLiteral("Tevkifat Oranı Payda"),
                        QStringLiteral(",0"));

    m_withholdingCode =
        codeEdit(QStringLiteral("TEVKIFAT_KODU"), edocument::CodeCaptions::withholdingCodes());
    // codeEdit connected its own write first, so the code is stored before this runs. A known code
    // then sets the ratio to its tenths over 10; for example, a row holding 7 gives 7/10. showRow
    // is needed because write() holds m_writing, which blocks the dataset's refresh, so without it
    // the ratio editors would keep their old numbers. An unknown code leaves the ratio alone.
    connect(m_withholdingCode, &widgets::CodeChoiceEdit::codeChosen, this,
            [this](const QVariant &code) {
                if (const auto *row =
                        edocument::WithholdingCodes::shipped().find(code.toString())) {
                    write(QStringLiteral("TEVKIFAT_PAY"), row->tenths);
                    write(QStringLiteral("TEVKIFAT_PAYDA"), 10);
                    showRow();
                }
            });
    m_exemptionCode =
        codeEdit(QStringLiteral("ISTISNA_KODU"), edocument::CodeCaptions::exemptionCodes());
    m_levyType =
        codeEdit(QStringLiteral("ALAN_VERGISI_KODU"), edocument::CodeCaptions::levyTypes());

    m_documentPrefix = new QLineEdit(this);
    m_documentPrefix->setMaxLength(3);
    m_documentPrefix->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z0-9]{0,3}")), m_documentPrefix));
    bind(QStringLiteral("EBELGE_ONEK"), [this](const QVariant &value) {
        m_documentPrefix->setText(data::fieldvalue::toText(value));
    });
    connect(m_documentPrefix, &QLineEdit::textEdited, this,
            [this](const QString &text) { write(QStringLiteral("EBELGE_ONEK"), text.toUpper()); });

    m_pages = new QTabWidget(this);
    m_defaultRemarks = textEdit(QStringLiteral("VARSAYILAN_ACIKLAMA"));
    m_footnotes = textEdit(QStringLiteral("DIP_NOTLAR"));
    m_pages->addTab(m_defaultRemarks, QStringLiteral("Varsayılan Açıklama"));
    m_pages->addTab(m_footnotes, QStringLiteral("Fatura Dip Notları"));
    m_pages->setCurrentIndex(0);
    // Tab goes from the fields straight into the text of the page in front.
    m_pages->setFocusPolicy(Qt::NoFocus);
    m_pages->tabBar()->setFocusPolicy(Qt::NoFocus);

    m_closeButton = new QPushButton(QStringLiteral("Kapat"), this);
    // Not auto-default, so Enter in a field does not press "Kapat"; EnterNavigation handles Enter
    // instead.
    m_closeButton->setAutoDefault(false);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);

    auto *fields = new QGridLayout;
    auto addRow = [&](int row, const QString &caption, QWidget *field) {
        auto *label = new QLabel(caption, this);
        widgets::Captions::labelField(label, field);
        fields->addWidget(label, row, 0);
        fields->addWidget(field, row, 1);
    };
    addRow(0, QStringLiteral("Seri :"), m_series);
    addRow(1, QStringLiteral("Fatura No :"), m_invoiceNumber);
    addRow(2, QStringLiteral("Fiyat Ondalık Hane :"), m_moneyDigits);
    addRow(3, QStringLiteral("Miktar Ondalık Hane :"), m_quantityDigits);
    addRow(4, QStringLiteral("Varsayılan Kdv :"), m_defaultVat);
    fields->addWidget(m_defaultVatStatus, 4, 2);
    widgets::Captions::nameField(m_defaultVatStatus, QStringLiteral("Varsayılan Kdv Durumu"));
    addRow(5, QStringLiteral("Tevkifat Oranı :"), m_withholdingNumerator);
    auto *ratio = new QHBoxLayout;
    ratio->addWidget(new QLabel(QStringLiteral("/"), this));
    ratio->addWidget(m_withholdingDenominator);
    fields->addLayout(ratio, 5, 2);
    widgets::Captions::nameField(m_withholdingDenominator, QStringLiteral("Tevkifat Oranı Payda"));
    // Code editors span columns 1 to 3, and column 3 is the one that stretches, so they take the
    // spare width.
    auto addWideRow = [&](int row, const QString &caption, QWidget *field) {
        auto *label = new QLabel(caption, this);
        widgets::Captions::labelField(label, field);
        fields->addWidget(label, row, 0);
        fields->addWidget(field, row, 1, 1, 3);
    };
    addWideRow(6, QStringLiteral("Tevkifat Kodu :"), m_withholdingCode);
    addWideRow(7, QStringLiteral("Kdv İstisna Kodu :"), m_exemptionCode);
    addWideRow(8, QStringLiteral("Alan Vergisi Türü :"), m_levyType);
    addRow(9, QStringLiteral("e-Belge Ön Eki :"), m_documentPrefix);
    m_documentPrefix->setMaximumWidth(90);
    for (QWidget *number :
         {static_cast<QWidget *>(m_invoiceNumber), static_cast<QWidget *>(m_moneyDigits),
          static_cast<QWidget *>(m_quantityDigits), static_cast<QWidget *>(m_defaultVat),
          static_cast<QWidget *>(m_withholdingNumerator),
          static_cast<QWidget *>(m_withholdingDenominator)})
        number->setMaximumWidth(90);
    fields->setColumnStretch(3, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);

    // This one list drives both the Tab order and the Enter navigation. A new editor must be added
    // here, and also to the moveOn list below if Enter should leave it.
    QWidget *order[] = {m_series,
                        m_invoiceNumber,
                        m_moneyDigits,
                        m_quantityDigits,
                        m_defaultVat,
                        m_defaultVatStatus,
                        m_withholdingNumerator,
                        m_withholdingDenominator,
                        m_withholdingCode,
                        m_exemptionCode,
                        m_levyType,
                        m_documentPrefix,
                        m_defaultRemarks,
                        m_footnotes,
                        m_closeButton};
    // Links each neighbouring pair, starting from the second entry: series to invoice number,
    // invoice number to money digits, and so on up to "Kapat".
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Enter moves on from the fields; the text pages take it as a line break.
    auto *enter = new widgets::EnterNavigation(this);
    enter->setOrder({std::begin(order), std::end(order)});
    // The two text pages and "Kapat" are left out, so Enter keeps its usual meaning there.
    enter->moveOn({m_series, m_invoiceNumber, m_moneyDigits, m_quantityDigits, m_defaultVat,
                   m_defaultVatStatus, m_withholdingNumerator, m_withholdingDenominator,
                   m_withholdingCode, m_exemptionCode, m_levyType, m_documentPrefix});
    resize(560, 540);

    // Opened before the first showRow so that the editors start with the stored values.
    if (!m_settings.isOpen())
        m_settings.open();
    // A reload, a move to another row or a value change made elsewhere refreshes every editor.
    // This is skipped while m_writing is set, because the editor that caused the change already
    // shows the value.
    for (auto signal : {&data::Dataset::rowsReset, &data::Dataset::currentMoved,
                        &data::Dataset::currentValuesChanged})
        connect(&m_settings, signal, this, [this] {
            if (!m_writing)
                showRow();
        });
    showRow();
}

GeneralSettingsDialog::~GeneralSettingsDialog()
{
    // Taking the window down moves the focus out of its editors; what they would write then must
    // not reach a window that is already half destroyed.
    for (QObject *child : findChildren<QObject *>())
        disconnect(child, nullptr, this, nullptr);
}

// For example, with caption "Fatura No", entering 3000000000 fails fitsWholeNumber. showRow then
// puts the stored number back, and the warning states the qint32 limits in Turkish number format.
widgets::NumberEdit *GeneralSettingsDialog::wholeNumberEdit(const QString &column,
                                                            const QString &caption,
                                                            const QString &pattern)
{
    auto *edit = new widgets::NumberEdit(this);
    edit->setNumberFormat(format::NumberFormat{0, pattern, pattern});
    bind(column, [edit](const QVariant &value) { edit->setValue(value); });
    connect(edit, &widgets::NumberEdit::valueEdited, this,
            [this, column, caption](const QVariant &value) {
                if (fitsWholeNumber(value)) {
                    write(column, wholeNumber(value));
                    return;
                }
                // The stored value comes back into the editor; nothing is written.
                showRow();
                messages::Messages::showNotice(
                    this, messages::NoticeTitle::Warning,
                    QStringLiteral("%1 için %2 ile %3 arasında bir tam sayı girin.")
                        .arg(caption, format::turkishLocale().toString(qint32(lowestWholeNumber)),
                             format::turkishLocale().toString(qint32(highestWholeNumber))));
            });
    return edit;
}

// An editable combo whose list holds 0 to highest; typed text is checked by its own validator. A
// value is written when a list item is activated or when line editing finishes. If both happen for
// one entry, write() skips the second because the value already matches the stored one. Empty text
// writes null.
QComboBox *GeneralSettingsDialog::decimalsEdit(const QString &column, int highest)
{
    auto *edit = new QComboBox(this);
    edit->setEditable(true);
    edit->setInsertPolicy(QComboBox::NoInsert);
    for (int n = 0; n <= highest; ++n)
        edit->addItem(QString::number(n));
    edit->lineEdit()->setValidator(new QIntValidator(0, 99, edit));
    bind(column, [edit](const QVariant &value) {
        edit->setEditText(value.isNull() ? QString() : data::fieldvalue::toText(value));
    });
    auto entered = [this, edit, column] {
        const QString text = edit->currentText().trimmed();
        write(column, text.isEmpty() ? QVariant() : QVariant(text.toInt()));
    };
    connect(edit, &QComboBox::activated, this, entered);
    connect(edit->lineEdit(), &QLineEdit::editingFinished, this, entered);
    return edit;
}

// Writes the chosen code straight to the column; the caption pairs are only what the list offers.
widgets::CodeChoiceEdit *
GeneralSettingsDialog::codeEdit(const QString &column,
                                const QList<std::pair<QString, QString>> &choices)
{
    auto *edit = new widgets::CodeChoiceEdit(this);
    edit->setChoices(choices);
    bind(column, [edit](const QVariant &value) { edit->setValue(value); });
    connect(edit, &widgets::CodeChoiceEdit::codeChosen, this,
            [this, column](const QVariant &code) { write(column, code); });
    return edit;
}

// Adds the tab only once; a later call is ignored, even with another connection.
void GeneralSettingsDialog::showUnitCodes(data::Connection &connection)
{
    if (m_unitCodes)
        return;
    m_unitCodes = new UnitCodesPage(connection, this);
    m_pages->addTab(m_unitCodes, QStringLiteral("Birim Kodları"));
}

QPlainTextEdit *GeneralSettingsDialog::textEdit(const QString &column)
{
    auto *edit = new QPlainTextEdit(this);
    // Tab leaves the text instead of inserting a tab character, so it follows the window's tab
    // order.
    edit->setTabChangesFocus(true);
    bind(column, [edit](const QVariant &value) {
        const QString text = data::fieldvalue::toText(value);
        // The text is replaced only when it differs, because setPlainText resets the cursor and
        // undo history and emits textChanged. That emission reaches write(), which drops it while
        // showRow holds m_writing.
        if (edit->toPlainText() != text)
            edit->setPlainText(text);
    });
    // Every change writes the whole text; write() skips it when it equals the stored value.
    connect(edit, &QPlainTextEdit::textChanged, this,
            [this, edit, column] { write(column, edit->toPlainText()); });
    return edit;
}

// Bindings run in creation order each time showRow is called.
void GeneralSettingsDialog::bind(const QString &column, std::function<void(const QVariant &)> show)
{
    m_bindings.append(Binding{column, std::move(show)});
}

// Dropped while m_writing is set, so values an editor emits while being filled are never written
// back. Null or an empty string means clearing the column, and is written only when the stored
// value is not already null; this way leaving an empty field does not begin an edit. Any other
// value is compared with fieldvalue::equal so that an unchanged value starts no edit.
void GeneralSettingsDialog::write(const QString &column, const QVariant &value)
{
    if (m_writing)
        return;
    const QVariant stored = m_settings.isOpen() ? m_settings.value(column) : QVariant();
    const bool empty = value.isNull() || value.toString().isEmpty();
    if (empty ? stored.isNull() : data::fieldvalue::equal(stored, value))
        return;
    // Held while the dataset changes, so its change signals do not run showRow and overwrite the
    // editor the user is typing in.
    m_writing = true;
    messages::Messages::runCommand(this, [&] {
        m_settings.edit();
        m_settings.setValue(column, value);
    });
    m_writing = false;
}

// With the dataset closed, every editor is given a null value and shows empty.
void GeneralSettingsDialog::showRow()
{
    m_writing = true;
    for (const Binding &binding : m_bindings)
        binding.show(m_settings.isOpen() ? m_settings.value(binding.column) : QVariant());
    m_writing = false;
}

} // namespace kovra::settings
