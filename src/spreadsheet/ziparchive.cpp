/*
 * Reads a zip file through minizip. open() keeps the unzFile handle, select() finds a part by name
 * and leaves it as minizip's current entry, and openPart() wraps that current entry in a ZipPart
 * device. The current entry is state shared by all calls, and contains() moves it too.
 */
#include "spreadsheet/ziparchive.h"

#include "spreadsheet/zippart.h"

#include <QFile>
#include <unzip.h>

namespace kovra::spreadsheet {

namespace {

constexpr int caseSensitive = 1;
constexpr int caseInsensitive = 2;

} // namespace

ZipArchive::~ZipArchive()
{
    if (m_zip)
        unzClose(m_zip);
}

bool ZipArchive::open(const QString &path)
{
    m_zip = unzOpen64(QFile::encodeName(path).constData());
    return m_zip != nullptr;
}

bool ZipArchive::select(const QString &name) const
{
    const QByteArray encoded = name.toUtf8();
    // The exact name is tried first, so a part whose name differs from another only in letter case
    // is not shadowed by it; the case-insensitive lookup runs only when the exact one fails.
    return m_zip && (unzLocateFile(m_zip, encoded.constData(), caseSensitive) == UNZ_OK ||
                     unzLocateFile(m_zip, encoded.constData(), caseInsensitive) == UNZ_OK);
}

bool ZipArchive::contains(const QString &name) const
{
    return select(name);
}

std::unique_ptr<QIODevice> ZipArchive::openPart(const QString &name, QString *cause)
{
    if (!select(name)) {
        *cause = QStringLiteral("\"%1\" bölümü bulunamadı").arg(name);
        return nullptr;
    }
    unz_file_info64 info;
    // Bit 0 of the entry's general purpose flags marks an encrypted entry. When the entry info
    // cannot be read, this check is skipped and the open below decides.
    if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK &&
        (info.flag & 1) != 0) {
        *cause = QStringLiteral("dosya parolayla korunuyor");
        return nullptr;
    }
    auto part = std::make_unique<ZipPart>(m_zip);
    if (!part->open(QIODevice::ReadOnly)) {
        *cause = QStringLiteral("\"%1\" bölümü açılamadı").arg(name);
        return nullptr;
    }
    return part;
}

QByteArray ZipArchive::readSmallPart(const QString &name, qint64 limit)
{
    QString cause;
    const std::unique_ptr<QIODevice> part = openPart(name, &cause);
    if (!part)
        return {};
    // Reading one byte past the limit tells a part that fits from a longer one: with limit 1000, a
    // 1001-byte part yields 1001 bytes and so an empty result. A missing part and an empty one
    // look alike to the caller.
    const QByteArray data = part->read(limit + 1);
    return data.size() > limit ? QByteArray() : data;
}

} // namespace kovra::spreadsheet
