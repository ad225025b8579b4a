/*
 * Writes .xlsx files through libxlsxwriter's C API. The constructor opens a constant-memory, ZIP64
 * workbook whose temporary files go into the given folder. addSheet sets the sheet that later
 * writes go to, write turns each Cell into a number or a string with a shared format, and close
 * finishes the file. Every libxlsxwriter result passes through check, which keeps only the first
 * error, so close can report it after the whole file was attempted.
 */
#include "spreadsheet/xlsxbook.h"

#include "spreadsheet/exceldate.h"

#include <QFile>
#include <xlsxwriter.h>

#include <cmath>

namespace kovra::spreadsheet {

namespace {

// The text cut to the longest an Excel cell holds, never between the halves of a surrogate pair.
QByteArray cellText(const QString &text)
{
    // Example: a 32,768-character text whose 32,767th character is a high surrogate is cut to
    // 32,766 characters, so the pair is dropped whole rather than split.
    if (text.size() <= XlsxBook::maximumTextLength)
        return text.toUtf8();
    qsizetype length = XlsxBook::maximumTextLength;
    if (text[length - 1].isHighSurrogate())
        --length;
    return text.left(length).toUtf8();
}

} // namespace

XlsxBook::XlsxBook(const QString &path, const QString &temporaryFolder)
    : m_temporaryFolder(QFile::encodeName(temporaryFolder))
{
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    // options.tmpdir points into m_temporaryFolder, which lives as long as the object, not into a
    // temporary byte array.
    options.tmpdir = m_temporaryFolder.data();
    options.use_zip64 = LXW_TRUE;
    m_workbook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
}

XlsxBook::~XlsxBook()
{
    // A workbook not finished through close is still closed here, but its result is not looked at;
    // close clears m_workbook, so this never closes twice.
    if (m_workbook)
        workbook_close(m_workbook);
}

bool XlsxBook::check(int error)
{
    // Only the first error is kept; later failures still return false to the caller but do not
    // replace it.
    if (error != LXW_NO_ERROR && m_error == LXW_NO_ERROR)
        m_error = error;
    return error == LXW_NO_ERROR;
}

bool XlsxBook::addSheet(const QString &name)
{
    m_sheet = workbook_add_worksheet(m_workbook, name.toUtf8().constData());
    // A null sheet becomes a recorded error through check, which returns false; m_sheet stays
    // null, so setColumnWidth does nothing and write returns false until a sheet is added.
    return m_sheet != nullptr || check(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
}

void XlsxBook::setColumnWidth(int column, double characters)
{
    if (m_sheet)
        check(worksheet_set_column(m_sheet, lxw_col_t(column), lxw_col_t(column), characters,
                                   nullptr));
}

lxw_format *XlsxBook::formatFor(int column, const QString &numberFormat, bool bold)
{
    // The cache grows on demand to cover the column being written.
    if (column >= m_columnFormats.size())
        m_columnFormats.resize(column + 1);
    ColumnFormat &last = m_columnFormats[column];
    if (last.known && last.bold == bold && last.numberFormat == numberFormat)
        return last.format;
    // Index 0 holds plain formats and index 1 bold ones, keyed by number format. A plain cell with
    // no number format gets null, libxlsxwriter's default format, and that null is stored in the
    // hash like any other entry.
    lxw_format *&format = m_formats[bold ? 1 : 0][numberFormat];
    if (!format && (bold || !numberFormat.isEmpty())) {
        format = workbook_add_format(m_workbook);
        if (bold)
            format_set_bold(format);
        if (!numberFormat.isEmpty())
            format_set_num_format(format, numberFormat.toUtf8().constData());
    }
    last = {numberFormat, bold, format, true};
    return format;
}

bool XlsxBook::write(int row, int column, const Cell &cell, const QString &format, bool bold)
{
    if (!m_sheet)
        return false;
    const lxw_row_t r = lxw_row_t(row);
    const lxw_col_t c = lxw_col_t(column);
    switch (cell.kind()) {
    case Cell::Kind::Number:
        // NaN and infinities are not written, so the cell stays empty and the call still succeeds.
        if (std::isfinite(cell.number()))
            return check(worksheet_write_number(m_sheet, r, c, cell.number(),
                                                formatFor(column, format, bold)));
        break;
    case Cell::Kind::Text:
        if (!cell.text().isEmpty())
            return check(worksheet_write_string(m_sheet, r, c, cellText(cell.text()).constData(),
                                                formatFor(column, QString(), bold)));
        break;
    // Dates that ExcelDate::serial cannot express are written as dd.MM.yyyy text, bold if asked
    // but without the number format.
    case Cell::Kind::Date:
        if (const std::optional<double> serial = ExcelDate::serial(cell.dateTime()))
            return check(
                worksheet_write_number(m_sheet, r, c, *serial, formatFor(column, format, bold)));
        return check(worksheet_write_string(
            m_sheet, r, c, cell.dateTime().date().toString(u"dd.MM.yyyy").toUtf8().constData(),
            formatFor(column, QString(), bold)));
    case Cell::Kind::Empty:
        break;
    }
    return true;
}

bool XlsxBook::close(QString *cause)
{
    // m_workbook is cleared at once so the destructor does not close again. The close result goes
    // through check, so an earlier write error wins over it, and cause is only set on failure.
    const lxw_error closed = workbook_close(m_workbook);
    m_workbook = nullptr;
    check(closed);
    if (m_error == LXW_NO_ERROR)
        return true;
    *cause = QStringLiteral("Excel dosyası oluşturulamadı (%1)")
                 .arg(QString::fromUtf8(lxw_strerror(lxw_error(m_error))));
    return false;
}

} // namespace kovra::spreadsheet
