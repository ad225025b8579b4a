/*
 * encoded() walks every row and every column of the sheet and takes each cell's shown text from
 * DisplayText. Text cells go through textField() and the rest through field(). The fields are
 * joined with ';' and CRLF, and the whole text is encoded in code page 1254. write() hands these
 * bytes to OutputFile.
 */
#include "spreadsheet/csvwriter.h"

#include "spreadsheet/cp1254codec.h"
#include "spreadsheet/displaytext.h"
#include "spreadsheet/outputfile.h"

#include <QRegularExpression>

namespace kovra::spreadsheet {

namespace {

// Every line break inside a field becomes one LF, as Excel keeps it in a cell; other control
// characters are left out.
QString cleaned(const QString &value)
{
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // CRLF and a lone CR both become one LF: a CR LF b and a CR b both give a LF b.
        if (c == u'\r') {
            if (i + 1 >= value.size() || value[i + 1] != u'\n')
                result += u'\n';
        } else if (c == u'\n' || c.category() != QChar::Other_Control) {
            result += c;
        }
    }
    return result;
}

QString quoted(QString value)
{
    if (!value.contains(CsvWriter::separator) && !value.contains(u'"') && !value.contains(u'\n'))
        return value;
    // Quotes are doubled inside the quoted field: say "hi" becomes "say ""hi""".
    value.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + value + u'"';
}

bool startsFormula(const QString &value)
{
    // A sign, digits with '.' or ',' and an optional '%': -1.234,50 and +5% are plain numbers,
    // while -A1 and =1+1 are not.
    static const QRegularExpression plainNumber(QStringLiteral("^[+-]?[0-9][0-9.,]*%?$"));
    return !value.isEmpty() && QStringLiteral("=+-@\n").contains(value[0]) &&
           !plainNumber.match(value).hasMatch();
}

} // namespace

CsvWriter::CsvWriter(const QLocale &locale) : m_locale(locale) {}

bool CsvWriter::write(const Sheet &sheet, const QString &path)
{
    // Cleared so an earlier failure does not outlive a successful write.
    m_errorString.clear();
    return OutputFile::write(path, encoded(sheet), &m_errorString);
}

QByteArray CsvWriter::encoded(const Sheet &sheet) const
{
    // Every row gets the same number of fields, empty cells included.
    const int columns = sheet.columnCount();
    QString text;
    for (int r = 0; r < sheet.rowCount(); ++r) {
        for (int c = 0; c < columns; ++c) {
            if (c > 0)
                text += separator;
            const QString shown = DisplayText::of(sheet, r, c, m_locale);
            text += sheet.cell(r, c).kind() == Cell::Kind::Text ? textField(shown) : field(shown);
        }
        text += QStringLiteral("\r\n");
    }
    return Cp1254Codec::encode(text);
}

QString CsvWriter::field(const QString &value)
{
    return quoted(cleaned(value));
}

QString CsvWriter::textField(const QString &value)
{
    const QString text = cleaned(value);
    // The apostrophe goes in before quoting, so it ends up inside the quotes when the field needs
    // them.
    return quoted(startsFormula(text) ? u'\'' + text : text);
}

} // namespace kovra::spreadsheet
