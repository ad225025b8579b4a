#pragma once

#include <QString>
#include <QTemporaryDir>

namespace kovra::testsupport {

// A small file system of its own (tmpfs) for one test, filled to the last byte, so that every
// write into it fails as on a full disk; unmounted at the end. Mounting needs root, as CI has;
// elsewhere it is not ready and the test skips:
//     FullDisk disk;
//     if (!disk.isReady())
//         GTEST_SKIP() << disk.skipReason().toStdString();
class FullDisk
{
public:
    // Filled at once, or left empty until fill().
    explicit FullDisk(bool filled = true);
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool isReady() const { return m_mounted; }
    // Takes the free room left, to the last byte.
    void fill();
    // Mounts the disk again read-only, as a write-protected disk or share.
    bool makeReadOnly();
    QString skipReason() const { return m_skipReason; }
    // The folder on the full disk.
    QString path() const { return m_folder.path(); }
    QString filePath(const QString &name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
    bool m_mounted = false;
    QString m_skipReason;
};

} // namespace kovra::testsupport
