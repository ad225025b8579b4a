/*
 * Writes a BIFF8 workbook stream: stream() turns each Sheet into a worksheet substream through
 * SheetStream, then puts the globals substream in front of them. While the sheets are encoded,
 * every cell registers its bold/format pair in the shared CellStyles and every text in the shared
 * SharedStringTable. The globals list fonts, formats, XFs and the string table, so they can only
 * be written after all sheets. Each BOUNDSHEET in the globals holds the byte offset of its sheet's
 * BOF, which depends on the globals' own size; these offsets are fixed-width, so a first pass with
 * zero offsets measures that size.
 */
#include "spreadsheet/biffworkbook.h"

#include "spreadsheet/biffrecord.h"
#include "spreadsheet/cellstyles.h"
#include "spreadsheet/exceldate.h"
#include "spreadsheet/sharedstringtable.h"
#include "spreadsheet/sheetnames.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace kovra::spreadsheet {

namespace {

namespace record {
// BIFF8 record type numbers, written as the first field of each record's header.
constexpr quint16 bof = 0x0809;
constexpr quint16 eof = 0x000A;
constexpr quint16 interfaceHdr = 0x00E1;
constexpr quint16 mms = 0x00C1;
constexpr quint16 interfaceEnd = 0x00E2;
constexpr quint16 writeAccess = 0x005C;
constexpr quint16 codePage = 0x0042;
constexpr quint16 dsf = 0x0161;
constexpr quint16 tabId = 0x013D;
constexpr quint16 fnGroupCount = 0x009C;
constexpr quint16 windowProtect = 0x0019;
constexpr quint16 protect = 0x0012;
constexpr quint16 password = 0x0013;
constexpr quint16 prot4Rev = 0x01AF;
constexpr quint16 prot4RevPass = 0x01BC;
constexpr quint16 window1 = 0x003D;
constexpr quint16 backup = 0x0040;
constexpr quint16 hideObj = 0x008D;
constexpr quint16 dateMode = 0x0022;
constexpr quint16 precision = 0x000E;
constexpr quint16 refreshAll = 0x01B7;
constexpr quint16 bookBool = 0x00DA;
constexpr quint16 font = 0x0031;
constexpr quint16 format = 0x041E;
constexpr quint16 xf = 0x00E0;
constexpr quint16 style = 0x0293;
constexpr quint16 useSelfs = 0x0160;
constexpr quint16 boundSheet = 0x0085;
constexpr quint16 country = 0x008C;
constexpr quint16 calcMode = 0x000D;
constexpr quint16 calcCount = 0x000C;
constexpr quint16 refMode = 0x000F;
constexpr quint16 iteration = 0x0011;
constexpr quint16 delta = 0x0010;
constexpr quint16 saveRecalc = 0x005F;
constexpr quint16 printHeaders = 0x002A;
constexpr quint16 printGridlines = 0x002B;
constexpr quint16 gridSet = 0x0082;
constexpr quint16 guts = 0x0080;
constexpr quint16 defaultRowHeight = 0x0225;
constexpr quint16 wsBool = 0x0081;
constexpr quint16 defColWidth = 0x0055;
constexpr quint16 colInfo = 0x007D;
constexpr quint16 dimensions = 0x0200;
constexpr quint16 row = 0x0208;
constexpr quint16 number = 0x0203;
constexpr quint16 rk = 0x027E;
constexpr quint16 labelSst = 0x00FD;
constexpr quint16 blank = 0x0201;
constexpr quint16 window2 = 0x023E;
} // namespace record

// BOF fields: the BIFF version and which kind of substream follows.
constexpr quint16 biff8 = 0x0600;
constexpr quint16 globalsSubstream = 0x0005;
constexpr quint16 worksheetSubstream = 0x0010;
// Code page 1200 is UTF-16; it is written in INTERFACEHDR and CODEPAGE.
constexpr quint16 utf16CodePage = 1200;
// The globals write this many style XFs first, so the style that CellStyles numbers i becomes cell
// XF 15 + i.
constexpr quint16 defaultCellXf = 15;
constexpr quint16 boldFont = 5; // font number 4 does not exist in BIFF
constexpr quint16 firstCustomFormat = 164;
constexpr int rowsPerBlock = 32;
constexpr double twipsPerPoint = 20;

BiffRecord bof(quint16 substream)
{
    BiffRecord bof(record::bof);
    bof.u16(biff8).u16(substream).u16(0x0DBB).u16(0x07CC).u32(0).u32(0x06);
    return bof;
}

BiffRecord simple(quint16 type, quint16 value)
{
    BiffRecord simple(type);
    simple.u16(value);
    return simple;
}

BiffRecord fontRecord(bool bold)
{
    BiffRecord font(record::font);
    // Height 200 twips, and weight 700 for bold or 400 for regular.
    font.u16(quint16(10 * twipsPerPoint)).u16(0).u16(0x7FFF).u16(bold ? 700 : 400);
    font.u16(0).u8(0).u8(0).u8(0).u8(0).shortString(QStringLiteral("Arial"));
    return font;
}

// Cell format (XF). Style formats carry no parent; a cell format uses every attribute of its own
// (font, number format, alignment, borders, fill, protection) rather than its style's.
BiffRecord xfRecord(quint16 font, quint16 numberFormat, bool isStyle)
{
    BiffRecord xf(record::xf);
    xf.u16(font).u16(numberFormat);
    xf.u16(isStyle ? 0xFFF5 : 0x0001); // locked; a style has parent 0xFFF
    xf.u8(0x20);                       // bottom aligned
    xf.u8(0).u8(0);
    xf.u8(isStyle ? 0x00 : 0xFC);
    xf.u32(0).u32(0);
    xf.u16(0x20C0); // automatic pattern colours
    return xf;
}

QByteArray globals(const QStringList &names, const QVector<quint32> &sheetOffsets,
                   const CellStyles &styles, const SharedStringTable &strings)
{
    QByteArray out;
    auto add = [&out](const BiffRecord &record) { out.append(record.encoded()); };

    add(bof(globalsSubstream));
    add(simple(record::interfaceHdr, utf16CodePage));
    add(simple(record::mms, 0));
    add(BiffRecord(record::interfaceEnd));
    BiffRecord access(record::writeAccess);
    access.longString(QStringLiteral("Kovra Fatura"));
    // The WRITEACCESS body is padded with spaces to 112 bytes: the 12-character name takes 2 + 1 +
    // 12 = 15 bytes, leaving 97 spaces.
    access.bytes(QByteArray(112 - access.data().size(), ' '));
    add(access);
    add(simple(record::codePage, utf16CodePage));
    add(simple(record::dsf, 0));
    BiffRecord tabs(record::tabId);
    // Tab ids run from 1 to n, one per sheet in order.
    for (qsizetype i = 0; i < names.size(); ++i)
        tabs.u16(quint16(i + 1));
    add(tabs);
    add(simple(record::fnGroupCount, 0x000E));
    add(simple(record::windowProtect, 0));
    add(simple(record::protect, 0));
    add(simple(record::password, 0));
    add(simple(record::prot4Rev, 0));
    add(simple(record::prot4RevPass, 0));
    BiffRecord window(record::window1);
    window.u16(0x0168).u16(0x001E).u16(0x3A5C).u16(0x2328).u16(0x0038);
    window.u16(0).u16(0).u16(1).u16(0x0258);
    add(window);
    add(simple(record::backup, 0));
    add(simple(record::hideObj, 0));
    add(simple(record::dateMode, 0));
    add(simple(record::precision, 1));
    add(simple(record::refreshAll, 0));
    add(simple(record::bookBool, 0));

    // Four regular fonts take indexes 0 to 3; index 4 is skipped, so the bold font written next is
    // font 5.
    for (int i = 0; i < 4; ++i)
        add(fontRecord(false));
    add(fontRecord(true));

    // Formats and styles are complete here only because stream() encoded every sheet first; format
    // i gets number 164 + i.
    const QVector<QString> formats = styles.formats();
    for (qsizetype i = 0; i < formats.size(); ++i) {
        BiffRecord format(record::format);
        format.u16(quint16(firstCustomFormat + i)).longString(formats[i].left(255));
        add(format);
    }

    for (int i = 0; i < defaultCellXf; ++i)
        add(xfRecord(0, 0, true));
    // Cell XFs follow in CellStyles order, matching the 15 + index that xfIndex() gives each cell;
    // a format that is not among the custom ones falls back to built-in format 0.
    for (const CellStyles::Style &style : styles.styles()) {
        const qsizetype format = formats.indexOf(style.format);
        add(xfRecord(style.bold ? boldFont : 0,
                     format < 0 ? 0 : quint16(firstCustomFormat + format), false));
    }
    BiffRecord normalStyle(record::style);
    // Marks XF 0 as the built-in Normal style.
    normalStyle.u16(0x8000).u8(0).u8(0xFF);
    add(normalStyle);
    add(simple(record::useSelfs, 1));

    for (qsizetype i = 0; i < names.size(); ++i) {
        BiffRecord sheet(record::boundSheet);
        // Each offset is the stream position of the sheet's BOF; during the measuring pass it is
        // 0, which does not change the record's size.
        sheet.u32(sheetOffsets.value(i)).u8(0).u8(0).shortString(names[i]);
        add(sheet);
    }
    BiffRecord countries(record::country);
    countries.u16(90).u16(90);
    add(countries);

    // The string table comes after every sheet has filled it, and it is given the position at
    // which it starts in the stream.
    out.append(strings.encoded(quint32(out.size())));
    add(BiffRecord(record::eof));
    return out;
}

// Excel's compact form for whole numbers of up to 30 bits.
std::optional<quint32> rkValue(double value)
{
    // Only whole numbers in [-2^29, 2^29) qualify: NaN fails the first test and infinities fail
    // the range. For 42 the result is (42 << 2) | 2 = 170, where bit 1 marks an integer and a
    // clear bit 0 means not divided by 100; -1 gives 0xFFFFFFFE.
    if (value != std::floor(value) || value < -(1 << 29) || value >= (1 << 29))
        return std::nullopt;
    return (quint32(qint32(value)) << 2) | 2;
}

struct CellRecord
{
    quint16 column;
    QByteArray encoded;
};

class SheetStream
{
public:
    SheetStream(const Sheet &sheet, CellStyles &styles, SharedStringTable &strings)
        : m_sheet(sheet), m_styles(styles), m_strings(strings)
    {}

    QByteArray encoded(bool selected)
    {
        // Cells are encoded before any worksheet record is written, because each one registers its
        // style and string in the shared tables, and DIMENSIONS needs the final extent.
        QVector<QVector<CellRecord>> cellsByRow(m_sheet.rowCount());
        for (int r = 0; r < m_sheet.rowCount(); ++r) {
            // Columns are visited in ascending order, so each row's cell list is sorted;
            // addRowBlocks() relies on this for the first and last column.
            for (int c = 0; c < m_sheet.rows()[r].size(); ++c) {
                if (const auto cell = cellRecord(r, c))
                    cellsByRow[r].append({quint16(c), cell->encoded()});
            }
        }

        add(bof(worksheetSubstream));
        add(simple(record::calcMode, 1));
        add(simple(record::calcCount, 100));
        add(simple(record::refMode, 1));
        add(simple(record::iteration, 0));
        add(BiffRecord(record::delta).f64(0.001));
        add(simple(record::saveRecalc, 1));
        add(simple(record::printHeaders, 0));
        add(simple(record::printGridlines, 0));
        add(simple(record::gridSet, 1));
        add(BiffRecord(record::guts).u16(0).u16(0).u16(0).u16(0));
        add(BiffRecord(record::defaultRowHeight).u16(0).u16(0x00FF));
        add(simple(record::wsBool, 0x04C1));
        add(simple(record::defColWidth, 8));
        addColumnWidths();
        addDimensions(cellsByRow);
        addRowBlocks(cellsByRow);
        BiffRecord window(record::window2);
        // The option word of the selected sheet differs by bit 0x0200; stream() selects only the
        // first sheet.
        window.u16(selected ? 0x06B6 : 0x04B6).u16(0).u16(0).u16(0x40).u16(0);
        window.u16(0).u16(0).u32(0);
        add(window);
        add(BiffRecord(record::eof));
        return m_out;
    }

private:
    void add(const BiffRecord &record) { m_out.append(record.encoded()); }

    quint16 xfIndex(int r, int c)
    {
        // indexOf() registers a new bold/format pair, so every visited cell adds its style to the
        // globals, even one that writes no record.
        const int style = m_styles.indexOf({m_sheet.isBold(r, c), m_sheet.effectiveFormat(r, c)});
        return quint16(defaultCellXf + style);
    }

    BiffRecord numberRecord(int r, int c, quint16 xf, double value)
    {
        // A whole number in RK range takes 4 bytes in an RK record instead of 8 in a NUMBER
        // record.
        if (const auto rk = rkValue(value)) {
            BiffRecord cell(record::rk);
            cell.u16(quint16(r)).u16(quint16(c)).u16(xf).u32(*rk);
            return cell;
        }
        BiffRecord cell(record::number);
        cell.u16(quint16(r)).u16(quint16(c)).u16(xf).f64(value);
        return cell;
    }

    BiffRecord textRecord(int r, int c, quint16 xf, const QString &text)
    {
        BiffRecord cell(record::labelSst);
        cell.u16(quint16(r))
            .u16(quint16(c))
            .u16(xf)
            .u32(m_strings.add(text.left(BiffWorkbook::maximumTextLength)));
        return cell;
    }

    std::optional<BiffRecord> cellRecord(int r, int c)
    {
        const Cell &cell = m_sheet.rows()[r][c];
        const quint16 xf = xfIndex(r, c);
        switch (cell.kind()) {
        case Cell::Kind::Number:
            // Infinite and NaN numbers write no value and fall through to the blank case below.
            if (std::isfinite(cell.number()))
                return numberRecord(r, c, xf, cell.number());
            break;
        case Cell::Kind::Text:
            if (!cell.text().isEmpty())
                return textRecord(r, c, xf, cell.text());
            break;
        case Cell::Kind::Date:
            if (const auto serial = ExcelDate::serial(cell.dateTime()))
                return numberRecord(r, c, xf, *serial);
            // A date without a serial is written as text in dd.MM.yyyy form and keeps the cell's
            // XF.
            return textRecord(r, c, xf, cell.dateTime().date().toString(u"dd.MM.yyyy"));
        case Cell::Kind::Empty:
            break;
        }
        // A cell with no value writes a BLANK record only to keep a non-default XF; in XF 15 it
        // writes nothing.
        if (xf == defaultCellXf)
            return std::nullopt;
        BiffRecord blank(record::blank);
        blank.u16(quint16(r)).u16(quint16(c)).u16(xf);
        return blank;
    }

    void addColumnWidths()
    {
        for (int c = 0; c < m_sheet.columnCount(); ++c) {
            const double width = m_sheet.columnWidth(c);
            // Non-positive widths keep the default width of DEFCOLWIDTH.
            if (width <= 0)
                continue;
            BiffRecord info(record::colInfo);
            // The width is in 1/256 of a character and capped at 255 characters: 12.5 gives 3200.
            const auto units = quint16(std::lround(std::min(width, 255.0) * 256));
            info.u16(quint16(c)).u16(quint16(c)).u16(units).u16(defaultCellXf).u16(0).u16(0);
            add(info);
        }
    }

    void addDimensions(const QVector<QVector<CellRecord>> &cellsByRow)
    {
        // Rows are scanned in order, so the first row with a cell sets firstRow once, and the
        // columns are the min and max over all cells. Cells at (2, 3) and (5, 1) give rows 2 to 6
        // and columns 1 to 4, with the ends exclusive; a sheet without cells writes all zeros.
        quint32 firstRow = 0, lastRow = 0;
        quint16 firstColumn = 0, lastColumn = 0;
        bool any = false;
        for (qsizetype r = 0; r < cellsByRow.size(); ++r) {
            for (const CellRecord &cell : cellsByRow[r]) {
                const quint16 c = cell.column;
                if (!any) {
                    firstRow = quint32(r);
                    firstColumn = lastColumn = c;
                    any = true;
                }
                lastRow = quint32(r);
                firstColumn = std::min(firstColumn, c);
                lastColumn = std::max(lastColumn, c);
            }
        }
        BiffRecord dimensions(record::dimensions);
        dimensions.u32(firstRow).u32(any ? lastRow + 1 : 0);
        dimensions.u16(firstColumn).u16(any ? lastColumn + 1 : 0).u16(0);
        add(dimensions);
    }

    // Rows go in blocks of 32: the ROW records of the block, then the cells of those rows.
    void addRowBlocks(const QVector<QVector<CellRecord>> &cellsByRow)
    {
        // Only rows that produced records are listed. 40 such rows make a block of 32 and a block
        // of 8, and each block gives its ROW records before its cells.
        QVector<int> usedRows;
        for (qsizetype r = 0; r < cellsByRow.size(); ++r) {
            if (!cellsByRow[r].isEmpty())
                usedRows.append(int(r));
        }
        for (qsizetype start = 0; start < usedRows.size(); start += rowsPerBlock) {
            const qsizetype end = std::min(start + rowsPerBlock, usedRows.size());
            for (qsizetype i = start; i < end; ++i) {
                const QVector<CellRecord> &cells = cellsByRow[usedRows[i]];
                BiffRecord rowRecord(record::row);
                rowRecord.u16(quint16(usedRows[i]))
                    .u16(cells.first().column)
                    .u16(quint16(cells.last().column + 1));
                rowRecord.u16(0x00FF).u16(0).u16(0).u32(0x000F0100);
                add(rowRecord);
            }
            for (qsizetype i = start; i < end; ++i) {
                for (const CellRecord &cell : cellsByRow[usedRows[i]])
                    m_out.append(cell.encoded);
            }
        }
    }

    const Sheet &m_sheet;
    CellStyles &m_styles;
    SharedStringTable &m_strings;
    QByteArray m_out;
};

} // namespace

QByteArray BiffWorkbook::stream(const QVector<Sheet> &sheets)
{
    // An empty list still yields a workbook with one empty sheet.
    const QVector<Sheet> written = sheets.isEmpty() ? QVector<Sheet>{Sheet()} : sheets;
    const QStringList names = SheetNames::forSheets(written);
    CellStyles styles;
    SharedStringTable strings;

    QVector<QByteArray> sheetStreams;
    for (qsizetype i = 0; i < written.size(); ++i)
        sheetStreams.append(SheetStream(written[i], styles, strings).encoded(i == 0));

    // The sheet offsets do not change the size of the globals, so a first pass measures them.
    const qsizetype globalsSize =
        globals(names, QVector<quint32>(names.size()), styles, strings).size();
    QVector<quint32> offsets;
    // The first sheet starts right after the globals: with globals of 1500 bytes and sheets of 800
    // and 300, the offsets are 1500 and 2300.
    quint32 offset = quint32(globalsSize);
    for (const QByteArray &sheetStream : sheetStreams) {
        offsets.append(offset);
        offset += quint32(sheetStream.size());
    }

    QByteArray stream = globals(names, offsets, styles, strings);
    for (const QByteArray &sheetStream : sheetStreams)
        stream.append(sheetStream);
    return stream;
}

} // namespace kovra::spreadsheet
