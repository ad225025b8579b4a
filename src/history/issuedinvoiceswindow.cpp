/*
 * Builds the modal issued-invoices dialog around an IssuedInvoices object. A DatasetModel shows
 * its list in a DataGrid, and a GridDatasetFilter sends the filter row's conditions and the sort
 * order to IssuedInvoices::read. The date query and the period buttons on the left only write a
 * TARIH text into the filter row, and the grid's filter then reads the list again. After a new
 * read, the sums are fetched at the first paint of the grid, through an application-wide event
 * filter that also turns Esc into reject. Every command goes through run, and done saves the
 * column layout once unless Shift is held.
 */
#include "history/issuedinvoiceswindow.h"

#include "data/dataset.h"
#include "data/datasetmodel.h"
#include "history/invoicelineswindow.h"
#include "ini/inifile.h"
#include "messages/messages.h"
#include "widgets/captions.h"
#include "widgets/commandicons.h"
#include "widgets/currentrowlink.h"
#include "widgets/datagrid.h"
#include "widgets/gridcolumnlayout.h"
#include "widgets/griddatasetfilter.h"
#include "widgets/gridexport.h"
#include "widgets/gridview.h"
#include "widgets/maskeddateedit.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace kovra::history {

namespace {

using widgets::GridColumn;
using Glyph = widgets::CommandIcons::Glyph;
using Kind = GridColumn::Kind;

// Also used by the line list's fixed size.
const QSize kClientSize(918, 591);
const QString kNote =
    QStringLiteral("Not: Fatura incelemek için  faturayı seçip \"Kapat\"  butonuna tıklayınız .");
const QString kCopy = QStringLiteral("Fatura\nKopyala");
const QString kLineList = QStringLiteral("Fatura Satır\nListesi");
// Both sections are the money pattern. For example, -1234.5 reads "-1.234,50 " in Turkish and
// 1234.5 reads "1.234,50 ".
const format::NumberFormat kMoney{2, QStringLiteral(",0.00 ;-,0.00 "),
                                  QStringLiteral(",0.00 ;-,0.00 ")};

// Number columns get the money format here; setUpGrid overrides it for the key and the withholding
// ratio parts.
GridColumn listColumn(const char *name, const char *caption, int width, Kind kind = Kind::Text)
{
    GridColumn column;
    column.name = QString::fromLatin1(name);
    column.caption = QString::fromUtf8(caption);
    column.width = width;
    column.kind = kind;
    column.readOnly = true;
    if (kind == Kind::Number)
        column.number = kMoney;
    return column;
}

// The order of the items is the order of the radio buttons. Each kind, cast to int, is its
// button's id in m_periods.
const QList<std::pair<DatePeriod::Kind, const char *>> &periodItems()
{
    static const QList<std::pair<DatePeriod::Kind, const char *>> items = {
        {DatePeriod::Kind::All, "Tarih : Tümü"},
        {DatePeriod::Kind::Today, "Tarih : Bugün"},
        {DatePeriod::Kind::ThisWeek, "Tarih : Bu hafta içinde"},
        {DatePeriod::Kind::ThisMonth, "Tarih : Bu ay içinde"},
        {DatePeriod::Kind::ThisYear, "Tarih : Bu yıl içinde"}};
    return items;
}

// A date typed through its mask, with a button beside it that offers a calendar.
QWidget *dateField(widgets::MaskedDateEdit *edit, QWidget *parent)
{
    auto *field = new QWidget(parent);
    auto *layout = new QHBoxLayout(field);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    edit->setInvalidEntry(widgets::MaskedValueEdit::InvalidEntry::Now);
    edit->setFixedWidth(69);
    auto *button = new QToolButton(field);
    button->setArrowType(Qt::DownArrow);
    button->setFixedWidth(12);
    // Tab skips the arrow, and focus stays in the date edit.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAccessibleName(QStringLiteral("Takvim"));
    button->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(button);
    auto *calendar = new QCalendarWidget(menu);
    auto *holder = new QWidgetAction(menu);
    holder->setDefaultWidget(calendar);
    menu->addAction(holder);
    // At each opening the calendar shows the edit's date, or today when the edit holds no valid
    // date.
    QObject::connect(menu, &QMenu::aboutToShow, calendar, [edit, calendar] {
        const QDate shown = edit->value().toDate();
        calendar->setSelectedDate(shown.isValid() ? shown : QDate::currentDate());
    });
    // A click writes the date and closes the menu by hand, since the calendar inside the
    // QWidgetAction does not trigger the action.
    QObject::connect(calendar, &QCalendarWidget::clicked, menu, [edit, menu](const QDate &date) {
        edit->setValue(date);
        menu->close();
    });
    button->setMenu(menu);
    layout->addWidget(edit);
    layout->addWidget(button);
    return field;
}

} // namespace

IssuedInvoicesWindow::IssuedInvoicesWindow(store::CompanyStore &store, Options options,
                                           QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_store(store), m_options(std::move(options)), m_invoices(store)
{
    setWindowTitle(QStringLiteral("Kesilen Faturalar"));
    setModal(true);
    // Default hooks, so later code calls them without null checks. shiftHeld asks the keyboard at
    // call time, so Shift at opening skips the layout restore and Shift at closing skips the save.
    if (!m_options.shiftHeld) {
        m_options.shiftHeld = [] {
            return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
        };
    }
    if (!m_options.now)
        m_options.now = [] { return QDateTime::currentDateTime(); };

    // Read once in the key's order to learn the columns; the layout may ask for another order.
    m_invoices.read({}, {QStringLiteral("ID"), data::FilterCondition::Kind::Number, false});
    m_model = new data::DatasetModel(m_invoices.invoices(), this);
    m_grid = new widgets::DataGrid(this);
    m_grid->setModel(m_model);
    setUpGrid();
    // The layout is restored only when Shift is not held and a file is named.
    if (!m_options.shiftHeld() && !m_options.layoutFile.isEmpty())
        widgets::GridColumnLayout::restore(*m_grid, ini::IniFile(m_options.layoutFile));

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(3);
    body->addWidget(createLeftColumn());
    body->addWidget(m_grid, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 0);
    layout->setSpacing(2);
    layout->addLayout(body, 1);
    layout->addWidget(createBottomStrip());

    const auto runner = [this](const std::function<void()> &command) { run(command); };
    m_filter = new widgets::GridDatasetFilter(m_grid, m_invoices.invoices(), runner, this);
    m_filter->setApplier(
        [this](const QList<data::ColumnFilter> &filters, const data::ColumnOrder &order) {
            m_invoices.read(filters, order);
            // The sums read every invoice that passes: they follow once the first rows show.
            m_grid->setSummaryValues({});
            // eventFilter picks this flag up at the grid viewport's next paint.
            m_totalsDue = true;
        });
    m_link = new widgets::CurrentRowLink(m_grid, m_model, runner, this);
    // Reads the list once more through the applier, with whatever filter and order the restored
    // layout left on the grid, and asks for the sums.
    m_filter->apply();
    // Activating a row does what "&Kapat" does.
    connect(m_grid, &widgets::DataGrid::rowActivated, this, [this] { run([this] { choose(); }); });

    // The dates come from the now hook, not from the clock directly.
    const QDate today = m_options.now().date();
    m_firstDate->setValue(today);
    m_secondDate->setValue(today);

    setFixedSize(kClientSize);
    if (parent) {
        // Centres the dialog over the parent's top-level window. The dialog's rect() is local, so
        // its centre is half the fixed size.
        const QRect over = parent->window()->geometry();
        move(over.center() - rect().center());
    }
    m_grid->view()->setFocus(Qt::OtherFocusReason);
    // Sees the events of every object in the application. The destructor removes it again.
    qApp->installEventFilter(this);
}

IssuedInvoicesWindow::~IssuedInvoicesWindow()
{
    qApp->removeEventFilter(this);
}

void IssuedInvoicesWindow::setUpGrid()
{
    const QStringList names = m_invoices.invoices().columnNames();
    GridColumn key = listColumn("ID", "ID", 60, Kind::Number);
    // The key and the two withholding ratio parts drop the money pattern; copyChosen writes the
    // ratio parts from integer settings.
    key.number = format::NumberFormat{-1, {}, {}};
    key.visible = false;
    key.userCanShow = false;
    GridColumn ratio = listColumn("TEVKIFAT_PAY", "Tevkifat Pay", 80, Kind::Number);
    ratio.number = format::NumberFormat{-1, {}, {}};
    GridColumn ratioBase = listColumn("TEVKIFAT_PAYDA", "Tevkifat Payda", 90, Kind::Number);
    ratioBase.number = format::NumberFormat{-1, {}, {}};
    const QList<GridColumn> columns = {
        listColumn("EVRAK_NO", "Sıra No", 80),
        listColumn("SERI", "Seri", 40),
        listColumn("TARIH", "Düzenleme Tarihi", 112, Kind::Date),
        listColumn("UNVANI", "Cari Ünvanı", 220),
        listColumn("VERGI_DAIRESI", "Vergi Dairesi", 110),
        listColumn("VERGI_NO", "Vergi No", 90),
        listColumn("MATRAH", "KDV MATRAHI", 100, Kind::Number),
        listColumn("KDV_TOPLAM", "KDV TOPLAM", 95, Kind::Number),
        listColumn("TEVKIFAT", "TEVKİFAT", 85, Kind::Number),
        listColumn("GENEL_TOPLAM", "GENEL TOPLAM", 105, Kind::Number),
        listColumn("OZEL_ALAN_1", "Özel Alan 1", 100),
        listColumn("OZEL_ALAN_2", "Özel Alan 2", 100),
        listColumn("ADRES_1", "Adres", 180),
        listColumn("ADRES_2", "Adres Devamı", 150),
        listColumn("VADE_TARIHI", "Vade Tarihi", 90, Kind::Date),
        ratio,
        ratioBase,
        listColumn("ISKONTO_TOPLAM", "İskonto Toplam ", 100, Kind::Number),
        listColumn("ALAN_VERGISI", "Alan Vergisi", 90, Kind::Number),
        listColumn("SEVK_NO", "İrsaliye No", 90),
        listColumn("SEVK_TARIHI", "İrsaliye Tarihi", 100, Kind::Date),
        key,
    };
    for (GridColumn shown : columns) {
        // The column's position in the dataset; -1 when the dataset has no such column.
        shown.field = int(names.indexOf(shown.name));
        m_grid->addColumn(shown);
    }
    // The count's value comes from showTotals under the EVRAK_NO name. With ",0" in Turkish, 12345
    // invoices read "12.345".
    m_grid->addSummary(QStringLiteral("EVRAK_NO"), widgets::GridSummary::Kind::Count,
                       QStringLiteral(",0"));
    // One sum per summed column. showTotals fills them by the same names from the query's sums.
    for (const QString &summed : IssuedInvoices::summedColumns())
        m_grid->addSummary(summed, widgets::GridSummary::Kind::Sum, QStringLiteral(",0.00"));
    m_grid->setReadOnly(true);
    m_grid->setFilterAndSortByOwner(true);
    m_grid->setSortingEnabled(true);
    m_grid->setColumnsMovable(true);
    m_grid->setColumnChooserEnabled(true);
    m_grid->setFilterHint(widgets::DataGrid::standardFilterHint());
    m_grid->setFilterRowVisible(true);
    // The sort shown matches the key order of the first read.
    m_grid->sortBy(QStringLiteral("ID"), Qt::AscendingOrder);
    m_grid->view()->horizontalHeader()->setFixedHeight(32);
    widgets::Captions::nameField(m_grid->view(), windowTitle());
}

QWidget *IssuedInvoicesWindow::createLeftColumn()
{
    auto *left = new QWidget(this);
    left->setFixedWidth(146);
    // The listColumn's width is fixed: its captions take a size smaller, as they need.
    QFont small = left->font();
    small.setPointSizeF(small.pointSizeF() - 1);
    left->setFont(small);
    auto *layout = new QVBoxLayout(left);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    auto *query = new QGroupBox(QStringLiteral(" Tarih Sorgula "), left);
    auto *queryLayout = new QGridLayout(query);
    queryLayout->setContentsMargins(3, 4, 3, 4);
    queryLayout->setHorizontalSpacing(2);
    queryLayout->setVerticalSpacing(3);
    // Created without a parent. dateField's layout gives each edit its parent when the edit is
    // added.
    m_firstDate = new widgets::MaskedDateEdit;
    m_secondDate = new widgets::MaskedDateEdit;
    // Each edit is paired with the word shown beside it. Both edits share one accessible name, and
    // the word tells them apart as the description.
    const std::pair<widgets::MaskedDateEdit *, const char *> dates[] = {{m_firstDate, "ile"},
                                                                        {m_secondDate, "arasında"}};
    int row = 0;
    for (const auto &[edit, word] : dates) {
        queryLayout->addWidget(dateField(edit, query), row, 0);
        auto *label = new QLabel(QString::fromUtf8(word), query);
        queryLayout->addWidget(label, row++, 1);
        edit->setAccessibleName(QStringLiteral("Tarih Sorgula"));
        edit->setAccessibleDescription(label->text());
    }
    QAction *ask = addCommand(QStringLiteral("Sorgula"), [this] { queryDates(); });
    queryLayout->addWidget(commandButton(ask), row, 0, 1, 2);
    layout->addWidget(query);

    auto *periods = new QGroupBox(QStringLiteral(" Tarihe Göre Filtreleme "), left);
    auto *periodLayout = new QVBoxLayout(periods);
    periodLayout->setContentsMargins(1, 2, 0, 2);
    periodLayout->setSpacing(1);
    // Exclusive by default. Each button's id is its DatePeriod::Kind.
    m_periods = new QButtonGroup(this);
    for (const auto &[kind, caption] : periodItems()) {
        auto *item = new QRadioButton(QString::fromUtf8(caption), periods);
        m_periods->addButton(item, int(kind));
        periodLayout->addWidget(item);
    }
    // idClicked comes only from a click, not from setChecked, so choosePeriod checking its own
    // button starts no loop.
    connect(m_periods, &QButtonGroup::idClicked, this,
            [this](int kind) { choosePeriod(DatePeriod::Kind(kind)); });
    layout->addWidget(periods);

    QAction *export_ = addCommand(QStringLiteral("Excel'e Aktar >>"), [this] {
        widgets::GridExport::run(*m_grid, this, QStringLiteral("Kesilen Faturalar"));
    });
    export_->setIcon(widgets::CommandIcons::icon(Glyph::Export));
    layout->addWidget(commandButton(export_));
    layout->addWidget(commandButton(
        addCommand(QStringLiteral("Sıralama İptal"), [this] { m_grid->clearSorting(); })));

    // Two large buttons with the icon above a two-line caption. command() finds them by the
    // caption with its "\n".
    for (const auto &[caption, glyph, command] :
         {std::tuple<QString, Glyph, std::function<void()>>{kCopy, Glyph::Copy, [this] { copy(); }},
          std::tuple<QString, Glyph, std::function<void()>>{kLineList, Glyph::List,
                                                            [this] { openLineList(); }}}) {
        QAction *action = addCommand(caption, command);
        action->setIcon(widgets::CommandIcons::icon(glyph));
        QToolButton *button = commandButton(action);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(24, 24));
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
    }
    layout->addStretch(1);
    return left;
}

QWidget *IssuedInvoicesWindow::createBottomStrip()
{
    auto *strip = new QWidget(this);
    strip->setFixedHeight(39);
    auto *layout = new QHBoxLayout(strip);
    layout->setContentsMargins(4, 4, 4, 6);
    auto *note = new QLabel(kNote, strip);
    layout->addWidget(note, 1);
    // Hands the hook the keys of every listed invoice in the list's order, which reads the rest of
    // the list first.
    QAction *eDocuments = addCommand(QStringLiteral("e-Belge Oluştur"), [this] {
        m_options.createEDocuments(this, m_invoices.listedIds());
    });
    // With no hook the action is disabled, which turns off its button and its shortcut.
    eDocuments->setEnabled(bool(m_options.createEDocuments));
    QToolButton *eDocumentsButton = commandButton(eDocuments);
    eDocumentsButton->setMinimumWidth(110);
    layout->addWidget(eDocumentsButton);
    // Without a printList hook the button stays enabled and does nothing.
    QToolButton *print = commandButton(addCommand(QStringLiteral("Yazdır"), [this] {
        if (m_options.printList)
            m_options.printList(this);
    }));
    // The "&" gives Alt+K through addCommand's mnemonic shortcut.
    QToolButton *close = commandButton(addCommand(QStringLiteral("&Kapat"), [this] { choose(); }));
    for (QToolButton *button : {print, close})
        button->setMinimumWidth(90);
    layout->addWidget(print);
    layout->addWidget(close);
    return strip;
}

// Every command is a QAction owned by the dialog that runs its function through run. The tooltip
// and the button's accessible name use the caption with its line breaks turned into blanks.
QAction *IssuedInvoicesWindow::addCommand(const QString &caption,
                                          const std::function<void()> &command,
                                          const QKeySequence &shortcut)
{
    auto *action = new QAction(caption, this);
    const QString plain = widgets::Captions::plain(QString(caption).replace(u'\n', u' '));
    action->setToolTip(plain);
    // With no shortcut given, the caption's mnemonic is used: "&Kapat" gives Alt+K, and a caption
    // without "&" gives an empty sequence.
    action->setShortcut(shortcut.isEmpty() ? QKeySequence::mnemonic(caption) : shortcut);
    // The lambda holds its own copy of the function, so the caller's argument may go away.
    connect(action, &QAction::triggered, this, [this, command] { run(command); });
    // Added to the dialog, the action's shortcut works anywhere in this window.
    addAction(action);
    m_commands.append(action);
    return action;
}

QToolButton *IssuedInvoicesWindow::commandButton(QAction *action)
{
    auto *button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Expanding, so the buttons fill the left column's width.
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setAccessibleName(
        widgets::Captions::plain(QString(action->text()).replace(u'\n', u' ')));
    return button;
}

QAbstractButton *IssuedInvoicesWindow::periodButton(DatePeriod::Kind kind) const
{
    return m_periods->button(int(kind));
}

QAction *IssuedInvoicesWindow::command(const QString &caption) const
{
    // Matches the exact caption, "&" and "\n" included, such as "&Kapat" or kCopy. An unknown
    // caption gives nullptr.
    for (QAction *action : m_commands) {
        if (action->text() == caption)
            return action;
    }
    return nullptr;
}

bool IssuedInvoicesWindow::run(const std::function<void()> &command)
{
    return messages::Messages::runCommand(this, command);
}

void IssuedInvoicesWindow::showTotals()
{
    const store::ListQuery::Totals totals = m_invoices.totals();
    // The count goes under EVRAK_NO, where the count summary sits, and each sum goes under its own
    // column's name as a double.
    QHash<QString, double> values{{QStringLiteral("EVRAK_NO"), double(totals.count)}};
    for (auto it = totals.sums.cbegin(); it != totals.sums.cend(); ++it)
        values.insert(it.key(), it.value().toDouble());
    m_grid->setSummaryValues(values);
}

void IssuedInvoicesWindow::queryDates()
{
    const QDate first = m_firstDate->value().toDate();
    const QDate last = m_secondDate->value().toDate();
    // If either date is not valid, the filter is switched off and the period buttons stay as they
    // are.
    if (!first.isValid() || !last.isValid()) {
        m_grid->setFilterActive(false);
        return;
    }
    // An exclusive group will not uncheck its only checked button, so exclusivity is lifted for
    // the moment it takes.
    m_periods->setExclusive(false);
    if (QAbstractButton *checked = m_periods->checkedButton())
        checked->setChecked(false);
    m_periods->setExclusive(true);
    // A first date after the last gives a range that no invoice passes.
    m_grid->setFilterTexts({{QStringLiteral("TARIH"), DatePeriod::filterText(first, last)}});
}

void IssuedInvoicesWindow::choosePeriod(DatePeriod::Kind kind)
{
    // Checks the button itself, for calls that do not come from a click.
    if (QAbstractButton *item = periodButton(kind))
        item->setChecked(true);
    // The week starts on the window locale's first day. All gives no range and so an empty set of
    // texts.
    const auto range = DatePeriod::range(kind, m_options.now().date(), locale().firstDayOfWeek());
    QHash<QString, QString> texts;
    if (range)
        texts.insert(QStringLiteral("TARIH"), DatePeriod::filterText(range->first, range->second));
    m_grid->setFilterTexts(texts);
}

void IssuedInvoicesWindow::choose()
{
    // showChosen closes the lists before the dialog closes.
    m_invoices.showChosen();
    accept();
}

void IssuedInvoicesWindow::copy()
{
    // The window closes only when a copy was made; with no row chosen it stays open.
    if (m_invoices.copyChosen(m_options.now()))
        accept();
}

void IssuedInvoicesWindow::openLineList()
{
    // On the stack, so it is destroyed when exec returns. The line list reads the store on its
    // own.
    InvoiceLinesWindow lines(m_store, this);
    lines.exec();
}

void IssuedInvoicesWindow::done(int result)
{
    // The teardown runs once, even when done is entered again.
    if (!m_closing) {
        m_closing = true;
        // The list is not read again for the filter that goes.
        delete m_filter;
        m_filter = nullptr;
        // The layout below is saved from the grid after its filter is cleared.
        m_grid->clearFilter();
        if (!m_options.shiftHeld() && !m_options.layoutFile.isEmpty()) {
            ini::IniFile file(m_options.layoutFile);
            widgets::GridColumnLayout::save(*m_grid, file);
        }
    }
    QDialog::done(result);
}

bool IssuedInvoicesWindow::eventFilter(QObject *watched, QEvent *event)
{
    // This is the first paint of the grid after a new read. The flag is reset first, so there is
    // one request per read. Queuing lets this paint finish and the first rows show before the sums
    // read every invoice.
    if (m_totalsDue && event->type() == QEvent::Paint && watched == m_grid->view()->viewport()) {
        m_totalsDue = false;
        QMetaObject::invokeMethod(
            this, [this] { run([this] { showTotals(); }); }, Qt::QueuedConnection);
    }
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // This holds only for widgets of this window while it is active. Esc in the line list
        // opened on top still does nothing there. The event is consumed, so the grid or a date
        // edit never sees it.
        if (widget && widget->window() == this && isActiveWindow()) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kovra::history
