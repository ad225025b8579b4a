#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace kovra::edocument {

// Units of measure as an e-document names them: the UN/ECE code (`unitCode`, "C62", "KGM") of
// a unit as cards and lines carry it ("Adet", "kg", "M²"). The program ships a table of the usual
// Turkish units (units.tsv); the user's own mappings are added over it. Names match in Turkish
// upper case with a final "." dropped: "adet", "Adet", "ADET" and "Ad." are one unit, "litre"
// is "LİTRE" (dotted İ) and "LITRE" is spelled out in the table on its own.
class UnitCodes
{
public:
    // The shipped table, read once.
    static const UnitCodes &shipped();

    // The code `unit` stands for; empty when the table does not know it.
    QString codeFor(const QString &unit) const;

    // Lets `unit` stand for `code` (over a shipped meaning). False, changing nothing, when the
    // unit is blank or the code is not one the administration's rules accept.
    bool addMapping(const QString &unit, const QString &code);

    // Whether the administration's rules accept `code` as a unitCode.
    static bool isAcceptedCode(const QString &code);

    struct Entry
    {
        QString code;
        QString name; // the first Turkish name of the code in the table
    };
    // The shipped codes with the name a list shows, in the table's order.
    const QList<Entry> &entries() const { return m_entries; }

    // The form names are compared in.
    static QString comparisonKey(const QString &unit);

private:
    UnitCodes() = default;

    QHash<QString, QString> m_codeByKey;
    QList<Entry> m_entries;
};

} // namespace kovra::edocument
