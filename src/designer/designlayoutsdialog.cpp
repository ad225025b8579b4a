/*
 * Builds the dialog for choosing a layout file: a list of places, a folder tree over a
 * QFileSystemModel, a list of layout files and three commands beside them. Choosing a place, or
 * moving in the folder tree, calls setFolder, which cleans the path, moves the place list and the
 * tree to it through showPlaceOf, and refills the file list. m_following is set while showPlaceOf
 * moves the tree itself, so that the tree's currentChanged signal does not call setFolder back.
 * The print and design commands give the LayoutRunner the selected path, empty when none is
 * selected, and then refill the file list.
 */
#include "designer/designlayoutsdialog.h"

#include "designer/layoutrunner.h"

#include "messages/messages.h"
#include "widgets/actionbutton.h"
#include "widgets/commandicons.h"

#include "store/programlocations.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace kovra::designer {

using widgets::CommandIcons;

namespace {

// The help text as the window has always shown it, its spelling and double blank included.
const char *const helpLines[] = {
    "Çıktı tasarım bölümünde fatura ve irsaliye çıktı ayralarını yapabilirsiniz.",
    "\"Yazdır\"  menüsünde tasarlamak istenen çıktı için numaralar mevcuttur.",
    "Tasarım için istenen numaraya tıklayıp \"Çıktı Tasarla\" butonuna tıklayınız.",
};

} // namespace

// The window flags keep only the title bar, so the dialog has no title-bar buttons; the close
// command and Escape are the way out.
DesignLayoutsDialog::DesignLayoutsDialog(LayoutRunner &layouts, QWidget *parent,
                                         const QString &folder)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_layouts(layouts), m_places(LayoutBrowser::places()), m_placeList(new QComboBox(this)),
      m_folders(new QFileSystemModel(this)), m_folderList(new QTreeView(this)),
      m_fileList(new QListWidget(this))
{
    setObjectName(QStringLiteral("FRMTANIMLIRAPOR"));
    setWindowTitle(QStringLiteral("Fatura Çıktı Tasarla"));
    setModal(true);

    m_placeList->setObjectName(QStringLiteral("Cmb_Yer"));
    m_placeList->setAccessibleName(QStringLiteral("Yerler"));
    // A long mount point must not widen the window.
    m_placeList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_placeList->setMinimumContentsLength(20);
    // Each place gets the drive icon, its caption as text and its path as item data; a combo index
    // equals the index in m_places, which placeChosen and showPlaceOf rely on.
    for (const LayoutBrowser::Place &place : std::as_const(m_places))
        m_placeList->addItem(QFileIconProvider().icon(QFileIconProvider::Drive), place.caption,
                             place.path);
    connect(m_placeList, &QComboBox::activated, this, &DesignLayoutsDialog::placeChosen);

    // Only folders are listed, without the . and .. entries; the files appear in the file list
    // instead.
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folders->setReadOnly(true);
    m_folderList->setObjectName(QStringLiteral("Lst_Klasor"));
    m_folderList->setAccessibleName(QStringLiteral("Klasörler"));
    m_folderList->setModel(m_folders);
    m_folderList->setHeaderHidden(true);
    // Only column 0, the name, stays visible; every other column of the model is hidden.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        m_folderList->hideColumn(column);
    // The folder model reads folders in the background: the chosen folder is scrolled into view
    // again as each folder on its way is read.
    connect(m_folders, &QFileSystemModel::directoryLoaded, this, [this](const QString &loaded) {
        const QString folder = QDir::cleanPath(loaded);
        // The loaded folder matters only when it is the chosen folder or one of its ancestors. The
        // slash is added so that /home/ab is not taken for an ancestor of /home/abc, while the
        // root "/" already ends in one. Example: with /home/u/Rapor chosen, a loaded /home/u
        // passes, since /home/u/Rapor starts with /home/u/.
        if (m_folder != folder && !m_folder.startsWith(folder == u'/' ? folder : folder + u'/'))
            return;
        // While the chosen folder is not yet in the model, the index is invalid and nothing is
        // scrolled.
        const QModelIndex shown = m_folders->index(m_folder);
        if (shown.isValid())
            m_folderList->scrollTo(shown, QAbstractItemView::PositionAtCenter);
    });
    connect(m_folderList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                // Moves made by showPlaceOf itself are ignored through m_following; otherwise
                // setting the tree's current index there would call setFolder again.
                if (!m_following && current.isValid())
                    setFolder(m_folders->filePath(current));
            });

    m_fileList->setObjectName(QStringLiteral("Lst_Dosya"));
    m_fileList->setAccessibleName(QStringLiteral("Tasarım dosyaları"));
    m_fileList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_fileList->setMinimumWidth(180);
    m_folderList->setMinimumWidth(240);

    // Both commands go through runOnSelected, which passes the selected path, or an empty one when
    // no file is selected.
    QAction *print = makeCommand(QStringLiteral("Yazdır"), [this] {
        runOnSelected([this](const QString &layout) { m_layouts.preview(this, layout); });
    });
    print->setIcon(CommandIcons::icon(CommandIcons::Glyph::Print));
    QAction *design = makeCommand(QStringLiteral("Çıktı Tasarla"), [this] {
        runOnSelected([this](const QString &layout) { m_layouts.design(this, layout); });
    });
    design->setIcon(CommandIcons::icon(CommandIcons::Glyph::Edit));
    QAction *close = makeCommand(QStringLiteral("Kapat"), [this] { accept(); });
    close->setIcon(CommandIcons::icon(CommandIcons::Glyph::Close));
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    close->setShortcutContext(Qt::WindowShortcut);
    // Adding the action to the dialog makes its Escape shortcut work anywhere in this window.
    addAction(close);

    auto *browse = new QVBoxLayout;
    browse->addWidget(m_placeList);
    browse->addWidget(m_folderList, 1);
    auto *commands = new QVBoxLayout;
    for (QAction *action : {print, design})
        commands->addWidget(new widgets::ActionButton(action));
    commands->addStretch();
    commands->addWidget(new widgets::ActionButton(close));
    auto *lists = new QHBoxLayout;
    lists->setContentsMargins(9, 9, 9, 9);
    // The browse column and the file list share the width 3 to 2; the command column takes only
    // what its buttons need.
    lists->addLayout(browse, 3);
    lists->addWidget(m_fileList, 2);
    lists->addLayout(commands);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createHelpBand());
    layout->addLayout(lists, 1);
    // Each command button shows its action's icon and never becomes the dialog's default button
    // when it takes focus.
    for (auto *button : findChildren<widgets::ActionButton *>()) {
        button->setIcon(button->action()->icon());
        button->setAutoDefault(false);
    }

    setFolder(folder.isEmpty() ? layoutFolder() : folder);
    setFixedSize(620, 400);
}

QString DesignLayoutsDialog::layoutFolder()
{
    return store::ProgramLocations::forRunningProgram().shippedLayoutFolder();
}

QAction *DesignLayoutsDialog::makeCommand(const QString &caption, const std::function<void()> &run)
{
    auto *action = new QAction(caption, this);
    // The object name is "Act_" followed by the caption, for example "Act_Kapat".
    action->setObjectName(QStringLiteral("Act_") + caption);
    connect(action, &QAction::triggered, this, run);
    m_commands.append(action);
    return action;
}

QAction *DesignLayoutsDialog::command(const QString &caption) const
{
    // A linear search by the visible text; the first action with that caption is returned.
    for (QAction *action : m_commands) {
        if (action->text() == caption)
            return action;
    }
    return nullptr;
}

QWidget *DesignLayoutsDialog::createHelpBand()
{
    QStringList lines;
    for (const char *line : helpLines)
        lines << QString::fromUtf8(line);
    auto *band = new QLabel(lines.join(u'\n'), this);
    band->setObjectName(QStringLiteral("Lbl_Yardim"));
    band->setAutoFillBackground(true);
    band->setContentsMargins(12, 10, 12, 10);
    // The palette gives the band a dark window colour and white text; autoFillBackground makes the
    // label paint that window colour.
    QPalette dark = band->palette();
    dark.setColor(QPalette::Window, QColor(0x2f, 0x3b, 0x47));
    dark.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(dark);
    return band;
}

void DesignLayoutsDialog::setFolder(const QString &folder)
{
    // The path is cleaned first, so that the directoryLoaded handler and placeOf compare one form:
    // "/home/u/Rapor/" becomes "/home/u/Rapor".
    m_folder = QDir::cleanPath(folder);
    showPlaceOf(m_folder);
    // Clearing first leaves fillFiles no current item to keep, so a new folder always opens with
    // no file selected.
    m_fileList->clear();
    fillFiles();
}

void DesignLayoutsDialog::showPlaceOf(const QString &folder)
{
    // m_following stays true across every change made to the combo box and the tree below.
    m_following = true;
    const int place = LayoutBrowser::placeOf(folder, m_places);
    m_placeList->setCurrentIndex(place);
    // With no matching place, placeOf gives a negative index: the combo box then shows no item,
    // and the folder itself becomes the tree's root.
    const QString root = place >= 0 ? m_places[place].path : folder;
    m_folders->setRootPath(root);
    m_folderList->setRootIndex(m_folders->index(root));
    const QModelIndex shown = m_folders->index(folder);
    if (shown.isValid()) {
        m_folderList->setCurrentIndex(shown);
        m_folderList->scrollTo(shown, QAbstractItemView::PositionAtCenter);
        m_folderList->expand(shown);
    }
    m_following = false;
}

void DesignLayoutsDialog::placeChosen(int index)
{
    // Guards against -1 and against any index outside m_places.
    if (index >= 0 && index < m_places.size())
        setFolder(m_places[index].path);
}

void DesignLayoutsDialog::fillFiles()
{
    // A name is kept only when the current item is also selected, so a refresh never makes current
    // a file the user had not chosen.
    const QString kept = m_fileList->currentItem() && m_fileList->currentItem()->isSelected()
                             ? m_fileList->currentItem()->text()
                             : QString();
    m_fileList->clear();
    const QFileIconProvider icons;
    for (const QString &name : LayoutBrowser::layoutFiles(m_folder))
        m_fileList->addItem(
            new QListWidgetItem(icons.icon(QFileInfo(QDir(m_folder).filePath(name))), name));
    const QList<QListWidgetItem *> same = m_fileList->findItems(kept, Qt::MatchExactly);
    // When the kept name is still in the folder, it becomes current again; otherwise row -1 leaves
    // no current item.
    if (!kept.isEmpty() && !same.isEmpty())
        m_fileList->setCurrentItem(same.first());
    else
        m_fileList->setCurrentRow(-1);
}

QString DesignLayoutsDialog::selectedLayout() const
{
    const QListWidgetItem *item = m_fileList->currentItem();
    // A current item that is not selected counts as no selection, the same rule fillFiles keeps.
    if (!item || !item->isSelected())
        return {};
    return QDir(m_folder).filePath(item->text());
}

void DesignLayoutsDialog::runOnSelected(const std::function<void(const QString &layout)> &command)
{
    const QString layout = selectedLayout();
    // The path is read before the command runs, and the list is refilled once runCommand returns.
    messages::Messages::runCommand(this, [&] { command(layout); });
    // A layout saved under a new name in the designer shows up at once.
    fillFiles();
}

} // namespace kovra::designer
