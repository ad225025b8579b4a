/*
 * Mounts an 8 MB tmpfs on a temporary folder and can fill it completely. Without root, or when the
 * mount fails, it sets m_skipReason and mounts nothing. The destructor detaches the mount only if
 * it was made.
 */
#include "support/fulldisk.h"

#include <QFile>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kovra::testsupport {

FullDisk::FullDisk(bool filled)
{
    if (::geteuid() != 0) {
        m_skipReason = QStringLiteral("a full disk is mounted only as root");
        return;
    }
    const QByteArray folder = QFile::encodeName(m_folder.path());
    if (::mount("tmpfs", folder.constData(), "tmpfs", 0, "size=8m,mode=0777") != 0) {
        m_skipReason = QStringLiteral("tmpfs could not be mounted: %1")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_mounted = true;
    if (filled)
        fill();
}

void FullDisk::fill()
{
    QFile filling(m_folder.filePath(QStringLiteral(".dolgu")));
    // Unbuffered, so each write reaches the file system and reports failure at once. Blocks of
    // 4096 bytes are written until one fails, then single bytes fill whatever space is left.
    if (filling.open(QIODevice::Append | QIODevice::Unbuffered)) {
        const QByteArray block(4096, 'x');
        while (filling.write(block) > 0) {
        }
        const QByteArray byte(1, 'x');
        while (filling.write(byte) > 0) {
        }
    }
}

bool FullDisk::makeReadOnly()
{
    return m_mounted && ::mount("tmpfs", QFile::encodeName(m_folder.path()).constData(), "tmpfs",
                                MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

FullDisk::~FullDisk()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder.path()).constData(), MNT_DETACH);
}

} // namespace kovra::testsupport
