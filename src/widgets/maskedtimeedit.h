#pragma once

#include "widgets/maskedvalueedit.h"

namespace kovra::widgets {

// A time of day typed as HH:mm; the value is a QTime, or null when blank.
class MaskedTimeEdit : public MaskedValueEdit
{
    Q_OBJECT

public:
    explicit MaskedTimeEdit(QWidget *parent = nullptr);

protected:
    QVariant parse(const QString &text) const override;
    QString textOf(const QVariant &value) const override;
    QVariant normalized(const QVariant &stored) const override;
    QVariant now() const override;
};

} // namespace kovra::widgets
