/*
 * Date editor built on the masked base. Text in the dd.MM.yyyy mask becomes a QDate. A stored
 * value of any type is brought to a QDate or to null. now() supplies today's date for the base's
 * invalid-entry policy. The base calls these hooks from value(), setValue() and acceptEntry().
 */
#include "widgets/maskeddateedit.h"

#include <QDate>
#include <QDateTime>

namespace kovra::widgets {

namespace {
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");
}

MaskedDateEdit::MaskedDateEdit(QWidget *parent)
    : MaskedValueEdit(QStringLiteral("99.99.9999;_"), parent)
{}

QVariant MaskedDateEdit::parse(const QString &text) const
{
    const QDate date = QDate::fromString(text, kDateFormat);
    return date.isValid() ? QVariant(date) : QVariant();
}

QString MaskedDateEdit::textOf(const QVariant &value) const
{
    return value.toDate().toString(kDateFormat);
}

// A date-time keeps only its date. A string is tried in the editor's own format first, then as an
// ISO date, and the ISO result goes through this function again to be checked.
QVariant MaskedDateEdit::normalized(const QVariant &stored) const
{
    if (stored.isNull())
        return QVariant();
    if (stored.typeId() == QMetaType::QDateTime)
        return stored.toDateTime().date();
    if (stored.typeId() == QMetaType::QString) {
        const QVariant typed = parse(stored.toString());
        return typed.isValid() ? typed
                               : normalized(QDate::fromString(stored.toString(), Qt::ISODate));
    }
    // Anything else that converts to a valid QDate is kept; every other value becomes null.
    const QDate date = stored.toDate();
    return date.isValid() ? QVariant(date) : QVariant();
}

QVariant MaskedDateEdit::now() const
{
    return QDate::currentDate();
}

} // namespace kovra::widgets
