/*
 * Lists the places a folder can be reached from and the layout files in a folder. places starts
 * with the root and the home folder, then adds ready mounted volumes under the usual media mount
 * points, sorted by path. placeOf picks the most specific of those places that holds a folder, and
 * layoutFiles lists a folder's readable .fr3 files in natural order.
 */
#include "designer/layoutbrowser.h"

#include <QCollator>
#include <QDir>
#include <QStorageInfo>

#include <algorithm>

namespace kovra::designer {

namespace {

bool holds(const QString &place, const QString &folder)
{
    // The root holds every absolute path; the general test below would need a double slash after
    // "/".
    if (place == QLatin1String("/"))
        return folder.startsWith(u'/');
    // A separator is required after the place, so "/home/al" does not hold "/home/alice".
    return folder == place || folder.startsWith(place + u'/');
}

bool isMedia(const QString &mountPoint)
{
    // A prefix test, so only volumes mounted below these folders count, not a volume mounted at
    // "/mnt" itself.
    for (const char *prefix : {"/media/", "/run/media/", "/mnt/"}) {
        if (mountPoint.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

} // namespace

QList<LayoutBrowser::Place> LayoutBrowser::places()
{
    QList<Place> found{{QStringLiteral("Kök Dizin (/)"), QStringLiteral("/")},
                       {QStringLiteral("Ev Klasörü (%1)").arg(QDir::homePath()),
                        QDir::cleanPath(QDir::homePath())}};
    QList<Place> media;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const QString path = QDir::cleanPath(volume.rootPath());
        if (!volume.isValid() || !volume.isReady() || !isMedia(path))
            continue;
        // Without a label of its own a volume is named by the last folder of its mount point.
        const QString label = volume.displayName();
        const QString name =
            label.isEmpty() || QDir::cleanPath(label) == path ? QDir(path).dirName() : label;
        media.append({QStringLiteral("%1 (%2)").arg(name, path), path});
    }
    std::sort(media.begin(), media.end(),
              [](const Place &a, const Place &b) { return a.path < b.path; });
    return found + media;
}

int LayoutBrowser::placeOf(const QString &folder, const QList<Place> &places)
{
    const QString clean = QDir::cleanPath(folder);
    int best = -1;
    for (int i = 0; i < places.size(); ++i) {
        // The longer path wins: "/home/ali/x" is held by both "/" and "/home/ali", and the home
        // place is chosen; on a tie the earlier place stays.
        if (holds(places[i].path, clean) &&
            (best < 0 || places[i].path.size() > places[best].path.size()))
            best = i;
    }
    return best;
}

QStringList LayoutBrowser::layoutFiles(const QString &folder)
{
    // An empty folder gives no files instead of QDir listing the current directory.
    if (folder.isEmpty())
        return {};
    QDir dir(folder);
    // With no QDir::CaseSensitive flag set, the pattern matches the extension in any letter case.
    dir.setNameFilters({QStringLiteral("*.fr3")});
    dir.setFilter(QDir::Files | QDir::Readable);
    QStringList files = dir.entryList();
    QCollator order;
    // Numeric mode sorts "2.fr3" before "10.fr3".
    order.setNumericMode(true);
    order.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(files.begin(), files.end(), order);
    return files;
}

} // namespace kovra::designer
