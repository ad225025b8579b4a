/*
 * Writes a QImage as a little-endian TIFF, building the whole file in a memory buffer. The image
 * is first converted to 24-bit RGB and compressed with packBits strip by strip. The buffer then
 * receives the header, the out-of-line values (bits per sample, resolution, strips, strip offsets
 * and byte counts) and finally the image directory, whose entries point back at them. The
 * directory's offset is known only at the end, so the header holds zero there until encode patches
 * it.
 */
#include "reportexport/tiffwriter.h"

#include <QtEndian>

#include <vector>

namespace kovra::reportexport {

namespace {

constexpr int rowsPerStrip = 16;

// Tag numbers come from the TIFF standard, and the directory must list them in ascending order, as
// entries below does.
enum Tag : quint16 {
    ImageWidth = 256,
    ImageLength = 257,
    BitsPerSample = 258,
    Compression = 259,
    Photometric = 262,
    StripOffsets = 273,
    SamplesPerPixel = 277,
    RowsPerStrip = 278,
    StripByteCounts = 279,
    XResolution = 282,
    YResolution = 283,
    PlanarConfiguration = 284,
    ResolutionUnit = 296
};

enum Type : quint16 { Short = 3, Long = 4, Rational = 5 };

class LittleEndianBuffer
{
public:
    void u16(quint16 value) { append(qToLittleEndian(value)); }
    void u32(quint32 value) { append(qToLittleEndian(value)); }
    void bytes(const QByteArray &data) { m_data += data; }
    // TIFF offsets are kept on even byte positions, so a pad byte follows each strip of odd
    // length.
    void padToEven()
    {
        if (m_data.size() % 2)
            m_data += '\0';
    }
    quint32 size() const { return quint32(m_data.size()); }
    const QByteArray &data() const { return m_data; }

private:
    template <typename T> void append(T value)
    {
        m_data.append(reinterpret_cast<const char *>(&value), sizeof value);
    }
    QByteArray m_data;
};

// PackBits: runs of 2-128 equal bytes as (1 - n, byte), other bytes as (n - 1, n bytes).
QByteArray packBits(const uchar *data, int size)
{
    QByteArray out;
    int i = 0;
    while (i < size) {
        int run = 1;
        // Runs stop at 128 bytes, the most one count byte can express. Bytes AA AA AA 01 02 give
        // FE AA for the run of three, then 01 01 02 for the two literal bytes.
        while (i + run < size && run < 128 && data[i + run] == data[i])
            ++run;
        if (run >= 2) {
            out += char(1 - run);
            out += char(data[i]);
            i += run;
            continue;
        }
        int literal = 1;
        // A literal ends just before two equal bytes, so that they can start a run on the next
        // pass.
        while (i + literal < size && literal < 128 &&
               !(i + literal + 1 < size && data[i + literal] == data[i + literal + 1]))
            ++literal;
        out += char(literal - 1);
        out.append(reinterpret_cast<const char *>(data + i), literal);
        i += literal;
    }
    return out;
}

} // namespace

QByteArray TiffWriter::encode(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    const int width = image.width();
    const int height = image.height();
    // Rounds up: 100 rows give 7 strips, the last holding 4 rows.
    const int stripCount = (height + rowsPerStrip - 1) / rowsPerStrip;

    std::vector<QByteArray> strips;
    for (int strip = 0; strip < stripCount; ++strip) {
        QByteArray packed;
        const int lastRow = std::min(height, (strip + 1) * rowsPerStrip);
        // Only width * 3 bytes are taken from each scan line, leaving out any padding QImage keeps
        // at its end.
        for (int row = strip * rowsPerStrip; row < lastRow; ++row)
            packed += packBits(image.constScanLine(row), width * 3); // rows are packed alone
        strips.push_back(packed);
    }

    // An image without a resolution gets 3780 dots per metre, which converts to 96 dots per inch.
    const int dotsPerMetre = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 3780;
    const quint32 dotsPerInch = quint32(qRound(dotsPerMetre * 0.0254));

    LittleEndianBuffer file;
    file.bytes(QByteArrayLiteral("II"));
    file.u16(42);
    file.u32(0); // the directory's offset, set below

    // BitsPerSample has three values, too many for the 4-byte entry field, so they are stored
    // here: 8 bits each for red, green and blue.
    const quint32 bitsOffset = file.size();
    for (int i = 0; i < 3; ++i)
        file.u16(8);
    // The resolution is the rational dotsPerInch / 1, shared by XResolution and YResolution.
    const quint32 resolutionOffset = file.size();
    file.u32(dotsPerInch);
    file.u32(1);
    std::vector<quint32> stripOffsets;
    for (const QByteArray &strip : strips) {
        stripOffsets.push_back(file.size());
        file.bytes(strip);
        file.padToEven();
    }
    const quint32 offsetsOffset = file.size();
    for (quint32 offset : stripOffsets)
        file.u32(offset);
    const quint32 countsOffset = file.size();
    for (const QByteArray &strip : strips)
        file.u32(quint32(strip.size()));

    const quint32 directoryOffset = file.size();
    struct Entry
    {
        quint16 tag;
        quint16 type;
        quint32 count;
        quint32 value;
    };
    // With a single strip, its offset and byte count fit in the entry field and are stored there
    // directly; with more strips, the entries point at the arrays written above.
    const bool oneStrip = stripCount == 1;
    // Compression 32773 is PackBits, Photometric 2 is RGB, PlanarConfiguration 1 keeps the three
    // samples of a pixel together and ResolutionUnit 2 means inches, as the TIFF standard defines
    // them.
    const Entry entries[] = {
        {ImageWidth, Long, 1, quint32(width)},
        {ImageLength, Long, 1, quint32(height)},
        {BitsPerSample, Short, 3, bitsOffset},
        {Compression, Short, 1, 32773},
        {Photometric, Short, 1, 2},
        {StripOffsets, Long, quint32(stripCount), oneStrip ? stripOffsets[0] : offsetsOffset},
        {SamplesPerPixel, Short, 1, 3},
        {RowsPerStrip, Long, 1, rowsPerStrip},
        {StripByteCounts, Long, quint32(stripCount),
         oneStrip ? quint32(strips[0].size()) : countsOffset},
        {XResolution, Rational, 1, resolutionOffset},
        {YResolution, Rational, 1, resolutionOffset},
        {PlanarConfiguration, Short, 1, 1},
        {ResolutionUnit, Short, 1, 2},
    };
    file.u16(quint16(std::size(entries)));
    for (const Entry &entry : entries) {
        file.u16(entry.tag);
        file.u16(entry.type);
        file.u32(entry.count);
        if (entry.type == Short && entry.count == 1) {
            file.u16(quint16(entry.value)); // a short value sits left-justified in the field
            file.u16(0);
        } else {
            file.u32(entry.value);
        }
    }
    file.u32(0); // no further directory

    QByteArray data = file.data();
    // Fills in the directory offset that was left as zero at byte 4 of the header.
    qToLittleEndian(directoryOffset, data.data() + 4);
    return data;
}

} // namespace kovra::reportexport
