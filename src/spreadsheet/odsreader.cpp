/*
 * Reads sheets of an OpenDocument spreadsheet by streaming the content.xml part out of the zip
 * anew on each call, through a reader that caps the part size and the token size. sheetNames walks
 * the tables once and caches their names. readRows skips to the wanted table; readTable walks its
 * rows, readRow gathers one row's cells up to columnCount, and readCell turns one cell into a
 * value with its shown text. A repeated row is parsed once and handed to the visitor once for each
 * row number it covers. Failures go through fail(), so errorString() names the cause.
 */
#include "spreadsheet/odsreader.h"

#include "spreadsheet/boundedxmlreader.h"
#include "spreadsheet/exceldate.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kovra::spreadsheet {

namespace {

const QString contentPart = QStringLiteral("content.xml");
const QString officeNamespace = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString tableNamespace = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString textNamespace = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");

bool isElement(const QXmlStreamReader &xml, const QString &ns, QLatin1String name)
{
    return xml.name() == name && xml.namespaceUri() == ns;
}

bool isStart(const QXmlStreamReader &xml, const QString &ns, QLatin1String name)
{
    return xml.isStartElement() && isElement(xml, ns, name);
}

bool isEnd(const QXmlStreamReader &xml, const QString &ns, QLatin1String name)
{
    return xml.isEndElement() && isElement(xml, ns, name);
}

QString attribute(const QXmlStreamReader &xml, const QString &ns, QLatin1String name)
{
    return xml.attributes().value(ns, name).toString();
}

// A repeat count of rows or cells: at least 1, and never more than bound.
qint64 repeatCount(const QXmlStreamReader &xml, QLatin1String name, qint64 bound)
{
    bool ok = false;
    // A missing or unreadable attribute gives 1, and 0 or a negative count is raised to 1. A count
    // of a million with a bound of 1000 becomes 1000.
    const qint64 count = attribute(xml, tableNamespace, name).toLongLong(&ok);
    return ok ? std::clamp<qint64>(count, 1, bound) : 1;
}

// An ISO 8601 duration such as "PT08H05M09S" or "-P1DT2H", as a time on day 0 and days after it.
std::optional<QDateTime> timeOf(const QString &duration)
{
    // Only day and time parts are matched; a year or month part fails the match and gives nullopt.
    // Days may have up to seven digits, hours, minutes and whole seconds up to nine, and seconds
    // may carry a fraction.
    static const QRegularExpression pattern(QStringLiteral(
        "^P(?:(\\d{1,7})D)?(?:T(?:(\\d{1,9})H)?(?:(\\d{1,9})M)?(?:(\\d{1,9}(?:\\.\\d+)?)S)?)?$"));
    const QRegularExpressionMatch match = pattern.match(duration);
    if (!match.hasMatch())
        return std::nullopt;
    const double seconds = match.captured(1).toDouble() * 86400 +
                           match.captured(2).toDouble() * 3600 + match.captured(3).toDouble() * 60 +
                           match.captured(4).toDouble();
    // The seconds become a fraction of a day, 29109 / 86400 in that example, and are handed to
    // ExcelDate::fromSerial as a serial day count.
    return ExcelDate::fromSerial(seconds / 86400);
}

} // namespace

OdsReader::OdsReader(const QString &path, const Limits &limits) : SheetReader(path, limits) {}

// Only checks that the zip opens and holds content.xml; the XML itself is first read by sheetNames
// or readRows. opened() is reached only when both checks pass.
bool OdsReader::open()
{
    if (!m_zip.open(path()))
        return fail(QStringLiteral("zip yapısı bozuk"));
    if (!m_zip.contains(contentPart))
        return fail(QStringLiteral("dosya bir OpenDocument hesap tablosu (.ods) değil"));
    opened();
    return true;
}

bool OdsReader::failContent(const QString &cause)
{
    // Errors found inside content.xml get the part's name in quotes before the cause.
    return fail(QStringLiteral("\"%1\" bölümü: %2").arg(contentPart, cause));
}

QStringList OdsReader::sheetNames()
{
    // The flag is set before reading, so a failed read is not retried. Later calls return the
    // empty list the failure left behind.
    if (m_sheetNamesRead)
        return m_sheetNames;
    m_sheetNamesRead = true;
    QString cause;
    const std::unique_ptr<QIODevice> device = m_zip.openPart(contentPart, &cause);
    if (!device) {
        fail(cause);
        return {};
    }
    BoundedXmlReader xml(device.get(), limits().partBytes, limits().tokenBytes);
    while (xml.readNext()) {
        if (!isStart(xml.stream(), tableNamespace, QLatin1String("table")))
            continue;
        // The name comes from the table's start tag and the rest of the table is skipped, so no
        // cells are parsed here. A failed skip ends the walk and is caught by the failed() check
        // below.
        m_sheetNames << attribute(xml.stream(), tableNamespace, QLatin1String("name"));
        if (!xml.skipElement())
            break;
    }
    if (xml.failed()) {
        failContent(xml.errorCause());
        m_sheetNames.clear();
    }
    return m_sheetNames;
}

bool OdsReader::readRows(int sheet, int first, int last, int columnCount, const RowVisitor &visit)
{
    // Nothing is read when checkRange refuses the request.
    if (!checkRange(sheet, sheet + 1, first, last, columnCount))
        return false;
    QString cause;
    const std::unique_ptr<QIODevice> device = m_zip.openPart(contentPart, &cause);
    if (!device)
        return fail(cause);
    BoundedXmlReader xml(device.get(), limits().partBytes, limits().tokenBytes);
    int table = 0;
    while (xml.readNext()) {
        if (!isStart(xml.stream(), tableNamespace, QLatin1String("table")))
            continue;
        // Tables are counted from 0 in document order. The wanted table is read in place and its
        // result is returned; earlier tables are skipped whole.
        if (table++ == sheet)
            return readTable(xml, first, last, columnCount, visit);
        if (!xml.skipElement())
            break;
    }
    if (xml.failed())
        return failContent(xml.errorCause());
    // Reaching the end without a failure means there were fewer than sheet + 1 tables. The message
    // counts sheets from 1.
    return fail(QStringLiteral("%1. çalışma sayfası yok").arg(sheet + 1));
}

bool OdsReader::readTable(BoundedXmlReader &xml, int first, int last, int columnCount,
                          const RowVisitor &visit)
{
    QXmlStreamReader &stream = xml.stream();
    // row counts in 64 bits because a clamped repeat count added to it can run far past last.
    qint64 row = 0;
    QVector<CellValue> cells;
    // The loop stops once row passes last, so the rest of the document is never parsed.
    while (row <= last && xml.readNext()) {
        if (isEnd(stream, tableNamespace, QLatin1String("table")))
            break;
        if (!stream.isStartElement())
            continue;
        // Grouping elements are entered rather than skipped, so the rows inside them are counted
        // in order with the others.
        if (isStart(stream, tableNamespace, QLatin1String("table-header-rows")) ||
            isStart(stream, tableNamespace, QLatin1String("table-row-group")) ||
            isStart(stream, tableNamespace, QLatin1String("table-rows")))
            continue; // rows inside follow
        // Any other element in the table, such as a column definition, is skipped whole.
        if (!isStart(stream, tableNamespace, QLatin1String("table-row"))) {
            if (!xml.skipElement())
                break;
            continue;
        }
        const qint64 repeat =
            repeatCount(stream, QLatin1String("number-rows-repeated"), limits().rows);
        // A run of rows lying wholly before first is skipped without reading its cells. With row
        // 0, repeat 5 and first 5, the run covers rows 0 to 4 and row becomes 5.
        if (row + repeat <= first) {
            row += repeat;
            if (!xml.skipElement())
                break;
            continue;
        }
        // A failed read leaves the loop for the failure checks below.
        if (!readRow(xml, columnCount, &cells))
            break;
        // Each row number the run covers between first and last is visited with the same cells:
        // row 3, repeat 1000, first 0 and last 9 visits rows 3 to 9. A visitor returning false
        // ends reading with success.
        for (qint64 r = std::max<qint64>(row, first); r < row + repeat && r <= last; ++r) {
            if (!visit(int(r), cells))
                return true;
        }
        row += repeat;
    }
    if (xml.failed())
        return failContent(xml.errorCause());
    // readCell can fail through fail(), for an oversized cell, without the XML reader failing, so
    // the error string is checked as well.
    if (!errorString().isEmpty())
        return false;
    // Rows after the table's last written row, up to last, are handed on as empty, starting no
    // earlier than first.
    if (row <= last)
        visitEmptyRows(int(std::max<qint64>(row, first)), last, visit);
    return true;
}

bool OdsReader::readRow(BoundedXmlReader &xml, int columnCount, QVector<CellValue> *cells)
{
    QXmlStreamReader &stream = xml.stream();
    // cells holds values only up to the last non-empty cell within columnCount; a row with no
    // values leaves it empty.
    cells->clear();
    qint64 column = 0;
    while (xml.readNext()) {
        if (isEnd(stream, tableNamespace, QLatin1String("table-row")))
            return true;
        if (!stream.isStartElement())
            continue;
        // Covered cells take a column place just as ordinary cells do, so the columns after them
        // keep their positions.
        if (!isStart(stream, tableNamespace, QLatin1String("table-cell")) &&
            !isStart(stream, tableNamespace, QLatin1String("covered-table-cell"))) {
            if (!xml.skipElement())
                return false;
            continue;
        }
        const qint64 repeat =
            repeatCount(stream, QLatin1String("number-columns-repeated"), limits().columns);
        // Cells from columnCount on are skipped unread but still counted.
        if (column >= columnCount) {
            if (!xml.skipElement())
                return false;
            column += repeat;
            continue;
        }
        CellValue value;
        if (!readCell(xml, &value))
            return false;
        // An empty cell does not grow the vector, so a blank tail adds nothing. A value repeated 3
        // times from column 2 with columnCount 4 fills columns 2 and 3.
        if (!value.isEmpty()) {
            const qint64 end = std::min<qint64>(column + repeat, columnCount);
            if (cells->size() < end)
                cells->resize(end);
            for (qint64 c = column; c < end; ++c)
                (*cells)[c] = value;
        }
        column += repeat;
    }
    // Getting here means the stream ended before the row's end tag.
    return false;
}

bool OdsReader::readCell(BoundedXmlReader &xml, CellValue *value)
{
    QXmlStreamReader &stream = xml.stream();
    // The typed value is taken from the start tag's attributes before the loop moves past them.
    const QString type = attribute(stream, officeNamespace, QLatin1String("value-type"));
    const QString number = attribute(stream, officeNamespace, QLatin1String("value"));
    const QString date = attribute(stream, officeNamespace, QLatin1String("date-value"));
    const QString time = attribute(stream, officeNamespace, QLatin1String("time-value"));
    const QString boolean = attribute(stream, officeNamespace, QLatin1String("boolean-value"));

    // The shown text: the cell's paragraphs, one per line, with their spaces, tabs and line
    // breaks; comments (annotations) and anything else left out.
    QString shown;
    // depth counts open elements, with the cell itself as 1. paragraphDepth is the depth of the
    // outermost open paragraph, 0 outside one, so text in nested spans is kept and text outside
    // any paragraph is dropped.
    int depth = 1;
    int paragraphDepth = 0;
    int paragraphs = 0;
    const int limit = limits().cellCharacters;
    // append refuses text that would take the shown text past limits().cellCharacters, and that
    // refusal ends the loop through ok.
    auto append = [&](const QString &text) {
        if (shown.size() + text.size() > limit)
            return false;
        shown += text;
        return true;
    };
    bool ok = true;
    while (ok && xml.readNext()) {
        if (stream.isEndElement()) {
            if (depth == paragraphDepth)
                paragraphDepth = 0;
            // The cell's own end tag brings depth to 0 and ends the loop.
            if (--depth == 0)
                break;
            continue;
        }
        if (stream.isCharacters()) {
            if (paragraphDepth > 0)
                ok = append(stream.text().toString());
            continue;
        }
        if (!stream.isStartElement())
            continue;
        // Annotations and nested tables are skipped whole without raising depth, since skipElement
        // consumes their end tags.
        if (isStart(stream, officeNamespace, QLatin1String("annotation")) ||
            isStart(stream, tableNamespace, QLatin1String("table"))) {
            ok = xml.skipElement();
            continue;
        }
        ++depth;
        if (isStart(stream, textNamespace, QLatin1String("p")) ||
            isStart(stream, textNamespace, QLatin1String("h"))) {
            if (paragraphDepth == 0) {
                // Only a paragraph opened outside any other starts a new line, and every paragraph
                // after the first is preceded by a newline.
                if (paragraphs++ > 0)
                    ok = append(QStringLiteral("\n"));
                paragraphDepth = depth;
            }
        } else if (paragraphDepth > 0) {
            // text:s stands for c spaces, or 1 when c is missing. The count is capped at limit + 1
            // so that a huge c fails the append instead of building a huge string.
            if (isStart(stream, textNamespace, QLatin1String("s")))
                ok = append(
                    QString(repeatCount(stream, QLatin1String("c"), limit + qint64(1)), u' '));
            else if (isStart(stream, textNamespace, QLatin1String("tab")))
                ok = append(QStringLiteral("\t"));
            else if (isStart(stream, textNamespace, QLatin1String("line-break")))
                ok = append(QStringLiteral("\n"));
        }
    }
    // A failed XML read is left to the caller's failed() check rather than reported here.
    if (xml.failed())
        return false;
    if (!ok)
        return fail(QStringLiteral("bir hücresi %1 karakteri aşıyor").arg(limit));

    bool valid = false;
    // Percentages and currencies keep the raw number from office:value, while the shown text
    // carries their look. A missing or non-finite value falls through to a text cell.
    if (type == QLatin1String("float") || type == QLatin1String("percentage") ||
        type == QLatin1String("currency")) {
        const double amount = number.toDouble(&valid);
        if (valid && std::isfinite(amount)) {
            *value = CellValue::number(amount, {}, shown);
            return true;
        }
    } else if (type == QLatin1String("date")) {
        // A value with a time part parses as a date-time. A bare date fails that parse and is read
        // again as a date at midnight.
        QDateTime dateTime = QDateTime::fromString(date, Qt::ISODateWithMs);
        if (!dateTime.isValid())
            dateTime = QDateTime(QDate::fromString(date, Qt::ISODate), QTime(0, 0));
        if (dateTime.isValid()) {
            *value = CellValue::date(dateTime, {}, shown);
            return true;
        }
    } else if (type == QLatin1String("time")) {
        // A time value is a duration, converted by timeOf.
        if (const std::optional<QDateTime> dateTime = timeOf(time)) {
            *value = CellValue::date(*dateTime, {}, shown);
            return true;
        }
    } else if (type == QLatin1String("boolean")) {
        *value = CellValue::boolean(boolean == QLatin1String("true"), shown);
        return true;
    }
    *value = shown.isEmpty() ? CellValue() : CellValue::text(shown);
    return true;
}

} // namespace kovra::spreadsheet
