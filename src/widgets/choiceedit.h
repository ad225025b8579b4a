#pragma once

#include "widgets/choicelist.h"

#include <QComboBox>
#include <QVariant>

namespace kovra::widgets {

// A drop-down of fixed choices whose value is the stored value of the chosen item; a value that
// is not listed shows an empty editor.
class ChoiceEdit : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue USER true)

public:
    explicit ChoiceEdit(QWidget *parent = nullptr);

    void setChoices(const ChoiceList &choices);
    QVariant value() const;
    void setValue(const QVariant &value);

private:
    ChoiceList m_choices;
    QVariant m_unlisted; // a stored value outside the list, kept until the user chooses
};

} // namespace kovra::widgets
