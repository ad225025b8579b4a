/*
 * Keeps editor widgets in step with the current row of a dataset. Each bind call records how to
 * show a column in its widget and, for editable widgets, connects the widget's edit signal to
 * write(). showRow() pushes the stored values into every bound widget whenever the dataset is
 * reset, moves or changes its current values. write() stores an edited value through
 * Messages::runCommand, either with a given Writer or by editing the dataset directly, and skips
 * values that equal what is stored.
 */
#include "invoice/currentrowbinding.h"

#include "data/dataset.h"
#include "data/decimal.h"
#include "data/fieldvalue.h"
#include "messages/messages.h"
#include "widgets/codechoiceedit.h"
#include "widgets/currencyfield.h"
#include "widgets/maskedvalueedit.h"
#include "widgets/numberedit.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace kovra::invoice {

CurrentRowBinding::CurrentRowBinding(data::Dataset &dataset, QWidget *window)
    : QObject(window), m_dataset(dataset), m_window(window)
{
    // Any of these three signals can leave the shown values stale.
    for (auto signal : {&data::Dataset::rowsReset, &data::Dataset::currentMoved,
                        &data::Dataset::currentValuesChanged})
        connect(&m_dataset, signal, this, &CurrentRowBinding::showRow);
}

void CurrentRowBinding::bindText(QLineEdit *field, const QString &column)
{
    m_bindings.append({column, [field](const QVariant &value) {
                           field->setText(data::fieldvalue::toText(value));
                           // Clearing the modified flag after filling the field keeps the next
                           // editingFinished from writing a value the user never typed.
                           field->setModified(false);
                       }});
    connect(field, &QLineEdit::editingFinished, this, [this, field, column] {
        // editingFinished also fires when focus simply leaves the field, so only a text the user
        // changed is written.
        if (field->isModified())
            write(column, field->text(), {});
        field->setModified(false);
    });
}

void CurrentRowBinding::bindNumber(widgets::NumberEdit *field, const QString &column, Writer writer)
{
    m_bindings.append({column, [field](const QVariant &value) { field->setValue(value); }});
    connect(field, &widgets::NumberEdit::valueEdited, this,
            [this, column, writer](const QVariant &value) { write(column, value, writer); });
}

void CurrentRowBinding::bindMasked(widgets::MaskedValueEdit *field, const QString &column)
{
    m_bindings.append({column, [field](const QVariant &value) { field->setValue(value); }});
    connect(field, &QLineEdit::editingFinished, this,
            [this, field, column] { write(column, field->value(), {}); });
}

void CurrentRowBinding::bindCurrency(widgets::CurrencyField *field, const QString &column)
{
    // The currency field is only shown; nothing connects it back to write().
    m_bindings.append({column, [field](const QVariant &value) { field->setValue(value); }});
}

void CurrentRowBinding::bindNotes(QPlainTextEdit *field, const QString &column)
{
    m_bindings.append({column, [field](const QVariant &value) {
                           const QString text = data::fieldvalue::toText(value);
                           // Unchanged text is not set again, since setPlainText would fire
                           // textChanged and clear the field's undo history.
                           if (field->toPlainText() != text)
                               field->setPlainText(text);
                       }});
    connect(field, &QPlainTextEdit::textChanged, this,
            [this, field, column] { write(column, field->toPlainText(), {}); });
}

void CurrentRowBinding::bindCode(widgets::CodeChoiceEdit *field, const QString &column,
                                 Writer writer)
{
    m_bindings.append({column, [field](const QVariant &value) { field->setValue(value); }});
    connect(field, &widgets::CodeChoiceEdit::codeChosen, this,
            [this, column, writer](const QVariant &code) { write(column, code, writer); });
}

void CurrentRowBinding::showRow()
{
    if (m_showing)
        return;
    // While set, write() ignores the signals the widgets send as they are filled, so showing a row
    // never edits it.
    m_showing = true;
    for (const Binding &binding : std::as_const(m_bindings))
        binding.show(stored(binding.column));
    m_showing = false;
}

QVariant CurrentRowBinding::stored(const QString &column) const
{
    // A closed dataset gives a null value, which every bound widget then shows as empty.
    if (!m_dataset.isOpen())
        return {};
    // The fields take NUMERIC values as doubles, as the grids do.
    const QVariant value = m_dataset.value(column);
    if (value.metaType() == QMetaType::fromType<data::Decimal>())
        return value.value<data::Decimal>().toDouble();
    return value;
}

void CurrentRowBinding::write(const QString &column, const QVariant &value, const Writer &writer)
{
    if (m_showing || m_stopped)
        return;
    const QVariant before = stored(column);
    // Null and empty text count as the same, so clearing a field whose column is NULL writes
    // nothing, e.g. before NULL and value "" return here.
    const bool empty = value.isNull() || value.toString().isEmpty();
    if (empty ? before.isNull() || before.toString().isEmpty()
              : data::fieldvalue::equal(before, value))
        return;
    messages::Messages::runCommand(m_window, [&] {
        // A Writer takes over the whole store for its column; without one the dataset is put in
        // edit mode and the value set.
        if (writer) {
            writer(value);
            return;
        }
        m_dataset.edit();
        m_dataset.setValue(column, value);
    });
}

} // namespace kovra::invoice
