#pragma once

#include "designer/layoutbrowser.h"

#include <QDialog>
#include <QList>

#include <functional>

class QAction;
class QComboBox;
class QFileSystemModel;
class QListWidget;
class QTreeView;

namespace kovra::designer {

class LayoutRunner;

// "Fatura Çıktı Tasarla": any layout file on disk, by default one of the fixed layouts in the
// "Rapor" folder beside the program, previewed over the invoice open in the editor ("Yazdır")
// or opened in the designer ("Çıktı Tasarla"); a layout saved there under a number of the
// print menu is the one that entry runs from then on. The places (root, home, mounted media)
// stand where drive letters would, the folder list follows the place and the file list
// ("*.fr3") the folder. Modal, fixed size, no title-bar buttons: left through "Kapat" (also
// Escape). With no file selected both commands work on an empty layout, without a message.
//
//     DesignLayoutsDialog window(layouts, mainWindow);
//     window.exec();
class DesignLayoutsDialog : public QDialog
{
    Q_OBJECT

public:
    // Opens on `folder`, by default the "Rapor" folder beside the program.
    explicit DesignLayoutsDialog(LayoutRunner &layouts, QWidget *parent = nullptr,
                                 const QString &folder = QString());

    // The folder beside the program the window opens on.
    static QString layoutFolder();

    QString folder() const { return m_folder; }
    // Shows the folder's layout files, none selected; the place list and the folder list follow.
    void setFolder(const QString &folder);
    // The full path of the selected file; empty when none is selected.
    QString selectedLayout() const;

    // The command with that caption: "Yazdır", "Çıktı Tasarla", "Kapat"; nullptr otherwise.
    QAction *command(const QString &caption) const;
    QComboBox *placeList() const { return m_placeList; }
    QTreeView *folderList() const { return m_folderList; }
    QListWidget *fileList() const { return m_fileList; }

private:
    QAction *makeCommand(const QString &caption, const std::function<void()> &run);
    QWidget *createHelpBand();
    void placeChosen(int index);
    void showPlaceOf(const QString &folder);
    void fillFiles();
    void runOnSelected(const std::function<void(const QString &layout)> &command);

    LayoutRunner &m_layouts;
    QList<LayoutBrowser::Place> m_places;
    QString m_folder;
    QComboBox *m_placeList;
    QFileSystemModel *m_folders;
    QTreeView *m_folderList;
    QListWidget *m_fileList;
    QList<QAction *> m_commands;
    bool m_following = false; // the lists are being set to a folder, not moved by the user
};

} // namespace kovra::designer
