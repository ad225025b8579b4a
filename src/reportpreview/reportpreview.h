#pragma once

#include "reportexport/exportfilters.h"
#include "reportpreview/printercalibration.h"

#include "report/pagesink.h"
#include "report/preparedreport.h"
#include "report/reportlayout.h"

#include <QDialog>

#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QToolBar;

namespace kovra::reportpreview {

class PageCanvas;

// The report preview: one page at a time with zoom, page navigation, a column of page
// thumbnails, printing through the system's print dialog, page setup and export. The owner
// hands over a preparer; the preview runs it when it opens and again with the new page
// settings after "Sayfa Düzeni", and shows the first page as soon as it is ready, while later
// pages are still being prepared.
//
//     ReportPreview preview(mainWindow);
//     preview.setDocumentName(QStringLiteral("Fatura"));
//     preview.setPreparer(LayoutPreparer(layout, attachData), layout.page);
//     preview.execReport();
class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    // Asks where to export; an empty name cancels. The default is the system's save dialog.
    using FileNameChooser = std::function<QString(const reportexport::ExportFilter &filter)>;

    enum class ZoomMode { FitWidth, FitPage, Percent };
    static constexpr int minimumZoomPercent = 50;
    static constexpr int maximumZoomPercent = 400;

    explicit ReportPreview(QWidget *parent = nullptr);

    void setPreparer(report::ReportPreparation preparer, const report::PageSetup &pageSetup);
    // The name export files are offered under and the window title shows.
    void setDocumentName(const QString &name);
    void setFileNameChooser(FileNameChooser chooser) { m_chooseFileName = std::move(chooser); }

    // Shows the window and prepares the pages (non-modal).
    void showReport();
    // Shows the window modally, prepares the pages and returns when the window closes.
    int execReport();
    // Prepares the pages again, discarding the ones shown.
    void prepare();

    const report::PreparedReport &report() const { return m_report; }
    int pageCount() const { return int(m_report.pages.size()); }
    int currentPage() const { return m_currentPage; } // from 0; -1 without pages
    void setCurrentPage(int index);

    ZoomMode zoomMode() const { return m_zoomMode; }
    // The scale as a percentage of the paper's real size, whatever the mode.
    int zoomPercent() const;
    void setZoomMode(ZoomMode mode);
    void setZoomPercent(int percent); // clamped to 50..400
    void zoomIn();
    void zoomOut();

    const report::PageSetup &pageSetup() const { return m_pageSetup; }
    // Lays the report out again on the new settings.
    void setPageSetup(const report::PageSetup &setup);

    // Prints on the printer's paper, shifted by the printer's calibration offset (none for a
    // PDF file).
    void print(QPrinter &printer);
    // Where printer offsets are kept; by default Ayarlar/Yazici.ini beside the program.
    void setCalibrationFile(const QString &path) { m_calibration = PrinterCalibration(path); }
    // The printers "Sayfa Düzeni" offers for offsets; by default the system's printers.
    void setPrinterNames(const QStringList &names) { m_printerNames = names; }
    // Writes the pages; a failure shows the general error box. True when written.
    bool exportTo(const QString &path, reportexport::ExportFormat format);

    // The window's commands as the toolbar offers them, for keyboard and tests.
    QAction *printAction() const { return m_printAction; }
    QAction *pageSetupAction() const { return m_pageSetupAction; }
    QAction *exportAction(reportexport::ExportFormat format) const;

public slots:
    void printWithDialog();
    void editPageSetup();
    void exportWithDialog(reportexport::ExportFormat format);

signals:
    // The first page of a preparation is on screen.
    void firstPageShown();
    void pageSetupChanged(const report::PageSetup &setup);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolBar *createToolBar();
    void addPage(const report::PreparedPage &page);
    void showPageCount();
    void applyZoom();
    double pixelsPerMm() const;
    double screenPixelsPerMm() const;
    void showZoomInBox();

    report::ReportPreparation m_preparer;
    report::PageSetup m_pageSetup;
    report::PreparedReport m_report;
    PrinterCalibration m_calibration{PrinterCalibration::programFile()};
    std::optional<QStringList> m_printerNames;
    QString m_documentName;
    FileNameChooser m_chooseFileName;
    int m_currentPage = -1;
    ZoomMode m_zoomMode = ZoomMode::FitWidth;
    int m_zoomPercent = 100;
    bool m_awaitingFirstPage = false;

    PageCanvas *m_canvas;
    QScrollArea *m_scrollArea;
    QListWidget *m_thumbnails;
    QSpinBox *m_pageBox;
    QLabel *m_pageCountLabel;
    QComboBox *m_zoomBox;
    QLabel *m_statusLabel;
    QAction *m_printAction = nullptr;
    QAction *m_pageSetupAction = nullptr;
    QList<QAction *> m_exportActions;
};

} // namespace kovra::reportpreview
