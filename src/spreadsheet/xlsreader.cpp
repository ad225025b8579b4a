/*
 * Wraps FreeXL behind XlsReader. open() first reads the file's workbook stream through
 * XlsWorkbookStream, so a file it refuses never reaches freexl_open; it then opens the handle,
 * refuses password-protected workbooks, collects the sheet names and selects sheet 0.
 * selectSheet() caches the used area, and cell() and value() check against it before asking
 * FreeXL. cell() and value() map FreeXL's cell types onto Cell and CellValue, and text() and
 * number() build on cell(). Every open failure goes through fail(), which closes everything and
 * leaves a Turkish message naming the file.
 */
#include "spreadsheet/xlsreader.h"

#include "spreadsheet/exceldate.h"

#include <QDir>
#include <QFile>
#include <freexl.h>

namespace kovra::spreadsheet {

namespace {

// Turns a freexl_open status into the Turkish cause that fail() appends. Both header errors give
// the same "not an .xls" text, and any status not listed counts as a broken file.
QString openFailureCause(int status)
{
    switch (status) {
    case FREEXL_FILE_NOT_FOUND:
        return QStringLiteral("dosya bulunamadı ya da okunamıyor");
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("bellek yetersiz");
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
        return QStringLiteral("dosya bir Excel 97-2003 çalışma kitabı (.xls) değil");
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return QStringLiteral("dosyada Excel 97-2003 çalışma kitabı bulunamadı");
    default:
        return QStringLiteral("dosya bozuk ya da okunamayan bir biçimde");
    }
}

// FreeXL hands date cells over as text, so this parses it by type. A DATE text in yyyy-MM-dd
// becomes midnight of that day, and a DATETIME is parsed whole. Anything else, meaning the TIME
// type, keeps only its HH:mm:ss on ExcelDate::dayZero(), which text() later recognises so it can
// show the time alone. A text that does not parse gives an invalid date or time.
QDateTime parsedDateTime(const char *text, int type)
{
    const QString value = QString::fromLatin1(text);
    switch (type) {
    case FREEXL_CELL_DATE:
        return QDateTime(QDate::fromString(value, u"yyyy-MM-dd"), QTime(0, 0));
    case FREEXL_CELL_DATETIME:
        return QDateTime::fromString(value, u"yyyy-MM-dd HH:mm:ss");
    default:
        return QDateTime(ExcelDate::dayZero(), QTime::fromString(value, u"HH:mm:ss"));
    }
}

} // namespace

XlsReader::~XlsReader()
{
    // Releases the FreeXL handle. Copying is deleted, so each handle has one owner.
    close();
}

bool XlsReader::open(const QString &path, qint64 sizeLimit)
{
    // Closing first means a reopen never keeps the previous handle or the old file's sheet names.
    // m_path is set before any failure so the message names the new file.
    close();
    m_path = path;
    m_errorString.clear();
    QString cause;
    // The stream check comes before freexl_open, so a file over sizeLimit, or one that
    // XlsWorkbookStream refuses, is never handed to FreeXL. cause carries the Turkish reason.
    if (!m_stream.open(path, sizeLimit, &cause))
        return fail(cause);
    const int status = freexl_open(QFile::encodeName(path).constData(), &m_handle);
    // An OK status that still leaves the handle null is treated as a failure too.
    if (status != FREEXL_OK || !m_handle)
        return fail(openFailureCause(status));

    unsigned value = 0;
    if (freexl_get_info(m_handle, FREEXL_BIFF_PASSWORD, &value) == FREEXL_OK &&
        value == FREEXL_BIFF_OBFUSCATED)
        return fail(QStringLiteral("dosya parolayla korunuyor"));
    if (freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &value) != FREEXL_OK || value == 0)
        return fail(QStringLiteral("dosyada çalışma sayfası yok"));
    // Names are read in index order, so position i of m_sheetNames is sheet i for selectSheet(). A
    // name FreeXL leaves null becomes an empty string.
    for (unsigned i = 0; i < value; ++i) {
        const char *name = nullptr;
        freexl_get_worksheet_name(m_handle, quint16(i), &name);
        m_sheetNames.append(QString::fromUtf8(name));
    }
    // Selecting sheet 0 fills the row and column counts that cell() and value() check against.
    if (!selectSheet(0))
        return fail(QStringLiteral("ilk çalışma sayfası okunamadı"));
    return true;
}

void XlsReader::close()
{
    m_stream = XlsWorkbookStream();
    if (m_handle)
        freexl_close(m_handle);
    m_handle = nullptr;
    m_sheetNames.clear();
    m_currentSheet = -1;
    m_rowCount = 0;
    m_columnCount = 0;
}

bool XlsReader::selectSheet(int index)
{
    // index is checked against the names read in open(), so a closed reader, which has no names,
    // refuses every index.
    if (!m_handle || index < 0 || index >= m_sheetNames.size() ||
        freexl_select_active_worksheet(m_handle, quint16(index)) != FREEXL_OK)
        return false;
    unsigned rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(m_handle, &rows, &columns) != FREEXL_OK)
        return false;
    // The cached index and counts change only when both FreeXL calls succeed.
    m_currentSheet = index;
    m_rowCount = int(rows);
    m_columnCount = int(columns);
    return true;
}

Cell XlsReader::cell(int row, int column) const
{
    // The bounds come from the cached used area, so a cell past the last filled row or column
    // gives an empty Cell without a FreeXL call. A failed lookup or a type not listed below is
    // empty as well.
    if (!m_handle || row < 0 || column < 0 || row >= m_rowCount || column >= m_columnCount)
        return Cell();
    FreeXL_CellValue value;
    if (freexl_get_cell_value(m_handle, unsigned(row), quint16(column), &value) != FREEXL_OK)
        return Cell();
    switch (value.type) {
    case FREEXL_CELL_INT:
        return Cell::number(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return Cell::number(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return Cell::text(QString::fromUtf8(value.value.text_value));
    // A DATE cell keeps only its day. DATETIME and TIME keep their time, a TIME one on
    // ExcelDate::dayZero().
    case FREEXL_CELL_DATE:
        return Cell::date(parsedDateTime(value.value.text_value, value.type).date());
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return Cell::dateTime(parsedDateTime(value.value.text_value, value.type));
    default:
        return Cell();
    }
}

CellValue XlsReader::value(int row, int column) const
{
    if (!m_handle || row < 0 || column < 0 || row >= m_rowCount || column >= m_columnCount)
        return {};
    FreeXL_CellValue value;
    if (freexl_get_cell_value(m_handle, unsigned(row), quint16(column), &value) != FREEXL_OK)
        return {};
    switch (value.type) {
    case FREEXL_CELL_INT:
        return CellValue::number(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return CellValue::number(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: {
        const QString text = QString::fromUtf8(value.value.text_value);
        // An empty text counts as an empty value, so XlsSheetReader can put a formula result in
        // its place or trim it at a row's end.
        return text.isEmpty() ? CellValue() : CellValue::text(text);
    }
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return CellValue::date(parsedDateTime(value.value.text_value, value.type));
    default:
        return {};
    }
}

QString XlsReader::text(int row, int column, const QLocale &locale) const
{
    const Cell value = cell(row, column);
    switch (value.kind()) {
    case Cell::Kind::Number: {
        // Numbers use up to 15 significant digits in 'g' form without grouping: 1001 gives "1001",
        // and in a Turkish locale 2.5 gives "2,5".
        QLocale plain = locale;
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        return plain.toString(value.number(), 'g', 15);
    }
    case Cell::Kind::Text:
        return value.text();
    case Cell::Kind::Date:
        // A date on ExcelDate::dayZero() stands for a time of day alone, so only the time is
        // shown.
        if (value.dateTime().date() == ExcelDate::dayZero())
            return locale.toString(value.dateTime().time(), QLocale::ShortFormat);
        return value.hasTime() ? locale.toString(value.dateTime(), QLocale::ShortFormat)
                               : locale.toString(value.dateTime().date(), QLocale::ShortFormat);
    case Cell::Kind::Empty:
        break;
    }
    return {};
}

std::optional<double> XlsReader::number(int row, int column) const
{
    const Cell value = cell(row, column);
    if (value.kind() == Cell::Kind::Number)
        return value.number();
    // A date is answered as its Excel day number through ExcelDate::serial.
    if (value.kind() == Cell::Kind::Date)
        return ExcelDate::serial(value.dateTime());
    return std::nullopt;
}

bool XlsReader::fail(const QString &cause)
{
    // close() leaves m_path in place, so the message can still name the file. The result is always
    // false, so callers can return fail(...) directly.
    close();
    m_errorString = QStringLiteral("\"%1\" dosyası açılamadı: %2.")
                        .arg(QDir::toNativeSeparators(m_path), cause);
    return false;
}

} // namespace kovra::spreadsheet
