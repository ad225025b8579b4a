#pragma once

#include "cards/cardimport.h"
#include "cards/cardlisthost.h"
#include "store/listquery.h"
#include "widgets/commandicons.h"
#include "widgets/gridcolumn.h"

#include <QDialog>
#include <QKeySequence>
#include <QList>

#include <functional>
#include <memory>

class QAction;

namespace kovra::data {
class Dataset;
class DatasetModel;
} // namespace kovra::data

namespace kovra::widgets {
class CommandBar;
class CurrentRowLink;
class DataGrid;
class GridDatasetFilter;
} // namespace kovra::widgets

namespace kovra::cards {

class CardList;

// The window of one kind of card: fixed size, no buttons in its title bar, its top-left corner on
// the main window's; a bar of commands over a grid of the cards, edited in place (the focused
// cell always shows its editor, Enter walks cell by cell and on to the next card, leaving the
// grid keeps an edit), a filter row hidden until "Kayıt Ara" that filters the card dataset
// itself (the store answers it) and is cleared when the window is shown and when it closes. The
// grid shows its first cards at once, however many there are. Every command is one QAction
// shared by its button and its key; it first writes a value being typed into its card, and a
// failure is shown with its cause while the window stays open. The window closes only through
// its commands.
class CardWindow : public QDialog, public CardListHost
{
    Q_OBJECT

public:
    ~CardWindow() override;

    widgets::DataGrid *grid() const { return m_grid; }
    // A command by its caption ("Kayıt &Ekle", "<< Kayıt Seç"); nullptr when there is none.
    QAction *command(const QString &caption) const;

    messages::MessageAnswer present(const messages::Message &message) override;
    void focusCell(const QString &column) override;

protected:
    // Opens the cards (their first rows only) and lays the window out with `columns`, each named
    // by its column; the ID column is added hidden as the sort key.
    CardWindow(const QString &title, data::Dataset &cards, QWidget *parent);

    void setUpGrid(const QList<widgets::GridColumn> &columns);
    // The commands left to right, in the subclass's order.
    QAction *addCommand(widgets::CommandIcons::Glyph glyph, const QString &caption,
                        const std::function<void()> &command,
                        const QKeySequence &shortcut = QKeySequence());
    void addDivider();
    // "Excel'den Aktar": the import window over this one; the grid then shows the imported cards.
    void importCards(store::CompanyStore &store, CardImport::Kind kind);
    // Runs an operation over many cards with the grid standing still until it ends.
    void withGridPaused(const std::function<void()> &operation);

    // Runs a command: the value being typed goes into its card first; a failure is shown. True
    // when the command ran to its end.
    bool run(const std::function<void()> &command);
    // Clears the filter, has the list close the cards and closes the window.
    void closeWindow(CardList &list);

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    data::Dataset &m_cards;
    std::unique_ptr<store::ListQuery> m_query;
    data::DatasetModel *m_model = nullptr;
    widgets::CommandBar *m_bar = nullptr;
    widgets::DataGrid *m_grid = nullptr;
    widgets::GridDatasetFilter *m_filter = nullptr;
    widgets::CurrentRowLink *m_link = nullptr;
    QList<QAction *> m_commands;
    bool m_closing = false;
};

} // namespace kovra::cards
