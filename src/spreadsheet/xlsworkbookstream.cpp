#include "spreadsheet/xlsworkbookstream.h"

#include "spreadsheet/compoundfile.h"
#include "spreadsheet/compoundfilereader.h"
#include "spreadsheet/exceldate.h"
#include "spreadsheet/numberformat.h"

#include <QFile>
#include <QStringList>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace kovra::spreadsheet {

namespace {

namespace record {
constexpr quint16 bof = 0x0809;
constexpr quint16 eof = 0x000A;
constexpr quint16 boundSheet = 0x0085;
constexpr quint16 dateMode = 0x0022;
constexpr quint16 format = 0x041E;
constexpr quint16 xf = 0x00E0;
constexpr quint16 number = 0x0203;
constexpr quint16 rk = 0x027E;
constexpr quint16 mulRk = 0x00BD;
constexpr quint16 formula = 0x0006;
constexpr quint16 string = 0x0207;
constexpr quint16 continuation = 0x003C;
constexpr quint16 label = 0x0204;
constexpr quint16 sharedFormula = 0x04BC;
constexpr quint16 arrayFormula = 0x0221;
constexpr quint16 dataTable = 0x0236;
constexpr quint16 sharedStrings = 0x00FC;
} // namespace record

constexpr quint16 biff5 = 0x0500;
constexpr quint16 biff8 = 0x0600;
// The longest record body FreeXL reads.
constexpr qsizetype maximumRecordSize = 8224;
constexpr quint16 worksheetSubstream = 0x0010;

struct Record
{
    quint16 type = 0;
    QByteArrayView body;
};

// Walks the records of a stream; a record whose length runs past the stream ends the walk as a
// broken one.
class Records
{
public:
    explicit Records(QByteArrayView stream) : m_stream(stream) {}

    bool next(Record *record)
    {
        if (m_offset + 4 > m_stream.size())
            return false;
        const quint16 length = qFromLittleEndian<quint16>(m_stream.data() + m_offset + 2);
        if (m_offset + 4 + length > m_stream.size()) {
            m_broken = true;
            return false;
        }
        m_start = m_offset;
        record->type = qFromLittleEndian<quint16>(m_stream.data() + m_offset);
        record->body = m_stream.sliced(m_offset + 4, length);
        m_offset += 4 + length;
        return true;
    }
    // Where the last record read starts in the stream.
    qsizetype start() const { return m_start; }
    bool broken() const { return m_broken; }
    // The type of the next record, 0 at the end.
    quint16 nextType() const
    {
        return m_offset + 4 <= m_stream.size()
                   ? qFromLittleEndian<quint16>(m_stream.data() + m_offset)
                   : 0;
    }

private:
    QByteArrayView m_stream;
    qsizetype m_offset = 0;
    qsizetype m_start = 0;
    bool m_broken = false;
};

quint16 u16(QByteArrayView body, qsizetype offset)
{
    return offset + 2 <= body.size() ? qFromLittleEndian<quint16>(body.data() + offset) : 0;
}

// Substreams nest (a chart inside a sheet); the globals and the sheets lie at depth 1, the
// globals first.
class Substreams
{
public:
    // Follows BOF and EOF records; true when the record was one of them.
    bool follow(const Record &r)
    {
        if (r.type == record::bof) {
            if (++m_depth == 1) {
                ++m_count;
                m_worksheet = u16(r.body, 2) == worksheetSubstream;
            }
            return true;
        }
        if (r.type == record::eof) {
            m_depth = std::max(m_depth - 1, 0);
            return true;
        }
        return false;
    }
    int depth() const { return m_depth; }
    bool inGlobals() const { return m_depth == 1 && m_count == 1; }
    bool inWorksheet() const { return m_depth == 1 && m_count > 1 && m_worksheet; }

private:
    int m_depth = 0;
    int m_count = 0;
    bool m_worksheet = false;
};

quint32 u32(QByteArrayView body, qsizetype offset)
{
    return offset + 4 <= body.size() ? qFromLittleEndian<quint32>(body.data() + offset) : 0;
}

double f64(QByteArrayView body, qsizetype offset)
{
    if (offset + 8 > body.size())
        return 0;
    double value = 0;
    std::memcpy(&value, body.data() + offset, sizeof value);
    return qFromLittleEndian(value);
}

// A number in RK form: 30 bits of an integer or of a double's high half, perhaps divided by 100.
double rkValue(quint32 rk)
{
    double value = 0;
    if (rk & 2) {
        value = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return rk & 1 ? value / 100 : value;
}

// Up to count characters at offset, one byte each (the high bytes left out) or UTF-16LE.
QString characters(QByteArrayView body, qsizetype offset, qsizetype count, bool wide)
{
    const qsizetype available = std::max<qsizetype>(0, body.size() - offset);
    count = std::min(count, wide ? available / 2 : available);
    if (count <= 0)
        return {};
    if (!wide)
        return QString::fromLatin1(body.data() + offset, count);
    QString text(count, Qt::Uninitialized);
    for (qsizetype i = 0; i < count; ++i)
        text[i] = QChar(qFromLittleEndian<quint16>(body.data() + offset + 2 * i));
    return text;
}

// Where the characters of a BIFF8 string start after its flags byte at offset, past the optional
// count of formatting runs (flag 0x08) and size of East Asian data (flag 0x04), and how many
// bytes the formatting runs and that data take after the characters; nullopt when those fields
// run past the body.
std::optional<std::pair<qsizetype, qsizetype>> stringLayout(QByteArrayView body, qsizetype offset)
{
    if (offset >= body.size())
        return std::nullopt;
    const quint8 flags = quint8(body[offset]);
    qsizetype start = offset + 1;
    qsizetype trailing = 0;
    if (flags & 0x08) {
        if (start + 2 > body.size())
            return std::nullopt;
        trailing += 4 * qsizetype(u16(body, start));
        start += 2;
    }
    if (flags & 0x04) {
        if (start + 4 > body.size())
            return std::nullopt;
        trailing += qsizetype(u32(body, start));
        start += 4;
    }
    return std::pair{start, trailing};
}

// Whether a BIFF8 string of count characters with its flags byte at offset lies within the body.
bool stringFits(QByteArrayView body, qsizetype offset, qsizetype count)
{
    const auto layout = stringLayout(body, offset);
    return layout && layout->first + count * ((body[offset] & 1) ? 2 : 1) <= body.size();
}

// Whether FreeXL reads the table of shared strings (the SST record and its CONTINUE records, as
// segments) within the records: each string's header lies in one record, its characters go on
// into one more record at most (FreeXL copies the rest at once, so a text of more than some 4,000
// characters outside ISO 8859-1, which Excel spreads over three records, is more than it can
// read), and what follows the characters runs into the next record by less than that record
// holds.
bool sharedStringsFit(const QVector<QByteArrayView> &segments)
{
    if (segments.first().size() < 8)
        return false;
    const quint32 count = u32(segments.first(), 4);
    qsizetype segment = 0;
    qsizetype position = 8;
    auto moveOn = [&](qsizetype overflow) {
        ++segment;
        position = overflow;
        return segment < segments.size();
    };
    for (quint32 i = 0; i < count; ++i) {
        if (position >= segments[segment].size() && !moveOn(position - segments[segment].size()))
            return true; // FreeXL stops where the records end
        const QByteArrayView body = segments[segment];
        if (position + 3 > body.size())
            return false;
        const qsizetype characters = u16(body, position);
        const auto layout = stringLayout(body, position + 2);
        if (!layout)
            return false;
        const bool wide = (body[position + 2] & 1) != 0;
        const qsizetype available = body.size() - layout->first;
        if (characters * (wide ? 2 : 1) <= available) {
            position = layout->first + characters * (wide ? 2 : 1);
        } else {
            const qsizetype done = wide ? available / 2 : available;
            if (!moveOn(0))
                return true;
            const QByteArrayView next = segments[segment];
            if (next.isEmpty())
                return false;
            const qsizetype rest = (characters - done) * ((next[0] & 1) ? 2 : 1);
            if (1 + rest > next.size())
                return false;
            position = 1 + rest;
        }
        position += layout->second;
        if (position > segments[segment].size()) {
            const qsizetype overflow = position - segments[segment].size();
            if (segment + 1 < segments.size() && overflow >= segments[segment + 1].size())
                return false;
            if (!moveOn(overflow))
                return true;
        }
    }
    return true;
}

// Whether FreeXL reads the strings of one record within it.
bool recordFits(const Record &r, quint16 version)
{
    if (r.body.size() > maximumRecordSize)
        return false;
    const bool eight = version == biff8;
    switch (r.type) {
    case record::boundSheet:
        return r.body.size() >= 8 && (eight ? stringFits(r.body, 7, quint8(r.body[6]))
                                            : 7 + qsizetype(quint8(r.body[6])) <= r.body.size());
    case record::format:
        return eight ? r.body.size() >= 5 && stringFits(r.body, 4, u16(r.body, 2))
                     : r.body.size() >= 3 && 3 + qsizetype(quint8(r.body[2])) <= r.body.size();
    case record::label:
        return eight ? r.body.size() >= 9 && stringFits(r.body, 8, u16(r.body, 6))
                     : r.body.size() >= 8 && 8 + qsizetype(u16(r.body, 6)) <= r.body.size();
    default:
        return true;
    }
}

QString errorText(quint8 code)
{
    switch (code) {
    case 0x00:
        return QStringLiteral("#NULL!");
    case 0x07:
        return QStringLiteral("#DIV/0!");
    case 0x0F:
        return QStringLiteral("#VALUE!");
    case 0x17:
        return QStringLiteral("#REF!");
    case 0x1D:
        return QStringLiteral("#NAME?");
    case 0x24:
        return QStringLiteral("#NUM!");
    default:
        return QStringLiteral("#N/A");
    }
}

} // namespace

bool XlsWorkbookStream::open(const QString &path, qint64 sizeLimit, QString *cause)
{
    *this = XlsWorkbookStream();
    const QString broken = QStringLiteral("dosya bozuk ya da okunamayan bir biçimde");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *cause = QStringLiteral("dosya bulunamadı ya da okunamıyor");
        return false;
    }
    if (file.size() > sizeLimit) {
        *cause = QStringLiteral("dosya %1 MB sınırını aşıyor").arg(sizeLimit >> 20);
        return false;
    }
    const qint64 size = file.size();
    if (file.peek(CompoundFile::signature().size()) != CompoundFile::signature()) {
        *cause = QStringLiteral("dosya bir Excel 97-2003 çalışma kitabı (.xls) değil");
        return false;
    }
    uchar *mapped = file.map(0, size);
    if (!mapped) {
        *cause = broken;
        return false;
    }
    const CompoundFileReader reader(
        QByteArrayView(reinterpret_cast<const char *>(mapped), qsizetype(size)));
    const std::optional<QByteArray> stream =
        reader.stream({QStringLiteral("Workbook"), QStringLiteral("Book")});
    file.unmap(mapped);

    if (!stream) {
        *cause = broken;
        return false;
    }
    Records records(*stream);
    Substreams substreams;
    Record r;
    if (!records.next(&r) || r.type != record::bof ||
        (u16(r.body, 0) != biff8 && u16(r.body, 0) != biff5)) {
        *cause = QStringLiteral("dosyada Excel 97-2003 çalışma kitabı bulunamadı");
        return false;
    }
    const quint16 version = u16(r.body, 0);
    m_biff8 = version == biff8;
    substreams.follow(r);
    bool formulas = false;
    while (records.next(&r)) {
        if (!recordFits(r, version)) {
            *cause = broken;
            return false;
        }
        if (substreams.follow(r))
            continue;
        if (substreams.inGlobals()) {
            readGlobal(r.type, r.body);
            if (r.type == record::sharedStrings && m_biff8) {
                QVector<QByteArrayView> segments{r.body};
                Record more;
                while (records.nextType() == record::continuation && records.next(&more))
                    segments << more.body;
                if (!sharedStringsFit(segments)) {
                    *cause = QStringLiteral("dosya bozuk ya da bu biçimde okunamayacak kadar uzun "
                                            "bir metin içeriyor; dosyayı Excel çalışma kitabı "
                                            "(.xlsx) olarak kaydedip onu seçin");
                    return false;
                }
            }
        } else if (substreams.inWorksheet()) {
            countDateSteps(r.type, r.body);
        }
        formulas = formulas || r.type == record::formula;
    }
    if (records.broken()) {
        *cause = broken;
        return false;
    }
    if (m_dateSteps > maximumDateSteps) {
        *cause = QStringLiteral("tarih hücreleri çok fazla ya da çok ileri tarihli, bu biçimde "
                                "okunması çok uzun sürer; dosyayı Excel çalışma kitabı (.xlsx) "
                                "olarak kaydedip onu seçin");
        return false;
    }
    if (formulas && m_biff8)
        m_stream = *stream;
    return true;
}

void XlsWorkbookStream::readGlobal(quint16 type, QByteArrayView body)
{
    if (type == record::boundSheet) {
        m_sheetAt.insert(u32(body, 0), int(m_sheetAt.size()));
    } else if (type == record::dateMode) {
        m_date1904 = u16(body, 0) == 1;
    } else if (type == record::format && body.size() >= 5 && m_formats.size() < 0x10000) {
        m_formats.insert(u16(body, 0), characters(body, 5, u16(body, 2), (body[4] & 1) != 0));
    } else if (type == record::xf && m_cellFormats.size() < 0x10000) {
        m_cellFormats << u16(body, 2);
    }
}

XlsWorkbookStream::Format XlsWorkbookStream::formatOf(quint16 cellFormat) const
{
    const quint16 id = m_cellFormats.value(cellFormat);
    const auto own = m_formats.constFind(id);
    if (own != m_formats.constEnd())
        return {*own, NumberFormat::isDate(*own)};
    return {NumberFormat::builtIn(id), NumberFormat::isBuiltInDate(id)};
}

void XlsWorkbookStream::countDateSteps(quint16 type, QByteArrayView body)
{
    if (m_dateCellFormats.size() != m_cellFormats.size()) {
        m_dateCellFormats.resize(m_cellFormats.size());
        for (qsizetype i = 0; i < m_cellFormats.size(); ++i)
            m_dateCellFormats[i] = formatOf(quint16(i)).date;
    }
    auto count = [this](quint16 cellFormat, double value) {
        if (value > 1 && std::isfinite(value) && m_dateCellFormats.value(cellFormat))
            m_dateSteps += std::min(value, 2147483647.0);
    };
    if (type == record::number) {
        count(u16(body, 4), f64(body, 6));
    } else if (type == record::rk) {
        count(u16(body, 4), rkValue(u32(body, 6)));
    } else if (type == record::mulRk) {
        for (qsizetype offset = 4; offset + 6 + 2 <= body.size(); offset += 6)
            count(u16(body, offset), rkValue(u32(body, offset + 2)));
    }
}

QHash<quint64, CellValue> XlsWorkbookStream::formulaResults(int sheet, int first, int last,
                                                            int columnCount) const
{
    QHash<quint64, CellValue> found;
    Records records(m_stream);
    Substreams substreams;
    bool inSheet = false;
    // A text result follows its FORMULA record in a STRING record.
    quint64 pendingText = 0;
    bool textPending = false;
    Record r;
    while (records.next(&r)) {
        if (substreams.follow(r)) {
            if (r.type == record::bof && substreams.depth() == 1)
                inSheet = substreams.inWorksheet() &&
                          m_sheetAt.value(quint32(records.start()), -1) == sheet;
            continue;
        }
        if (!inSheet || !substreams.inWorksheet())
            continue;
        if (r.type == record::string && textPending) {
            textPending = false;
            if (r.body.size() < 3)
                continue;
            const qsizetype count = u16(r.body, 0);
            QString text = characters(r.body, 3, count, (r.body[2] & 1) != 0);
            // A long text goes on in CONTINUE records, each starting with its own flags byte.
            Record more;
            while (text.size() < count && records.nextType() == record::continuation &&
                   records.next(&more) && !more.body.isEmpty())
                text += characters(more.body, 1, count - text.size(), (more.body[0] & 1) != 0);
            if (!text.isEmpty())
                found.insert(pendingText, CellValue::text(text));
            continue;
        }
        // A shared or array formula's definition may come between a FORMULA and its STRING.
        if (r.type == record::sharedFormula || r.type == record::arrayFormula ||
            r.type == record::dataTable)
            continue;
        textPending = false;
        if (r.type != record::formula || r.body.size() < 14)
            continue;
        const int row = u16(r.body, 0);
        const int column = u16(r.body, 2);
        if (row < first || row > last || column >= columnCount)
            continue;
        const quint64 at = key(row, column);
        const QByteArrayView result = r.body.sliced(6, 8);
        if (quint8(result[6]) == 0xFF && quint8(result[7]) == 0xFF) {
            switch (quint8(result[0])) {
            case 0:
                pendingText = at;
                textPending = true;
                break;
            case 1:
                found.insert(at, CellValue::boolean(result[2] != 0));
                break;
            case 2:
                found.insert(at, CellValue::text(errorText(quint8(result[2]))));
                break;
            default:
                break; // an empty text
            }
            continue;
        }
        const double value = f64(r.body, 6);
        if (!std::isfinite(value))
            continue;
        const Format format = formatOf(u16(r.body, 4));
        const std::optional<QDateTime> date =
            format.date ? ExcelDate::fromSerial(value, m_date1904) : std::nullopt;
        found.insert(at, date ? CellValue::date(*date, format.text)
                              : CellValue::number(value, format.text));
    }
    return found;
}

} // namespace kovra::spreadsheet
