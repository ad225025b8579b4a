/*
 * Shows a modal dialog with a list page and an editor page over a RecordAdministration, which
 * holds the dataset and decides what each command does. Every user command passes through
 * runCommand, which hands it to Messages::runCommand and then sets enabled states from
 * isEditing(). Dataset signals call showCurrentRow, which fills the editor and moves the list's
 * current row under the m_showingRow guard, so that move is not sent back to select(). The
 * constructor opens the administration. Callers may then add list commands and widgets below the
 * editor, and must call finish() to lay out the pages and buttons.
 */
#include "admin/administrationdialog.h"

#include "admin/recordadministration.h"
#include "admin/recordeditor.h"
#include "data/dataset.h"
#include "messages/messages.h"
#include "widgets/actionbutton.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

namespace kovra::admin {

using messages::Messages;
using widgets::CommandIcons;

namespace {

// Asked through the callback passed to RecordAdministration::leave when the administration wants
// the user's decision on saving.
const QString saveQuestion = QStringLiteral("Yaptığınız değişiklikleri kaydetmek istiyor musunuz?");

// Enter clicks only the buttons the window chooses, not whichever one came first.
widgets::ActionButton *commandButton(QAction *action)
{
    auto *button = new widgets::ActionButton(action);
    button->setIcon(action->icon());
    button->setAutoDefault(false);
    return button;
}

} // namespace

AdministrationDialog::AdministrationDialog(std::unique_ptr<RecordAdministration> administration,
                                           const Texts &texts,
                                           const QList<RecordListModel::Column> &columns,
                                           const QIcon &rowIcon, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_administration(std::move(administration)), m_pages(new QTabWidget(this)),
      m_list(new QTableView(this)),
      m_model(new RecordListModel(m_administration->dataset(), columns, rowIcon, this)),
      m_editor(new RecordEditor(texts.heading, this))
{
    setWindowTitle(texts.title);
    setModal(true);

    m_list->setModel(m_model);
    m_list->setObjectName(QStringLiteral("Lst_Liste"));
    // The list is read-only; values change only through the editor page.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setAlternatingRowColors(true);
    // With tab navigation off, Tab moves focus out of the list instead of from cell to cell.
    m_list->setTabKeyNavigation(false);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->horizontalHeader()->setHighlightSections(false);
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 8);
    m_list->setMinimumSize(560, 280);
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // m_showingRow is set while showCurrentRow moves the list itself, so only moves
                // made by the user reach select().
                if (!m_showingRow && current.isValid())
                    runCommand([&] { m_administration->select(current.row()); });
            });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // Widths are set again after each reset: 26 px for the first column and 150 px for the
        // middle ones. The last column is skipped because the header stretches it.
        m_list->setColumnWidth(0, 26);
        for (int column = 1; column < m_model->columnCount() - 1; ++column)
            m_list->setColumnWidth(column, 150);
    });

    data::Dataset &dataset = m_administration->dataset();
    // Password fields are emptied when the rows are reset or the current row moves. A change of
    // values on the same row only reshows the row.
    for (auto signal : {&data::Dataset::rowsReset, &data::Dataset::currentMoved})
        connect(&dataset, signal, this, [this] {
            m_editor->clearPasswords();
            showCurrentRow();
        });
    connect(&dataset, &data::Dataset::currentValuesChanged, this,
            &AdministrationDialog::showCurrentRow);
    connect(m_editor, &RecordEditor::edited, this,
            [this](const QString &column, const QString &text) {
                // Each edit runs as a command, so a value the administration rejects is reported
                // and the states are refreshed.
                runCommand([&] { typed(column, text); });
            });

    using Glyph = CommandIcons::Glyph;
    // "Add" and "Change" are appended before any addListCommand call, so their buttons come first.
    // Their slots call runCommand themselves, so makeCommand is used here without the wrapper
    // addListCommand adds.
    m_listCommands.append(makeCommand(Glyph::Add, texts.addCommand, [this] { addRow(); }));
    m_listCommands.append(makeCommand(Glyph::Edit, texts.changeCommand, [this] { changeRow(); }));
    m_accept = makeCommand(Glyph::Save, QStringLiteral("Tamam"), [this] { acceptRow(); });
    m_cancel = makeCommand(Glyph::Cancel, QStringLiteral("İptal"), [this] { cancelRow(); });
    m_close = makeCommand(Glyph::Close, QStringLiteral("Kapat"), [this] { leave(); });
    // Escape triggers "Kapat" anywhere in the window; reject() also routes other ways out to
    // leave().
    m_close->setShortcut(QKeySequence(Qt::Key_Escape));
    m_close->setShortcutContext(Qt::WindowShortcut);
    addAction(m_close);

    m_pages->addTab(new QWidget, texts.listPage);
    m_pages->addTab(new QWidget, texts.editorPage);
    // The editor page's layout is kept so addBelowEditor can append widgets before finish() adds
    // the stretch and the buttons.
    m_editorPage = new QVBoxLayout(m_pages->widget(1));
    m_editorPage->addWidget(m_editor);

    // The administration is opened only after the dataset signals are connected, so the rows it
    // loads reach showCurrentRow.
    m_administration->open();
}

AdministrationDialog::~AdministrationDialog()
{
    try {
        m_administration->close();
    } catch (const std::exception &) {
        // Closing a dataset only lets go of its rows; there is nobody left to tell.
    }
}

QAction *AdministrationDialog::makeCommand(CommandIcons::Glyph glyph, const QString &caption,
                                           const std::function<void()> &run)
{
    auto *action = new QAction(CommandIcons::icon(glyph), caption, this);
    // The object name joins "Act_" and the caption, e.g. "Act_Tamam".
    action->setObjectName(QStringLiteral("Act_") + caption);
    connect(action, &QAction::triggered, this, run);
    m_commands.append(action);
    return action;
}

QAction *AdministrationDialog::addListCommand(CommandIcons::Glyph glyph, const QString &caption,
                                              const std::function<void()> &run)
{
    // The run is wrapped so that its failures are reported and the states refreshed, as for the
    // built-in commands.
    QAction *action = makeCommand(glyph, caption, [this, run] { runCommand(run); });
    m_listCommands.append(action);
    return action;
}

void AdministrationDialog::addBelowEditor(QWidget *widget)
{
    m_editorPage->addWidget(widget);
}

void AdministrationDialog::finish()
{
    // The list page is laid out here rather than in the constructor, so list commands added before
    // finish() appear with the built-in ones.
    auto *listPage = new QVBoxLayout(m_pages->widget(0));
    listPage->addWidget(m_list, 1);
    auto *listCommands = new QHBoxLayout;
    for (QAction *action : std::as_const(m_listCommands))
        listCommands->addWidget(commandButton(action));
    listCommands->addStretch();
    // "Kapat" stands alone at the right end, after the stretch.
    listCommands->addWidget(commandButton(m_close));
    listPage->addLayout(listCommands);

    // The stretch comes after any widgets from addBelowEditor, so they stay under the editor and
    // "Tamam" and "İptal" stay at the bottom.
    m_editorPage->addStretch();
    auto *editorCommands = new QHBoxLayout;
    editorCommands->addStretch();
    for (QAction *action : {m_accept, m_cancel}) {
        // Enter on the focused "Tamam" or "İptal" runs it; Enter in the list runs nothing.
        auto *button = commandButton(action);
        button->setAutoDefault(true);
        editorCommands->addWidget(button);
    }
    m_editorPage->addLayout(editorCommands);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_pages);

    m_pages->setCurrentIndex(0);
    showStates();
    // The first showCurrentRow runs here because the dataset's signals from open() came before the
    // list and editor were laid out.
    showCurrentRow();
}

QAction *AdministrationDialog::command(const QString &caption) const
{
    for (QAction *action : m_commands) {
        // The first action whose text equals the caption is returned; an unknown caption gives
        // nullptr.
        if (action->text() == caption)
            return action;
    }
    return nullptr;
}

void AdministrationDialog::typed(const QString &column, const QString &text)
{
    m_administration->setText(column, text);
}

void AdministrationDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_list->setFocus();
}

void AdministrationDialog::runCommand(const std::function<void()> &command)
{
    Messages::runCommand(this, command);
    // States are refreshed after each command, so "Tamam", "İptal", the editor and the list follow
    // isEditing().
    showStates();
}

void AdministrationDialog::tell(const Notice &notice)
{
    // Plain notices are shown as validation messages; every other kind is shown as an information
    // notice.
    if (notice.kind == Notice::Kind::Plain)
        Messages::showValidation(this, notice.text);
    else
        Messages::showNotice(this, messages::NoticeTitle::Information, notice.text);
}

void AdministrationDialog::addRow()
{
    runCommand([this] {
        m_administration->add();
        showEditor();
    });
}

void AdministrationDialog::changeRow()
{
    runCommand([this] {
        // A notice from change() means the row cannot be edited: it is shown and the editor page
        // is not opened.
        if (const auto notice = m_administration->change()) {
            tell(*notice);
            return;
        }
        showEditor();
    });
}

void AdministrationDialog::acceptRow()
{
    runCommand([this] {
        // When accept() returns a notice the editor stays open with the typed values, so the user
        // can correct them.
        if (const auto notice = m_administration->accept()) {
            tell(*notice);
            return;
        }
        showList();
    });
}

void AdministrationDialog::cancelRow()
{
    runCommand([this] {
        m_administration->cancel();
        showList();
    });
}

void AdministrationDialog::leave()
{
    bool mayClose = false;
    runCommand([this, &mayClose] {
        // The administration decides whether to ask; the callback shows the save question only
        // when it is called.
        const auto notice = m_administration->leave([this] {
            return Messages::askQuestion(this, messages::QuestionTitle::Confirmation, saveQuestion);
        });
        if (notice) {
            tell(*notice);
            return;
        }
        mayClose = true;
    });
    // mayClose stays false when a notice was shown or the command did not reach its end, and the
    // dialog then stays open.
    if (!mayClose)
        return;
    // m_leaving makes any later reject() close at once instead of going through leave() again.
    m_leaving = true;
    QDialog::reject();
}

void AdministrationDialog::reject()
{
    // Every way out (Escape, the window manager) goes through "Kapat".
    if (m_leaving)
        QDialog::reject();
    else
        leave();
}

void AdministrationDialog::showEditor()
{
    showStates();
    m_pages->setCurrentIndex(1);
    // The focus goes to the editor's first row so typing can start at once.
    m_editor->focusFirstRow();
}

void AdministrationDialog::showList()
{
    showStates();
    m_pages->setCurrentIndex(0);
    m_list->setFocus();
}

void AdministrationDialog::showStates()
{
    // While editing, the list is disabled so the current row cannot move; the editor and
    // "Tamam"/"İptal" are usable only then.
    const bool editing = m_administration->isEditing();
    m_editor->setEnabled(editing);
    m_accept->setEnabled(editing);
    m_cancel->setEnabled(editing);
    m_list->setEnabled(!editing);
}

void AdministrationDialog::showCurrentRow()
{
    data::Dataset &dataset = m_administration->dataset();
    m_editor->showValues([&](const QString &column) {
        // A closed dataset gives null values, so the editor shows empty fields.
        return dataset.isOpen() ? dataset.value(column) : QVariant();
    });
    m_showingRow = true;
    const int row = dataset.currentRow();
    if (row >= 0)
        m_list->setCurrentIndex(m_model->index(row, 1));
    else
        m_list->clearSelection();
    m_showingRow = false;
}

} // namespace kovra::admin
