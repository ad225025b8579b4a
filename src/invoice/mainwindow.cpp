#include "invoice/mainwindow.h"

#include "data/dataset.h"
#include "data/datasetmodel.h"
#include "invoice/currentrowbinding.h"
#include "invoice/invoicelinesmodel.h"
#include "invoice/printmenu.h"
#include "messages/messages.h"
#include "settings/generalsettingsdialog.h"
#include "store/companystore.h"
#include "store/displayformats.h"
#include "widgets/capslock.h"
#include "widgets/captions.h"
#include "widgets/commandbar.h"
#include "widgets/commandicons.h"
#include "widgets/currencyfield.h"
#include "widgets/datagrid.h"
#include "widgets/gridview.h"
#include "widgets/maskeddateedit.h"
#include "widgets/maskedtimeedit.h"
#include "widgets/numberedit.h"
#include "widgets/numberformatdefinition.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace kovra::invoice {

namespace {

using widgets::CommandIcons;
using widgets::GridColumn;
using widgets::GridSummary;

const QString kTitle = QStringLiteral("Kovra Yazılım - Fatura Yazdırma Programı Sürüm : 2.0.8");

// Fields in which Enter moves one field on, as Tab does (Shift+Enter one back).
const QStringList kEnterMovesOn = {
    "UNVANI",       "ADRES_1",       "ADRES_2",  "VERGI_DAIRESI", "VERGI_NO",    "OZEL_ALAN_1",
    "OZEL_ALAN_2",  "SERI",          "EVRAK_NO", "TARIH",         "SAAT",        "SEVK_NO",
    "ALT_ISK_ORAN", "ALT_ISK_TUTAR", "YUVARLA",  "VADE",          "VADE_TARIHI", "TESLIM_EDEN"};

const format::NumberFormat kAmountFormat{2, QStringLiteral(",0.00 ;-,0.00 "),
                                         QStringLiteral(",0.00 ;-,0.00 ")};
const format::NumberFormat kWholeFormat{0, QStringLiteral("0"), QStringLiteral("0")};

int fieldIndex(data::Dataset &dataset, const QString &column)
{
    return int(dataset.columnNames().indexOf(column, 0));
}

int fieldIndexAnyCase(data::Dataset &dataset, const QString &column)
{
    const QStringList names = dataset.columnNames();
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QLabel *captionLabel(const QString &text, QWidget *field)
{
    auto *label = new QLabel(text);
    widgets::Captions::labelField(label, field);
    return label;
}

QHBoxLayout *row(std::initializer_list<QWidget *> widgets, int spacing = 3)
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    return layout;
}

} // namespace

MainWindow::MainWindow(store::CompanyStore &dataModule, WindowOpeners openers, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      m_dataModule(dataModule), m_openers(std::move(openers)), m_editor(dataModule, *this),
      m_moneyFormat(
          new widgets::NumberFormatDefinition(store::DisplayFormats::initialMoneyFormat(), this)),
      m_quantityFormat(
          new widgets::NumberFormatDefinition(store::DisplayFormats::initialQuantityFormat(), this))
{
    setWindowTitle(kTitle);
    widgets::switchCapsLockOn();
    openDatasets();

    m_header = new CurrentRowBinding(m_dataModule.invoiceHeaders(), this);
    createMenus();
    createCommandBar();

    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 0, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(createHeaderGroup());
    layout->addWidget(createLinesArea(), 1);
    layout->addWidget(createBottomArea());
    setCentralWidget(central);

    setUpTabOrder();
    m_header->showRow();
    setFixedSize(918, 591);
    move(screen()->availableGeometry().center() - rect().center());
    m_fields.value(QStringLiteral("UNVANI"))->setFocus();
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
}

void MainWindow::openDatasets()
{
    messages::Messages::runCommand(this, [this] { m_editor.showFirstInvoice(); });
}

QPushButton *MainWindow::button(const QString &caption) const
{
    for (QPushButton *button : m_buttons)
        if (button->text() == caption)
            return button;
    return nullptr;
}

QPushButton *MainWindow::addButton(const QString &caption, const std::function<void()> &command)
{
    auto *button = new QPushButton(caption);
    button->setAccessibleName(widgets::Captions::plain(caption));
    button->setAutoDefault(true);
    connect(button, &QPushButton::clicked, this, [this, command] { run(command); });
    m_buttons.append(button);
    return button;
}

QWidget *MainWindow::createHeaderGroup()
{
    auto *group = new QGroupBox;
    group->setFixedHeight(147);

    auto text = [this](const QString &column) {
        auto *edit = new QLineEdit;
        m_header->bindText(edit, column);
        m_fields.insert(column, edit);
        return edit;
    };
    auto date = [this](const QString &column) {
        auto *edit = new widgets::MaskedDateEdit;
        m_header->bindMasked(edit, column);
        m_fields.insert(column, edit);
        return edit;
    };

    QLineEdit *unvani = text(QStringLiteral("UNVANI"));
    QLineEdit *adres1 = text(QStringLiteral("ADRES_1"));
    QLineEdit *adres2 = text(QStringLiteral("ADRES_2"));
    QLineEdit *vergiDairesi = text(QStringLiteral("VERGI_DAIRESI"));
    QLineEdit *vergiNo = text(QStringLiteral("VERGI_NO"));
    QLineEdit *ozel1 = text(QStringLiteral("OZEL_ALAN_1"));
    QLineEdit *ozel2 = text(QStringLiteral("OZEL_ALAN_2"));
    QLineEdit *seri = text(QStringLiteral("SERI"));
    QLineEdit *evrakNo = text(QStringLiteral("EVRAK_NO"));
    widgets::MaskedDateEdit *tarih = date(QStringLiteral("TARIH"));
    auto *saat = new widgets::MaskedTimeEdit;
    m_header->bindMasked(saat, QStringLiteral("SAAT"));
    m_fields.insert(QStringLiteral("SAAT"), saat);
    QLineEdit *sevkNo = text(QStringLiteral("SEVK_NO"));
    widgets::MaskedDateEdit *sevkTarihi = date(QStringLiteral("SEVK_TARIHI"));
    seri->setFixedWidth(44);
    for (QWidget *narrow : {static_cast<QWidget *>(tarih), static_cast<QWidget *>(saat),
                            static_cast<QWidget *>(sevkTarihi)})
        narrow->setFixedWidth(90);

    auto *grid = new QGridLayout(group);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);

    grid->addWidget(captionLabel(QStringLiteral("Adı/Ünvanı :"), unvani), 0, 0);
    grid->addWidget(unvani, 0, 1);
    grid->addWidget(captionLabel(QStringLiteral("Adres :"), adres1), 1, 0);
    grid->addWidget(adres1, 1, 1);
    grid->addWidget(captionLabel(QStringLiteral("Adres Devamı :"), adres2), 2, 0);
    grid->addWidget(adres2, 2, 1);
    grid->addWidget(captionLabel(QStringLiteral("Vergi Dairesi / No :"), vergiDairesi), 3, 0);
    widgets::Captions::nameField(vergiNo, QStringLiteral("Vergi Dairesi / No :"));
    grid->addLayout(row({vergiDairesi, vergiNo}), 3, 1);
    grid->addWidget(captionLabel(QStringLiteral("Özel Alanlar :"), ozel1), 4, 0);
    widgets::Captions::nameField(ozel2, QStringLiteral("Özel Alanlar :"));
    grid->addLayout(row({ozel1, ozel2}), 4, 1);

    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(3);
    QPushButton *headerButtons[] = {
        addButton(QStringLiteral("<< Başlık Seç"), [this] { open(m_openers.customerCards); }),
        addButton(QStringLiteral("Kesilen Faturalar"), [this] { open(m_openers.issuedInvoices); }),
        addButton(QStringLiteral("Genel Ayarlar"), [this] { openGeneralSettings(); }),
        addButton(QStringLiteral("Fatura Yazdır"), [this] { open(m_openers.templatePrint); })};
    for (QPushButton *button : headerButtons) {
        button->setFocusPolicy(Qt::ClickFocus);
        button->setFixedWidth(118);
        buttons->addWidget(button);
    }
    QPushButton *print = headerButtons[3];
    print->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(print, &QWidget::customContextMenuRequested, this,
            [this, print](const QPoint &position) {
                m_printMenu->popup(print->mapToGlobal(position));
            });
    grid->addLayout(buttons, 0, 2, 5, 1);

    grid->addWidget(captionLabel(QStringLiteral("Seri/Sıra No :"), seri), 0, 3);
    widgets::Captions::nameField(evrakNo, QStringLiteral("Seri/Sıra No :"));
    grid->addLayout(row({seri, evrakNo}), 0, 4);
    grid->addWidget(captionLabel(QStringLiteral("Düzenleme Tarihi :"), tarih), 1, 3);
    grid->addWidget(tarih, 1, 4, Qt::AlignLeft);
    grid->addWidget(captionLabel(QStringLiteral("Düzenleme Saati :"), saat), 2, 3);
    grid->addWidget(saat, 2, 4, Qt::AlignLeft);
    grid->addWidget(captionLabel(QStringLiteral("İrsaliye No :"), sevkNo), 3, 3);
    grid->addWidget(sevkNo, 3, 4);
    grid->addWidget(captionLabel(QStringLiteral("İrsaliye Tarihi :"), sevkTarihi), 4, 3);
    grid->addWidget(sevkTarihi, 4, 4, Qt::AlignLeft);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(4, 2);
    return group;
}

QWidget *MainWindow::createLinesArea()
{
    auto *area = new QWidget;
    auto *layout = new QHBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);

    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(3);
    const std::pair<QString, std::function<void()>> commands[] = {
        {QStringLiteral("Satır Ekle >>"), [this] { open(m_openers.productCards); }},
        {QStringLiteral("Boş Satır Ekle >>"), [this] { m_editor.addBlankLine(); }},
        {QStringLiteral("<< Satır Sil"), [this] { m_editor.deleteLine(); }},
        {QStringLiteral("<< Tümünü Sil"), [this] { m_editor.deleteAllLines(); }}};
    for (const auto &[caption, command] : commands) {
        QPushButton *button = addButton(caption, command);
        button->setFixedWidth(118);
        buttons->addWidget(button);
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
    data::Dataset &lines = m_dataModule.lines();
    m_linesModel = new InvoiceLinesModel(
        lines,
        [this](int row, const QString &column, const QVariant &value) {
            run([&] {
                data::Dataset &lines = m_dataModule.lines();
                if (lines.currentRow() != row)
                    lines.moveTo(row);
                m_editor.changeLineValue(column, value);
            });
        },
        this);
    m_linesGrid->setModel(m_linesModel);

    auto column = [&](const QString &name, const QString &caption, int width) {
        GridColumn column;
        column.name = name;
        column.field = fieldIndex(lines, name);
        column.caption = caption;
        column.width = width;
        return column;
    };
    GridColumn kod = column(QStringLiteral("STOK_KODU"), QStringLiteral("Ürün/Hizmet Kodu"), 110);
    kod.hasButton = true;
    GridColumn ad = column(QStringLiteral("STOK_ADI"), QStringLiteral("Ürün/Hizmet Adı"), 190);
    ad.hasButton = true;
    GridColumn miktar = column(QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), 60);
    miktar.kind = GridColumn::Kind::Number;
    miktar.definition = m_quantityFormat;
    GridColumn birim = column(QStringLiteral("BIRIM"), QStringLiteral("Birim"), 48);
    GridColumn fiyat = column(QStringLiteral("BIRIM_FIYAT"), QStringLiteral("Birim Fiyat"), 80);
    fiyat.kind = GridColumn::Kind::Number;
    fiyat.definition = m_moneyFormat;
    GridColumn durum = column(QStringLiteral("KDV_DURUM"), QStringLiteral("Kdv Durumu"), 82);
    durum.kind = GridColumn::Kind::Choice;
    durum.choices = widgets::ChoiceList::vatStatus();
    GridColumn kdv = column(QStringLiteral("KDV_ORANI"), QStringLiteral("Kdv %"), 42);
    kdv.kind = GridColumn::Kind::Number;
    GridColumn iskonto = column(QStringLiteral("ISKONTO_ORANI"), QStringLiteral("İsk. %"), 42);
    iskonto.kind = GridColumn::Kind::Number;
    GridColumn tutar = column(QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 86);
    tutar.kind = GridColumn::Kind::Number;
    tutar.number = kAmountFormat;
    tutar.readOnly = true;
    tutar.focusable = false;
    for (const GridColumn &shown : {kod, ad, miktar, birim, fiyat, durum, kdv, iskonto, tutar})
        if (shown.field >= 0)
            m_linesGrid->addColumn(shown);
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
    if (kod.field >= 0)
        m_linesGrid->addSummary(kod.name, GridSummary::Kind::Count,
                                QStringLiteral("Toplam Satır: ,0"));
    if (tutar.field >= 0)
        m_linesGrid->addSummary(tutar.name, GridSummary::Kind::Sum, QStringLiteral(",0.00"));

    m_linesGrid->setColumnsFitWidth(true);
    m_linesGrid->setSortingEnabled(true);
    m_linesGrid->setColumnsMovable(true);
    m_linesGrid->setAppendAllowed(true);
    m_linesGrid->setAlwaysShowEditor(true);
    widgets::Captions::nameField(m_linesGrid->view(), QStringLiteral("Fatura Satırları"));

    m_linesGrid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_linesGrid->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &position) {
                m_linesMenu->popup(m_linesGrid->view()->viewport()->mapToGlobal(position));
            });
    connect(m_linesGrid, &widgets::DataGrid::cellButtonClicked, this,
            [this] { open(m_openers.productCards); });
    connect(m_linesGrid, &widgets::DataGrid::appendRequested, this,
            [this] { run([this] { m_dataModule.lines().append(); }); });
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
    connect(m_linesGrid, &widgets::DataGrid::currentRowChanged, this, [this](int sourceRow) {
        data::Dataset &lines = m_dataModule.lines();
        if (!m_followingLines && sourceRow >= 0 && lines.isOpen() &&
            lines.currentRow() != sourceRow)
            run([&] { lines.moveTo(sourceRow); });
    });
    auto showCurrent = [this] {
        data::Dataset &lines = m_dataModule.lines();
        const int row = lines.isOpen() ? lines.currentRow() : -1;
        if (row < 0 || m_linesGrid->currentSourceRow() == row)
            return;
        auto *proxy = qobject_cast<QAbstractProxyModel *>(m_linesGrid->view()->model());
        const QModelIndex current = m_linesGrid->view()->currentIndex();
        const QModelIndex shown = proxy->mapFromSource(m_linesModel->index(row, 0));
        if (!shown.isValid())
            return;
        m_followingLines = true;
        m_linesGrid->view()->setCurrentIndex(
            shown.siblingAtColumn(current.isValid() ? current.column() : shown.column()));
        m_followingLines = false;
    };
    data::Dataset &lines = m_dataModule.lines();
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
    layout->addWidget(createNotesPanel(), 1);
    layout->addWidget(createPaymentPanel());
    layout->addWidget(createVatGrid());
    layout->addWidget(createTotalsBlock());
    return area;
}

QWidget *MainWindow::createNotesPanel()
{
    auto *panel = new QFrame;
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(2);
    m_notes = new QPlainTextEdit;
    m_notes->setTabChangesFocus(false);
    m_header->bindNotes(m_notes, QStringLiteral("ACIKLAMA"));
    m_fields.insert(QStringLiteral("ACIKLAMA"), m_notes);
    auto *title = captionLabel(QStringLiteral("Fatura Açıklamalar"), m_notes);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    layout->addWidget(m_notes, 1);
    return panel;
}

QWidget *MainWindow::createPaymentPanel()
{
    auto *panel = new QFrame;
    panel->setFixedWidth(237);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    using TotalsInput = InvoiceEditor::TotalsInput;

    auto number = [this](const QString &column, TotalsInput input) {
        auto *edit = new widgets::NumberEdit;
        m_header->bindNumber(edit, column, [this, input](const QVariant &value) {
            m_editor.changeTotalsInput(input, value);
        });
        m_fields.insert(column, edit);
        return edit;
    };

    auto *vade = new QLineEdit;
    m_header->bindText(vade, QStringLiteral("VADE"));
    m_fields.insert(QStringLiteral("VADE"), vade);
    vade->setFixedWidth(40);
    auto *vadeTarihi = new widgets::MaskedDateEdit;
    m_header->bindMasked(vadeTarihi, QStringLiteral("VADE_TARIHI"));
    m_fields.insert(QStringLiteral("VADE_TARIHI"), vadeTarihi);
    widgets::Captions::nameField(vadeTarihi, QStringLiteral("Ödeme Tarihi :"));
    for (QWidget *term : {static_cast<QWidget *>(vade), static_cast<QWidget *>(vadeTarihi)})
        term->installEventFilter(this);

    auto *teslimEden = new QLineEdit;
    m_header->bindText(teslimEden, QStringLiteral("TESLIM_EDEN"));
    m_fields.insert(QStringLiteral("TESLIM_EDEN"), teslimEden);
    auto *teslimAlan = new QLineEdit;
    m_header->bindText(teslimAlan, QStringLiteral("TESLIM_ALAN"));
    m_fields.insert(QStringLiteral("TESLIM_ALAN"), teslimAlan);

    widgets::NumberEdit *pay = number(QStringLiteral("TEVKIFAT_PAY"), TotalsInput::TevkifatPay);
    widgets::NumberEdit *payda =
        number(QStringLiteral("TEVKIFAT_PAYDA"), TotalsInput::TevkifatPayda);
    for (widgets::NumberEdit *ratio : {pay, payda}) {
        ratio->setNumberFormat(kWholeFormat);
        ratio->setFixedWidth(34);
    }
    widgets::Captions::nameField(payda, QStringLiteral("Tevkifat :"));
    auto *tevkifat = new widgets::NumberEdit;
    tevkifat->setFormatDefinition(m_moneyFormat);
    tevkifat->setReadOnly(true);
    tevkifat->setFocusPolicy(Qt::NoFocus);
    m_header->bindNumber(tevkifat, QStringLiteral("TEVKIFAT"));
    m_fields.insert(QStringLiteral("TEVKIFAT"), tevkifat);
    widgets::Captions::nameField(tevkifat, QStringLiteral("Tevkifat :"));
    widgets::NumberEdit *alanVergisi =
        number(QStringLiteral("ALAN_VERGISI"), TotalsInput::AlanVergisi);
    alanVergisi->setFormatDefinition(m_moneyFormat);

    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 3, 4, 3);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(1);
    grid->addWidget(captionLabel(QStringLiteral("Ödeme Tarihi :"), vade), 0, 0);
    grid->addLayout(row({vade, vadeTarihi}), 0, 1);
    grid->addWidget(captionLabel(QStringLiteral("Teslim Eden :"), teslimEden), 1, 0, 1, 2);
    grid->addWidget(teslimEden, 2, 0, 1, 2);
    grid->addWidget(captionLabel(QStringLiteral("Teslim Alan :"), teslimAlan), 3, 0, 1, 2);
    grid->addWidget(teslimAlan, 4, 0, 1, 2);
    grid->addWidget(captionLabel(QStringLiteral("Tevkifat :"), pay), 5, 0);
    auto *slash = new QLabel(QStringLiteral("/"));
    grid->addLayout(row({pay, slash, payda, tevkifat}), 5, 1);
    grid->addWidget(captionLabel(QStringLiteral("Alan Vergisi :"), alanVergisi), 6, 0);
    grid->addWidget(alanVergisi, 6, 1);
    grid->setColumnStretch(1, 1);
    return panel;
}

QWidget *MainWindow::createVatGrid()
{
    data::Dataset &totals = m_dataModule.vatTotals();
    m_vatModel = new data::DatasetModel(totals, this);
    m_vatGrid = new widgets::DataGrid;
    m_vatGrid->setFixedWidth(224);
    m_vatGrid->setModel(m_vatModel);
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
    GridColumn kdv = column(QStringLiteral("KDV_ORANI"), QStringLiteral("Kdv"), 40);
    GridColumn matrah = column(QStringLiteral("MATRAH"), QStringLiteral("Matrah"), 90);
    matrah.number = kAmountFormat;
    GridColumn kdvTutar = column(QStringLiteral("KDVTUTAR"), QStringLiteral("Kdv Tutarı"), 90);
    kdvTutar.number = kAmountFormat;
    for (const GridColumn &shown : {kdv, matrah, kdvTutar})
        if (shown.field >= 0)
            m_vatGrid->addColumn(shown);
    for (const GridColumn &summed : {matrah, kdvTutar})
        if (summed.field >= 0)
            m_vatGrid->addSummary(summed.name, GridSummary::Kind::Sum, QStringLiteral(",0.00"));
    m_vatGrid->setReadOnly(true);
    m_vatGrid->setColumnsFitWidth(true);
    widgets::Captions::nameField(m_vatGrid->view(), QStringLiteral("Kdv Toplamları"));
    return m_vatGrid;
}

QWidget *MainWindow::createTotalsBlock()
{
    auto *panel = new QFrame;
    panel->setFixedWidth(220);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    using TotalsInput = InvoiceEditor::TotalsInput;

    auto currency = [this](const QString &column) {
        auto *field = new widgets::CurrencyField;
        m_header->bindCurrency(field, column);
        m_fields.insert(column, field);
        return field;
    };
    auto input = [this](const QString &column, TotalsInput totalsInput) {
        auto *edit = new widgets::NumberEdit;
        if (column == QStringLiteral("ALT_ISK_ORAN"))
            edit->setNumberFormat(kAmountFormat);
        else
            edit->setFormatDefinition(m_moneyFormat);
        m_header->bindNumber(edit, column, [this, totalsInput](const QVariant &value) {
            m_editor.changeTotalsInput(totalsInput, value);
        });
        m_fields.insert(column, edit);
        return edit;
    };

    widgets::CurrencyField *toplam = currency(QStringLiteral("TOPLAM"));
    widgets::NumberEdit *altIskOran =
        input(QStringLiteral("ALT_ISK_ORAN"), TotalsInput::AltIskOran);
    altIskOran->setFixedWidth(46);
    widgets::NumberEdit *altIskTutar =
        input(QStringLiteral("ALT_ISK_TUTAR"), TotalsInput::AltIskTutar);
    widgets::Captions::nameField(altIskTutar, QStringLiteral("Alt İskonto :"));
    widgets::CurrencyField *iskontoToplam = currency(QStringLiteral("ISKONTO_TOPLAM"));
    widgets::CurrencyField *kdvToplam = currency(QStringLiteral("KDV_TOPLAM"));
    widgets::NumberEdit *yuvarla = input(QStringLiteral("YUVARLA"), TotalsInput::Yuvarla);
    widgets::CurrencyField *genelToplam = currency(QStringLiteral("GENEL_TOPLAM"));
    QFont bold = genelToplam->font();
    bold.setBold(true);
    genelToplam->setFont(bold);

    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(3);
    grid->addWidget(captionLabel(QStringLiteral("Toplam :"), toplam), 0, 0);
    grid->addWidget(toplam, 0, 1);
    grid->addWidget(captionLabel(QStringLiteral("Alt İskonto :"), altIskOran), 1, 0);
    grid->addLayout(row({altIskOran, altIskTutar}), 1, 1);
    grid->addWidget(captionLabel(QStringLiteral("İskonto Toplam :"), iskontoToplam), 2, 0);
    grid->addWidget(iskontoToplam, 2, 1);
    grid->addWidget(captionLabel(QStringLiteral("Kdv Toplam :"), kdvToplam), 3, 0);
    grid->addWidget(kdvToplam, 3, 1);
    grid->addWidget(captionLabel(QStringLiteral("Yuvarla :"), yuvarla), 4, 0);
    grid->addWidget(yuvarla, 4, 1);
    auto *genelLabel = captionLabel(QStringLiteral("Genel Toplam :"), genelToplam);
    genelLabel->setFont(bold);
    grid->addWidget(genelLabel, 5, 0);
    grid->addWidget(genelToplam, 5, 1);
    grid->setColumnStretch(1, 1);
    for (int r = 0; r < 6; ++r)
        if (QLayoutItem *label = grid->itemAtPosition(r, 0))
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return panel;
}

void MainWindow::createMenus()
{
    m_headerMenu = new QMenu(QStringLiteral("Fatura Başlık"), this);
    for (const QString &caption :
         {QStringLiteral("Müşteri Seç"), QStringLiteral("Müşteri Tanımları")})
        connect(m_headerMenu->addAction(caption), &QAction::triggered, this,
                [this] { open(m_openers.customerCards); });

    m_linesMenu = new QMenu(QStringLiteral("Fatura Satır"), this);
    auto lineAction = [this](const QString &caption, const QKeySequence &shortcut,
                             const std::function<void()> &command) {
        QAction *action = m_linesMenu->addAction(caption);
        // Shown in the menu; the window itself answers the key wherever the focus is.
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, [this, command] { run(command); });
    };
    lineAction(QStringLiteral("Ürün/Hizmet Seç"), QKeySequence(Qt::Key_Insert),
               [this] { open(m_openers.productCards); });
    lineAction(QStringLiteral("Fatura Satırı Ekle"), QKeySequence(Qt::SHIFT | Qt::Key_Insert),
               [this] { m_editor.addBlankLine(); });
    m_linesMenu->addSeparator();
    lineAction(QStringLiteral("Ürün/Hizmet Sil"), QKeySequence(Qt::SHIFT | Qt::Key_Delete),
               [this] { m_editor.deleteLine(); });
    m_linesMenu->addSeparator();
    lineAction(QStringLiteral("Ürün/Hizmet Tanımla"), QKeySequence(),
               [this] { open(m_openers.productCards); });

    m_settingsMenu = new QMenu(QStringLiteral("Tanımlar"), this);
    connect(m_settingsMenu->addAction(QStringLiteral("Genel Ayarlar")), &QAction::triggered, this,
            [this] { openGeneralSettings(); });
    m_settingsMenu->addSeparator();
    connect(m_settingsMenu->addAction(QStringLiteral("Kullanıcı Tanımları")), &QAction::triggered,
            this, [this] { open(m_openers.userAdmin); });
    connect(m_settingsMenu->addAction(QStringLiteral("Şirketim")), &QAction::triggered, this,
            [this] { open(m_openers.companyAdmin); });

    m_printMenu = new PrintMenu(this);
    connect(m_printMenu, &PrintMenu::layoutChosen, this, &MainWindow::previewLayout);
    connect(m_printMenu, &PrintMenu::designChosen, this,
            [this] { open(m_openers.layoutDesigner); });
}

void MainWindow::createCommandBar()
{
    using Glyph = CommandIcons::Glyph;
    m_commandBar = new widgets::CommandBar(this);
    m_commandBar->setFixedHeight(56);
    auto command = [this](Glyph glyph, const QString &caption,
                          const std::function<void()> &action) {
        widgets::CommandButton *button =
            m_commandBar->addCommand(CommandIcons::icon(glyph), caption);
        connect(button, &QToolButton::clicked, this, [this, action] { run(action); });
    };
    command(Glyph::Add, QStringLiteral("Fatura Ekle"), [this] { m_editor.newInvoice(); });
    command(Glyph::Delete, QStringLiteral("Fatura Sil"), [this] { m_editor.deleteInvoice(); });
    m_commandBar->addDivider();
    command(Glyph::Save, QStringLiteral("Kaydet"), [this] { m_editor.save(); });
    command(Glyph::Cancel, QStringLiteral("Vazgeç"), [this] { m_editor.cancel(); });
    m_commandBar->addDivider();
    m_commandBar->addMenuCommand(CommandIcons::icon(Glyph::Customer),
                                 QStringLiteral("Fatura Başlık"), m_headerMenu);
    m_commandBar->addMenuCommand(CommandIcons::icon(Glyph::Lines), QStringLiteral("Fatura Satır"),
                                 m_linesMenu);
    m_commandBar->addDivider();
    command(Glyph::List, QStringLiteral("Kesilen Faturalar"),
            [this] { open(m_openers.issuedInvoices); });
    command(Glyph::Print, QStringLiteral("Fatura Yazdır"),
            [this] { open(m_openers.templatePrint); });
    m_commandBar->addDivider();
    m_commandBar->addMenuCommand(CommandIcons::icon(Glyph::Settings), QStringLiteral("Tanımlar"),
                                 m_settingsMenu);
    m_commandBar->addStretch();
    command(Glyph::About, QStringLiteral("Hakkında"), [this] { open(m_openers.about); });
    m_commandBar->addDivider();
    command(Glyph::Exit, QStringLiteral("Programdan Çıkış"), [this] { exitProgram(); });
    addToolBar(Qt::TopToolBarArea, m_commandBar);
}

void MainWindow::setUpTabOrder()
{
    for (const char *column :
         {"UNVANI", "ADRES_1", "ADRES_2", "VERGI_DAIRESI", "VERGI_NO", "OZEL_ALAN_1", "OZEL_ALAN_2",
          "SERI", "EVRAK_NO", "TARIH", "SAAT", "SEVK_NO", "SEVK_TARIHI"})
        m_tabOrder.append(m_fields.value(QString::fromLatin1(column)));
    m_tabOrder.append(m_vatGrid->view());
    for (const char *column :
         {"ALT_ISK_ORAN", "ALT_ISK_TUTAR", "YUVARLA", "VADE", "VADE_TARIHI", "TESLIM_EDEN",
          "TESLIM_ALAN", "TEVKIFAT_PAY", "TEVKIFAT_PAYDA", "ALAN_VERGISI", "ACIKLAMA"})
        m_tabOrder.append(m_fields.value(QString::fromLatin1(column)));
    m_tabOrder.append(m_linesGrid->view());
    for (const char *caption :
         {"Satır Ekle >>", "Boş Satır Ekle >>", "<< Satır Sil", "<< Tümünü Sil"})
        m_tabOrder.append(button(QString::fromUtf8(caption)));
    for (qsizetype i = 1; i < m_tabOrder.size(); ++i)
        setTabOrder(m_tabOrder[i - 1], m_tabOrder[i]);
}

void MainWindow::run(const std::function<void()> &command)
{
    if (m_closing)
        return;
    finishFieldEntry();
    messages::Messages::runCommand(this, command);
}

void MainWindow::open(const WindowOpeners::Opener &opener)
{
    if (opener)
        run([&] { opener(this); });
}

void MainWindow::previewLayout(const QString &fileName)
{
    if (m_openers.fixedLayout)
        run([&] { m_openers.fixedLayout(this, fileName); });
}

// A command chosen while a field is being typed in sees what was typed: the field is made to
// finish its entry as if the focus had left it.
void MainWindow::finishFieldEntry()
{
    QWidget *focused = QApplication::focusWidget();
    if (!qobject_cast<QLineEdit *>(focused) || !m_fields.values().contains(focused))
        return;
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(focused, &out);
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(focused, &in);
}

void MainWindow::exitProgram()
{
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
        auto *settings = new settings::GeneralSettingsDialog(m_dataModule.settings(), this);
        settings->exec();
    });
    applyDisplayFormats();
}

void MainWindow::applyDisplayFormats()
{
    messages::Messages::runCommand(this, [this] {
        format::NumberFormat money = m_moneyFormat->format();
        store::DisplayFormats::applyMoneyDigits(m_dataModule.settings(), money);
        m_moneyFormat->setFormat(money);
        format::NumberFormat quantity = m_quantityFormat->format();
        store::DisplayFormats::applyQuantityDigits(m_dataModule.settings(), quantity);
        m_quantityFormat->setFormat(quantity);
    });
}

messages::MessageAnswer MainWindow::present(const messages::Message &message)
{
    messages::Message owned = message;
    owned.parent = this;
    return messages::Messages::present(owned);
}

void MainWindow::endLineEditing()
{
    widgets::GridView *view = m_linesGrid->view();
    const QModelIndex current = view->currentIndex();
    if (QWidget *editor = current.isValid() ? view->indexWidget(current) : nullptr) {
        QMetaObject::invokeMethod(view, "commitData", Q_ARG(QWidget *, editor));
        QMetaObject::invokeMethod(
            view, "closeEditor", Q_ARG(QWidget *, editor),
            Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
    m_linesGrid->setAlwaysShowEditor(false);
}

void MainWindow::focusCustomerName()
{
    m_fields.value(QStringLiteral("UNVANI"))->setFocus(Qt::OtherFocusReason);
}

void MainWindow::focusLineCode()
{
    const int row = m_dataModule.lines().currentRow();
    if (row >= 0)
        m_linesGrid->setCurrentCell(row, QStringLiteral("STOK_KODU"));
}

bool MainWindow::isOwnWidget(QObject *object) const
{
    auto *widget = qobject_cast<QWidget *>(object);
    return widget && widget->window() == this;
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::FocusIn || type == QEvent::FocusOut) &&
        (watched == m_fields.value(QStringLiteral("VADE")) ||
         watched == m_fields.value(QStringLiteral("VADE_TARIHI")))) {
        // The field takes in the entry first, so that the post writes it.
        static_cast<QObject *>(watched)->event(event);
        if (!m_closing)
            messages::Messages::runCommand(this, [this] { m_editor.postTerm(); });
        return true;
    }
    if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride) && isOwnWidget(watched) &&
        (watched == QApplication::focusWidget() || !QApplication::focusWidget()))
        return handleKey(static_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event));
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::handleKey(QWidget *target, QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    std::function<void()> command;
    if (key == Qt::Key_Insert && modifiers == Qt::NoModifier)
        command = [this] { open(m_openers.productCards); };
    else if (key == Qt::Key_Insert && modifiers == Qt::ShiftModifier)
        command = [this] { run([this] { m_editor.addBlankLine(); }); };
    else if (key == Qt::Key_Delete && modifiers == Qt::ShiftModifier)
        command = [this] { run([this] { m_editor.deleteLine(); }); };
    else if (key == Qt::Key_P && modifiers == Qt::ControlModifier)
        command = [this] { open(m_openers.templatePrint); };
    if (command) {
        event->accept();
        if (event->type() == QEvent::KeyPress && !event->isAutoRepeat())
            command();
        return true;
    }
    if (event->type() != QEvent::KeyPress || (key != Qt::Key_Return && key != Qt::Key_Enter))
        return false;

    const QString column = m_fields.key(target);
    if (kEnterMovesOn.contains(column)) {
        moveFocus(target, modifiers != Qt::ShiftModifier);
        return true;
    }
    if (column == QStringLiteral("SEVK_TARIHI")) {
        button(QStringLiteral("Satır Ekle >>"))->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (column == QStringLiteral("TESLIM_ALAN")) {
        m_fields.value(QStringLiteral("UNVANI"))->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

void MainWindow::moveFocus(QWidget *from, bool forward)
{
    const qsizetype count = m_tabOrder.size();
    qsizetype index = m_tabOrder.indexOf(from);
    for (qsizetype step = 0; index >= 0 && step < count; ++step) {
        index = (index + (forward ? 1 : count - 1)) % count;
        QWidget *next = m_tabOrder[index];
        if (next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)) {
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        applyDisplayFormats();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!m_closedByExit) {
        // A value still open in a grid cell goes into its line before the store closes.
        endLineEditing();
        stopEditing();
        messages::Messages::runCommand(this, [this] { m_editor.closeWithoutQuestion(); });
    }
    event->accept();
}

void MainWindow::stopEditing()
{
    m_closing = true;
    m_header->stopWriting();
}

} // namespace kovra::invoice
