#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace kovra::data {
class Dataset;
}

namespace kovra::widgets {
class CodeChoiceEdit;
class CurrencyField;
class MaskedValueEdit;
class NumberEdit;
} // namespace kovra::widgets

namespace kovra::invoice {

// Binds the fields of a window to the columns of a dataset's current row: each field shows the
// row's value and follows every move, post and re-read of it; what the user enters is handed to
// the column's writer, only when it differs from the stored value. The default writer puts the
// row into editing and sets the column, inside the window's command handling.
//
//     CurrentRowBinding header(companyStore.invoiceHeaders(), window);
//     header.bindText(unvani, "UNVANI");
//     header.bindNumber(yuvarla, "YUVARLA", [&](const QVariant &v) { editor.changeTotalsInput(...);
//     });
class CurrentRowBinding : public QObject
{
    Q_OBJECT

public:
    using Writer = std::function<void(const QVariant &value)>;

    CurrentRowBinding(data::Dataset &dataset, QWidget *window);

    void bindText(QLineEdit *field, const QString &column);
    void bindNumber(widgets::NumberEdit *field, const QString &column, Writer writer = {});
    void bindMasked(widgets::MaskedValueEdit *field, const QString &column);
    void bindCurrency(widgets::CurrencyField *field, const QString &column);
    void bindNotes(QPlainTextEdit *field, const QString &column);
    void bindCode(widgets::CodeChoiceEdit *field, const QString &column, Writer writer = {});

    // Shows the current row's values in every field.
    void showRow();
    // From now on what the fields report is ignored: the store is being closed.
    void stopWriting() { m_stopped = true; }

private:
    struct Binding
    {
        QString column;
        std::function<void(const QVariant &)> show;
    };

    QVariant stored(const QString &column) const;
    void write(const QString &column, const QVariant &value, const Writer &writer);

    data::Dataset &m_dataset;
    QWidget *m_window;
    QList<Binding> m_bindings;
    bool m_showing = false;
    bool m_stopped = false;
};

} // namespace kovra::invoice
