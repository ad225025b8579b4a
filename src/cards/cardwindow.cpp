/*
 * A subclass builds on this window in a fixed order: the constructor makes the query, model, bar
 * and grid; then setUpGrid adds the columns, the filter and the row link; then addCommand adds the
 * commands. Commands, the filter and the row link all go through run, which commits the grid's
 * edit first and turns any exception into an error box. Closing depends on m_closing, and only
 * closeWindow sets it, so closeEvent and reject refuse every other way of closing.
 */
#include "cards/cardwindow.h"

#include "cards/cardimportwindow.h"
#include "cards/cardlist.h"
#include "data/dataset.h"
#include "data/datasetmodel.h"
#include "messages/messages.h"
#include "widgets/captions.h"
#include "widgets/commandbar.h"
#include "widgets/currentrowlink.h"
#include "widgets/datagrid.h"
#include "widgets/griddatasetfilter.h"
#include "widgets/gridview.h"

#include <QAction>
#include <QCloseEvent>
#include <QVBoxLayout>

namespace kovra::cards {

namespace {

// The window's fixed size in pixels, applied at the end of the constructor.
const QSize kWindowSize(918, 591);

} // namespace

CardWindow::CardWindow(const QString &title, data::Dataset &cards, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_cards(cards)
{
    setWindowTitle(title);
    setModal(true);
    // The query runs the dataset's own select with ID as its key. Applying it with an empty filter
    // and order opens the first rows.
    m_query = std::make_unique<store::ListQuery>(cards, cards.selectSql(), QStringLiteral("ID"));
    m_query->apply({}, {});

    m_model = new data::DatasetModel(cards, this);
    m_model->setEditable(true);
    m_bar = new widgets::CommandBar(this);
    m_bar->setFixedHeight(56);
    m_grid = new widgets::DataGrid(this);
    m_grid->setModel(m_model);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(m_bar);
    layout->addWidget(m_grid, 1);

    setFixedSize(kWindowSize);
    // parent->window() is the parent's top-level window, not the parent widget itself.
    if (parent)
        move(parent->window()->pos());
}

CardWindow::~CardWindow() = default;

void CardWindow::setUpGrid(const QList<widgets::GridColumn> &columns)
{
    const QStringList names = m_cards.columnNames();
    widgets::GridColumn key;
    key.name = QStringLiteral("ID");
    // indexOf gives -1 when the dataset has no such column, and that -1 is passed on as the field.
    key.field = int(names.indexOf(key.name));
    key.caption = key.name;
    key.kind = widgets::GridColumn::Kind::Number;
    key.visible = false;
    // Hidden and not offered to the user, the key stays out of sight.
    key.userCanShow = false;
    m_grid->addColumn(key);
    for (widgets::GridColumn column : columns) {
        column.field = int(names.indexOf(column.name));
        m_grid->addColumn(column);
    }
    m_grid->setColumnsFitWidth(true);
    m_grid->setAlwaysShowEditor(true);
    m_grid->setFilterHint(widgets::DataGrid::standardFilterHint());
    m_grid->setFilterRowVisible(false);
    widgets::Captions::nameField(m_grid->view(), windowTitle());

    // The filter and the row link run their dataset work through run, so their failures are shown
    // the same way as a command's.
    const auto runner = [this](const std::function<void()> &command) { run(command); };
    m_filter = new widgets::GridDatasetFilter(m_grid, m_cards, runner, this);
    m_filter->setApplier(
        [this](const QList<data::ColumnFilter> &filters, const data::ColumnOrder &order) {
            m_query->apply(filters, order);
        });
    m_link = new widgets::CurrentRowLink(m_grid, m_model, runner, this);
    m_link->showDatasetRow();
}

QAction *CardWindow::addCommand(widgets::CommandIcons::Glyph glyph, const QString &caption,
                                const std::function<void()> &command, const QKeySequence &shortcut)
{
    auto *action = new QAction(widgets::CommandIcons::icon(glyph), caption, this);
    action->setToolTip(widgets::Captions::plain(caption));
    // Without an explicit shortcut, the caption's & mnemonic becomes the key: "Kayıt &Ekle" gives
    // Alt+E. A caption without & gets no key.
    action->setShortcut(shortcut.isEmpty() ? QKeySequence::mnemonic(caption) : shortcut);
    connect(action, &QAction::triggered, this, [this, command] { run(command); });
    // Adding the action to the window makes its key work anywhere in the window, while the bar
    // shows the same action as a button.
    addAction(action);
    m_bar->addCommand(action);
    m_commands.append(action);
    return action;
}

void CardWindow::addDivider()
{
    m_bar->addDivider();
}

QAction *CardWindow::command(const QString &caption) const
{
    // This compares against the caption with its &, so a lookup must pass "Kayıt &Ekle". When two
    // captions match, the first one added wins.
    for (QAction *action : m_commands) {
        if (action->text() == caption)
            return action;
    }
    return nullptr;
}

bool CardWindow::run(const std::function<void()> &command)
{
    try {
        // commitEdit comes before the command, so a value being typed is already in the card. A
        // failure in commitEdit is caught just like one in the command.
        m_grid->commitEdit();
        command();
        return true;
    } catch (const std::exception &error) {
        messages::Messages::showError(this, CardList::explain(error));
    } catch (...) {
        messages::Messages::showError(this, QStringLiteral("Bilinmeyen bir hata oluştu."));
    }
    return false;
}

void CardWindow::importCards(store::CompanyStore &store, CardImport::Kind kind)
{
    withGridPaused([&] {
        // The import window is local and destroyed when exec returns; the grid stays paused for
        // that whole time.
        CardImportWindow window(store, kind, this);
        window.exec();
    });
}

void CardWindow::withGridPaused(const std::function<void()> &operation)
{
    struct Pause
    {
        data::DatasetModel *model;
        explicit Pause(data::DatasetModel *paused) : model(paused) { model->pause(); }
        // The model resumes in the destructor, so it also resumes when the operation throws and
        // the exception travels up to run.
        ~Pause() { model->resume(); }
    } pause(m_model);
    operation();
}

void CardWindow::closeWindow(CardList &list)
{
    // Setting the flag first lets the close through; after this, reject and close events are no
    // longer refused.
    m_closing = true;
    m_grid->clearFilter();
    list.close();
    accept();
}

messages::MessageAnswer CardWindow::present(const messages::Message &message)
{
    // Only YesNo messages become a question, shown as the deletion question. Every other message
    // is shown as a warning notice and answered Ok.
    if (message.buttons == messages::MessageButtons::YesNo)
        return messages::Messages::askDeletion(this, message.text) ? messages::MessageAnswer::Yes
                                                                   : messages::MessageAnswer::No;
    messages::Messages::showNotice(this, messages::NoticeTitle::Warning, message.text);
    return messages::MessageAnswer::Ok;
}

void CardWindow::focusCell(const QString &column)
{
    // The model catches up with the dataset before the row is read. A row below 0, meaning no
    // current card, leaves the focus where it is.
    m_model->catchUp();
    const int row = m_cards.currentRow();
    if (row >= 0)
        m_grid->setCurrentCell(row, column);
}

void CardWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show, raised by the window system, leaves the filter alone; only a show made
    // by the program resets it.
    if (event->spontaneous())
        return;
    m_grid->clearFilter();
    m_grid->setFilterRowVisible(false);
    m_grid->view()->setFocus(Qt::OtherFocusReason);
}

void CardWindow::closeEvent(QCloseEvent *event)
{
    // A close from the window system, such as the title bar or Alt+F4, is ignored until
    // closeWindow has run.
    if (!m_closing)
        event->ignore();
}

void CardWindow::reject()
{
    // Esc comes through here and is refused in the same way.
    if (m_closing)
        QDialog::reject();
}

} // namespace kovra::cards
