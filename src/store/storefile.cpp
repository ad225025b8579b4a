/*
 * Resolves a store file name against a folder. The exact spelling wins when it exists; otherwise
 * the folder's files, hidden ones included, are searched in name order for a case-insensitive
 * match.
 */
#include "store/storefile.h"

#include <QDir>
#include <QFileInfo>

namespace kovra::store {

QString StoreFile::find(const QString &folder, const QString &fileName)
{
    const QString exact = folder + u'/' + fileName;
    if (QFileInfo::exists(exact))
        return exact;
    // An empty folder means the root, matching the "/" + fileName path built above.
    const QDir directory(folder.isEmpty() ? QStringLiteral("/") : folder);
    const QStringList entries = directory.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return folder + u'/' + entry;
    }
    return exact;
}

} // namespace kovra::store
