#pragma once

#include "widgets/maskedvalueedit.h"

namespace kovra::widgets {

// A date typed as dd.MM.yyyy; the value is a QDate, or null when blank.
class MaskedDateEdit : public MaskedValueEdit
{
    Q_OBJECT

public:
    explicit MaskedDateEdit(QWidget *parent = nullptr);

protected:
    QVariant parse(const QString &text) const override;
    QString textOf(const QVariant &value) const override;
    QVariant normalized(const QVariant &stored) const override;
    QVariant now() const override;
};

} // namespace kovra::widgets
