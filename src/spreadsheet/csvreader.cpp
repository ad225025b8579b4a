/*
 * Reads a CSV file as one sheet in two passes over the file. open() samples the first 64 KiB to
 * refuse binary data and note a UTF-8 byte order mark. It then scans the whole file for valid
 * UTF-8 to choose between UTF-8 and code page 1254, and picks the separator from the decoded
 * sample. readRows() reopens the file, decodes it chunk by chunk into a CsvRecordParser and turns
 * its records into text cells for the visitor. It relies on the encoding, mark and separator that
 * open() stored, so open() must come first.
 */
#include "spreadsheet/csvreader.h"

#include "spreadsheet/cp1254codec.h"
#include "spreadsheet/csvrecordparser.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace kovra::spreadsheet {

namespace {

// Bytes read at a time (1 MiB), both when checking the encoding and when reading rows.
constexpr qint64 csvChunkSize = 1 << 20;
// The first bytes, in which NUL bytes mark a binary file and the separator is looked for.
constexpr qint64 sampleSize = 64 * 1024;
constexpr int sampleRecords = 50;
const QByteArray utf8ByteOrderMark("\xEF\xBB\xBF");

// Checks bytes, fed in pieces, for valid UTF-8: no stray continuation bytes, no overlong forms,
// no surrogates, nothing beyond U+10FFFF.
class Utf8Check
{
public:
    // Returns false at the first byte that cannot stand where it is, and m_valid stays false after
    // that. The range for the first continuation byte keeps out overlong and out-of-range forms:
    // after E0 it must be A0..BF, after ED 80..9F, after F0 90..BF, and after F4 80..8F. C0, C1,
    // F5..FF and a lone continuation byte are refused outright.
    bool feed(QByteArrayView bytes)
    {
        for (const char byte : bytes) {
            const uchar b = uchar(byte);
            if (m_pending == 0) {
                if (b < 0x80)
                    continue;
                if (b >= 0xC2 && b <= 0xDF)
                    start(1, 0x80, 0xBF);
                else if (b >= 0xE0 && b <= 0xEF)
                    start(2, b == 0xE0 ? 0xA0 : 0x80, b == 0xED ? 0x9F : 0xBF);
                else if (b >= 0xF0 && b <= 0xF4)
                    start(3, b == 0xF0 ? 0x90 : 0x80, b == 0xF4 ? 0x8F : 0xBF);
                else
                    return m_valid = false;
            } else {
                if (b < m_low || b > m_high)
                    return m_valid = false;
                --m_pending;
                // Only the first continuation byte has a narrowed range; the ones after it take
                // any of 80..BF.
                m_low = 0x80;
                m_high = 0xBF;
            }
        }
        // A character cut off at the end of this piece is carried over in m_pending to the next
        // feed; isValid() catches one that is never finished.
        return true;
    }
    // Whether all bytes fed were valid and no character was left unfinished.
    bool isValid() const { return m_valid && m_pending == 0; }

private:
    void start(int pending, uchar low, uchar high)
    {
        m_pending = pending;
        m_low = low;
        m_high = high;
    }

    bool m_valid = true;
    // Continuation bytes the current character still owes, and the range the next one must fall
    // in.
    int m_pending = 0;
    uchar m_low = 0x80;
    uchar m_high = 0xBF;
};

// The number of fields of each of the sample's records (the last, perhaps cut, left out).
QVector<int> fieldCounts(const QString &sample, QChar separator)
{
    QVector<int> counts;
    // With no fields kept, field text is dropped and only counted, so the character limit never
    // comes into play.
    CsvRecordParser parser(separator, 0, 0);
    parser.feed(sample, [&counts](const QVector<QString> &, int fieldCount) {
        counts << fieldCount;
        // Stops the parser after sampleRecords records.
        return counts.size() < sampleRecords;
    });
    return counts;
}

bool splitsEvenly(const QVector<int> &counts)
{
    // {3, 3, 3} splits evenly; {1, 1} and {3, 2} do not.
    return !counts.isEmpty() && counts.first() > 1 && counts.count(counts.first()) == counts.size();
}

QChar separatorOf(const QString &sample)
{
    const bool semicolon = splitsEvenly(fieldCounts(sample, u';'));
    const bool comma = splitsEvenly(fieldCounts(sample, u','));
    // Comma wins only when it alone splits evenly. Otherwise any semicolon in the sample decides
    // for ';': lines like 1,5;2 split evenly both ways and still give ';'. A sample that neither
    // splits evenly nor has a ';' takes ',' if it holds one.
    if (comma && !semicolon)
        return u',';
    if (semicolon || sample.contains(u';'))
        return u';';
    return sample.contains(u',') ? u',' : u';';
}

} // namespace

CsvReader::CsvReader(const QString &path, const Limits &limits) : SheetReader(path, limits) {}

bool CsvReader::open()
{
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("dosya okunamıyor"));
    const QByteArray sample = file.read(sampleSize);
    // Only the sample is checked for NUL bytes.
    if (sample.contains('\0'))
        return fail(QStringLiteral("dosya bir metin (CSV) dosyası değil"));
    m_byteOrderMark = sample.startsWith(utf8ByteOrderMark);

    Utf8Check utf8;
    // The check starts with the sample and goes on reading from where the sample ended, so the
    // file is read through once. It stops early at the first invalid chunk, since the file is then
    // code page 1254 anyway.
    for (QByteArray chunk = sample; !chunk.isEmpty() && utf8.feed(chunk);
         chunk = file.read(csvChunkSize)) {
    }
    // An empty read ends the loop both at end of file and on a read error, so the error is checked
    // on its own.
    if (file.error() != QFileDevice::NoError)
        return fail(QStringLiteral("dosya okunamıyor (%1)").arg(file.errorString()));
    m_encoding = utf8.isValid() ? Encoding::Utf8 : Encoding::Cp1254;

    // The mark is left out so it does not join the first field when fields are counted.
    const QByteArrayView body =
        QByteArrayView(sample).sliced(m_byteOrderMark ? utf8ByteOrderMark.size() : 0);
    m_separator = separatorOf(m_encoding == Encoding::Utf8 ? QString::fromUtf8(body)
                                                           : Cp1254Codec::decode(body));
    opened();
    return true;
}

QStringList CsvReader::sheetNames()
{
    // The file name without its last suffix: a.b.csv gives a.b.
    return {QFileInfo(path()).completeBaseName()};
}

bool CsvReader::readRows(int sheet, int first, int last, int columnCount, const RowVisitor &visit)
{
    if (!checkRange(sheet, 1, first, last, columnCount))
        return false;
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("dosya okunamıyor"));
    if (m_byteOrderMark)
        file.read(utf8ByteOrderMark.size());

    // A stateful decoder joins a UTF-8 character split between two chunks; code page 1254 has one
    // byte per character and needs none.
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Fields beyond columnCount are counted but not kept, and a kept field longer than the cell
    // limit stops the parse.
    CsvRecordParser parser(m_separator, columnCount, limits().cellCharacters);
    int row = 0;
    bool stopped = false;
    QVector<CellValue> cells;
    // row counts every record, and those before first are skipped. Returning ++row <= last stops
    // the parser once row last is handed on. With first 2 and last 3, records 0 and 1 are skipped
    // and 2 and 3 are visited; after 3 the count reaches 4 and ends the parse.
    const auto handleRecord = [&](const QVector<QString> &fields, int) {
        if (row >= first) {
            // cells is reused from one record to the next.
            cells.resize(fields.size());
            for (qsizetype i = 0; i < fields.size(); ++i)
                cells[i] = fields[i].isEmpty() ? CellValue() : CellValue::text(fields[i]);
            // Trailing empty cells are dropped, so a line of only separators reaches the visitor
            // with no cells.
            while (!cells.isEmpty() && cells.last().isEmpty())
                cells.removeLast();
            if (!visit(row, cells)) {
                stopped = true;
                return false;
            }
        }
        return ++row <= last;
    };

    bool goOn = true;
    while (goOn) {
        const QByteArray chunk = file.read(csvChunkSize);
        if (chunk.isEmpty()) {
            // finish() ends a last record that has no line break after it.
            goOn = parser.finish(handleRecord);
            break;
        }
        const QString text =
            m_encoding == Encoding::Utf8 ? utf8.decode(chunk) : Cp1254Codec::decode(chunk);
        goOn = parser.feed(text, handleRecord);
    }
    // The record that overflowed was never handled, so row is its 0-based number and row + 1 its
    // 1-based one.
    if (parser.tooLong())
        return fail(QStringLiteral("%1. satırda bir hücre %2 karakteri aşıyor")
                        .arg(row + 1)
                        .arg(limits().cellCharacters));
    if (file.error() != QFileDevice::NoError)
        return fail(QStringLiteral("dosya okunamıyor (%1)").arg(file.errorString()));
    // When the file ran out before last and the visitor did not stop, the rows from max(row,
    // first) to last go to visitEmptyRows. A 5-record file read with first 3 and last 9 hands on
    // rows 5 to 9 there.
    if (!stopped && row <= last)
        visitEmptyRows(std::max(row, first), last, visit);
    return true;
}

} // namespace kovra::spreadsheet
