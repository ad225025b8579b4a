/*
 * Builds the modal template window over a TemplateRegister: the constructor opens the register's
 * dataset, makes one action per command, kept in m_commands and found again by caption, and lays
 * buttons for them around a one-column list and a label with the current row's stored path. Each
 * command body runs through Messages::runCommand, so an error thrown by the register or the layout
 * runner is shown over the window. The list and the dataset share one current row: a move in the
 * list moves the dataset, and the dataset's moves, resets and edits call showCurrent, which moves
 * the list back while m_following blocks the echo.
 */
#include "templates/templatewindow.h"

#include "templates/templaterecord.h"

#include "data/dataset.h"
#include "data/datasetmodel.h"
#include "designer/layoutrunner.h"
#include "messages/messages.h"
#include "store/companystore.h"
#include "widgets/actionbutton.h"
#include "widgets/commandicons.h"
#include "widgets/datagrid.h"
#include "widgets/gridview.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kovra::templates {

using messages::Messages;
using widgets::CommandIcons;

TemplateWindow::TemplateWindow(store::CompanyStore &companyStore, designer::LayoutRunner &layouts,
                               int place, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_templates(companyStore, place, this), m_layouts(layouts),
      m_model(new data::DatasetModel(companyStore.templates(), this)),
      m_list(new widgets::DataGrid(this)), m_pathLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("Frm_Sablon"));
    setWindowTitle(QStringLiteral("Fatura Yazdır"));
    setModal(true);
    // Opened before any widget is wired, so a database error leaves the constructor by exception
    // and no window is made.
    m_templates.open();

    using Glyph = CommandIcons::Glyph;
    // The caption is the action's text and part of its object name; command() finds actions by it,
    // so the captions used below must match these exactly.
    const struct
    {
        const char *caption;
        Glyph glyph;
        std::function<void()> run;
    } definitions[] = {
        {"Şablon Ekle", Glyph::Add,
         [this] {
             m_templates.add();
             openRecord();
         }},
        {"Düzenle", Glyph::Edit,
         [this] {
             if (m_templates.change())
                 openRecord();
         }},
        {"Kopyala", Glyph::Copy,
         [this] {
             if (m_templates.copy())
                 openRecord();
         }},
        {"Şablon Sil", Glyph::Delete, [this] { m_templates.remove(); }},
        {"Fatura Yazdır", Glyph::Print,
         [this] { m_layouts.preview(this, m_templates.layoutPath()); }},
        {"Çıktı Tasarla", Glyph::Edit,
         [this] { m_layouts.design(this, m_templates.layoutPath()); }},
    };
    for (const auto &definition : definitions) {
        // The definition is captured by value because this array ends with the constructor while
        // the action fires later.
        QAction *action = makeCommand(QString::fromUtf8(definition.caption), [this, definition] {
            Messages::runCommand(this, definition.run);
        });
        action->setIcon(CommandIcons::icon(definition.glyph));
    }
    // Kept for showCurrent, which enables them only while the list has rows.
    m_change = command(QStringLiteral("Düzenle"));
    m_copy = command(QStringLiteral("Kopyala"));
    QAction *print = command(QStringLiteral("Fatura Yazdır"));
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    print->setShortcutContext(Qt::WindowShortcut);
    // Added to the dialog so that its window-wide shortcut is active wherever focus is in the
    // window.
    addAction(print);
    QAction *close = makeCommand(QStringLiteral("Kapat"), [this] { accept(); });
    close->setIcon(CommandIcons::icon(Glyph::Close));
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    close->setShortcutContext(Qt::WindowShortcut);
    addAction(close);

    m_list->setObjectName(QStringLiteral("Lst_Sablon"));
    m_list->setModel(m_model);
    // The field is the column's position in the dataset's column names; indexOf gives -1 when no
    // such column exists.
    m_list->addColumn(
        {.name = TemplateRecord::nameColumn(),
         .field = int(companyStore.templates().columnNames().indexOf(TemplateRecord::nameColumn())),
         .caption = QStringLiteral("Fatura Şablonu Seçiniz ..."),
         .width = 360});
    m_list->setReadOnly(true);
    m_list->setSortingEnabled(false);
    m_list->setColumnsMovable(false);
    m_list->setFilterRowVisible(false);
    m_list->setColumnsFitWidth(true);
    m_list->view()->setAccessibleName(QStringLiteral("Fatura Şablonu Seçiniz ..."));
    // An activated row triggers the print action, so it takes the same runCommand path as the
    // button and Ctrl+P.
    connect(m_list, &widgets::DataGrid::rowActivated, print, &QAction::trigger);

    m_pathLabel->setObjectName(QStringLiteral("Lbl_Dosya_Yolu"));
    m_pathLabel->setWordWrap(true);
    m_pathLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Three lines plus 4 pixels: with a line spacing of 16 the label is 52 pixels high, so a long
    // path wraps without shrinking the list.
    m_pathLabel->setFixedHeight(3 * m_pathLabel->fontMetrics().lineSpacing() + 4);
    m_pathLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto button = [this](const char *caption) {
        auto *button = new widgets::ActionButton(command(QString::fromUtf8(caption)));
        button->setIcon(button->action()->icon());
        // Without auto-default a focused button does not take Enter, which is left to the list's
        // row activation.
        button->setAutoDefault(false);
        return button;
    };
    auto *bar = new QHBoxLayout;
    for (const char *caption : {"Şablon Ekle", "Düzenle", "Kopyala", "Şablon Sil"})
        bar->addWidget(button(caption));
    bar->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(button("Fatura Yazdır"));
    bottom->addWidget(button("Çıktı Tasarla"));
    bottom->addStretch();
    bottom->addWidget(button("Kapat"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_pathLabel);
    layout->addLayout(bottom);
    setFixedSize(520, 420);

    // Wired before the first showCurrent so the label, the commands and the list start from the
    // dataset's first row.
    followDataset();
    showCurrent();
    m_list->view()->setFocus();
}

TemplateWindow::~TemplateWindow()
{
    m_templates.close();
}

QAction *TemplateWindow::makeCommand(const QString &caption, const std::function<void()> &run)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(QStringLiteral("Act_") + caption);
    connect(action, &QAction::triggered, this, run);
    m_commands.append(action);
    return action;
}

QAction *TemplateWindow::command(const QString &caption) const
{
    for (QAction *action : m_commands) {
        if (action->text() == caption)
            return action;
    }
    return nullptr;
}

void TemplateWindow::setPathChooser(TemplateRecordWindow::PathChooser chooser)
{
    m_choosePath = std::move(chooser);
}

// The record window works on the row that add, change or copy has just put into editing; a chooser
// is passed only when one was set.
void TemplateWindow::openRecord()
{
    TemplateRecordWindow record(m_templates.dataset(), this);
    if (m_choosePath)
        record.setPathChooser(m_choosePath);
    record.exec();
}

// The list's current row and the dataset's current row move together.
void TemplateWindow::followDataset()
{
    // During a model reset the list's current row changes without the user; the flag keeps those
    // moves from moving the dataset.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { m_following = true; });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { m_following = false; });
    // The equality check and the flag stop the loop dataset move, showCurrent, list move, dataset
    // move.
    connect(m_list, &widgets::DataGrid::currentRowChanged, this, [this](int sourceRow) {
        data::Dataset &templates = m_templates.dataset();
        if (!m_following && sourceRow >= 0 && templates.isOpen() &&
            templates.currentRow() != sourceRow)
            Messages::runCommand(this, [&] { templates.moveTo(sourceRow); });
    });
    data::Dataset &templates = m_templates.dataset();
    // A move changes the row shown, a reset whether any row exists, and an edit may change the
    // path in the label.
    for (auto signal : {&data::Dataset::currentMoved, &data::Dataset::rowsReset,
                        &data::Dataset::currentValuesChanged})
        connect(&templates, signal, this, &TemplateWindow::showCurrent);
}

void TemplateWindow::showCurrent()
{
    const data::Dataset &templates = m_templates.dataset();
    const bool empty = m_templates.isEmpty();
    m_change->setEnabled(!empty);
    m_copy->setEnabled(!empty);
    m_pathLabel->setText(empty ? QString() : templates.asText(TemplateRecord::pathColumn()));

    const int row = empty ? -1 : m_templates.dataset().currentRow();
    if (row < 0 || m_list->currentSourceRow() == row)
        return;
    // The view shows m_model through a proxy, so the dataset's row is mapped first; a row the
    // proxy hides gives an invalid index and the list stays put.
    auto *proxy = qobject_cast<QAbstractProxyModel *>(m_list->view()->model());
    const QModelIndex shown = proxy->mapFromSource(m_model->index(row, 0));
    if (!shown.isValid())
        return;
    // Set around the move so the currentRowChanged handler does not call moveTo back.
    m_following = true;
    m_list->view()->setCurrentIndex(shown);
    m_following = false;
}

} // namespace kovra::templates
