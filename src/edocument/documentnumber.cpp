/*
 * Parses, validates, formats and issues e-document numbers made of prefix, year and a 9-digit
 * sequence. parse and text are inverses for valid numbers. next checks its inputs, reads the last
 * number given, and continues that sequence only when the prefix and year match; otherwise it
 * starts again at 1.
 */
#include "edocument/documentnumber.h"

#include <QRegularExpression>

namespace kovra::edocument {

namespace {

// The largest sequence that fits in nine digits.
constexpr qint64 lastSequence = 999999999;

} // namespace

std::optional<DocumentNumber> DocumentNumber::parse(const QString &text)
{
    // The rules' InvoiceIDCheck: '^[A-Z0-9]{3}20[0-9]{2}[0-9]{9}$'.
    static const QRegularExpression pattern(
        QStringLiteral("^([A-Z0-9]{3})(20[0-9]{2})([0-9]{9})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const qint64 sequence = match.captured(3).toLongLong();
    // A sequence of all zeros is rejected, so valid numbers start at 1.
    if (sequence == 0)
        return std::nullopt;
    return DocumentNumber(match.captured(1), match.captured(2).toInt(), sequence);
}

bool DocumentNumber::isValidPrefix(const QString &prefix)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Z0-9]{3}$"));
    return pattern.match(prefix).hasMatch();
}

QString DocumentNumber::next(const QString &prefix, int year, const QString &lastUsed,
                             QString *error)
{
    // Sets the error only when a pointer was given, and returns the empty text that signals
    // failure.
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return QString();
    };
    if (!isValidPrefix(prefix))
        return fail(QStringLiteral("e-Belge ön eki \"%1\" geçersiz: üç büyük harf ya da rakam "
                                   "olmalı (Türkçe harfler olmadan), örneğin \"KVR\".")
                        .arg(prefix));
    if (year < 2000 || year > 2099)
        return fail(QStringLiteral("e-Belge numarası için yıl %1 geçersiz.").arg(year));
    qint64 sequence = 1;
    if (!lastUsed.isEmpty()) {
        const std::optional<DocumentNumber> last = parse(lastUsed);
        if (!last)
            return fail(
                QStringLiteral("Son verilen e-belge numarası \"%1\" geçersiz.").arg(lastUsed));
        // A last number with a different prefix is ignored, even when its year is later.
        if (last->prefix() == prefix && last->year() > year)
            return fail(QStringLiteral("Son verilen e-belge numarası %1 daha sonraki bir yıla ait; "
                                       "%2 tarihli bir faturaya numara verilemez.")
                            .arg(lastUsed)
                            .arg(year));
        // "KVR2026000000041" in 2026 gives 42. A last number from an earlier year leaves the
        // sequence at 1.
        if (last->prefix() == prefix && last->year() == year) {
            if (last->sequence() >= lastSequence)
                return fail(QStringLiteral("%1 yılı için %2 ön ekli e-belge numaraları tükendi.")
                                .arg(year)
                                .arg(prefix));
            sequence = last->sequence() + 1;
        }
    }
    // On success the error is cleared, so a message from an earlier call does not linger.
    if (error)
        error->clear();
    return DocumentNumber(prefix, year, sequence).text();
}

QString DocumentNumber::text() const
{
    // Pads the sequence to nine digits with leading zeros; the year is already four digits.
    return m_prefix + QString::number(m_year) +
           QStringLiteral("%1").arg(m_sequence, 9, 10, QLatin1Char('0'));
}

} // namespace kovra::edocument
