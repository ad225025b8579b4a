/*
 * Builds the invoice window over the company store's invoice headers, lines and VAT totals
 * datasets, and connects each MainWindowActions command either to an InvoiceEditor call or to a
 * WindowOpeners opener. User commands go through run, which drops them once the window is closing,
 * first makes the focused header line edit post what was typed, and then runs the work under
 * Messages::runCommand. The lines grid edits through InvoiceLinesModel, whose writer moves the
 * lines dataset to the edited row before the editor changes the value. The grid's current row and
 * the dataset's current row are kept in step, with m_followingLines stopping each side's move from
 * echoing back. Closing posts pending edits, refuses once if that fails, and then marks the window
 * as closing so late entries are ignored.
 */
#include "invoice/mainwindow.h"

#include "data/dataset.h"
#include "data/datasetmodel.h"
#include "invoice/currentrowbinding.h"
#include "invoice/headerpanel.h"
#include "invoice/invoiceformats.h"
#include "invoice/invoicelinesmodel.h"
#include "invoice/notespanel.h"
#include "invoice/paymentpanel.h"
#include "invoice/printmenu.h"
#include "invoice/totalspanel.h"
#include "messages/messages.h"
#include "settings/generalsettingsdialog.h"
#include "store/companystore.h"
#include "store/displayformats.h"
#include "version.h"
#include "widgets/actionbutton.h"
#include "widgets/capslock.h"
#include "widgets/captions.h"
#include "widgets/commandbar.h"
#include "widgets/commandicons.h"
#include "widgets/datagrid.h"
#include "widgets/enternavigation.h"
#include "widgets/gridview.h"
#include "widgets/numberformatdefinition.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

namespace kovra::invoice {

namespace {

using widgets::CommandIcons;
using widgets::GridColumn;
using widgets::GridSummary;

// The fixed caption followed by programVersion(), built once when the program starts.
const QString kTitle =
    QStringLiteral("Kovra Yazılım - Fatura Yazdırma Programı Sürüm : ") + programVersion();

// Exact-name position of a column in the dataset, or -1 when the dataset has no such column; grid
// columns at -1 are left out.
int fieldIndex(data::Dataset &dataset, const QString &column)
{
    return int(dataset.columnNames().indexOf(column, 0));
}

// Like fieldIndex but ignores letter case, as the VAT totals grid uses it; the first match wins
// and -1 means no such column.
int fieldIndexAnyCase(data::Dataset &dataset, const QString &column)
{
    const QStringList names = dataset.columnNames();
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Looks up each name in order; a name with no field gives a null entry in its place, so the list
// keeps one slot per name.
QList<QWidget *> fieldsOf(const QHash<QString, QWidget *> &fields,
                          std::initializer_list<const char *> columns)
{
    QList<QWidget *> found;
    for (const char *column : columns)
        found.append(fields.value(QString::fromLatin1(column)));
    return found;
}

} // namespace

// With CustomizeWindowHint only the listed hints apply: a title bar, system menu, minimize and
// close, and no maximize button, to go with the fixed size set below.
MainWindow::MainWindow(store::CompanyStore &companyStore, WindowOpeners openers, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      m_companyStore(companyStore), m_openers(std::move(openers)), m_editor(companyStore, *this),
      m_actions(new MainWindowActions(this)),
      m_moneyFormat(
          new widgets::NumberFormatDefinition(store::DisplayFormats::initialMoneyFormat(), this)),
      m_quantityFormat(
          new widgets::NumberFormatDefinition(store::DisplayFormats::initialQuantityFormat(), this))
{
    setWindowTitle(kTitle);
    widgets::switchCapsLockOn();
    // The first invoice is shown before the header binding and the panels are built on the
    // datasets.
    openDatasets();

    m_header = new CurrentRowBinding(m_companyStore.invoiceHeaders(), this);
    // Must precede the menus and the grid: it enables each opener command only when its opener
    // exists, and setUpLinesGrid reads PickProduct's enabled state.
    connectCommands();
    // The menus must exist before the command bar adds their menu actions and before HeaderPanel
    // is given m_printMenu.
    createMenus();
    createCommandBar();

    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 0, 2, 2);
    layout->setSpacing(2);
    // Each panel hands over its fields by column name into m_fields, where the tab order, the
    // Enter navigation and finishFieldEntry find them.
    auto *header = new HeaderPanel(*m_header, *m_actions, m_printMenu);
    addFields(header->fields());
    layout->addWidget(header);
    layout->addWidget(createLinesArea(), 1);
    layout->addWidget(createBottomArea());
    setCentralWidget(central);

    // Runs after every panel and grid exists, so all field names and the line buttons it orders
    // are already known.
    setUpKeyboard();
    m_header->showRow();
    // One fixed size, centred on the available area of the window's screen.
    setFixedSize(918, 591);
    move(screen()->availableGeometry().center() - rect().center());
    m_fields.value(QStringLiteral("UNVANI"))->setFocus();
}

MainWindow::~MainWindow() = default;

void MainWindow::openDatasets()
{
    // Calls runCommand directly rather than run: no field exists yet whose entry would need
    // finishing.
    messages::Messages::runCommand(this, [this] { m_editor.showFirstInvoice(); });
}

widgets::ActionButton *MainWindow::button(Command command) const
{
    // Scans every ActionButton child for one bound to the command's action and returns the first
    // found.
    for (widgets::ActionButton *button : findChildren<widgets::ActionButton *>())
        if (button->action() == action(command))
            return button;
    return nullptr;
}

void MainWindow::addFields(const QHash<QString, QWidget *> &fields)
{
    // A name already present is overwritten, so the field added last for a column is the one kept.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        m_fields.insert(it.key(), it.value());
}

void MainWindow::connectCommands()
{
    // does: the action's trigger runs the editor work through run, so an entry still being typed
    // is posted first.
    auto does = [this](Command command, const std::function<void()> &work) {
        connect(action(command), &QAction::triggered, this, [this, work] { run(work); });
    };
    // opens: a command without an opener is disabled, and its slot keeps its own copy of the
    // opener and calls it with this window.
    auto opens = [this](Command command, const WindowOpeners::Opener &opener) {
        action(command)->setEnabled(bool(opener));
        connect(action(command), &QAction::triggered, this,
                [this, opener] { run([&] { opener(this); }); });
    };
    does(Command::NewInvoice, [this] { m_editor.newInvoice(); });
    does(Command::DeleteInvoice, [this] { m_editor.deleteInvoice(); });
    does(Command::Save, [this] { m_editor.save(); });
    does(Command::Cancel, [this] { m_editor.cancel(); });
    does(Command::AddBlankLine, [this] { m_editor.addBlankLine(); });
    does(Command::DeleteLine, [this] { m_editor.deleteLine(); });
    does(Command::DeleteAllLines, [this] { m_editor.deleteAllLines(); });
    // Picking and defining customers share one opener, as do picking and defining products.
    opens(Command::PickCustomer, m_openers.customerCards);
    opens(Command::DefineCustomers, m_openers.customerCards);
    opens(Command::PickProduct, m_openers.productCards);
    opens(Command::DefineProducts, m_openers.productCards);
    opens(Command::IssuedInvoices, m_openers.issuedInvoices);
    opens(Command::PrintWithTemplate, m_openers.templatePrint);
    opens(Command::CreateEDocument, m_openers.eDocument);
    opens(Command::DesignLayouts, m_openers.layoutDesigner);
    opens(Command::UserAdmin, m_openers.userAdmin);
    opens(Command::CompanyAdmin, m_openers.companyAdmin);
    opens(Command::Backup, m_openers.backup);
    opens(Command::Restore, m_openers.restore);
    opens(Command::About, m_openers.about);
    // These two slots call run themselves, so they are connected directly.
    connect(action(Command::GeneralSettings), &QAction::triggered, this,
            &MainWindow::openGeneralSettings);
    connect(action(Command::Exit), &QAction::triggered, this, &MainWindow::exitProgram);
}

void MainWindow::createMenus()
{
    m_headerMenu = new QMenu(QStringLiteral("Fatura Başlık"), this);
    m_headerMenu->menuAction()->setIcon(CommandIcons::icon(CommandIcons::Glyph::Customer));
    m_headerMenu->addAction(action(Command::PickCustomer));
    m_headerMenu->addAction(action(Command::DefineCustomers));

    m_linesMenu = new QMenu(QStringLiteral("Fatura Satır"), this);
    m_linesMenu->menuAction()->setIcon(CommandIcons::icon(CommandIcons::Glyph::Lines));
    m_linesMenu->addAction(action(Command::PickProduct));
    m_linesMenu->addAction(action(Command::AddBlankLine));
    m_linesMenu->addSeparator();
    m_linesMenu->addAction(action(Command::DeleteLine));
    m_linesMenu->addSeparator();
    m_linesMenu->addAction(action(Command::DefineProducts));

    m_settingsMenu = new QMenu(QStringLiteral("Tanımlar"), this);
    m_settingsMenu->menuAction()->setIcon(CommandIcons::icon(CommandIcons::Glyph::Settings));
    m_settingsMenu->addAction(action(Command::GeneralSettings));
    m_settingsMenu->addSeparator();
    m_settingsMenu->addAction(action(Command::UserAdmin));
    m_settingsMenu->addAction(action(Command::CompanyAdmin));
    m_settingsMenu->addSeparator();
    m_settingsMenu->addAction(action(Command::Backup));
    m_settingsMenu->addAction(action(Command::Restore));

    // Fixed layouts are offered only when a fixedLayout opener exists; the file name of a chosen
    // layout goes to that opener through run.
    m_printMenu = new PrintMenu(action(Command::DesignLayouts), this);
    m_printMenu->setLayoutsEnabled(bool(m_openers.fixedLayout));
    // The e-document beside the paper copies, at the end of the "Fatura Yazdır" menu.
    m_printMenu->addSeparator();
    QAction *eDocument = action(Command::CreateEDocument);
    eDocument->setToolTip(eDocument->text());
    eDocument->setStatusTip(eDocument->text());
    m_printMenu->addAction(eDocument);
    connect(m_printMenu, &PrintMenu::layoutChosen, this, [this](const QString &fileName) {
        run([&] { m_openers.fixedLayout(this, fileName); });
    });
}

void MainWindow::createCommandBar()
{
    m_commandBar = new widgets::CommandBar(this);
    m_commandBar->setFixedHeight(56);
    m_commandBar->addCommand(action(Command::NewInvoice));
    m_commandBar->addCommand(action(Command::DeleteInvoice));
    m_commandBar->addDivider();
    m_commandBar->addCommand(action(Command::Save));
    m_commandBar->addCommand(action(Command::Cancel));
    m_commandBar->addDivider();
    m_commandBar->addCommand(m_headerMenu->menuAction());
    m_commandBar->addCommand(m_linesMenu->menuAction());
    m_commandBar->addDivider();
    m_commandBar->addCommand(action(Command::IssuedInvoices));
    m_commandBar->addCommand(action(Command::PrintWithTemplate));
    m_commandBar->addDivider();
    m_commandBar->addCommand(m_settingsMenu->menuAction());
    // The stretch pushes About and Exit to the far end of the bar.
    m_commandBar->addStretch();
    m_commandBar->addCommand(action(Command::About));
    m_commandBar->addDivider();
    m_commandBar->addCommand(action(Command::Exit));
    addToolBar(Qt::TopToolBarArea, m_commandBar);
}

QWidget *MainWindow::createLinesArea()
{
    auto *area = new QWidget;
    auto *layout = new QHBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);

    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(3);
    const std::pair<Command, QString> commands[] = {
        {Command::PickProduct, QStringLiteral("Satır Ekle >>")},
        {Command::AddBlankLine, QStringLiteral("Boş Satır Ekle >>")},
        {Command::DeleteLine, QStringLiteral("<< Satır Sil")},
        {Command::DeleteAllLines, QStringLiteral("<< Tümünü Sil")}};
    // Each button is bound to its command's action; m_lineButtons keeps them so setUpKeyboard can
    // end the tab order with them.
    for (const auto &[command, caption] : commands) {
        auto *button = new widgets::ActionButton(action(command), caption);
        button->setAutoDefault(true);
        button->setFixedWidth(118);
        buttons->addWidget(button);
        m_lineButtons.append(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);

    m_linesGrid = new widgets::DataGrid;
    setUpLinesGrid();
    layout->addWidget(m_linesGrid, 1);
    return area;
}

void MainWindow::setUpLinesGrid()
{
    data::Dataset &lines = m_companyStore.lines();
    // The writer is the only path from a cell edit to the data, and it runs inside run, so a
    // header entry being typed is posted before the line changes.
    m_linesModel = new InvoiceLinesModel(
        lines,
        [this](int row, const QString &column, const QVariant &value) {
            run([&] {
                data::Dataset &lines = m_companyStore.lines();
                // The row is the model's source row, and the dataset is moved there first because
                // the value goes to the current line; for example, editing Miktar on row 2 while
                // row 0 is current moves to row 2 and then changes MIKTAR.
                if (lines.currentRow() != row)
                    lines.moveTo(row);
                m_editor.changeLineValue(column, value);
            });
        },
        this);
    m_linesGrid->setModel(m_linesModel);

    // Binds a column by exact name; a name the lines dataset lacks gives field -1 and the column
    // is dropped below.
    auto column = [&](const QString &name, const QString &caption, int width) {
        GridColumn column;
        column.name = name;
        column.field = fieldIndex(lines, name);
        column.caption = caption;
        column.width = width;
        return column;
    };
    // The cells' buttons pick a product, and are left out while that command is disabled.
    const bool picking = m_actions->action(Command::PickProduct)->isEnabled();
    GridColumn productCode =
        column(QStringLiteral("STOK_KODU"), QStringLiteral("Ürün/Hizmet Kodu"), 110);
    // The enabled state read above was set by connectCommands from the product opener, which is
    // why that runs before this grid is built.
    productCode.hasButton = picking;
    GridColumn productName =
        column(QStringLiteral("STOK_ADI"), QStringLiteral("Ürün/Hizmet Adı"), 190);
    productName.hasButton = picking;
    GridColumn quantity = column(QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), 60);
    quantity.kind = GridColumn::Kind::Number;
    // Quantity and price use the window's own format definitions, the objects applyDisplayFormats
    // later updates from the settings.
    quantity.definition = m_quantityFormat;
    GridColumn unit = column(QStringLiteral("BIRIM"), QStringLiteral("Birim"), 48);
    GridColumn price = column(QStringLiteral("BIRIM_FIYAT"), QStringLiteral("Birim Fiyat"), 80);
    price.kind = GridColumn::Kind::Number;
    price.definition = m_moneyFormat;
    GridColumn vatStatus = column(QStringLiteral("KDV_DURUM"), QStringLiteral("Kdv Durumu"), 82);
    vatStatus.kind = GridColumn::Kind::Choice;
    vatStatus.choices = widgets::ChoiceList::vatStatus();
    GridColumn vatRate = column(QStringLiteral("KDV_ORANI"), QStringLiteral("Kdv %"), 42);
    vatRate.kind = GridColumn::Kind::Number;
    GridColumn discount = column(QStringLiteral("ISKONTO_ORANI"), QStringLiteral("İsk. %"), 42);
    discount.kind = GridColumn::Kind::Number;
    // The line amount is computed rather than typed: read-only, skipped by focus and shown with
    // the fixed two-decimal amount format.
    GridColumn amount = column(QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 86);
    amount.kind = GridColumn::Kind::Number;
    amount.number = InvoiceFormats::amount();
    amount.readOnly = true;
    amount.focusable = false;
    // Columns are added in this order, and any without a dataset field is skipped.
    for (const GridColumn &shown :
         {productCode, productName, quantity, unit, price, vatStatus, vatRate, discount, amount})
        if (shown.field >= 0)
            m_linesGrid->addColumn(shown);
    // Computed line values kept in the grid as columns that stay hidden and that the user can
    // never show.
    const std::pair<const char *, const char *> hidden[] = {{"INDIRIM_TUTARI", "İndirim Tutarı"},
                                                            {"KDV_TUTARI", "Kdv Tutari"},
                                                            {"MATRAH", "Matrah"},
                                                            {"KDVLI_MATRAH", "Satır Toplamı"}};
    for (const auto &[name, caption] : hidden) {
        GridColumn never = column(QString::fromUtf8(name), QString::fromUtf8(caption), 80);
        never.kind = GridColumn::Kind::Number;
        never.readOnly = true;
        never.focusable = false;
        never.visible = false;
        never.userCanShow = false;
        if (never.field >= 0)
            m_linesGrid->addColumn(never);
    }
    // Footer: a line count under the product code and a sum under the amount, each only when its
    // column exists.
    if (productCode.field >= 0)
        m_linesGrid->addSummary(productCode.name, GridSummary::Kind::Count,
                                QStringLiteral("Toplam Satır: ,0"));
    if (amount.field >= 0)
        m_linesGrid->addSummary(amount.name, GridSummary::Kind::Sum, QStringLiteral(",0.00"));

    m_linesGrid->setColumnsFitWidth(true);
    // Sorting and moving columns change only the view; the writer and currentRowChanged still deal
    // in source rows of the lines model.
    m_linesGrid->setSortingEnabled(true);
    m_linesGrid->setColumnsMovable(true);
    // An append the grid asks for becomes lines.append, through run, in the connection below.
    m_linesGrid->setAppendAllowed(true);
    m_linesGrid->setAlwaysShowEditor(true);
    widgets::Captions::nameField(m_linesGrid->view(), QStringLiteral("Fatura Satırları"));

    // Right-click opens the Fatura Satır menu; the position comes in viewport coordinates, hence
    // the mapping through the viewport.
    m_linesGrid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_linesGrid->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &position) {
                m_linesMenu->popup(m_linesGrid->view()->viewport()->mapToGlobal(position));
            });
    // A cell button triggers the PickProduct action itself, so it reaches the same slot as the
    // menu item and the Satır Ekle button.
    connect(m_linesGrid, &widgets::DataGrid::cellButtonClicked,
            m_actions->action(Command::PickProduct), &QAction::trigger);
    connect(m_linesGrid, &widgets::DataGrid::appendRequested, this,
            [this] { run([this] { m_companyStore.lines().append(); }); });
    followLinesDataset();
}

// The grid's current row and the lines dataset's current row move together.
void MainWindow::followLinesDataset()
{
    // Only a row the user moves to moves the dataset; the grid's own moves while the dataset
    // re-reads its rows or moves by itself would finish a line just begun.
    connect(m_linesModel, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { m_followingLines = true; });
    connect(m_linesModel, &QAbstractItemModel::modelReset, this,
            [this] { m_followingLines = false; });
    // sourceRow is a row of the lines model, so it matches the dataset's row numbers whatever the
    // grid's sort order.
    connect(m_linesGrid, &widgets::DataGrid::currentRowChanged, this, [this](int sourceRow) {
        data::Dataset &lines = m_companyStore.lines();
        if (!m_followingLines && sourceRow >= 0 && lines.isOpen() &&
            lines.currentRow() != sourceRow)
            run([&] { lines.moveTo(sourceRow); });
    });
    // Moves the grid to the dataset's current row, mapped through the view's proxy so the sort
    // does not matter, and keeps the current column; with the grid sorted by price, dataset row 3
    // might show at view row 0, and that row's cell in the same column becomes current.
    auto showCurrent = [this] {
        data::Dataset &lines = m_companyStore.lines();
        const int row = lines.isOpen() ? lines.currentRow() : -1;
        // Nothing to do with no current line, or when the grid already shows it.
        if (row < 0 || m_linesGrid->currentSourceRow() == row)
            return;
        auto *proxy = qobject_cast<QAbstractProxyModel *>(m_linesGrid->view()->model());
        const QModelIndex current = m_linesGrid->view()->currentIndex();
        const QModelIndex shown = proxy->mapFromSource(m_linesModel->index(row, 0));
        // A source row the proxy does not show leaves the grid where it is.
        if (!shown.isValid())
            return;
        // The flag is raised around the move so that the currentRowChanged it fires does not move
        // the dataset back.
        m_followingLines = true;
        m_linesGrid->view()->setCurrentIndex(
            shown.siblingAtColumn(current.isValid() ? current.column() : shown.column()));
        m_followingLines = false;
    };
    data::Dataset &lines = m_companyStore.lines();
    // Both a move of the dataset and a fresh read of its rows bring the grid along.
    connect(&lines, &data::Dataset::currentMoved, this, showCurrent);
    connect(&lines, &data::Dataset::rowsReset, this, showCurrent);
}

QWidget *MainWindow::createBottomArea()
{
    auto *area = new QWidget;
    area->setFixedHeight(185);
    auto *layout = new QHBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // NotesPanel hands over only its notes box, registered under ACIKLAMA for the tab order and
    // finishFieldEntry.
    auto *notes = new NotesPanel(*m_header);
    m_fields.insert(QStringLiteral("ACIKLAMA"), notes->notes());
    auto *payment = new PaymentPanel(*m_header, m_editor, m_moneyFormat);
    addFields(payment->fields());
    // Entering or leaving the term field posts the term at once through runCommand, not run, so no
    // other field is finished and a refused close is not forgotten; once closing, it does nothing.
    connect(payment, &PaymentPanel::termFieldEnteredOrLeft, this, [this] {
        if (!m_closing)
            messages::Messages::runCommand(this, [this] { m_editor.postTerm(); });
    });
    auto *totals = new TotalsPanel(*m_header, m_editor, m_moneyFormat);
    addFields(totals->fields());
    layout->addWidget(notes, 1);
    layout->addWidget(payment);
    layout->addWidget(createVatGrid());
    layout->addWidget(totals);
    return area;
}

QWidget *MainWindow::createVatGrid()
{
    data::Dataset &totals = m_companyStore.vatTotals();
    m_vatModel = new data::DatasetModel(totals, this);
    m_vatGrid = new widgets::DataGrid;
    m_vatGrid->setFixedWidth(224);
    m_vatGrid->setModel(m_vatModel);
    // VAT columns are found ignoring letter case, and each is a read-only number.
    auto column = [&](const QString &name, const QString &caption, int width) {
        GridColumn column;
        column.name = name;
        column.field = fieldIndexAnyCase(totals, name);
        column.caption = caption;
        column.width = width;
        column.kind = GridColumn::Kind::Number;
        column.readOnly = true;
        return column;
    };
    GridColumn rate = column(QStringLiteral("KDV_ORANI"), QStringLiteral("Kdv"), 40);
    GridColumn base = column(QStringLiteral("MATRAH"), QStringLiteral("Matrah"), 90);
    base.number = InvoiceFormats::amount();
    GridColumn vat = column(QStringLiteral("KDVTUTAR"), QStringLiteral("Kdv Tutarı"), 90);
    vat.number = InvoiceFormats::amount();
    // Rate, base and VAT amount are shown, and only the base and the VAT amount are summed in the
    // footer.
    for (const GridColumn &shown : {rate, base, vat})
        if (shown.field >= 0)
            m_vatGrid->addColumn(shown);
    for (const GridColumn &summed : {base, vat})
        if (summed.field >= 0)
            m_vatGrid->addSummary(summed.name, GridSummary::Kind::Sum, QStringLiteral(",0.00"));
    m_vatGrid->setReadOnly(true);
    m_vatGrid->setColumnsFitWidth(true);
    widgets::Captions::nameField(m_vatGrid->view(), QStringLiteral("Kdv Toplamları"));
    return m_vatGrid;
}

// The tab order, which Enter also walks: the header, the VAT totals, the totals inputs, payment
// and delivery, the notes, the lines grid and the buttons beside it.
void MainWindow::setUpKeyboard()
{
    QList<QWidget *> order = fieldsOf(
        m_fields, {"UNVANI", "ADRES_1", "ADRES_2", "VERGI_DAIRESI", "VERGI_NO", "OZEL_ALAN_1",
                   "OZEL_ALAN_2", "SERI", "EVRAK_NO", "TARIH", "SAAT", "SEVK_NO", "SEVK_TARIHI"});
    order.append(m_vatGrid->view());
    order += fieldsOf(m_fields, {"ALT_ISK_ORAN", "ALT_ISK_TUTAR", "YUVARLA", "VADE", "VADE_TARIHI",
                                 "TESLIM_EDEN", "TESLIM_ALAN", "TEVKIFAT_PAY", "TEVKIFAT_PAYDA",
                                 "TEVKIFAT_KODU", "ALAN_VERGISI", "ALAN_VERGISI_KODU",
                                 "ISTISNA_KODU", "ACIKLAMA"});
    order.append(m_linesGrid->view());
    for (widgets::ActionButton *button : std::as_const(m_lineButtons))
        order.append(button);
    // Tab order is set pair by pair along the list, so Tab on each widget leads to the next one.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Enter walks the same list; moveOn gets the fields from UNVANI to TESLIM_EDEN, leaving
    // SEVK_TARIHI and TESLIM_ALAN to the two jumps below.
    m_enter = new widgets::EnterNavigation(this);
    m_enter->setOrder(order);
    m_enter->moveOn(fieldsOf(m_fields, {"UNVANI", "ADRES_1", "ADRES_2", "VERGI_DAIRESI", "VERGI_NO",
                                        "OZEL_ALAN_1", "OZEL_ALAN_2", "SERI", "EVRAK_NO", "TARIH",
                                        "SAAT", "SEVK_NO", "ALT_ISK_ORAN", "ALT_ISK_TUTAR",
                                        "YUVARLA", "VADE", "VADE_TARIHI", "TESLIM_EDEN"}));
    // button() finds the Satır Ekle button made in createLinesArea, which has run by the time this
    // is called.
    m_enter->jump(m_fields.value(QStringLiteral("SEVK_TARIHI")), button(Command::PickProduct));
    m_enter->jump(m_fields.value(QStringLiteral("TESLIM_ALAN")),
                  m_fields.value(QStringLiteral("UNVANI")));
}

void MainWindow::run(const std::function<void()> &command)
{
    // Once stopEditing has run, every command is dropped.
    if (m_closing)
        return;
    // A close refused before is forgotten once the user works on.
    m_closeRefused = false;
    // The typed entry is posted before the command reads the data, so the command sees it.
    finishFieldEntry();
    messages::Messages::runCommand(this, command);
}

// A command chosen while a field is being typed in sees what was typed: the field finishes its
// entry as when the window loses and regains the focus, which does not count as leaving it.
void MainWindow::finishFieldEntry()
{
    // Only line edits among the window's own fields are finished; a grid cell or any other widget
    // is left alone.
    QWidget *focused = QApplication::focusWidget();
    if (!qobject_cast<QLineEdit *>(focused) || !m_fields.values().contains(focused))
        return;
    // A focus-out and then a focus-in with ActiveWindowFocusReason make the field post its text
    // and take the focus back, as after a window switch.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(focused, &out);
    QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(focused, &in);
}

void MainWindow::exitProgram()
{
    // When editor.exit() returns false the window stays open; otherwise m_closedByExit makes
    // closeEvent skip its posting, and stopEditing runs before close so that entries arriving on
    // the way out are ignored.
    run([this] {
        if (!m_editor.exit())
            return;
        m_closedByExit = true;
        stopEditing();
        close();
    });
}

void MainWindow::openGeneralSettings()
{
    run([this] {
        // The dialog is parented to the window and runs modally through exec.
        auto *settings = new settings::GeneralSettingsDialog(m_companyStore.settings(), this);
        settings->showUnitCodes(m_companyStore.connection());
        settings->exec();
    });
    // Runs after run returns, so the formats reflect whatever the settings dialog saved.
    applyDisplayFormats();
}

void MainWindow::applyDisplayFormats()
{
    messages::Messages::runCommand(this, [this] {
        // Each definition's current format is read, given the digits from the settings row, and
        // written back to the same definition the grids and panels hold.
        format::NumberFormat money = m_moneyFormat->format();
        store::DisplayFormats::applyMoneyDigits(m_companyStore.settings(), money);
        m_moneyFormat->setFormat(money);
        format::NumberFormat quantity = m_quantityFormat->format();
        store::DisplayFormats::applyQuantityDigits(m_companyStore.settings(), quantity);
        m_quantityFormat->setFormat(quantity);
    });
}

messages::MessageAnswer MainWindow::present(const messages::Message &message)
{
    // The message is copied so that its parent can be set to this window without changing the
    // caller's message.
    messages::Message owned = message;
    owned.parent = this;
    return messages::Messages::present(owned);
}

void MainWindow::endLineEditing()
{
    // The open cell editor commits its value first, and then the grid stops keeping an editor
    // open.
    m_linesGrid->view()->finishEditing();
    m_linesGrid->setAlwaysShowEditor(false);
}

void MainWindow::focusCustomerName()
{
    m_fields.value(QStringLiteral("UNVANI"))->setFocus(Qt::OtherFocusReason);
}

void MainWindow::focusLineCode()
{
    // With no current line (-1) the focus is left where it is.
    const int row = m_companyStore.lines().currentRow();
    if (row >= 0)
        m_linesGrid->setCurrentCell(row, QStringLiteral("STOK_KODU"));
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only a show the program asks for applies the formats again; a spontaneous one from the
    // window system does not.
    if (!event->spontaneous())
        applyDisplayFormats();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // exitProgram has already asked and stopped editing, so only other closes take this branch.
    if (!m_closedByExit) {
        // What was typed and not yet entered, in a header field or a grid cell, is posted before
        // the store closes and commits. When that fails, the error is shown and the window stays
        // with the edit, to be redone or dropped with "Vazgeç"; a second close ends all the same.
        finishFieldEntry();
        endLineEditing();
        const bool posted =
            messages::Messages::runCommand(this, [this] { m_editor.postPendingEdits(); });
        // The first failing close is ignored and sets m_closeRefused; a second close with no
        // command in between finds it set and goes on, while any command through run clears it.
        if (!posted && !m_closeRefused) {
            m_closeRefused = true;
            event->ignore();
            return;
        }
        // stopEditing comes before the store closes, so entries fired by focus changes during
        // closing are dropped.
        stopEditing();
        messages::Messages::runCommand(this, [this] { m_editor.closeWithoutQuestion(); });
    }
    // The close is accepted even when closeWithoutQuestion reports an error.
    event->accept();
}

void MainWindow::stopEditing()
{
    // From here run and the term-field handler do nothing, and the header binding is told to stop
    // writing.
    m_closing = true;
    m_header->stopWriting();
}

} // namespace kovra::invoice
