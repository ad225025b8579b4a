#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace kovra::store {

class DatabaseSettings;

// One archive file holding the system store and every company store of a data folder, each in
// the engine's own backup format (data::ServiceBackup, consistent while the program runs), and
// the way back into a new data folder.
//
// The archive is a zip file: "KOVRA-YEDEK.txt" names the stores by their paths relative to the
// data folder (FIRMA.FDB, Bos_Data/DATA.FDB, the company stores), each stored as "<path>.fbk".
// Every entry carries its checksum; verify() reads all of them back.
//
// All failures throw std::runtime_error with a Turkish text (UTF-8). Nothing half-made is left
// behind: the archive is written under a temporary name and renamed when checked, a restore is
// built in a hidden folder beside the target and moved into place when complete.
class DataBackup
{
public:
    // Told the store being worked on (its relative path), its index and the count of stores;
    // returns false to stop.
    using Progress = std::function<bool(const QString &store, int index, int count)>;

    // The stores of the data folder: FIRMA.FDB, the template store when there is one, and the
    // store of every company registered in FIRMA.FDB, as paths relative to the folder.
    static QStringList stores(const DatabaseSettings &settings);

    // Writes the archive `archive`, then checks it. False when `progress` stopped it (no archive
    // is left then).
    static bool backup(const DatabaseSettings &settings, const QString &archive,
                       const Progress &progress = {});
    // Reads every entry back and compares its checksum; returns the stores the archive holds.
    static QStringList verify(const QString &archive);
    // Restores every store of the archive into `folder`, a local folder that must not exist yet
    // or be empty.
    static void restore(const QString &archive, const QString &folder,
                        const Progress &progress = {});
    // Points the "Veri Tabani Yol" of settingsBase's Ayarlar/Db_Ayar.ini at `folder`.
    static void useFolder(const QString &settingsBase, const QString &folder);
};

} // namespace kovra::store
