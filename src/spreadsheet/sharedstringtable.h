#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace kovra::spreadsheet {

// The workbook's table of shared strings: every text cell refers to its string by number.
class SharedStringTable
{
public:
    // The string's number; a string already in the table keeps its number.
    quint32 add(const QString &text);
    int uniqueCount() const { return int(m_strings.size()); }

    // The SST record with its CONTINUE records, followed by the EXTSST index, for a table that
    // starts at streamOffset in the workbook stream.
    QByteArray encoded(quint32 streamOffset) const;

private:
    QHash<QString, quint32> m_numbers;
    QStringList m_strings;
    quint32 m_referenceCount = 0;
};

} // namespace kovra::spreadsheet
