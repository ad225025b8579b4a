#pragma once

#include <QByteArray>
#include <QString>

namespace kovra::spreadsheet {

// An OLE2 compound file (version 3, 512-byte sectors) holding a single stream under the root
// storage, as Excel 97-2003 expects its "Workbook" stream.
class CompoundFile
{
public:
    static constexpr int sectorSize = 512;
    // Streams shorter than this would belong in the mini stream; they are padded with zeros to
    // this length instead, so that every stream lies in ordinary sectors.
    static constexpr int miniStreamCutoff = 4096;
    // Values of the format that readers and this writer share.
    static constexpr quint32 freeSector = 0xFFFFFFFF;
    static constexpr quint32 endOfChain = 0xFFFFFFFE;
    static constexpr int directoryEntrySize = 128;
    // The first eight bytes of every compound file.
    static QByteArray signature() { return QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"); }

    static QByteArray withSingleStream(const QString &streamName, const QByteArray &stream);
};

} // namespace kovra::spreadsheet
