/*
 * Reads .xlsx workbooks as a SheetReader. open finds the workbook part through the package
 * relationships and reads the list of worksheets and the date1904 flag. When a styles part is
 * present, it also reads the cell formats that tell which numbers are dates. Shared strings are
 * read on the first readRows. Each readRows streams one sheet's XML anew and turns every <c> into
 * a CellValue, handing rows to the visitor in order. Every part goes through BoundedXmlReader with
 * the limits' byte caps, lists stop at maximumEntries, and failures carry a Turkish cause through
 * fail or failPart.
 */
#include "spreadsheet/xlsxreader.h"

#include "spreadsheet/boundedxmlreader.h"
#include "spreadsheet/exceldate.h"
#include "spreadsheet/numberformat.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace kovra::spreadsheet {

namespace {

const QString rootRelationships = QStringLiteral("_rels/.rels");
const QString defaultWorkbook = QStringLiteral("xl/workbook.xml");
// Entries of a workbook's lists (relationships, sheets, number and cell formats) beyond what
// any real workbook has; Excel itself keeps to 64,000 cell formats.
constexpr int maximumEntries = 1 << 16;

bool isElement(QXmlStreamReader &xml, QLatin1String name)
{
    return xml.isStartElement() && xml.name() == name;
}

QString attribute(QXmlStreamReader &xml, QLatin1String name)
{
    return xml.attributes().value(name).toString();
}

// The relationship id of a <sheet>: the "id" attribute in the relationships namespace, whatever
// its prefix.
QString relationshipId(QXmlStreamReader &xml)
{
    // Any namespaced attribute named id counts, so r:id and any other prefix bound to a namespace
    // work; an id with no namespace is passed over.
    for (const QXmlStreamAttribute &a : xml.attributes()) {
        if (a.name() == QLatin1String("id") && !a.namespaceUri().isEmpty())
            return a.value().toString();
    }
    return {};
}

bool typeIs(const QString &type, QLatin1String kind)
{
    // Only the last segment of the type URI is compared, so a type ending in "/worksheet" matches
    // whatever namespace precedes it.
    return type.endsWith(u'/' + QString(kind));
}

// A part's name from a relationship target: absolute from the package root, else relative to
// the folder of the part that refers to it.
QString partName(const QString &source, const QString &target)
{
    // Example: from "xl/workbook.xml", target "worksheets/sheet1.xml" gives
    // "xl/worksheets/sheet1.xml" and "/xl/styles.xml" gives "xl/styles.xml". With an empty source
    // the slash is -1, so a relative target is taken from the root, and cleanPath resolves any
    // "../".
    if (target.startsWith(u'/'))
        return QDir::cleanPath(target.mid(1));
    const qsizetype slash = source.lastIndexOf(u'/');
    return QDir::cleanPath(source.left(slash + 1) + target);
}

QString relationshipsOf(const QString &part)
{
    // Example: "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; a part with no slash gives
    // "_rels/<part>.rels".
    const qsizetype slash = part.lastIndexOf(u'/');
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) +
           QStringLiteral(".rels");
}

// The column of a cell reference such as "AB12", from 0; -1 when it has no column letters or
// more than three ("XFD" is Excel's last column).
int columnOf(QStringView reference)
{
    int column = 0;
    int letters = 0;
    for (const QChar c : reference) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            break;
        // Letters count as digits 1 to 26, upper or lower case, and the first non-letter ends the
        // scan. Example: "AB12" gives A = 1, then 1 × 26 + 2 = 28, and returns 27.
        column = column * 26 + (u - u'A' + 1);
        ++letters;
    }
    return letters == 0 || letters > 3 ? -1 : column - 1;
}

} // namespace

XlsxReader::XlsxReader(const QString &path, const Limits &limits) : SheetReader(path, limits) {}

bool XlsxReader::open()
{
    if (!m_zip.open(path()))
        return fail(QStringLiteral("zip yapısı bozuk"));

    QString workbook = defaultWorkbook;
    // Without a root relationships part the default xl/workbook.xml is tried; with one, an
    // officeDocument target replaces that default.
    if (m_zip.contains(rootRelationships)) {
        QHash<QString, Relationship> relationships;
        if (!readRelationships(rootRelationships, &relationships))
            return false;
        for (const Relationship &relationship : std::as_const(relationships)) {
            if (typeIs(relationship.type, QLatin1String("officeDocument")))
                workbook = partName(QString(), relationship.target);
        }
    }
    if (!m_zip.contains(workbook))
        return fail(QStringLiteral("dosya bir Excel çalışma kitabı (.xlsx) değil"));
    if (!readWorkbook(workbook))
        return false;
    // Only worksheets are kept by readWorkbook, so a workbook of chart sheets alone, or one whose
    // relationships are missing, fails here.
    if (m_sheetNames.isEmpty())
        return fail(QStringLiteral("dosyada çalışma sayfası yok"));
    // Styles are optional; without them m_styles stays empty and every cell reads with a default
    // Style, that is, no format and no dates.
    if (!m_stylesPart.isEmpty() && m_zip.contains(m_stylesPart) && !readStyles(m_stylesPart))
        return false;
    opened();
    return true;
}

bool XlsxReader::failPart(const QString &part, const QString &cause)
{
    return fail(QStringLiteral("\"%1\" bölümü: %2").arg(part, cause));
}

bool XlsxReader::readRelationships(const QString &part, QHash<QString, Relationship> *relationships)
{
    QString cause;
    const std::unique_ptr<QIODevice> device = m_zip.openPart(part, &cause);
    if (!device)
        return fail(cause);
    BoundedXmlReader xml(device.get(), limits().partBytes, limits().tokenBytes);
    while (xml.readNext()) {
        if (isElement(xml.stream(), QLatin1String("Relationship"))) {
            // Ids are hash keys, so a repeated Id replaces the earlier entry and does not count
            // again toward the cap.
            if (relationships->size() >= maximumEntries)
                return failPart(part, QStringLiteral("çok fazla ilişki var"));
            relationships->insert(attribute(xml.stream(), QLatin1String("Id")),
                                  {attribute(xml.stream(), QLatin1String("Type")),
                                   attribute(xml.stream(), QLatin1String("Target"))});
        }
    }
    return xml.failed() ? failPart(part, xml.errorCause()) : true;
}

bool XlsxReader::readWorkbook(const QString &part)
{
    QHash<QString, Relationship> relationships;
    const QString relationshipsPart = relationshipsOf(part);
    // Relationships come first because each <sheet> names its part only by relationship id. A
    // missing relationships part leaves the hash empty, and every sheet is then skipped.
    if (m_zip.contains(relationshipsPart) && !readRelationships(relationshipsPart, &relationships))
        return false;
    for (const Relationship &relationship : std::as_const(relationships)) {
        if (typeIs(relationship.type, QLatin1String("sharedStrings")))
            m_sharedStringsPart = partName(part, relationship.target);
        else if (typeIs(relationship.type, QLatin1String("styles")))
            m_stylesPart = partName(part, relationship.target);
    }

    QString cause;
    const std::unique_ptr<QIODevice> device = m_zip.openPart(part, &cause);
    if (!device)
        return fail(cause);
    BoundedXmlReader xml(device.get(), limits().partBytes, limits().tokenBytes);
    while (xml.readNext()) {
        QXmlStreamReader &stream = xml.stream();
        if (isElement(stream, QLatin1String("workbookPr"))) {
            const QString date1904 = attribute(stream, QLatin1String("date1904"));
            // Only "1" or "true" select the 1904 date system; any other value, or no attribute,
            // keeps 1900.
            m_date1904 = date1904 == QLatin1String("1") || date1904 == QLatin1String("true");
        } else if (isElement(stream, QLatin1String("sheet"))) {
            // An unknown id yields a default Relationship whose empty type fails the worksheet
            // test below.
            const Relationship relationship = relationships.value(relationshipId(stream));
            if (!typeIs(relationship.type, QLatin1String("worksheet")))
                continue; // a chart sheet or a broken reference: no cells to read
            if (m_sheetNames.size() >= maximumEntries)
                return failPart(part, QStringLiteral("çok fazla çalışma sayfası var"));
            // Names and parts grow together, so one index is the sheet number in both, in workbook
            // order.
            m_sheetNames << attribute(stream, QLatin1String("name"));
            m_sheetParts << partName(part, relationship.target);
        }
    }
    return xml.failed() ? failPart(part, xml.errorCause()) : true;
}

bool XlsxReader::readStyles(const QString &part)
{
    QString cause;
    const std::unique_ptr<QIODevice> device = m_zip.openPart(part, &cause);
    if (!device)
        return fail(cause);
    BoundedXmlReader xml(device.get(), limits().partBytes, limits().tokenBytes);
    QHash<int, QString> formats;
    QVector<int> formatIds;
    // Only <xf> inside <cellXfs> count, since <cellStyleXfs> holds <xf> too and would shift the
    // indexes that a cell's "s" attribute refers to.
    bool inCellFormats = false;
    while (xml.readNext()) {
        QXmlStreamReader &stream = xml.stream();
        if (isElement(stream, QLatin1String("numFmt"))) {
            if (formats.size() >= maximumEntries)
                return failPart(part, QStringLiteral("çok fazla sayı biçimi var"));
            formats.insert(attribute(stream, QLatin1String("numFmtId")).toInt(),
                           attribute(stream, QLatin1String("formatCode")));
        } else if (isElement(stream, QLatin1String("cellXfs"))) {
            inCellFormats = true;
        } else if (stream.isEndElement() && stream.name() == QLatin1String("cellXfs")) {
            inCellFormats = false;
        } else if (inCellFormats && isElement(stream, QLatin1String("xf"))) {
            if (formatIds.size() >= maximumEntries)
                return failPart(part, QStringLiteral("çok fazla hücre biçimi var"));
            // The position in formatIds is the style index; a missing or non-numeric numFmtId
            // reads as 0.
            formatIds << attribute(stream, QLatin1String("numFmtId")).toInt();
        }
    }
    if (xml.failed())
        return failPart(part, xml.errorCause());

    m_styles.reserve(formatIds.size());
    for (const int id : std::as_const(formatIds)) {
        // The file's own numFmt wins; an id it does not define falls back to NumberFormat's
        // built-in table.
        const auto own = formats.constFind(id);
        if (own != formats.constEnd())
            m_styles.append({*own, NumberFormat::isDate(*own)});
        else
            m_styles.append({NumberFormat::builtIn(id), NumberFormat::isBuiltInDate(id)});
    }
    return true;
}

bool XlsxReader::readSharedStrings()
{
    // Set before reading, so the table is tried once however many times readRows runs. Without a
    // shared-string part the table stays empty, and any "s" cell later fails as an invalid index.
    m_sharedStringsRead = true;
    if (m_sharedStringsPart.isEmpty() || !m_zip.contains(m_sharedStringsPart))
        return true;
    const QString &part = m_sharedStringsPart;
    QString cause;
    const std::unique_ptr<QIODevice> device = m_zip.openPart(part, &cause);
    if (!device)
        return fail(cause);
    BoundedXmlReader xml(device.get(), limits().partBytes, limits().tokenBytes);
    qint64 characters = 0;
    QString text;
    // The table's own count is not trusted for reserving memory: it may be anything.
    while (xml.readNext()) {
        if (!isElement(xml.stream(), QLatin1String("si")))
            continue;
        if (!readRichText(xml, &text))
            break;
        characters += text.size();
        // The count test runs before the append, so the table holds at most limits().sharedStrings
        // texts; the character total already includes the new text.
        if (m_sharedStrings.size() >= limits().sharedStrings ||
            characters > limits().sharedStringCharacters)
            return failPart(part, QStringLiteral("paylaşılan metin tablosu sınırı aşıyor (en çok "
                                                 "%1 metin, %2 karakter)")
                                      .arg(limits().sharedStrings)
                                      .arg(limits().sharedStringCharacters));
        m_sharedStrings << text;
    }
    return xml.failed() ? failPart(part, xml.errorCause()) : true;
}

// The text of an <si> or <is> element: its <t> runs, phonetic guides (<rPh>) left out.
bool XlsxReader::readRichText(BoundedXmlReader &xml, QString *text)
{
    text->clear();
    QString run;
    // depth 1 stands for the <si> or <is> already read. <t> and <rPh> are consumed whole, while
    // other elements such as <r> raise and lower depth until the closing tag brings it to 0.
    int depth = 1;
    while (xml.readNext()) {
        QXmlStreamReader &stream = xml.stream();
        if (isElement(stream, QLatin1String("rPh"))) {
            if (!xml.skipElement())
                return false;
        } else if (isElement(stream, QLatin1String("t"))) {
            // The limit shrinks by what earlier runs gave, so all runs together stay within
            // cellCharacters.
            if (!xml.readElementText(&run, limits().cellCharacters - int(text->size())))
                return false;
            text->append(run);
        } else if (stream.isStartElement()) {
            ++depth;
        } else if (stream.isEndElement() && --depth == 0) {
            return true;
        }
    }
    // The stream ended before the closing tag.
    return false;
}

bool XlsxReader::readRows(int sheet, int first, int last, int columnCount, const RowVisitor &visit)
{
    if (!checkRange(sheet, int(m_sheetParts.size()), first, last, columnCount))
        return false;
    if (!m_sharedStringsRead && !readSharedStrings())
        return false;

    const QString &part = m_sheetParts[sheet];
    QString cause;
    const std::unique_ptr<QIODevice> device = m_zip.openPart(part, &cause);
    if (!device)
        return fail(cause);
    BoundedXmlReader xml(device.get(), limits().partBytes, limits().tokenBytes);

    int nextRow = 0;
    // visited starts just above first, so rows missing before the first present row are still
    // visited from first on.
    int visited = first - 1;
    QVector<CellValue> cells;
    while (xml.readNext()) {
        QXmlStreamReader &stream = xml.stream();
        // Reading stops at the end of <sheetData>, so the rest of the worksheet part is never
        // parsed.
        if (stream.isEndElement() && stream.name() == QLatin1String("sheetData"))
            break;
        if (!isElement(stream, QLatin1String("row")))
            continue;
        const QString number = attribute(stream, QLatin1String("r"));
        // "r" is 1-based and a missing one means the next row. A non-numeric "r" gives -1, and
        // together with repeated or descending numbers it is reported as out of order.
        const int row = number.isEmpty() ? nextRow : number.toInt() - 1;
        if (row < nextRow)
            return failPart(part, QStringLiteral("satır numaraları sırasız (%1)").arg(number));
        nextRow = row + 1;
        if (row > last)
            break;
        if (row < first) {
            if (!xml.skipElement())
                break;
            continue;
        }
        if (!readRow(xml, columnCount, &cells))
            break;
        // Gaps are filled with empty rows. Example: rows r="1" and r="3" with first 0 visit row 0,
        // then an empty row 1, then row 2. A visitor returning false ends reading with success.
        for (int empty = visited + 1; empty < row; ++empty) {
            if (!visit(empty, {}))
                return true;
        }
        visited = row;
        if (!visit(row, cells))
            return true;
    }
    if (xml.failed())
        return failPart(part, xml.errorCause());
    // readRow and readCell report bad cells through fail and only break out of the loop, so a
    // non-empty error string is what tells that apart from a normal end.
    if (!errorString().isEmpty())
        return false;
    // Rows after the last one in the file up to last are visited as empty.
    visitEmptyRows(visited + 1, last, visit);
    return true;
}

bool XlsxReader::readRow(BoundedXmlReader &xml, int columnCount, QVector<CellValue> *cells)
{
    cells->clear();
    int nextColumn = 0;
    while (xml.readNext()) {
        QXmlStreamReader &stream = xml.stream();
        if (stream.isEndElement() && stream.name() == QLatin1String("row"))
            return true;
        if (!stream.isStartElement())
            continue;
        if (stream.name() != QLatin1String("c")) {
            if (!xml.skipElement())
                return false;
            continue;
        }
        const QString reference = attribute(stream, QLatin1String("r"));
        // A cell without "r" takes the column after the previous cell. Column order is not
        // enforced, so a repeated column overwrites the earlier value.
        const int column = reference.isEmpty() ? nextColumn : columnOf(reference);
        if (column < 0)
            return fail(QStringLiteral("hücre adresi geçersiz (%1)").arg(reference));
        nextColumn = column + 1;
        if (column >= columnCount) {
            if (!xml.skipElement())
                return false;
            continue;
        }
        CellValue value;
        if (!readCell(xml, &value))
            return false;
        if (!value.isEmpty()) {
            // The row grows only up to its last non-empty cell, so trailing empty columns are
            // absent rather than stored.
            if (cells->size() <= column)
                cells->resize(column + 1);
            (*cells)[column] = value;
        }
    }
    // The stream ended before </row>.
    return false;
}

bool XlsxReader::readCell(BoundedXmlReader &xml, CellValue *value)
{
    QXmlStreamReader &stream = xml.stream();
    // Both attributes are taken before readNext moves the stream on. A missing "s" reads as 0, the
    // first cell format.
    const QString type = attribute(stream, QLatin1String("t"));
    const int styleIndex = attribute(stream, QLatin1String("s")).toInt();
    QString text;
    bool hasValue = false;
    while (xml.readNext()) {
        if (stream.isEndElement() && stream.name() == QLatin1String("c"))
            break;
        if (isElement(stream, QLatin1String("v"))) {
            if (!xml.readElementText(&text, limits().cellCharacters))
                return false;
            hasValue = true;
        } else if (isElement(stream, QLatin1String("is"))) {
            if (!readRichText(xml, &text))
                return false;
            hasValue = true;
        } else if (stream.isStartElement() && !xml.skipElement()) {
            return false;
        }
    }
    if (xml.failed())
        return false;
    // A cell with no value, or with an empty one, is empty whatever its type.
    if (!hasValue || text.isEmpty()) {
        *value = CellValue();
        return true;
    }

    // An index past the styles read, or any index when there were none, gives a default Style.
    const Style style = m_styles.value(styleIndex);
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int index = text.toInt(&ok);
        if (!ok || index < 0 || index >= m_sharedStrings.size())
            return fail(QStringLiteral("paylaşılan metin numarası geçersiz (%1)").arg(text));
        *value = m_sharedStrings[index].isEmpty() ? CellValue()
                                                  : CellValue::text(m_sharedStrings[index]);
    } else if (type == QLatin1String("b")) {
        *value = CellValue::boolean(text == QLatin1String("1") || text == QLatin1String("true"));
    } else if (type == QLatin1String("d")) {
        *value = CellValue::date(QDateTime::fromString(text, Qt::ISODateWithMs), style.format);
        // When CellValue::date yields an empty value, the raw text is kept instead.
        if (value->isEmpty())
            *value = CellValue::text(text);
    } else if (type.isEmpty() || type == QLatin1String("n")) {
        bool ok = false;
        const double number = text.toDouble(&ok);
        // Example: "45000" is read as a date under a date style and as a number otherwise; when
        // fromSerial gives no date, it stays a number. Text that doesn't parse, NaN and infinities
        // are kept as text.
        const std::optional<QDateTime> date =
            ok && style.date ? ExcelDate::fromSerial(number, m_date1904) : std::nullopt;
        if (!ok || !std::isfinite(number))
            *value = CellValue::text(text);
        else if (date)
            *value = CellValue::date(*date, style.format);
        else
            *value = CellValue::number(number, style.format);
    } else {
        // "str" (a formula's text), "inlineStr" and "e" (an error such as #N/A)
        *value = CellValue::text(text);
    }
    return true;
}

} // namespace kovra::spreadsheet
