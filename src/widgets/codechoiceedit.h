#pragma once

#include <QComboBox>
#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace kovra::widgets {

// A drop-down of codes from a fixed table (the GİB withholding codes, exemption codes, tax
// types), each shown with its caption ("603 - Makine bakım onarım (7/10)"), and an empty first
// item for "no code". Its value is the chosen code, or null for the empty item. A stored code the
// table does not hold is shown as it is, marked, so that it is neither hidden nor lost.
class CodeChoiceEdit : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue USER true)

public:
    // (code, caption) pairs in the order the list shows them.
    using Choices = QList<std::pair<QString, QString>>;

    explicit CodeChoiceEdit(QWidget *parent = nullptr);

    void setChoices(const Choices &choices);
    QVariant value() const;
    void setValue(const QVariant &value);

signals:
    // The user chose an item (also the item already shown); `code` is null for the empty one.
    void codeChosen(const QVariant &code);

private:
    Choices m_choices;
};

} // namespace kovra::widgets
