/*
 * Time-of-day editor built on the masked base. Hours and minutes typed through the HH:mm mask
 * become a QTime. A stored date-time, string or time is reduced to a QTime or to null. now() gives
 * the current time for the base's invalid-entry policy.
 */
#include "widgets/maskedtimeedit.h"

#include <QDateTime>
#include <QTime>

namespace kovra::widgets {

namespace {
const QString kTimeFormat = QStringLiteral("HH:mm");
}

MaskedTimeEdit::MaskedTimeEdit(QWidget *parent) : MaskedValueEdit(QStringLiteral("99:99;_"), parent)
{}

QVariant MaskedTimeEdit::parse(const QString &text) const
{
    const QTime time = QTime::fromString(text, kTimeFormat);
    return time.isValid() ? QVariant(time) : QVariant();
}

QString MaskedTimeEdit::textOf(const QVariant &value) const
{
    return value.toTime().toString(kTimeFormat);
}

QVariant MaskedTimeEdit::normalized(const QVariant &stored) const
{
    if (stored.isNull())
        return QVariant();
    if (stored.typeId() == QMetaType::QDateTime)
        return stored.toDateTime().time();
    // Unlike the date editor, a string is read only as ISO, which also accepts seconds.
    const QTime time = stored.typeId() == QMetaType::QString
                           ? QTime::fromString(stored.toString(), Qt::ISODate)
                           : stored.toTime();
    return time.isValid() ? QVariant(time) : QVariant();
}

QVariant MaskedTimeEdit::now() const
{
    // Seconds and milliseconds are dropped so the value holds no more than the HH:mm text can
    // show.
    const QTime time = QTime::currentTime();
    return QTime(time.hour(), time.minute());
}

} // namespace kovra::widgets
