/*
 * Fills a QComboBox from a ChoiceList and reads the chosen item's stored value. A value that the
 * list does not hold sets index -1 and is kept in m_unlisted, so value() returns it unchanged
 * until an item is chosen.
 */
#include "widgets/choiceedit.h"

namespace kovra::widgets {

ChoiceEdit::ChoiceEdit(QWidget *parent) : QComboBox(parent) {}

void ChoiceEdit::setChoices(const ChoiceList &choices)
{
    // The current value survives a reload: it is selected again if the new list holds it, or kept
    // as unlisted if not.
    const QVariant current = value();
    m_choices = choices;
    clear();
    for (const ChoiceList::Choice &choice : choices.choices())
        addItem(choice.text, choice.value);
    setValue(current);
}

QVariant ChoiceEdit::value() const
{
    return currentIndex() < 0 ? m_unlisted : currentData();
}

void ChoiceEdit::setValue(const QVariant &value)
{
    const int index = m_choices.indexOf(value);
    // Index -1 empties the editor; a listed value clears m_unlisted so value() reads the item data
    // instead.
    m_unlisted = index < 0 ? value : QVariant();
    setCurrentIndex(index);
}

} // namespace kovra::widgets
