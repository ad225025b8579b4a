/*
 * Presents minizip's current entry as a read-only QIODevice. open() opens the entry, and
 * readData() inflates from it and closes it on reaching its end, which is when minizip checks the
 * CRC.
 */
#include "spreadsheet/zippart.h"

#include <unzip.h>

#include <algorithm>
#include <climits>

namespace kovra::spreadsheet {

ZipPart::ZipPart(void *zip) : m_zip(zip) {}

ZipPart::~ZipPart()
{
    close();
}

bool ZipPart::open(OpenMode mode)
{
    if (mode != ReadOnly || unzOpenCurrentFile(m_zip) != UNZ_OK)
        return false;
    m_partOpen = true;
    m_ended = false;
    return QIODevice::open(mode);
}

void ZipPart::close()
{
    // readData() may already have closed the entry at its end; m_partOpen keeps it from being
    // closed twice.
    if (m_partOpen)
        unzCloseCurrentFile(m_zip);
    m_partOpen = false;
    QIODevice::close();
}

bool ZipPart::atEnd() const
{
    return m_ended && QIODevice::atEnd();
}

qint64 ZipPart::readData(char *data, qint64 maxSize)
{
    if (!m_partOpen || m_ended)
        return m_ended ? 0 : -1;
    // minizip takes an unsigned count and returns an int, so a larger request is clamped to
    // INT_MAX.
    const int read = unzReadCurrentFile(m_zip, data, unsigned(std::min<qint64>(maxSize, INT_MAX)));
    if (read < 0) {
        setErrorString(QStringLiteral("sıkıştırılmış veri bozuk"));
        return -1;
    }
    if (read == 0) {
        // Cleared before the close call, so close() does not close the entry again even when the
        // CRC check fails.
        m_partOpen = false;
        if (unzCloseCurrentFile(m_zip) != UNZ_OK) {
            setErrorString(QStringLiteral("sağlama toplamı tutmuyor"));
            return -1;
        }
        m_ended = true;
    }
    return read;
}

} // namespace kovra::spreadsheet
