/*
 * Reads one named stream out of a compound file held in memory. The constructor parses the header
 * and builds the FAT from the sector lists in the header and the DIFAT, and it marks the reader
 * invalid when they do not fit the file. stream() reads the directory chain, finds a stream entry
 * by name regardless of case, and follows that entry's chain. It uses the FAT and full sectors at
 * or above the mini stream cutoff, and below it the mini FAT over the root entry's mini stream.
 * Every chain walk is bounded in steps and checked against the data's size.
 */
#include "spreadsheet/compoundfilereader.h"

#include "spreadsheet/compoundfile.h"

#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <limits>

namespace kovra::spreadsheet {

namespace {

// A size that means read until endOfChain instead of a fixed length.
constexpr quint64 untilEndOfChain = std::numeric_limits<quint64>::max();
constexpr qsizetype headerDifatEntries = 109;
constexpr qsizetype miniSectorSize = 64;
constexpr quint8 streamEntry = 2;
constexpr quint8 rootEntry = 5;

quint16 u16(QByteArrayView bytes, qsizetype offset)
{
    return qFromLittleEndian<quint16>(bytes.data() + offset);
}

quint32 u32(QByteArrayView bytes, qsizetype offset)
{
    return qFromLittleEndian<quint32>(bytes.data() + offset);
}

quint64 u64(QByteArrayView bytes, qsizetype offset)
{
    return qFromLittleEndian<quint64>(bytes.data() + offset);
}

} // namespace

CompoundFileReader::CompoundFileReader(QByteArrayView file) : m_file(file)
{
    m_valid = readHeader();
}

bool CompoundFileReader::readHeader()
{
    // The header needs at least one full 512-byte sector after the signature check.
    if (m_file.size() < 512 || !m_file.startsWith(CompoundFile::signature()))
        return false;
    // A shift of 9 or 12 gives 512-byte or 4096-byte sectors; any other shift is refused.
    const quint16 shift = u16(m_file, 30);
    if (shift != 9 && shift != 12)
        return false;
    m_sectorSize = qsizetype(1) << shift;
    const quint32 fatSectorCount = u32(m_file, 44);
    m_directoryStart = u32(m_file, 48);
    m_miniStreamCutoff = u32(m_file, 56);
    m_miniFatStart = u32(m_file, 60);
    quint32 difatSector = u32(m_file, 68);
    // Sectors after the header, with a partial last sector counted: 5732 bytes with 512-byte
    // sectors gives 12 - 1 = 11.
    const qsizetype sectorCount = (m_file.size() + m_sectorSize - 1) / m_sectorSize - 1;
    // A FAT claiming more sectors than the file has cannot be mapped, so the header is refused.
    if (fatSectorCount > quint32(sectorCount))
        return false;

    QVector<quint32> fatSectors;
    for (qsizetype i = 0; i < headerDifatEntries; ++i) {
        const quint32 sector = u32(m_file, 76 + 4 * i);
        if (sector != CompoundFile::freeSector)
            fatSectors << sector;
    }
    // Further FAT sector numbers in the DIFAT chain, each sector ending with the next one's.
    const qsizetype perDifatSector = m_sectorSize / 4 - 1;
    // Follows the DIFAT until a sector number lies outside the file, such as endOfChain, or enough
    // FAT sectors are known.
    for (qsizetype steps = 0;
         difatSector < quint32(sectorCount) && fatSectors.size() < qsizetype(fatSectorCount);
         ++steps) {
        // More steps than the file has sectors means the DIFAT chain loops.
        if (steps > sectorCount)
            return false;
        // Sector n starts at (n + 1) sector sizes because the header takes the first slot.
        const qsizetype offset = (qsizetype(difatSector) + 1) * m_sectorSize;
        if (offset + m_sectorSize > m_file.size())
            return false;
        for (qsizetype i = 0; i < perDifatSector; ++i) {
            const quint32 sector = u32(m_file, offset + 4 * i);
            if (sector != CompoundFile::freeSector)
                fatSectors << sector;
        }
        difatSector = u32(m_file, offset + 4 * perDifatSector);
    }
    // Numbers beyond the header's FAT count are dropped.
    fatSectors.resize(std::min<qsizetype>(fatSectors.size(), fatSectorCount));

    // The FAT is the entries of its sectors concatenated in list order, 128 or 1024 to a sector.
    m_fat.reserve(fatSectors.size() * (m_sectorSize / 4));
    for (const quint32 sector : std::as_const(fatSectors)) {
        const qsizetype offset = (qsizetype(sector) + 1) * m_sectorSize;
        if (sector >= quint32(sectorCount) || offset + m_sectorSize > m_file.size())
            return false;
        for (qsizetype i = 0; i < m_sectorSize / 4; ++i)
            m_fat << u32(m_file, offset + 4 * i);
    }
    return true;
}

// Concatenates sectors of data by following the table from start, at sectorOffset plus sector
// times sectorSize. It returns nullopt on an out-of-range sector, a loop or a short fixed-size
// chain.
std::optional<QByteArray> CompoundFileReader::chain(const QVector<quint32> &table, quint32 start,
                                                    qsizetype sectorSize, QByteArrayView sectors,
                                                    qsizetype sectorOffset, quint64 size) const
{
    // A chain that visits more sectors than there are loops.
    const qsizetype maximumSteps = sectors.size() / sectorSize + 1;
    QByteArray out;
    if (size != untilEndOfChain)
        out.reserve(qsizetype(std::min<quint64>(size, quint64(sectors.size()))));
    quint32 sector = start;
    for (qsizetype steps = 0; sector != CompoundFile::endOfChain && quint64(out.size()) < size;
         ++steps) {
        // A sector number outside the table, or more steps than the data has sectors, ends the
        // walk as a failure.
        if (sector >= quint32(table.size()) || steps >= maximumSteps)
            return std::nullopt;
        const qsizetype offset = sectorOffset + qsizetype(sector) * sectorSize;
        if (offset >= sectors.size())
            return std::nullopt;
        // The last sector may be cut short by the end of the data.
        out.append(sectors.sliced(offset, std::min(sectorSize, sectors.size() - offset)));
        sector = table[sector];
    }
    if (size == untilEndOfChain)
        return out;
    // A fixed-size chain that ends before its size fails; a longer one is truncated to the size.
    if (quint64(out.size()) < size)
        return std::nullopt;
    out.truncate(qsizetype(size));
    return out;
}

QVector<quint32> CompoundFileReader::table(const QByteArray &bytes) const
{
    QVector<quint32> entries;
    entries.reserve(bytes.size() / 4);
    // Trailing bytes that make up less than a full entry are ignored.
    for (qsizetype i = 0; i + 4 <= bytes.size(); i += 4)
        entries << u32(bytes, i);
    return entries;
}

QVector<CompoundFileReader::Entry> CompoundFileReader::directory() const
{
    // The directory has no recorded size, so its whole chain is read; sectors start one sector in,
    // past the header.
    const std::optional<QByteArray> bytes =
        chain(m_fat, m_directoryStart, m_sectorSize, m_file, m_sectorSize, untilEndOfChain);
    QVector<Entry> entries;
    // A broken directory chain gives no entries, so stream() finds nothing.
    if (!bytes)
        return entries;
    for (qsizetype offset = 0; offset + CompoundFile::directoryEntrySize <= bytes->size();
         offset += CompoundFile::directoryEntrySize) {
        const QByteArrayView entry =
            QByteArrayView(*bytes).sliced(offset, CompoundFile::directoryEntrySize);
        // A name longer than its 64 bytes is no name of a sound file, and FreeXL would read on
        // past the entry.
        const qsizetype nameBytes = u16(entry, 64);
        if (nameBytes > 64)
            return {};
        Entry e;
        // The length includes the terminating zero, so 18 bytes give 8 characters.
        e.name =
            QString::fromUtf16(reinterpret_cast<const char16_t *>(entry.data()), nameBytes / 2 - 1);
        e.type = quint8(entry[66]);
        e.start = u32(entry, 116);
        // Version 3 files (512-byte sectors) keep only the low 32 bits of a size.
        e.size = m_sectorSize == 512 ? u32(entry, 120) : u64(entry, 120);
        entries << e;
    }
    return entries;
}

std::optional<QByteArray> CompoundFileReader::stream(const QStringList &names) const
{
    if (!m_valid)
        return std::nullopt;
    const QVector<Entry> entries = directory();
    const auto found = std::find_if(entries.cbegin(), entries.cend(), [&](const Entry &e) {
        // The first matching stream entry in directory order is used.
        return e.type == streamEntry && names.contains(e.name, Qt::CaseInsensitive);
    });
    // A stream larger than the whole file cannot be real.
    if (found == entries.cend() || found->size > quint64(m_file.size()))
        return std::nullopt;
    // Streams at or above the file's own cutoff are read through the FAT in full sectors.
    if (found->size >= m_miniStreamCutoff)
        return chain(m_fat, found->start, m_sectorSize, m_file, m_sectorSize, found->size);

    // A short stream lies in 64-byte sectors of the mini stream, which the root entry holds.
    if (entries.isEmpty() || entries.first().type != rootEntry ||
        entries.first().size > quint64(m_file.size()))
        return std::nullopt;
    // The mini stream is the root entry's chain, read to the root's size.
    const std::optional<QByteArray> miniStream = chain(m_fat, entries.first().start, m_sectorSize,
                                                       m_file, m_sectorSize, entries.first().size);
    const std::optional<QByteArray> miniFat =
        chain(m_fat, m_miniFatStart, m_sectorSize, m_file, m_sectorSize, untilEndOfChain);
    if (!miniStream || !miniFat)
        return std::nullopt;
    // Mini sectors are 64 bytes, counted from offset 0 of the mini stream and chained through the
    // mini FAT.
    return chain(table(*miniFat), found->start, miniSectorSize, *miniStream, 0, found->size);
}

} // namespace kovra::spreadsheet
