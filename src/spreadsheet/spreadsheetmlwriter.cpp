/*
 * Builds an XML Spreadsheet 2003 workbook in memory and writes it to a file through OutputFile.
 * The private Document class does the encoding with one QXmlStreamWriter. It first walks every
 * cell so CellStyles registers each pair of bold flag and number format, because the Styles
 * element must precede the worksheets. It then writes the styles, and then each sheet with its
 * columns and rows under the name SheetNames gave it. A cell's style index from that first pass is
 * looked up again while its row is written, index 0 being the default style.
 */
#include "spreadsheet/spreadsheetmlwriter.h"

#include "spreadsheet/cellstyles.h"
#include "spreadsheet/exceldate.h"
#include "spreadsheet/outputfile.h"
#include "spreadsheet/sheetnames.h"

#include <QLocale>
#include <QXmlStreamWriter>

#include <cmath>

namespace kovra::spreadsheet {

namespace {

const QString spreadsheetNamespace = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");
const QString excelNamespace = QStringLiteral("urn:schemas-microsoft-com:office:excel");

// Characters that XML 1.0 does not allow are left out; tab and line breaks stay.
QString xmlSafe(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x20 && u != 0xFFFE && u != 0xFFFF) || u == u'\t' || u == u'\n' || u == u'\r')
            result += c;
    }
    return result;
}

QString styleId(int index)
{
    // Index 0 is the workbook's default style; others get "s" and the index, so 3 gives "s3".
    return index == 0 ? QStringLiteral("Default") : QStringLiteral("s%1").arg(index);
}

// A column width in characters of the default font, as points: seven pixels a character plus
// five pixels of padding, at 96 pixels per inch.
double widthInPoints(double characters)
{
    // Rounded to two decimals: 10 characters give (70 + 5) × 0.75 = 56.25 points.
    return std::round((characters * 7 + 5) * 0.75 * 100) / 100;
}

class Document
{
public:
    explicit Document(QByteArray *out) : m_xml(out)
    {
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(1);
    }

    void write(const QVector<Sheet> &sheets)
    {
        // Computed once for all sheets so the names stay distinct across the workbook; names[i]
        // belongs to sheets[i].
        const QStringList names = SheetNames::forSheets(sheets);
        // The styles come before the sheets in the file but are only known once the cells are
        // seen, so they are collected first.
        for (const Sheet &sheet : sheets) {
            for (int r = 0; r < sheet.rowCount(); ++r) {
                for (int c = 0; c < sheet.rows()[r].size(); ++c)
                    styleOf(sheet, r, c);
            }
        }

        m_xml.writeStartDocument();
        // This processing instruction marks the XML file as an Excel workbook.
        m_xml.writeProcessingInstruction(QStringLiteral("mso-application"),
                                         QStringLiteral("progid=\"Excel.Sheet\""));
        m_xml.writeDefaultNamespace(spreadsheetNamespace);
        m_xml.writeNamespace(QStringLiteral("urn:schemas-microsoft-com:office:office"),
                             QStringLiteral("o"));
        m_xml.writeNamespace(excelNamespace, QStringLiteral("x"));
        m_xml.writeNamespace(spreadsheetNamespace, QStringLiteral("ss"));
        // Elements stay unprefixed in the default namespace; attributes need the "ss" prefix.
        m_xml.writeStartElement(QStringLiteral("Workbook"));
        writeStyles();
        for (qsizetype i = 0; i < sheets.size(); ++i)
            writeSheet(sheets[i], names[i]);
        m_xml.writeEndElement();
        m_xml.writeEndDocument();
    }

private:
    int styleOf(const Sheet &sheet, int row, int column)
    {
        return m_styles.indexOf({sheet.isBold(row, column), sheet.effectiveFormat(row, column)});
    }

    void ssAttribute(const QString &name, const QString &value)
    {
        m_xml.writeAttribute(spreadsheetNamespace, name, value);
    }

    void writeStyles()
    {
        m_xml.writeStartElement(QStringLiteral("Styles"));
        const QVector<CellStyles::Style> &styles = m_styles.styles();
        for (qsizetype i = 0; i < styles.size(); ++i) {
            m_xml.writeStartElement(QStringLiteral("Style"));
            ssAttribute(QStringLiteral("ID"), styleId(int(i)));
            // Only the first style carries a name, making it the workbook's Normal style.
            if (i == 0)
                ssAttribute(QStringLiteral("Name"), QStringLiteral("Normal"));
            m_xml.writeStartElement(QStringLiteral("Alignment"));
            ssAttribute(QStringLiteral("Vertical"), QStringLiteral("Bottom"));
            m_xml.writeEndElement();
            m_xml.writeStartElement(QStringLiteral("Font"));
            ssAttribute(QStringLiteral("FontName"), QStringLiteral("Arial"));
            ssAttribute(QStringLiteral("Size"), QStringLiteral("10"));
            if (styles[i].bold)
                ssAttribute(QStringLiteral("Bold"), QStringLiteral("1"));
            m_xml.writeEndElement();
            // A style without a format gets no NumberFormat element and so keeps Excel's default
            // format.
            if (!styles[i].format.isEmpty()) {
                m_xml.writeStartElement(QStringLiteral("NumberFormat"));
                ssAttribute(QStringLiteral("Format"), xmlSafe(styles[i].format));
                m_xml.writeEndElement();
            }
            m_xml.writeEndElement();
        }
        m_xml.writeEndElement();
    }

    void writeSheet(const Sheet &sheet, const QString &name)
    {
        m_xml.writeStartElement(QStringLiteral("Worksheet"));
        ssAttribute(QStringLiteral("Name"), name);
        m_xml.writeStartElement(QStringLiteral("Table"));
        // At least 1 even for an empty sheet, so the table always declares a size.
        ssAttribute(QStringLiteral("ExpandedColumnCount"),
                    QString::number(std::max(1, sheet.columnCount())));
        ssAttribute(QStringLiteral("ExpandedRowCount"),
                    QString::number(std::max(1, sheet.rowCount())));
        m_xml.writeAttribute(excelNamespace, QStringLiteral("FullColumns"), QStringLiteral("1"));
        m_xml.writeAttribute(excelNamespace, QStringLiteral("FullRows"), QStringLiteral("1"));
        for (int c = 0; c < sheet.columnCount(); ++c) {
            // A width of 0 or less leaves the column at its default width, with no Column element.
            if (sheet.columnWidth(c) <= 0)
                continue;
            m_xml.writeStartElement(QStringLiteral("Column"));
            ssAttribute(QStringLiteral("Index"), QString::number(c + 1));
            ssAttribute(QStringLiteral("AutoFitWidth"), QStringLiteral("0"));
            ssAttribute(QStringLiteral("Width"),
                        QString::number(widthInPoints(sheet.columnWidth(c))));
            m_xml.writeEndElement();
        }
        for (int r = 0; r < sheet.rowCount(); ++r)
            writeRow(sheet, r);
        m_xml.writeEndElement();
        m_xml.writeEndElement();
    }

    void writeRow(const Sheet &sheet, int row)
    {
        m_xml.writeStartElement(QStringLiteral("Row"));
        // Every row gets an explicit index, so a row with no written cells is still written as an
        // empty Row at its place.
        ssAttribute(QStringLiteral("Index"), QString::number(row + 1));
        bool skipped = false;
        for (int c = 0; c < sheet.rows()[row].size(); ++c) {
            const Cell &cell = sheet.rows()[row][c];
            const int style = styleOf(sheet, row, c);
            const auto [type, data] = typedData(cell);
            // A cell with neither value nor style is left out; the next written cell then states
            // its own position, since cells otherwise follow one another: with B empty, C is
            // written with Index 3.
            if (type.isEmpty() && style == 0) {
                skipped = true;
                continue;
            }
            m_xml.writeStartElement(QStringLiteral("Cell"));
            if (skipped)
                ssAttribute(QStringLiteral("Index"), QString::number(c + 1));
            // Reset so that only the first cell after a gap carries an index.
            skipped = false;
            if (style != 0)
                ssAttribute(QStringLiteral("StyleID"), styleId(style));
            if (!type.isEmpty()) {
                m_xml.writeStartElement(QStringLiteral("Data"));
                ssAttribute(QStringLiteral("Type"), type);
                m_xml.writeCharacters(data);
                m_xml.writeEndElement();
            }
            m_xml.writeEndElement();
        }
        m_xml.writeEndElement();
    }

    // The Data element's type and text; no type for a cell without value.
    static std::pair<QString, QString> typedData(const Cell &cell)
    {
        switch (cell.kind()) {
        case Cell::Kind::Number:
            // NaN and infinities have no Data form; such a cell falls through to the empty pair
            // and, without a style, is skipped.
            if (std::isfinite(cell.number()))
                return {QStringLiteral("Number"),
                        QString::number(cell.number(), 'g', QLocale::FloatingPointShortest)};
            break;
        case Cell::Kind::Text:
            if (!cell.text().isEmpty())
                return {QStringLiteral("String"), xmlSafe(cell.text())};
            break;
        case Cell::Kind::Date: {
            const QDate date = cell.dateTime().date();
            // Time of day with milliseconds, e.g. "T08:30:00.000", appended to every DateTime.
            const QString time = cell.dateTime().time().toString(u"'T'HH:mm:ss.zzz");
            // Excel writes a time of day alone on 31.12.1899; it has no other dates before 1900,
            // so those are kept as their text, as in .xls files.
            if (date == ExcelDate::dayZero())
                return {QStringLiteral("DateTime"), QStringLiteral("1899-12-31") + time};
            // Other pre-1900 dates become a String cell in day.month.year form, such as
            // "15.03.1850".
            if (date.year() < 1900)
                return {QStringLiteral("String"), date.toString(u"dd.MM.yyyy")};
            return {QStringLiteral("DateTime"), date.toString(u"yyyy-MM-dd") + time};
        }
        case Cell::Kind::Empty:
            break;
        }
        return {};
    }

    QXmlStreamWriter m_xml;
    CellStyles m_styles;
};

} // namespace

bool SpreadsheetMlWriter::write(const QVector<Sheet> &sheets, const QString &path)
{
    // Cleared first so a successful write leaves no earlier error.
    m_errorString.clear();
    return OutputFile::write(path, encoded(sheets), &m_errorString);
}

QByteArray SpreadsheetMlWriter::encoded(const QVector<Sheet> &sheets)
{
    QByteArray out;
    // An empty list is replaced by one default Sheet, so the workbook always has a worksheet.
    Document(&out).write(sheets.isEmpty() ? QVector<Sheet>{Sheet()} : sheets);
    return out;
}

} // namespace kovra::spreadsheet
