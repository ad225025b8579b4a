#include "spreadsheet/csvwriter.h"

#include "spreadsheet/cp1254codec.h"
#include "spreadsheet/displaytext.h"
#include "spreadsheet/outputfile.h"

namespace kovra::spreadsheet {

CsvWriter::CsvWriter(const QLocale &locale) : m_locale(locale) {}

bool CsvWriter::write(const Sheet &sheet, const QString &path)
{
    m_errorString.clear();
    return OutputFile::write(path, encoded(sheet), &m_errorString);
}

QByteArray CsvWriter::encoded(const Sheet &sheet) const
{
    const int columns = sheet.columnCount();
    QString text;
    for (int r = 0; r < sheet.rowCount(); ++r) {
        for (int c = 0; c < columns; ++c) {
            if (c > 0)
                text += separator;
            text += field(DisplayText::of(sheet, r, c, m_locale));
        }
        text += QStringLiteral("\r\n");
    }
    return Cp1254Codec::encode(text);
}

QString CsvWriter::field(const QString &value)
{
    QString cleaned;
    cleaned.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'\r') {
            // Every line break inside a field is one LF, as Excel keeps it in a cell.
            if (i + 1 >= value.size() || value[i + 1] != u'\n')
                cleaned += u'\n';
        } else if (c == u'\n' || c.category() != QChar::Other_Control) {
            cleaned += c;
        }
    }
    if (!cleaned.contains(separator) && !cleaned.contains(u'"') && !cleaned.contains(u'\n'))
        return cleaned;
    cleaned.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + cleaned + u'"';
}

} // namespace kovra::spreadsheet
