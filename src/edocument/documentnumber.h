#pragma once

#include <QString>

#include <optional>

namespace kovra::edocument {

// The administration's e-document number: a 3-character prefix (A-Z, 0-9) the company chooses
// (`TANIMLAR` `EBELGE_ONEK`), the 4-digit year of issue and a 9-digit sequence that starts again
// at 1 every year: "KVR2026000000001".
class DocumentNumber
{
public:
    DocumentNumber(const QString &prefix, int year, qint64 sequence)
        : m_prefix(prefix), m_year(year), m_sequence(sequence)
    {}

    // The parts of a valid number; nothing for anything else.
    static std::optional<DocumentNumber> parse(const QString &text);
    static bool isValid(const QString &text) { return parse(text).has_value(); }
    static bool isValidPrefix(const QString &prefix);

    // The number to give an invoice issued in `year` after `lastUsed`, the highest number the
    // company has given with this prefix (empty when none): the next sequence of the same prefix
    // and year, otherwise the year's first. Empty, with a Turkish reason in `error`, when the
    // prefix or `lastUsed` is malformed, `lastUsed` belongs to a later year, or the year's
    // sequence is used up.
    static QString next(const QString &prefix, int year, const QString &lastUsed, QString *error);

    QString prefix() const { return m_prefix; }
    int year() const { return m_year; }
    qint64 sequence() const { return m_sequence; }
    QString text() const;

private:
    QString m_prefix;
    int m_year = 0;
    qint64 m_sequence = 0;
};

} // namespace kovra::edocument
