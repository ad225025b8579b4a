#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace kovra::spreadsheet {

// Reads one stream out of an OLE2 compound file (the container of .xls workbooks), held whole
// in memory. Every sector number and chain is checked against the file: a broken or looping
// chain, or a directory entry whose name is longer than its field, gives no stream, never a read
// outside the file or an endless walk.
class CompoundFileReader
{
public:
    explicit CompoundFileReader(QByteArrayView file);

    // The bytes of the first stream with one of the names; nullopt when the file is no compound
    // file, has no such stream or a broken chain.
    std::optional<QByteArray> stream(const QStringList &names) const;

private:
    struct Entry
    {
        QString name;
        quint8 type = 0;
        quint32 start = 0;
        quint64 size = 0;
    };

    bool readHeader();
    // The sectors of a chain of the table, in order; empty when the chain is broken.
    std::optional<QByteArray> chain(const QVector<quint32> &table, quint32 start,
                                    qsizetype sectorSize, QByteArrayView sectors,
                                    qsizetype sectorOffset, quint64 size) const;
    QVector<quint32> table(const QByteArray &bytes) const;
    QVector<Entry> directory() const;

    QByteArrayView m_file;
    bool m_valid = false;
    qsizetype m_sectorSize = 512;
    quint32 m_directoryStart = 0;
    quint32 m_miniFatStart = 0;
    quint32 m_miniStreamCutoff = 4096;
    QVector<quint32> m_fat;
};

} // namespace kovra::spreadsheet
