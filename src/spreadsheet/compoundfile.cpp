/*
 * Writes a version 3 compound file holding one stream, laid out as the header, the stream's
 * sectors, one directory sector, the FAT sectors and the DIFAT sectors. Layout::forStream fixes
 * the sector counts first, and header, fat and difat all derive sector numbers from that layout,
 * so the pieces must be appended in exactly this order. Short streams are padded with zeros to the
 * mini stream cutoff, so the file needs no mini FAT.
 */
#include "spreadsheet/compoundfile.h"

#include <QtEndian>

#include <algorithm>

namespace kovra::spreadsheet {

namespace {

constexpr quint32 fatSector = 0xFFFFFFFD;
constexpr quint32 difatSector = 0xFFFFFFFC;
constexpr quint32 noStream = 0xFFFFFFFF;
// 512 / 4 gives 128 sector numbers in each FAT sector.
constexpr int entriesPerFatSector = CompoundFile::sectorSize / 4;
constexpr int fatSectorsInHeader = 109;

int sectorsFor(qint64 bytes)
{
    // Rounds up to whole sectors: 4097 bytes need 9 sectors.
    return int((bytes + CompoundFile::sectorSize - 1) / CompoundFile::sectorSize);
}

void put16(QByteArray &buffer, int offset, quint16 value)
{
    qToLittleEndian(value, buffer.data() + offset);
}

void put32(QByteArray &buffer, int offset, quint32 value)
{
    qToLittleEndian(value, buffer.data() + offset);
}

// Where each part of the file lies, counted in sectors after the header.
struct Layout
{
    int streamSectors = 0;
    int directorySector = 0;
    int fatSectors = 0;
    int difatSectors = 0;

    // The FAT sectors follow the single directory sector, and the DIFAT sectors follow the FAT.
    int firstFatSector() const { return directorySector + 1; }
    int firstDifatSector() const { return firstFatSector() + fatSectors; }
    int totalSectors() const { return firstDifatSector() + difatSectors; }

    static Layout forStream(qint64 streamSize)
    {
        Layout layout;
        layout.streamSectors = sectorsFor(streamSize);
        layout.directorySector = layout.streamSectors;
        // The FAT also maps its own sectors and those of the DIFAT, so grow until it fits.
        while (true) {
            // For a 4096-byte stream: 8 stream sectors with the directory at 8. The first pass
            // counts 9 sectors and needs 1 FAT sector. The second pass counts 10 sectors and still
            // needs 1, so the layout stops there.
            const int needed =
                (layout.totalSectors() + entriesPerFatSector - 1) / entriesPerFatSector;
            // Each DIFAT sector holds 127 FAT numbers because its last slot links to the next
            // sector. Needing 110 FAT sectors gives (1 + 126) / 127 = 1 DIFAT sector.
            const int difat = needed > fatSectorsInHeader
                                  ? (needed - fatSectorsInHeader + entriesPerFatSector - 2) /
                                        (entriesPerFatSector - 1)
                                  : 0;
            // Stops at the first pass that changes neither count.
            if (needed == layout.fatSectors && difat == layout.difatSectors)
                return layout;
            layout.fatSectors = needed;
            layout.difatSectors = difat;
        }
    }
};

QByteArray directoryEntry(const QString &name, quint8 type, quint32 child, quint32 start,
                          quint32 size)
{
    QByteArray entry(CompoundFile::directoryEntrySize, '\0');
    // Names are cut to 31 characters. The length counts bytes, terminating zero included, so
    // "Workbook" gives 18; the zero itself comes from the zero-filled entry.
    const QString shortName = name.left(31);
    for (qsizetype i = 0; i < shortName.size(); ++i)
        put16(entry, int(i * 2), shortName[i].unicode());
    // An empty name gets length 0, which marks the unused entries.
    put16(entry, 64, quint16(name.isEmpty() ? 0 : (shortName.size() + 1) * 2));
    entry[66] = char(type);
    entry[67] = 1; // black: the tree of one entry is trivially balanced
    put32(entry, 68, noStream);
    put32(entry, 72, noStream);
    put32(entry, 76, child);
    put32(entry, 116, start);
    put32(entry, 120, size);
    return entry;
}

QByteArray header(const Layout &layout)
{
    QByteArray header(CompoundFile::sectorSize, '\0');
    const QByteArray signature = CompoundFile::signature();
    std::copy(signature.begin(), signature.end(), header.begin());
    put16(header, 24, 0x003E); // minor version
    put16(header, 26, 0x0003); // major version: 512-byte sectors
    put16(header, 28, 0xFFFE); // little-endian
    put16(header, 30, 9);      // sector size 2^9
    put16(header, 32, 6);      // mini sector size 2^6
    put32(header, 44, quint32(layout.fatSectors));
    put32(header, 48, quint32(layout.directorySector));
    put32(header, 56, CompoundFile::miniStreamCutoff);
    put32(header, 60, CompoundFile::endOfChain); // no mini FAT
    put32(header, 68,
          layout.difatSectors > 0 ? quint32(layout.firstDifatSector()) : CompoundFile::endOfChain);
    put32(header, 72, quint32(layout.difatSectors));
    // The header lists the first 109 FAT sectors, and its remaining slots are set to freeSector.
    for (int i = 0; i < fatSectorsInHeader; ++i)
        put32(header, 76 + i * 4,
              i < layout.fatSectors ? quint32(layout.firstFatSector() + i)
                                    : CompoundFile::freeSector);
    return header;
}

QByteArray fat(const Layout &layout)
{
    // Filling with 0xFF leaves every unmapped entry equal to freeSector.
    QByteArray fat(layout.fatSectors * CompoundFile::sectorSize, '\xFF');
    // The stream's sectors form one chain from sector 0, each pointing to the next, and the last
    // ends the chain.
    for (int i = 0; i < layout.streamSectors; ++i)
        put32(fat, i * 4, i + 1 < layout.streamSectors ? quint32(i + 1) : CompoundFile::endOfChain);
    // The directory is a chain of one sector.
    put32(fat, layout.directorySector * 4, CompoundFile::endOfChain);
    for (int i = 0; i < layout.fatSectors; ++i)
        put32(fat, (layout.firstFatSector() + i) * 4, fatSector);
    for (int i = 0; i < layout.difatSectors; ++i)
        put32(fat, (layout.firstDifatSector() + i) * 4, difatSector);
    return fat;
}

// The FAT sectors that the header has no room for, 127 to a sector, each sector ending with
// the number of the next one.
QByteArray difat(const Layout &layout)
{
    QByteArray difat(layout.difatSectors * CompoundFile::sectorSize, '\xFF');
    // FAT sectors past the 109th go into the DIFAT. FAT index 236 is slot 127, which is the first
    // entry of the second DIFAT sector, at offset 512.
    for (int i = fatSectorsInHeader; i < layout.fatSectors; ++i) {
        const int slot = i - fatSectorsInHeader;
        const int sector = slot / (entriesPerFatSector - 1);
        const int offset =
            sector * CompoundFile::sectorSize + (slot % (entriesPerFatSector - 1)) * 4;
        put32(difat, offset, quint32(layout.firstFatSector() + i));
    }
    for (int sector = 0; sector < layout.difatSectors; ++sector) {
        // Each DIFAT sector's last slot links to the next DIFAT sector; the last one ends the
        // chain.
        const int next = sector + 1 < layout.difatSectors ? layout.firstDifatSector() + sector + 1
                                                          : int(CompoundFile::endOfChain);
        put32(difat, sector * CompoundFile::sectorSize + (entriesPerFatSector - 1) * 4,
              quint32(next));
    }
    return difat;
}

} // namespace

QByteArray CompoundFile::withSingleStream(const QString &streamName, const QByteArray &stream)
{
    QByteArray padded = stream;
    if (padded.size() < miniStreamCutoff)
        padded.append(QByteArray(miniStreamCutoff - padded.size(), '\0'));
    const Layout layout = Layout::forStream(padded.size());

    QByteArray file = header(layout);
    // Reserves room for the header plus every sector of the layout, so the appends below do not
    // reallocate.
    file.reserve(sectorSize * (1 + layout.totalSectors()));
    file.append(padded);
    // Fills the rest of the stream's last sector with zeros, so the directory starts on a sector
    // boundary.
    file.append(QByteArray(layout.streamSectors * sectorSize - padded.size(), '\0'));

    // The root entry's child is entry 1, the stream. With no mini stream, the root has no start
    // sector and a size of 0.
    file.append(directoryEntry(QStringLiteral("Root Entry"), 5, 1, CompoundFile::endOfChain, 0));
    // The stream starts at sector 0 and records its padded size, so readers see at least 4096
    // bytes and take it from ordinary sectors.
    file.append(directoryEntry(streamName, 2, noStream, 0, quint32(padded.size())));
    // Two unused entries fill the directory sector: 4 entries of 128 bytes make 512.
    file.append(directoryEntry(QString(), 0, noStream, 0, 0));
    file.append(directoryEntry(QString(), 0, noStream, 0, 0));

    file.append(fat(layout));
    file.append(difat(layout));
    return file;
}

} // namespace kovra::spreadsheet
