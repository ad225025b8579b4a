#pragma once

#include "format/numberformat.h"

#include <QLineEdit>
#include <QPointer>
#include <QVariant>

class QRegularExpressionValidator;

namespace kovra::widgets {

class NumberFormatDefinition;

// A number editor: shows its value with the display pattern and, while focused, with the display
// pattern again (the default) or the edit pattern. Its value is a double, or null when empty.
// Either has a fixed format or follows a shared NumberFormatDefinition.
class NumberEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue USER true)

public:
    explicit NumberEdit(QWidget *parent = nullptr);

    void setNumberFormat(const format::NumberFormat &format);
    void setFormatDefinition(NumberFormatDefinition *definition);
    void setDisplayPatternWhileEditing(bool on);

    // What is typed so far while the user edits, rounded to the fraction digits.
    QVariant value() const;
    void setValue(const QVariant &value);

signals:
    // The user finished an entry that changed the value.
    void valueEdited(const QVariant &value);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void acceptEntry();
    void showValue();
    void updateValidator();

    QRegularExpressionValidator *m_validator;
    format::NumberFormat m_format;
    QPointer<NumberFormatDefinition> m_definition;
    bool m_displayWhileEditing = true;
    QVariant m_value;
};

} // namespace kovra::widgets
