#include "spreadsheet/outputfile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace kovra::spreadsheet {

namespace {

QString failureCause(const QString &path)
{
    const QFileInfo info(path);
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

bool fail(const QString &path, const QString &cause, QString *errorMessage)
{
    if (errorMessage)
        *errorMessage = QStringLiteral("\"%1\" dosyası yazılamadı: %2.")
                            .arg(QDir::toNativeSeparators(path), cause);
    return false;
}

} // namespace

bool OutputFile::write(const QString &path, const QByteArray &data, QString *errorMessage)
{
    const QString cause = failureCause(path);
    if (!cause.isEmpty())
        return fail(path, cause, errorMessage);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(path, QStringLiteral("dosya açılamadı, klasöre yazma izni olmayabilir"),
                    errorMessage);
    if (file.write(data) != data.size())
        return fail(path, QStringLiteral("diske yazılamadı, disk dolu olabilir"), errorMessage);
    if (!file.commit())
        return fail(path, QStringLiteral("dosya kaydedilemedi"), errorMessage);
    return true;
}

} // namespace kovra::spreadsheet
