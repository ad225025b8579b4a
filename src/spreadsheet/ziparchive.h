#pragma once

#include <QIODevice>
#include <QString>

#include <memory>

namespace kovra::spreadsheet {

// A zip file (the container of .xlsx and .ods workbooks) read through minizip, one part at a
// time. A part is found by its exact name, else regardless of letter case.
class ZipArchive
{
public:
    ZipArchive() = default;
    ~ZipArchive();
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    // False when the file is no zip file or its directory is broken.
    bool open(const QString &path);
    bool contains(const QString &name) const;
    // The part's uncompressed bytes as a sequential device, read on demand; only one part is
    // open at a time, and the device must go before the archive. Null with a Turkish cause when
    // the part is missing, encrypted or compressed in a way minizip does not read.
    std::unique_ptr<QIODevice> openPart(const QString &name, QString *cause);
    // A small part whole, at most limit bytes; empty when missing or longer.
    QByteArray readSmallPart(const QString &name, qint64 limit);

private:
    bool select(const QString &name) const;

    void *m_zip = nullptr;
};

} // namespace kovra::spreadsheet
