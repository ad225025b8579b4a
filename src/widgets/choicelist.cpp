/*
 * Holds the stored values of a choice editor or grid column and their texts. sameValue() lets a
 * stored value of any column type match its listed value: indexOf() uses it to find the position
 * of a stored value, and textFor() returns the text at that position.
 */
#include "widgets/choicelist.h"

namespace kovra::widgets {

namespace {

// Stored values arrive as integers, doubles or texts depending on the column type.
bool sameValue(const QVariant &stored, const QVariant &listed)
{
    // Null or invalid stored values match nothing, so an empty column gives -1 and an empty text.
    if (stored.isNull() || !stored.isValid())
        return false;
    bool storedIsNumber = false;
    bool listedIsNumber = false;
    // When both sides convert to numbers, they are compared as numbers: stored 1.0 or "1" matches
    // listed 1. Otherwise their texts are compared.
    const double storedNumber = stored.toDouble(&storedIsNumber);
    const double listedNumber = listed.toDouble(&listedIsNumber);
    if (storedIsNumber && listedIsNumber)
        return storedNumber == listedNumber;
    return stored.toString() == listed.toString();
}

} // namespace

ChoiceList::ChoiceList(QList<Choice> choices) : m_choices(std::move(choices)) {}

ChoiceList ChoiceList::vatStatus()
{
    return ChoiceList({{1, QStringLiteral("Hariç")}, {2, QStringLiteral("Dahil")}});
}

int ChoiceList::indexOf(const QVariant &value) const
{
    for (qsizetype i = 0; i < m_choices.size(); ++i) {
        // The first matching entry wins.
        if (sameValue(value, m_choices[i].value))
            return int(i);
    }
    return -1;
}

QString ChoiceList::textFor(const QVariant &value) const
{
    const int index = indexOf(value);
    return index < 0 ? QString() : m_choices[index].text;
}

} // namespace kovra::widgets
