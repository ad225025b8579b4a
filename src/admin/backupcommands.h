#pragma once

#include "store/databasesettings.h"
#include "store/programlocations.h"

#include <QString>

#include <functional>

class QWidget;

namespace kovra::admin {

// "Yedekle" and "Geri Yükle" of the "Tanımlar" menu, over store::DataBackup.
//
// "Yedekle" asks for the archive file (a dated name is offered), writes the system store and
// every company store into it with a progress window that can stop it ("Vazgeç"; nothing is
// left then), and reports the checked result.
// "Geri Yükle" asks for an archive, checks it, and after a clear question restores it into a
// new data folder beside the current one, never over the running stores; Db_Ayar.ini then
// names the new folder, which the program opens from its next start on.
class BackupCommands
{
public:
    // Asks for a file; an empty name cancels. The defaults are the system's file dialogs.
    using FileChooser = std::function<QString(QWidget *parent, const QString &suggestion)>;

    BackupCommands(store::DatabaseSettings settings, store::ProgramLocations locations);

    void setSaveChooser(FileChooser chooser) { m_chooseSave = std::move(chooser); }
    void setOpenChooser(FileChooser chooser) { m_chooseOpen = std::move(chooser); }

    void backup(QWidget *parent);
    void restore(QWidget *parent);

    // The folder a restore goes into: beside the current data folder, named after the moment.
    QString restoreFolder() const;

private:
    store::DatabaseSettings m_settings;
    store::ProgramLocations m_locations;
    FileChooser m_chooseSave;
    FileChooser m_chooseOpen;
};

} // namespace kovra::admin
