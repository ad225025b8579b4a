#pragma once

#include <QDialog>
#include <QList>
#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace kovra::data {
class Connection;
class Dataset;
} // namespace kovra::data

namespace kovra::widgets {
class ChoiceEdit;
class CodeChoiceEdit;
class NumberEdit;
} // namespace kovra::widgets

namespace kovra::settings {

class UnitCodesPage;

// The general settings window "Genel Ayarlar": its editors show and write the settings row
// (`settings`) directly. It has no save or cancel of its own; a change stays pending in the
// row for the invoice editor's save or cancel. Typing into it while the table has no row begins
// one. "Kapat" closes the window, which then deletes itself.
class GeneralSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit GeneralSettingsDialog(data::Dataset &settings, QWidget *parent = nullptr);
    ~GeneralSettingsDialog() override;

    QLineEdit *seriesEdit() const { return m_series; }
    widgets::NumberEdit *invoiceNumberEdit() const { return m_invoiceNumber; }
    QComboBox *moneyDigitsEdit() const { return m_moneyDigits; }
    QComboBox *quantityDigitsEdit() const { return m_quantityDigits; }
    widgets::NumberEdit *defaultVatEdit() const { return m_defaultVat; }
    widgets::ChoiceEdit *defaultVatStatusEdit() const { return m_defaultVatStatus; }
    widgets::NumberEdit *withholdingNumeratorEdit() const { return m_withholdingNumerator; }
    widgets::NumberEdit *withholdingDenominatorEdit() const { return m_withholdingDenominator; }
    // The GİB withholding codes (`TEVKIFAT_KODU`); choosing one sets the ratio it takes.
    widgets::CodeChoiceEdit *withholdingCodeEdit() const { return m_withholdingCode; }
    // The default VAT exemption code of new invoices (`ISTISNA_KODU`).
    widgets::CodeChoiceEdit *exemptionCodeEdit() const { return m_exemptionCode; }
    // The default tax type of a levy on new invoices (`ALAN_VERGISI_KODU`).
    widgets::CodeChoiceEdit *levyTypeEdit() const { return m_levyType; }
    // The 3-character prefix of e-document numbers (`EBELGE_ONEK`).
    QLineEdit *documentPrefixEdit() const { return m_documentPrefix; }
    QTabWidget *textPages() const { return m_pages; }
    QPlainTextEdit *defaultRemarksEdit() const { return m_defaultRemarks; }
    QPlainTextEdit *footnotesEdit() const { return m_footnotes; }
    QPushButton *closeButton() const { return m_closeButton; }

    // Adds the page "Birim Kodları" with the company's unit codes, stored through `connection`.
    void showUnitCodes(data::Connection &connection);
    UnitCodesPage *unitCodesPage() const { return m_unitCodes; }

private:
    struct Binding
    {
        QString column;
        std::function<void(const QVariant &)> show;
    };

    // An editor of an INTEGER column; a number outside its range is refused with a message
    // naming `caption` and the stored value shown again.
    widgets::NumberEdit *wholeNumberEdit(const QString &column, const QString &caption,
                                         const QString &pattern);
    QComboBox *decimalsEdit(const QString &column, int highest);
    widgets::CodeChoiceEdit *codeEdit(const QString &column,
                                      const QList<std::pair<QString, QString>> &choices);
    QPlainTextEdit *textEdit(const QString &column);
    void bind(const QString &column, std::function<void(const QVariant &)> show);
    // Writes a value the user entered, beginning the settings row when there is none.
    void write(const QString &column, const QVariant &value);
    void showRow();

    data::Dataset &m_settings;
    QList<Binding> m_bindings;
    bool m_writing = false;

    QLineEdit *m_series;
    widgets::NumberEdit *m_invoiceNumber;
    QComboBox *m_moneyDigits;
    QComboBox *m_quantityDigits;
    widgets::NumberEdit *m_defaultVat;
    widgets::ChoiceEdit *m_defaultVatStatus;
    widgets::NumberEdit *m_withholdingNumerator;
    widgets::NumberEdit *m_withholdingDenominator;
    widgets::CodeChoiceEdit *m_withholdingCode;
    widgets::CodeChoiceEdit *m_exemptionCode;
    widgets::CodeChoiceEdit *m_levyType;
    QLineEdit *m_documentPrefix;
    QTabWidget *m_pages;
    QPlainTextEdit *m_defaultRemarks;
    QPlainTextEdit *m_footnotes;
    QPushButton *m_closeButton;
    UnitCodesPage *m_unitCodes = nullptr;
};

} // namespace kovra::settings
