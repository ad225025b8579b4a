/*
 * Writes a two-sheet workbook with SpreadsheetMlWriter and reads the file back with
 * QXmlStreamReader instead of a spreadsheet library. ReadWorkbook walks the start elements once
 * and collects styles by ID. It places each Cell at the row and column given by running counters
 * or an explicit ss:Index, with the bold flag and number format of its style. The test then
 * compares sheet names, column widths, cell types, texts and formats, and checks which cells get
 * no element at all.
 */
#include "spreadsheet/exceldate.h"
#include "spreadsheet/spreadsheetmlwriter.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include "support/qstringprinter.h"

#include <limits>

namespace kovra::spreadsheet {
namespace {

// Every element must be in this namespace; ReadWorkbook stops with an error at the first one that
// is not.
const QString ss = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");

struct XmlCell
{
    QString type;
    QString data;
    bool bold = false;
    QString format;
};

struct ReadSheet
{
    QString name;
    // Widths are keyed by zero-based column, cells by zero-based (row, column).
    QMap<int, double> widths;
    QMap<std::pair<int, int>, XmlCell> cells;
};

struct ReadStyle
{
    bool bold = false;
    QString format;
};

// Reads a SpreadsheetML file with a plain XML parser, following ss:Index gaps as Excel does.
struct ReadWorkbook
{
    QVector<ReadSheet> sheets;
    QString error;

    explicit ReadWorkbook(const QByteArray &bytes)
    {
        QXmlStreamReader xml(bytes);
        QHash<QString, ReadStyle> styles;
        // style holds the ID of the Style element being read, so the Font and NumberFormat
        // elements that follow update that style.
        QString style;
        // row and column are one-based like ss:Index; they become zero-based only when a cell is
        // stored.
        int row = 0, column = 0;
        XmlCell *cell = nullptr;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.namespaceUri() != ss) {
                error = QStringLiteral("element outside the namespace: ") + xml.name().toString();
                return;
            }
            const auto attribute = [&xml](const QString &name) {
                return xml.attributes().value(ss, name).toString();
            };
            const QStringView name = xml.name();
            if (name == u"Style") {
                style = attribute(QStringLiteral("ID"));
                // Creates the entry, so a style with neither Font nor NumberFormat still exists
                // with its defaults.
                styles[style];
            } else if (name == u"Font") {
                styles[style].bold = attribute(QStringLiteral("Bold")) == u"1";
            } else if (name == u"NumberFormat") {
                styles[style].format = attribute(QStringLiteral("Format"));
            } else if (name == u"Worksheet") {
                sheets.append(ReadSheet{attribute(QStringLiteral("Name")), {}, {}});
                // Each worksheet starts its row count again.
                row = 0;
            } else if (name == u"Column") {
                sheets.last().widths[attribute(QStringLiteral("Index")).toInt() - 1] =
                    attribute(QStringLiteral("Width")).toDouble();
            } else if (name == u"Row") {
                const QString index = attribute(QStringLiteral("Index"));
                // A Row without ss:Index follows the previous row; a Row with one may skip rows,
                // so empty rows can be left out.
                row = index.isEmpty() ? row + 1 : index.toInt();
                column = 0;
            } else if (name == u"Cell") {
                const QString index = attribute(QStringLiteral("Index"));
                // In the same way, a Cell without ss:Index takes the column after the previous
                // cell.
                column = index.isEmpty() ? column + 1 : index.toInt();
                cell = &sheets.last().cells[{row - 1, column - 1}];
                // An unknown or missing StyleID yields a default ReadStyle: not bold, no format.
                const ReadStyle look = styles.value(attribute(QStringLiteral("StyleID")));
                cell->bold = look.bold;
                cell->format = look.format;
            } else if (name == u"Data") {
                // A Cell without a Data child keeps an empty type and text.
                cell->type = attribute(QStringLiteral("Type"));
                cell->data = xml.readElementText();
            }
        }
        if (xml.hasError())
            error = xml.errorString();
    }
};

TEST(SpreadsheetMlWriterTest, ValuesStylesAndWidthsReadBackWithAnXmlParser)
{
    Sheet list(QStringLiteral("Fatura Listesi"));
    list.setHeaderRowCount(1);
    // Width 30 is expected back as 161.25 in ss:Width, which is 5.375 per unit.
    list.setColumnWidth(1, 30);
    list.setColumnFormat(2, QStringLiteral("#,##0.00"));
    list.appendRow({Cell::text(QStringLiteral("No")), Cell::text(QStringLiteral("Ünvanı")),
                    Cell::text(QStringLiteral("Tutar")), Cell::text(QStringLiteral("Tarih"))});
    list.appendRow({Cell::number(1), Cell::text(QStringLiteral("ĞÜŞİÖÇ ğüşıöç & <Ltd>")),
                    Cell::number(1234.5), Cell::date(QDate(2024, 1, 5))});
    // An empty Cell() in column 1 gets no element; infinity cannot be a Number, so it is expected
    // as a cell with the column format but no Data.
    list.appendRow({Cell::number(0.1), Cell(),
                    Cell::number(std::numeric_limits<double>::infinity()),
                    Cell::dateTime(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)))});
    // \x01 and \x02 are not allowed in XML 1.0 text and are expected to vanish, while tab and
    // newline stay. Empty text gets no element, and 1899-01-02, before day zero, is expected as
    // String text in dd.mm.yyyy.
    list.appendRow({Cell::text(QStringLiteral("a\x01\x02z\tb\nc")), Cell::number(-1e20),
                    Cell::text(QString()), Cell::date(QDate(1899, 1, 2))});
    // An empty row produces no cells in row 4.
    list.appendRow({});
    list.appendRow({Cell(), Cell(), Cell(), Cell::text(QStringLiteral("son")).setBold(true)});
    list.appendRow(
        {Cell::dateTime(QDateTime(ExcelDate::dayZero(), QTime(8, 5, 9)), QStringLiteral("hh:mm"))});
    // It has the same name as the first sheet, so the writer is expected to append " (2)".
    Sheet empty(QStringLiteral("Fatura Listesi"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.xml"));
    SpreadsheetMlWriter writer;
    ASSERT_TRUE(writer.write({list, empty}, path)) << writer.errorString().toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Checks the XML declaration and the processing instruction that marks the file as an Excel
    // sheet.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_TRUE(bytes.contains("<?mso-application progid=\"Excel.Sheet\"?>"));

    const ReadWorkbook read(bytes);
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    ASSERT_EQ(read.sheets.size(), 2);
    EXPECT_EQ(read.sheets[0].name, QStringLiteral("Fatura Listesi"));
    EXPECT_EQ(read.sheets[1].name, QStringLiteral("Fatura Listesi (2)"));
    // Only column 1 was given a width; other columns have no Column element.
    EXPECT_EQ(read.sheets[0].widths, (QMap<int, double>{{1, 161.25}}));
    EXPECT_TRUE(read.sheets[1].cells.isEmpty());

    // Header cells in row 0 are bold and take no column format even in column 2, while data cells
    // there do. Dates get dd.mm.yyyy and date-times dd.mm.yyyy hh:mm:ss unless a format is given.
    const struct
    {
        int row, column;
        QString type, data;
        bool bold;
        QString format;
    } cases[] = {
        {0, 0, "String", "No", true, ""},
        {0, 2, "String", "Tutar", true, ""},
        {1, 0, "Number", "1", false, ""},
        {1, 1, "String", "ĞÜŞİÖÇ ğüşıöç & <Ltd>", false, ""},
        {1, 2, "Number", "1234.5", false, "#,##0.00"},
        {1, 3, "DateTime", "2024-01-05T00:00:00.000", false, "dd.mm.yyyy"},
        {2, 0, "Number", "0.1", false, ""},
        {2, 2, "", "", false, "#,##0.00"},
        {2, 3, "DateTime", "2024-12-31T23:59:58.000", false, "dd.mm.yyyy hh:mm:ss"},
        {3, 0, "String", "az\tb\nc", false, ""},
        {3, 1, "Number", "-1e+20", false, ""},
        {3, 3, "String", "02.01.1899", false, "dd.mm.yyyy"},
        {5, 3, "String", "son", true, ""},
        {6, 0, "DateTime", "1899-12-31T08:05:09.000", false, "hh:mm"},
    };
    const auto &cells = read.sheets[0].cells;
    for (const auto &x : cases) {
        const auto found = cells.constFind({x.row, x.column});
        ASSERT_NE(found, cells.constEnd()) << x.row << "," << x.column;
        EXPECT_EQ(found->type, x.type) << x.row << "," << x.column;
        EXPECT_EQ(found->data, x.data) << x.row << "," << x.column;
        EXPECT_EQ(found->bold, x.bold) << x.row << "," << x.column;
        EXPECT_EQ(found->format, x.format) << x.row << "," << x.column;
    }
    // Each of these positions held an empty Cell or empty text, or lay in the empty row, and must
    // have no Cell element.
    for (const auto &[row, column] : {std::pair{2, 1}, {3, 2}, {4, 0}, {5, 0}, {5, 2}})
        EXPECT_FALSE(cells.contains({row, column}))
            << "no element for the empty cell " << row << "," << column;
}

} // namespace
} // namespace kovra::spreadsheet
