#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kovra::designer {

// What the layout designer window browses in place of drive letters: the places a folder can
// lie under (the root, the home folder, mounted media), and the layout files of a folder.
class LayoutBrowser
{
public:
    struct Place
    {
        QString caption; // "Kök Dizin (/)", "Ev Klasörü (/home/ali)", "USB (/media/ali/USB)"
        QString path;

        bool operator==(const Place &) const = default;
    };

    // The root, the home folder, then the mounted media (under /media, /run/media and /mnt) in
    // the order of their paths.
    static QList<Place> places();
    // The index in `places` of the place that holds `folder`: the one with the longest path
    // that is the folder or one of its parents; -1 when none does.
    static int placeOf(const QString &folder, const QList<Place> &places);
    // The "*.fr3" files of the folder (the extension in any letter case), numbers in their
    // numeric order: "1.fr3", "2.fr3", ..., "10.fr3", "Rapor.fr3".
    static QStringList layoutFiles(const QString &folder);
};

} // namespace kovra::designer
