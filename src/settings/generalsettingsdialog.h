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
class Dataset;
}

namespace kovra::widgets {
class ChoiceEdit;
class NumberEdit;
} // namespace kovra::widgets

namespace kovra::settings {

// The general settings window "Genel Ayarlar": its editors show and write the settings row
// (`settings`) directly. It has no save or cancel of its own; a change stays pending in the
// row for the invoice editor's save or cancel. Typing into it while the table has no row begins
// one. "Kapat" closes the window, which then deletes itself.
class GeneralSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit GeneralSettingsDialog(data::Dataset &settings, QWidget *parent = nullptr);

    QLineEdit *seriEdit() const { return m_seri; }
    widgets::NumberEdit *faturaNoEdit() const { return m_faturaNo; }
    QComboBox *paraOndalikEdit() const { return m_paraOndalik; }
    QComboBox *miktarOndalikEdit() const { return m_miktarOndalik; }
    widgets::NumberEdit *varsayilanKdvEdit() const { return m_varsayilanKdv; }
    widgets::ChoiceEdit *varsayilanKdvDurumEdit() const { return m_varsayilanKdvDurum; }
    widgets::NumberEdit *tevkifatPayEdit() const { return m_tevkifatPay; }
    widgets::NumberEdit *tevkifatPaydaEdit() const { return m_tevkifatPayda; }
    QTabWidget *textPages() const { return m_pages; }
    QPlainTextEdit *varsayilanAciklamaEdit() const { return m_varsayilanAciklama; }
    QPlainTextEdit *dipNotlarEdit() const { return m_dipNotlar; }
    QPushButton *kapatButton() const { return m_kapat; }

private:
    struct Binding
    {
        QString column;
        std::function<void(const QVariant &)> show;
    };

    widgets::NumberEdit *wholeNumberEdit(const QString &column, const QString &pattern);
    QComboBox *decimalsEdit(const QString &column, int highest);
    QPlainTextEdit *textEdit(const QString &column);
    void bind(const QString &column, std::function<void(const QVariant &)> show);
    // Writes a value the user entered, beginning the settings row when there is none.
    void write(const QString &column, const QVariant &value);
    void showRow();

    data::Dataset &m_settings;
    QList<Binding> m_bindings;
    bool m_writing = false;

    QLineEdit *m_seri;
    widgets::NumberEdit *m_faturaNo;
    QComboBox *m_paraOndalik;
    QComboBox *m_miktarOndalik;
    widgets::NumberEdit *m_varsayilanKdv;
    widgets::ChoiceEdit *m_varsayilanKdvDurum;
    widgets::NumberEdit *m_tevkifatPay;
    widgets::NumberEdit *m_tevkifatPayda;
    QTabWidget *m_pages;
    QPlainTextEdit *m_varsayilanAciklama;
    QPlainTextEdit *m_dipNotlar;
    QPushButton *m_kapat;
};

} // namespace kovra::settings
