#pragma once

#include <QLineEdit>
#include <QVariant>

namespace kovra::widgets {

// A value typed through an input mask (a date or a time). Blank means null. An entry that is not
// a valid value is either taken back (the value stays what it was) or replaced by the current
// date or time, as the owner chooses.
class MaskedValueEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue USER true)

public:
    enum class InvalidEntry { Revert, Now };

    void setInvalidEntry(InvalidEntry policy) { m_invalidEntry = policy; }

    // What the entry so far stands for; an invalid entry already counts as the policy says.
    QVariant value() const;
    void setValue(const QVariant &value);

signals:
    // The user left or confirmed an entry that is not a valid value.
    void invalidEntered(const QString &text);

protected:
    MaskedValueEdit(const QString &inputMask, QWidget *parent);

    // An invalid QVariant when the text is not a valid value.
    virtual QVariant parse(const QString &text) const = 0;
    virtual QString textOf(const QVariant &value) const = 0;
    // The value of a stored value in this editor's type; null when it has none.
    virtual QVariant normalized(const QVariant &stored) const = 0;
    virtual QVariant now() const = 0;

    void focusOutEvent(QFocusEvent *event) override;

private:
    bool isBlank() const;
    void acceptEntry();

    InvalidEntry m_invalidEntry = InvalidEntry::Revert;
    QVariant m_value;
};

} // namespace kovra::widgets
