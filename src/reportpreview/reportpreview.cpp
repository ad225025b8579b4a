/*
 * Preview window for a prepared report: it calls the preparer with the current page setup, adds
 * each page as it arrives to a thumbnail list and shows the current one on a PageCanvas inside a
 * scroll area. Navigation actions, the page spin box and the thumbnail list all go through
 * setCurrentPage, which keeps them in step while blocking their signals. Zoom is either a
 * percentage of the screen's real size or a fit to the viewport, recomputed by applyZoom on each
 * page change and viewport resize. Printing and export work on the prepared pages; an accepted
 * page setup prepares the report again.
 */
#include "reportpreview/reportpreview.h"

#include "reportpreview/pagecanvas.h"
#include "reportpreview/pageprinter.h"
#include "reportpreview/pagesetupdialog.h"

#include "messages/messages.h"
#include "report/pagepainter.h"
#include "reportexport/reportexport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kovra::reportpreview {

namespace {

using reportexport::ExportFilter;
using reportexport::ExportFilters;
using reportexport::ExportFormat;

// Preset percentages in ascending order; zoomIn and zoomOut step through them.
constexpr int zoomSteps[] = {50, 75, 100, 125, 150, 200, 300, 400};
// Negative data marks the two fit items, so they never clash with a percentage in the zoom box.
constexpr int fitWidthItem = -1;
constexpr int fitPageItem = -2;
constexpr int thumbnailWidth = 96; // pixels

QIcon themeIcon(const char *name)
{
    return QIcon::fromTheme(QString::fromLatin1(name));
}

// The style decodes its icons from PNG on every request, which is most of the cost of opening
// the window; they are kept until the application ends.
QHash<QStyle::StandardPixmap, QIcon> &iconCache()
{
    // Function-local static, created on first use.
    static QHash<QStyle::StandardPixmap, QIcon> icons;
    return icons;
}

QIcon styleIcon(QStyle::StandardPixmap pixmap)
{
    QHash<QStyle::StandardPixmap, QIcon> &icons = iconCache();
    // The first insertion registers one post routine that clears the cache when the application
    // object is destroyed.
    if (icons.isEmpty())
        qAddPostRoutine([] { iconCache().clear(); });
    auto found = icons.find(pixmap);
    if (found == icons.end())
        found = icons.insert(pixmap, QApplication::style()->standardIcon(pixmap));
    return *found;
}

QString percentText(int percent)
{
    // The sign comes first: 125 becomes "%125".
    return QStringLiteral("%") + QString::number(percent);
}

QImage thumbnail(const report::PreparedPage &page)
{
    // The dpi that makes the page 96 pixels wide: a 210 mm wide page gives 96 / 210 × 25.4, about
    // 11.6 dpi. Widths under 1 mm count as 1.
    const double dpi = thumbnailWidth / std::max(1.0, page.size.width()) * 25.4;
    return report::PagePainter::image(page, dpi, true);
}

} // namespace

ReportPreview::ReportPreview(QWidget *parent)
    : QDialog(parent), m_canvas(new PageCanvas), m_scrollArea(new QScrollArea),
      m_thumbnails(new QListWidget), m_pageBox(new QSpinBox), m_pageCountLabel(new QLabel),
      m_zoomBox(new QComboBox), m_statusLabel(new QLabel)
{
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setDocumentName(QStringLiteral("Rapor"));
    resize(1000, 760);

    m_scrollArea->setWidget(m_canvas);
    m_scrollArea->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollArea->setBackgroundRole(QPalette::Dark);
    // Viewport resizes reach eventFilter, which applies the zoom again.
    m_scrollArea->viewport()->installEventFilter(this);

    m_thumbnails->setViewMode(QListView::IconMode);
    m_thumbnails->setFlow(QListView::TopToBottom);
    m_thumbnails->setWrapping(false);
    m_thumbnails->setMovement(QListView::Static);
    m_thumbnails->setResizeMode(QListView::Adjust);
    m_thumbnails->setSpacing(6);
    // Icon cells shaped for an A4 page: 96 × 135 pixels.
    m_thumbnails->setIconSize(QSize(thumbnailWidth, thumbnailWidth * 297 / 210));
    m_thumbnails->setFixedWidth(thumbnailWidth + 34);
    m_thumbnails->setToolTip(QStringLiteral("Sayfalar"));
    // A click on a thumbnail changes the page; setCurrentPage blocks this signal when it sets the
    // row itself, so there is no loop.
    connect(m_thumbnails, &QListWidget::currentRowChanged, this, &ReportPreview::setCurrentPage);

    auto *pagesArea = new QHBoxLayout;
    pagesArea->setSpacing(0);
    pagesArea->addWidget(m_thumbnails);
    pagesArea->addWidget(m_scrollArea, 1);

    auto *statusBar = new QStatusBar;
    statusBar->setSizeGripEnabled(false);
    statusBar->addWidget(m_statusLabel, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(createToolBar());
    layout->addLayout(pagesArea, 1);
    layout->addWidget(statusBar);

    connect(m_canvas, &PageCanvas::pagePainted, this, [this] {
        // Only the first page painted during a preparation emits, and only once; prepare sets the
        // flag and clears it when done.
        if (m_awaitingFirstPage && m_currentPage == 0) {
            m_awaitingFirstPage = false;
            emit firstPageShown();
        }
    });
    // Starts with an empty page box and the default zoom chosen in the zoom box.
    showPageCount();
    showZoomInBox();
}

QToolBar *ReportPreview::createToolBar()
{
    auto *toolBar = new QToolBar;
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->setIconSize(QSize(16, 16));

    m_printAction = toolBar->addAction(themeIcon("document-print"), QStringLiteral("&Yazdır"), this,
                                       &ReportPreview::printWithDialog);
    m_printAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    m_printAction->setToolTip(QStringLiteral("Raporu yazıcıya gönder (Ctrl+P)"));

    m_pageSetupAction =
        toolBar->addAction(themeIcon("document-page-setup"), QStringLiteral("Sayfa &Düzeni"), this,
                           &ReportPreview::editPageSetup);
    m_pageSetupAction->setToolTip(QStringLiteral("Kağıt, yön ve kenar boşlukları"));

    auto *exportMenu = new QMenu(this);
    for (const ExportFilter &filter : ExportFilters::all()) {
        const ExportFormat format = filter.format;
        QAction *action = exportMenu->addAction(
            QStringLiteral("%1 (*.%2)...").arg(filter.name, filter.defaultExtension()), this,
            [this, format] { exportWithDialog(format); });
        // Kept in the order of ExportFilters::all(), which exportAction relies on to find an
        // action by format.
        m_exportActions << action;
    }
    auto *exportButton = new QToolButton;
    exportButton->setText(QStringLiteral("Dışa &Aktar"));
    exportButton->setIcon(styleIcon(QStyle::SP_DialogSaveButton));
    exportButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    exportButton->setToolTip(QStringLiteral("Raporu dosyaya aktar"));
    // The button only opens the menu; each menu item exports in its own format.
    exportButton->setPopupMode(QToolButton::InstantPopup);
    exportButton->setMenu(exportMenu);
    toolBar->addWidget(exportButton);
    toolBar->addSeparator();

    // Each navigation action computes its target when triggered and setCurrentPage clamps it, so
    // Next on the last page stays there.
    auto addNavigation = [&](QStyle::StandardPixmap icon, const QString &tip, QKeySequence key,
                             auto target) {
        QAction *action = toolBar->addAction(styleIcon(icon), tip, this,
                                             [this, target] { setCurrentPage(target()); });
        action->setToolTip(QStringLiteral("%1 (%2)").arg(tip, key.toString()));
        action->setShortcut(key);
        if (auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(action)))
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    };
    addNavigation(QStyle::SP_MediaSkipBackward, QStringLiteral("İlk Sayfa"),
                  QKeySequence(Qt::CTRL | Qt::Key_Home), [] { return 0; });
    addNavigation(QStyle::SP_MediaSeekBackward, QStringLiteral("Önceki Sayfa"),
                  QKeySequence(Qt::Key_PageUp), [this] { return std::max(0, m_currentPage - 1); });
    // 1 to 1 until pages arrive; showPageCount sets the real range.
    m_pageBox->setRange(1, 1);
    m_pageBox->setToolTip(QStringLiteral("Gösterilen sayfa"));
    m_pageBox->setAccelerated(true);
    // The box shows numbers from 1, while pages count from 0.
    connect(m_pageBox, &QSpinBox::valueChanged, this,
            [this](int page) { setCurrentPage(page - 1); });
    auto *pageLabel = new QLabel(QStringLiteral(" Sayfa "));
    toolBar->addWidget(pageLabel);
    toolBar->addWidget(m_pageBox);
    m_pageCountLabel->setMinimumWidth(40);
    toolBar->addWidget(m_pageCountLabel);
    addNavigation(QStyle::SP_MediaSeekForward, QStringLiteral("Sonraki Sayfa"),
                  QKeySequence(Qt::Key_PageDown), [this] { return m_currentPage + 1; });
    addNavigation(QStyle::SP_MediaSkipForward, QStringLiteral("Son Sayfa"),
                  QKeySequence(Qt::CTRL | Qt::Key_End), [this] { return pageCount() - 1; });
    toolBar->addSeparator();

    QAction *zoomOutAction = toolBar->addAction(themeIcon("zoom-out"), QStringLiteral("−"), this,
                                                &ReportPreview::zoomOut);
    zoomOutAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    zoomOutAction->setToolTip(QStringLiteral("Uzaklaştır (Ctrl+-)"));
    m_zoomBox->addItem(QStringLiteral("Sayfa Genişliği"), fitWidthItem);
    m_zoomBox->addItem(QStringLiteral("Tam Sayfa"), fitPageItem);
    for (int percent : zoomSteps)
        m_zoomBox->addItem(percentText(percent), percent);
    m_zoomBox->setToolTip(QStringLiteral("Yakınlaştırma"));
    m_zoomBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // activated fires only on a user's choice, so showZoomInBox setting the index never comes back
    // here.
    connect(m_zoomBox, &QComboBox::activated, this, [this](int index) {
        const int choice = m_zoomBox->itemData(index).toInt();
        if (choice == fitWidthItem)
            setZoomMode(ZoomMode::FitWidth);
        else if (choice == fitPageItem)
            setZoomMode(ZoomMode::FitPage);
        else
            setZoomPercent(choice);
    });
    toolBar->addWidget(m_zoomBox);
    QAction *zoomInAction =
        toolBar->addAction(themeIcon("zoom-in"), QStringLiteral("+"), this, &ReportPreview::zoomIn);
    zoomInAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Plus));
    zoomInAction->setToolTip(QStringLiteral("Yakınlaştır (Ctrl++)"));
    toolBar->addSeparator();

    QAction *closeAction = toolBar->addAction(styleIcon(QStyle::SP_DialogCloseButton),
                                              QStringLiteral("&Kapat"), this, &QDialog::reject);
    closeAction->setToolTip(QStringLiteral("Önizlemeyi kapat (Esc)"));
    return toolBar;
}

void ReportPreview::setPreparer(report::ReportPreparation preparer,
                                const report::PageSetup &pageSetup)
{
    // Nothing is prepared until showReport, execReport or setPageSetup calls prepare.
    m_preparer = std::move(preparer);
    m_pageSetup = pageSetup;
}

void ReportPreview::setDocumentName(const QString &name)
{
    m_documentName = name;
    setWindowTitle(QStringLiteral("Önizleme - %1").arg(name));
}

// The window paints the rest of itself once the first page is on screen.
void ReportPreview::showReport()
{
    // Shown before preparing, so pages appear as addPage adds them.
    show();
    prepare();
}

int ReportPreview::execReport()
{
    setModal(true);
    showReport();
    // Closed while its pages were being prepared: it must not come back.
    if (!isVisible())
        return result();
    return exec();
}

void ReportPreview::prepare()
{
    // Clears everything shown, so a new preparation starts from an empty preview. A current page
    // of -1 makes setCurrentPage(0) on the first page count as a change.
    m_report = report::PreparedReport();
    m_thumbnails->clear();
    m_currentPage = -1;
    m_canvas->setPage(nullptr);
    m_statusLabel->setText(QStringLiteral("Rapor hazırlanıyor..."));
    showPageCount();
    m_awaitingFirstPage = true;
    if (m_preparer) {
        // The sink receives pages as they are finished; addPage shows each one and lets the window
        // repaint between them.
        const report::PreparedReport prepared =
            m_preparer(m_pageSetup, [this](const report::PreparedPage &page) { addPage(page); });
        // Pages the preparer did not hand over one by one.
        for (qsizetype i = m_report.pages.size(); i < prepared.pages.size(); ++i)
            addPage(prepared.pages[i]);
        // Warnings come only from the returned report.
        m_report.warnings = prepared.warnings;
    }
    // Cleared here, so a repaint after the preparation never emits firstPageShown.
    m_awaitingFirstPage = false;
    showPageCount();
    m_statusLabel->setText(m_report.pages.isEmpty()
                               ? QStringLiteral("Gösterilecek sayfa yok")
                               : QStringLiteral("%1 sayfa").arg(m_report.pages.size()));
}

// The event processing paints what changed at once: the first page as soon as it is there.
void ReportPreview::addPage(const report::PreparedPage &page)
{
    m_report.pages << page;
    const int number = int(m_report.pages.size());
    // The first page becomes current at once, before its thumbnail exists; its row is selected
    // below once the item is added.
    if (number == 1)
        setCurrentPage(0);
    showPageCount();
    // Lets the page and counter repaint while the preparer is still running; user input waits
    // until later.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // The chosen page is marked by its number, not by tinting its picture.
    const QPixmap picture = QPixmap::fromImage(thumbnail(page));
    QIcon icon(picture);
    icon.addPixmap(picture, QIcon::Selected);
    auto *item = new QListWidgetItem(icon, QString::number(number));
    item->setToolTip(QStringLiteral("Sayfa %1").arg(number));
    m_thumbnails->addItem(item);
    // Selects the current page's row once its thumbnail is in the list, without signalling back
    // into setCurrentPage.
    if (number == m_currentPage + 1) {
        const QSignalBlocker blocker(m_thumbnails);
        m_thumbnails->setCurrentRow(m_currentPage);
    }
}

void ReportPreview::showPageCount()
{
    const QSignalBlocker blocker(m_pageBox);
    // With no pages the range is 0 to 0 and the box shows 0, since the current page is then -1.
    m_pageBox->setRange(pageCount() > 0 ? 1 : 0, std::max(pageCount(), 0));
    m_pageBox->setValue(m_currentPage + 1);
    m_pageCountLabel->setText(QStringLiteral(" / %1 ").arg(pageCount()));
}

void ReportPreview::setCurrentPage(int index)
{
    if (m_report.pages.isEmpty())
        return;
    // Out-of-range requests are clamped: Next on page 5 of 5 asks for index 5 and stays on index
    // 4.
    index = std::clamp(index, 0, pageCount() - 1);
    // The controls are brought in step even for the same page, but the canvas, zoom and scroll
    // position change only for a new one.
    const bool samePage = index == m_currentPage;
    m_currentPage = index;
    {
        const QSignalBlocker pageBlocker(m_pageBox);
        m_pageBox->setValue(index + 1);
        const QSignalBlocker listBlocker(m_thumbnails);
        // While pages are still arriving the thumbnail for this index may not exist yet.
        if (index < m_thumbnails->count())
            m_thumbnails->setCurrentRow(index);
    }
    if (samePage)
        return;
    m_canvas->setPage(&m_report.pages[index]);
    applyZoom();
    // A newly shown page opens at its top.
    m_scrollArea->verticalScrollBar()->setValue(0);
}

double ReportPreview::screenPixelsPerMm() const
{
    // Screen pixels per mm from the logical dpi: 96 dpi gives about 3.78.
    return logicalDpiX() / 25.4;
}

double ReportPreview::pixelsPerMm() const
{
    if (m_zoomMode == ZoomMode::Percent)
        return screenPixelsPerMm() * m_zoomPercent / 100.0;
    // Before any page is shown, the fits use the page setup's size.
    const QSizeF paper =
        m_currentPage >= 0 ? m_report.pages[m_currentPage].size : m_pageSetup.size();
    const QSize room = m_scrollArea->viewport()->size() -
                       QSize(2 * PageCanvas::deskMargin, 2 * PageCanvas::deskMargin);
    const double fitWidth = room.width() / std::max(1.0, paper.width());
    const double fitHeight = room.height() / std::max(1.0, paper.height());
    // Fit width uses the width alone; fit page takes the smaller scale so both sides fit. A room
    // 776 pixels wide and a 210 mm page give about 3.7 px/mm.
    const double fitted =
        m_zoomMode == ZoomMode::FitWidth ? fitWidth : std::min(fitWidth, fitHeight);
    // At least 0.1 px/mm, so a tiny or hidden viewport never gives a zero or negative scale.
    return std::max(fitted, 0.1);
}

int ReportPreview::zoomPercent() const
{
    // In a fit mode this is the percentage the fit works out to, which zoomIn and zoomOut step
    // from.
    return qRound(pixelsPerMm() / screenPixelsPerMm() * 100);
}

void ReportPreview::setZoomMode(ZoomMode mode)
{
    m_zoomMode = mode;
    applyZoom();
}

void ReportPreview::setZoomPercent(int percent)
{
    // Any percentage, preset or not, is clamped to the minimum and maximum and switches to
    // percentage mode.
    m_zoomPercent = std::clamp(percent, minimumZoomPercent, maximumZoomPercent);
    m_zoomMode = ZoomMode::Percent;
    applyZoom();
}

void ReportPreview::zoomIn()
{
    const int current = zoomPercent();
    for (int step : zoomSteps) {
        // The first preset above the current zoom: from 110 this is 125; past the last preset it
        // goes to the maximum.
        if (step > current)
            return setZoomPercent(step);
    }
    setZoomPercent(maximumZoomPercent);
}

void ReportPreview::zoomOut()
{
    const int current = zoomPercent();
    for (auto step = std::rbegin(zoomSteps); step != std::rend(zoomSteps); ++step) {
        // The last preset below the current zoom: from 110 this is 100; below the first preset it
        // goes to the minimum.
        if (*step < current)
            return setZoomPercent(*step);
    }
    setZoomPercent(minimumZoomPercent);
}

void ReportPreview::applyZoom()
{
    // setPixelsPerMm already resizes the canvas to its hint; the resize below only widens it.
    m_canvas->setPixelsPerMm(pixelsPerMm());
    // The canvas takes the viewport's width at least, so that the paper sits in the middle.
    m_canvas->resize(std::max(m_canvas->sizeHint().width(), m_scrollArea->viewport()->width()),
                     m_canvas->sizeHint().height());
    showZoomInBox();
}

// The zoom box names the mode, or the percentage; one outside the steps gets its own item.
void ReportPreview::showZoomInBox()
{
    int wanted = fitWidthItem;
    if (m_zoomMode == ZoomMode::FitPage)
        wanted = fitPageItem;
    else if (m_zoomMode == ZoomMode::Percent)
        wanted = m_zoomPercent;
    int index = m_zoomBox->findData(wanted);
    if (index < 0) {
        // Index 2 is the first percentage item after the two fit items; a new percentage goes
        // before the first larger one, so 110 lands between 100 and 125.
        index = 2;
        while (index < m_zoomBox->count() && m_zoomBox->itemData(index).toInt() < wanted)
            ++index;
        // The inserted item stays in the box, so choosing that percentage again finds it.
        m_zoomBox->insertItem(index, percentText(wanted), wanted);
    }
    m_zoomBox->setCurrentIndex(index);
}

bool ReportPreview::eventFilter(QObject *watched, QEvent *event)
{
    // Each viewport resize refits a fit mode and keeps the canvas at least as wide as the
    // viewport.
    if (watched == m_scrollArea->viewport() && event->type() == QEvent::Resize)
        applyZoom();
    return QDialog::eventFilter(watched, event);
}

void ReportPreview::setPageSetup(const report::PageSetup &setup)
{
    m_pageSetup = setup;
    // Listeners hear of the new setup before the report is prepared again on it.
    emit pageSetupChanged(setup);
    prepare();
}

void ReportPreview::editPageSetup()
{
    // A set list of printer names takes the place of the installed printers.
    PageSetupDialog dialog(m_pageSetup, this, &m_calibration,
                           m_printerNames.value_or(QPrinterInfo::availablePrinterNames()));
    if (dialog.exec() == QDialog::Accepted)
        setPageSetup(dialog.pageSetup());
}

void ReportPreview::print(QPrinter &printer)
{
    // Only native printer output looks up a stored offset; PDF output uses (0, 0).
    const QPointF offset = printer.outputFormat() == QPrinter::NativeFormat
                               ? m_calibration.offset(printer.printerName())
                               : QPointF();
    PagePrinter::print(m_report, m_currentPage, printer, offset);
}

void ReportPreview::printWithDialog()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_documentName);
    if (!m_report.pages.isEmpty()) {
        // The dialog opens on the first page's size.
        printer.setPageLayout(PagePrinter::pageLayout(m_report.pages.first().size));
    }
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Yazdır"));
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCurrentPage |
                      QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintToFile |
                      QAbstractPrintDialog::PrintShowPageSize);
    // At least 1 to 1, so the range fields stay valid for an empty report.
    dialog.setMinMax(1, std::max(1, pageCount()));
    if (dialog.exec() == QDialog::Accepted)
        print(printer);
}

QAction *ReportPreview::exportAction(ExportFormat format) const
{
    const QList<ExportFilter> &filters = ExportFilters::all();
    for (int i = 0; i < filters.size(); ++i) {
        if (filters[i].format == format)
            return m_exportActions.value(i);
    }
    return nullptr;
}

void ReportPreview::exportWithDialog(ExportFormat format)
{
    const ExportFilter &filter = ExportFilters::of(format);
    QString path;
    if (m_chooseFileName) {
        path = m_chooseFileName(filter);
    } else {
        // The file dialog asks no overwrite question.
        path = QFileDialog::getSaveFileName(
            this, QStringLiteral("Dışa Aktar - %1").arg(filter.name),
            QDir::home().filePath(m_documentName + QLatin1Char('.') + filter.defaultExtension()),
            filter.dialogFilter(), nullptr, QFileDialog::DontConfirmOverwrite);
    }
    if (path.isEmpty())
        return;
    // A missing or foreign suffix gets the format's default extension appended, so "rapor" becomes
    // "rapor." plus that extension; the suffix is compared in lower case.
    if (!filter.extensions.contains(QFileInfo(path).suffix().toLower()))
        path += QLatin1Char('.') + filter.defaultExtension();
    exportTo(path, format);
}

bool ReportPreview::exportTo(const QString &path, ExportFormat format)
{
    // A range of 0 to 0 shows a busy indicator, and the empty button text means no cancel button.
    QProgressDialog progress(
        QStringLiteral("%1 dışa aktarılıyor...").arg(QFileInfo(path).fileName()), QString(), 0, 0,
        this);
    progress.setWindowTitle(QStringLiteral("Dışa Aktar"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.show();
    // Lets the progress window paint before the write blocks the event loop.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QString error;
    const bool written = reportexport::ReportExport::write(m_report, format, path, &error);
    progress.close();
    if (!written)
        messages::Messages::showError(this, error);
    // The result is returned to callers that call exportTo directly.
    return written;
}

} // namespace kovra::reportpreview
