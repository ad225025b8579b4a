/*
 * Writes a file through QSaveFile, so a failed write leaves any earlier file untouched, and turns
 * each failure into a Turkish message naming the file. open checks the path for plain causes
 * before opening, append writes the data, and commit flushes it and puts the temporary file in
 * place. fail cancels the save at any step, so the calls must run as open, then append, then
 * commit.
 */
#include "spreadsheet/outputfile.h"

#include <QDir>
#include <QFileInfo>

namespace kovra::spreadsheet {

namespace {

QString failureCause(const QString &path)
{
    const QFileInfo info(path);
    // The checks run in order and the first cause that applies is returned. An empty result means
    // none applies, and the open itself is tried.
    if (path.isEmpty())
        return QStringLiteral("dosya adı boş");
    if (info.isDir())
        return QStringLiteral("bu adda bir klasör var");
    if (!info.dir().exists())
        return QStringLiteral("klasör bulunamadı");
    if (info.exists() && !info.isWritable())
        return QStringLiteral("dosya salt okunur");
    return {};
}

} // namespace

bool OutputFile::write(const QString &path, const QByteArray &data, QString *errorMessage)
{
    OutputFile file(path);
    return file.open(errorMessage) && file.append(data, errorMessage) && file.commit(errorMessage);
}

OutputFile::OutputFile(const QString &path) : m_path(path), m_file(path) {}

bool OutputFile::fail(const QString &cause, QString *errorMessage)
{
    // After cancelWriting, commit discards the temporary file, so the old file stays as it was.
    m_file.cancelWriting();
    if (errorMessage)
        *errorMessage = QStringLiteral("\"%1\" dosyası yazılamadı: %2.")
                            .arg(QDir::toNativeSeparators(m_path), cause);
    return false;
}

bool OutputFile::open(QString *errorMessage)
{
    const QString cause = failureCause(m_path);
    if (!cause.isEmpty())
        return fail(cause, errorMessage);
    if (!m_file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("dosya açılamadı, klasöre yazma izni olmayabilir"),
                    errorMessage);
    return true;
}

bool OutputFile::append(const QByteArray &data, QString *errorMessage)
{
    // A short write counts as a failure, not only an error result of -1.
    if (m_file.write(data) != data.size())
        return fail(QStringLiteral("diske yazılamadı, disk dolu olabilir"), errorMessage);
    return true;
}

bool OutputFile::commit(QString *errorMessage)
{
    // QSaveFile::commit() does not report a failed write of what it still buffers (a small file
    // on a full disk): the buffer is written out and checked first.
    if (!m_file.flush())
        return fail(QStringLiteral("diske yazılamadı (%1)").arg(m_file.errorString()),
                    errorMessage);
    if (!m_file.commit())
        return fail(QStringLiteral("dosya kaydedilemedi (%1)").arg(m_file.errorString()),
                    errorMessage);
    return true;
}

} // namespace kovra::spreadsheet
