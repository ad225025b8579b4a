/*
 * Builds the workbook's shared string table in BIFF records. add gives each distinct text a number
 * in first-seen order and counts every reference. encoded lays the strings out as an SST record
 * with CONTINUE records, followed by an EXTSST index. SstBuilder tracks the stream position of
 * each record it emits, so every index bucket can point at the absolute position of its first
 * string.
 */
#include "spreadsheet/sharedstringtable.h"

#include "spreadsheet/biffrecord.h"

#include <algorithm>

namespace kovra::spreadsheet {

namespace {

constexpr quint16 sstType = 0x00FC;
constexpr quint16 continueType = 0x003C;
constexpr quint16 extSstType = 0x00FF;

// Splits the string records into SST and CONTINUE records. A string never starts in a record
// that cannot hold its header and first character, and a two-byte character or a surrogate
// pair is never cut; each continued part starts with the option byte again.
class SstBuilder
{
public:
    // streamOffset is where the SST record begins in the workbook stream. m_position then always
    // holds the stream position of the record being built.
    SstBuilder(quint32 streamOffset, quint32 total, quint32 unique, int bucketSize)
        : m_position(streamOffset), m_current(sstType), m_bucketSize(bucketSize)
    {
        m_current.u32(total).u32(unique);
    }

    void addString(int index, const QString &text)
    {
        const bool oneByte = BiffRecord::fitsInOneByte(text);
        const int charSize = oneByte ? 1 : 2;
        // firstChunk is the number of characters that must fit with the header: 2 for a surrogate
        // pair, 0 for an empty string.
        const int firstChunk = text.isEmpty() ? 0 : (text[0].isHighSurrogate() ? 2 : 1);
        // The header is 3 bytes, a length and an option byte. A two-byte string that starts with a
        // surrogate pair needs 3 + 2·2 = 7 bytes; with less room left, a CONTINUE record is
        // started.
        if (room() < 3 + firstChunk * charSize)
            startContinue();
        // Every bucketSize-th string is indexed. Its stream position is the record start plus 4
        // header bytes plus the data so far, and its offset within the record counts those 4 bytes
        // too.
        if (index % m_bucketSize == 0)
            m_buckets.append({m_position + 4 + quint32(m_current.data().size()),
                              quint16(4 + m_current.data().size())});
        m_current.u16(quint16(text.size())).u8(oneByte ? 0 : 1);

        qsizetype done = 0;
        while (done < text.size()) {
            qsizetype count = std::min<qsizetype>(room() / charSize, text.size() - done);
            // A high surrogate at the end of a part would split a pair, so the part stops one
            // character earlier and the pair moves to the next record.
            if (done + count < text.size() && count > 0 && text[done + count - 1].isHighSurrogate())
                --count;
            m_current.bytes(BiffRecord::characters(text.mid(done, count), oneByte));
            done += count;
            if (done < text.size()) {
                startContinue();
                // The option byte is repeated at the start of each continued part, with the same
                // width as in the string's header.
                m_current.u8(oneByte ? 0 : 1);
            }
        }
    }

    QByteArray finish(int bucketSize)
    {
        // The last record is written out before the index, so the EXTSST follows the SST and its
        // CONTINUE records.
        flush();
        BiffRecord index(extSstType);
        index.u16(quint16(bucketSize));
        for (const Bucket &bucket : m_buckets)
            index.u32(bucket.streamPosition).u16(bucket.recordOffset).u16(0);
        m_output.append(index.encoded());
        return m_output;
    }

private:
    struct Bucket
    {
        quint32 streamPosition;
        quint16 recordOffset;
    };

    int room() const { return BiffRecord::maximumDataSize - int(m_current.data().size()); }

    void flush()
    {
        const QByteArray encoded = m_current.encoded();
        m_output.append(encoded);
        m_position += quint32(encoded.size());
    }

    void startContinue()
    {
        flush();
        m_current = BiffRecord(continueType);
    }

    quint32 m_position;
    BiffRecord m_current;
    int m_bucketSize;
    QVector<Bucket> m_buckets;
    QByteArray m_output;
};

} // namespace

quint32 SharedStringTable::add(const QString &text)
{
    // Every call counts as a reference, duplicates included. This count becomes the SST's total,
    // while the unique count is the table's size.
    ++m_referenceCount;
    const auto found = m_numbers.constFind(text);
    if (found != m_numbers.constEnd())
        return *found;
    const quint32 number = quint32(m_strings.size());
    m_numbers.insert(text, number);
    m_strings.append(text);
    return number;
}

QByteArray SharedStringTable::encoded(quint32 streamOffset) const
{
    // The EXTSST index keeps at most 128 buckets of at least eight strings each.
    const int bucketSize = std::max(8, 1 + int(m_strings.size()) / 128);
    SstBuilder builder(streamOffset, m_referenceCount, quint32(m_strings.size()), bucketSize);
    for (qsizetype i = 0; i < m_strings.size(); ++i)
        builder.addString(int(i), m_strings[i]);
    return builder.finish(bucketSize);
}

} // namespace kovra::spreadsheet
