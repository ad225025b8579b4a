#include "widgets/codechoiceedit.h"

#include <QAbstractItemView>

namespace kovra::widgets {

namespace {

// Room for a caption of about this many characters in the open list.
constexpr int listCharacters = 70;

} // namespace

CodeChoiceEdit::CodeChoiceEdit(QWidget *parent) : QComboBox(parent)
{
    // The closed box stays as narrow as its layout makes it; the list opens wide enough to read.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(4);
    view()->setMinimumWidth(fontMetrics().averageCharWidth() * listCharacters);
    view()->setTextElideMode(Qt::ElideRight);
    connect(this, &QComboBox::activated, this, [this] { emit codeChosen(value()); });
}

void CodeChoiceEdit::setChoices(const Choices &choices)
{
    const QVariant current = value();
    m_choices = choices;
    clear();
    addItem(QString());
    for (const auto &[code, caption] : choices) {
        addItem(caption, code);
        setItemData(count() - 1, caption, Qt::ToolTipRole);
    }
    setValue(current);
}

QVariant CodeChoiceEdit::value() const
{
    const QVariant code = currentData();
    return code.toString().isEmpty() ? QVariant() : code;
}

void CodeChoiceEdit::setValue(const QVariant &value)
{
    const QString code = value.toString().trimmed();
    setToolTip(QString());
    // An unlisted code shown earlier goes again; the table's items stay.
    while (count() > m_choices.size() + 1)
        removeItem(count() - 1);
    if (code.isEmpty()) {
        setCurrentIndex(0);
        return;
    }
    int index = findData(code);
    if (index < 0) {
        addItem(QStringLiteral("%1 - (listede yok)").arg(code), code);
        index = count() - 1;
    }
    setCurrentIndex(index);
    setToolTip(itemText(index));
}

} // namespace kovra::widgets
