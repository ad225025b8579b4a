#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace kovra::widgets {

// The stored values of a choice editor or grid column and the texts shown for them.
class ChoiceList
{
public:
    struct Choice
    {
        QVariant value;
        QString text;
    };

    ChoiceList() = default;
    explicit ChoiceList(QList<Choice> choices);

    // VAT status: "Hariç" stored as 1, "Dahil" stored as 2.
    static ChoiceList vatStatus();

    const QList<Choice> &choices() const { return m_choices; }
    // -1 for a value that is not listed (an empty or unknown stored value).
    int indexOf(const QVariant &value) const;
    // "" for a value that is not listed.
    QString textFor(const QVariant &value) const;

private:
    QList<Choice> m_choices;
};

} // namespace kovra::widgets
