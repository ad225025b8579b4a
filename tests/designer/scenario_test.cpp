// A user's session in the designer, step by step, with a screenshot of each state in the
// temporary folder (kovra-tasarim-adim-*.png): layout 5 changed in the ways a user changes a
// layout, all undone and redone, saved and previewed; then a scanned form as the background
// of a layout, with two fields placed on it.
#include "designerfixture.h"

#include "designer/boundtext.h"
#include "designer/datatree.h"
#include "designer/designeractions.h"
#include "designer/designerwindow.h"
#include "designer/designview.h"
#include "designer/layouttree.h"
#include "designer/pagepropertiesform.h"
#include "designer/propertypanel.h"

#include "report/layoutreader.h"
#include "reportpreview/layoutpreparer.h"
#include "reportpreview/reportpreview.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kovra::designer {
namespace {

// Drives a shown DesignerWindow the way a user would, and checks the document after each step. The
// fixture copies the standard invoice into a temporary folder and makes it writable. open() loads
// a file, or a new layout when given an empty path, then waits until the window is exposed.
// dropField scrolls a band point into view and sends the drag events a real drop produces.
// scannedForm paints a synthetic scan, and shoot grabs the window after pending events have run.
// The tests compare savedBytes across edits, undo and redo, then read the saved file back and show
// it in a preview.
void shoot(QWidget &widget, const QString &step)
{
    // Pending layout and repaint events run first, so the grab shows the current state.
    QApplication::processEvents();
    widget.grab().save(
        QDir::temp().filePath(QStringLiteral("kovra-tasarim-adim-%1.png").arg(step)));
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A photo of a blank pre-printed A5 form: boxes and rules, a little turned, at 150 dpi.
QImage scannedForm()
{
    // 150 dots per inch divided by 25.4 mm per inch is about 5.906 pixels per mm.
    const double dotsPerMm = 150 / 25.4;
    // A5 is 148×210 mm, which is qRound(874.02) = 874 by qRound(1240.16) = 1240 pixels, plus a
    // 20-pixel border on each side: 914×1280.
    QImage image(qRound(148 * dotsPerMm) + 40, qRound(210 * dotsPerMm) + 40, QImage::Format_RGB32);
    image.fill(QColor(0xf4, 0xf1, 0xe8));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The translate, rotate and scale order here is repeated in the test's QTransform, so that mm
    // points on the drawn form can be found on the scan.
    painter.translate(20, 20);
    painter.rotate(0.6);
    // From here on, coordinates and sizes are in mm: the pen below is 0.4 mm wide and the font's
    // pixel sizes are mm tall.
    painter.scale(dotsPerMm, dotsPerMm);
    painter.setPen(QPen(QColor(0x1d, 0x4e, 0x89), 0.4));
    painter.drawRect(QRectF(8, 8, 132, 194));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(6);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(8, 10, 132, 8), Qt::AlignCenter, QStringLiteral("FATURA"));
    font.setPixelSize(3);
    font.setBold(false);
    painter.setFont(font);
    painter.drawRect(QRectF(12, 24, 70, 22));
    painter.drawText(QRectF(13, 24.5, 40, 4), QStringLiteral("Sayın"));
    painter.drawRect(QRectF(90, 24, 46, 10));
    painter.drawText(QRectF(91, 24.5, 40, 4), QStringLiteral("Tarih"));
    painter.drawRect(QRectF(12, 52, 124, 110));
    // The rules run every 6 mm from y = 60 to 156 inside the 52–162 table box, 17 lines in all.
    for (double y = 60; y < 162; y += 6)
        painter.drawLine(QPointF(12, y), QPointF(136, y));
    painter.drawRect(QRectF(96, 166, 40, 20));
    painter.drawText(QRectF(97, 166.5, 30, 4), QStringLiteral("Genel Toplam"));
    // The painter is ended before the image is returned, so it no longer refers to the image.
    painter.end();
    return image;
}

class Scenario : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_path = m_folder.filePath(QStringLiteral("5.fr3"));
        ASSERT_TRUE(QFile::copy(standardInvoicePath(), m_path));
        // QFile::copy keeps the source's permissions; owner write access lets the save step
        // overwrite the copy.
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
        m_window.resize(1400, 900);
    }

    void open(const QString &path)
    {
        QString error;
        ASSERT_TRUE(m_window.open(path, &error)) << error.toStdString();
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    void dropField(const QString &expression, const BandPath &band, QPointF local)
    {
        DesignView *view = m_window.view();
        // The band's origin in the design plus a local offset in mm gives the drop point in design
        // coordinates.
        const QPointF design = m_window.document().stack().origin(band) + local;
        const QPointF shown = view->viewportPoint(design);
        auto *bar = view->verticalScrollBar();
        // The point is scrolled to mid-height, and its viewport position is computed again below
        // because the scroll moved it.
        bar->setValue(bar->value() + int(shown.y()) - view->viewport()->height() / 2);
        const auto bound =
            m_window.dataTree()->boundText(m_window.dataTree()->findExpression(expression));
        ASSERT_TRUE(bound);
        const auto data = bound->mimeData();
        const QPoint point = view->viewportPoint(design).toPoint();
        // Drag-enter and drop are sent straight to the viewport in the order a real drag produces
        // them, using the data tree's own mime data.
        QDragEnterEvent enter(point, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        QDropEvent drop(point, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &drop);
    }

    QTemporaryDir m_folder;
    QString m_path;
    // The invoice data description supplies the data tree from which the Fr_FU fields are dropped.
    DesignerWindow m_window{ReportDataDescription::invoiceDefault()};
};

TEST_F(Scenario, ChangeLayoutFiveUndoAllRedoAllSaveAndPreview)
{
    open(m_path);
    DesignerDocument &document = m_window.document();
    DesignView *view = m_window.view();
    view->setZoomMode(DesignView::ZoomMode::FitWidth);
    // The state before any edit, used later to check that undoing everything restores it.
    const QByteArray original = savedBytes(document);
    shoot(m_window, QStringLiteral("1-acildi"));

    // The seller block (name and address) 10 mm to the right, by drag.
    document.setSelection({{title, 0}, {title, 1}});
    const QPoint from = view->viewportPoint(document.designRect({title, 1}).center()).toPoint();
    // 10 mm converted to viewport pixels at the current zoom.
    const QPoint to = from + QPointF(10 * view->pixelsPerMm(), 0).toPoint();
    // With snapping off, the drag moves by exactly the mouse distance; it is switched back on
    // right after.
    view->setSnapping(false);
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, from);
    // Ten intermediate moves make a gradual drag rather than a single jump.
    for (int i = 1; i <= 10; ++i)
        QTest::mouseMove(view->viewport(), from + (to - from) * i / 10);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, to);
    view->setSnapping(true);
    // The 0.2 mm tolerance allows for rounding the drag to whole pixels.
    EXPECT_NEAR(LayoutTree::object(document.layout(), {title, 1})->rect.x(), 10, 0.2);
    shoot(m_window, QStringLiteral("2-satici-10mm-saga"));

    // A font, typed into the panel.
    document.setSelection({{title, 0}});
    QComboBox *fontBox = nullptr;
    // The font box is found by its accessible name; if several match, the last one is used.
    for (QComboBox *box : m_window.properties()->findChildren<QComboBox *>()) {
        if (box->accessibleName() == QStringLiteral("Yazı tipi"))
            fontBox = box;
    }
    ASSERT_TRUE(fontBox);
    // Selecting the current text first makes the typed name replace it.
    fontBox->lineEdit()->selectAll();
    QTest::keyClicks(fontBox->lineEdit(), QStringLiteral("DejaVu Serif"));
    // Return commits the typed name to the selected object.
    QTest::keyClick(fontBox->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(LayoutTree::object(document.layout(), {title, 0})->style.fontFamily,
              QStringLiteral("DejaVu Serif"));
    shoot(m_window, QStringLiteral("3-yazi-tipi"));

    // A field of the data tree dropped onto the footnotes band, under the signatures.
    const BandPath footnotes{5, 0, 0, 0};
    dropField(QStringLiteral("Fr_FU.OZEL_ALAN_1"), footnotes, QPointF(70, 27));
    // The dropped field is appended as the band's last object, with the expression in brackets as
    // its text.
    EXPECT_EQ(LayoutTree::band(document.layout(), footnotes)->objects.last().text,
              QStringLiteral("[Fr_FU.OZEL_ALAN_1]"));
    shoot(m_window, QStringLiteral("4-alan-surukle-birak"));

    // Three captions, one of them pushed aside, aligned on the left.
    document.setSelection({{title, 6}});
    // Moving one caption 4 mm first gives the alignment something to correct.
    document.nudgeSelection(QPointF(4, 0));
    document.setSelection({{title, 4}, {title, 6}, {title, 8}});
    m_window.actions().alignLeft->trigger();
    EXPECT_EQ(LayoutTree::object(document.layout(), {title, 6})->rect.x(), 121);
    shoot(m_window, QStringLiteral("5-hizala"));

    const QByteArray changed = savedBytes(document);
    // Five steps: the drag, the font, the drop, the nudge and the alignment.
    const int steps = document.undoStack()->count();
    EXPECT_EQ(steps, 5);
    for (int i = 0; i < steps; ++i)
        m_window.actions().undo->trigger();
    // Converting to std::string makes a failure print the differing text.
    EXPECT_EQ(savedBytes(document).toStdString(), original.toStdString());
    // Undoing back to the opened state leaves the window unmodified.
    EXPECT_FALSE(m_window.isWindowModified());
    shoot(m_window, QStringLiteral("6-hepsi-geri-alindi"));
    for (int i = 0; i < steps; ++i)
        m_window.actions().redo->trigger();
    EXPECT_EQ(savedBytes(document).toStdString(), changed.toStdString());
    shoot(m_window, QStringLiteral("7-hepsi-yinelendi"));

    m_window.actions().save->trigger();
    EXPECT_EQ(fileBytes(m_path), changed);
    EXPECT_FALSE(m_window.isWindowModified());

    // The preview the menu entry shows runs the saved file.
    report::LayoutReader reader;
    const auto saved = reader.readFile(m_path);
    ASSERT_TRUE(saved);
    reportpreview::ReportPreview preview;
    // The engine callback does nothing, so the preview runs the saved layout without extra setup.
    preview.setPreparer(reportpreview::LayoutPreparer(*saved, [](report::ReportEngine &) {}),
                        saved->page);
    preview.resize(1000, 900);
    preview.showReport();
    ASSERT_EQ(preview.pageCount(), 1);
    shoot(preview, QStringLiteral("8-onizleme"));
}

TEST_F(Scenario, AScannedFormAsBackgroundWithTwoFieldsOnIt)
{
    // An empty path opens a new layout.
    open(QString());
    DesignerDocument &document = m_window.document();
    report::PageSetup a5 = document.layout().page;
    a5.paper = report::PaperSize::A5;
    a5.marginLeft = a5.marginRight = a5.marginTop = a5.marginBottom = 0;
    ASSERT_TRUE(document.setPage(a5, QStringLiteral("Matbu fatura (A5)")));
    ASSERT_TRUE(document.addBand(report::BandType::ReportTitle));
    // A 200 mm title band leaves room for both fields on the form.
    ASSERT_TRUE(document.setBandHeight({0}, 200));

    const QString scan = m_folder.filePath(QStringLiteral("form.png"));
    ASSERT_TRUE(scannedForm().save(scan));
    PagePropertiesForm *page = m_window.properties()->pageForm();
    QString error;
    ASSERT_TRUE(page->loadFormPicture(scan, &error)) << error.toStdString();
    // The scan's frame corners, picked on the picture, lie 8 mm in from the paper's corners.
    const double dotsPerMm = 150 / 25.4;
    // The same transform scannedForm paints with, mapping mm on the drawn form to scan pixels.
    const QTransform scanned =
        QTransform().translate(20, 20).rotate(0.6).scale(dotsPerMm, dotsPerMm);
    page->setPicturePoint(0, scanned.map(QPointF(8, 8)));
    // (140, 8) is the frame's top-right corner: 8 + 132.
    page->setPicturePoint(1, scanned.map(QPointF(140, 8)));
    report::FormBackground form = document.layout().form;
    form.paperPoints[0] = QPointF(8, 8);
    form.paperPoints[1] = QPointF(140, 8);
    form.opacity = 0.6;
    ASSERT_TRUE(document.setFormBackground(form));
    // (136, 202) lies on the frame's bottom edge, 8 + 194, far from both picked points. Landing
    // within 0.05 mm there shows the turn and scale are undone across the whole page.
    const QPointF corner =
        document.layout().form.pictureToPaper().map(scanned.map(QPointF(136, 202)));
    EXPECT_NEAR(corner.x(), 136, 0.05);
    EXPECT_NEAR(corner.y(), 202, 0.05);

    m_window.view()->setZoomMode(DesignView::ZoomMode::FitPage);
    // (13, 29) lies inside the box at 12, 24 sized 70×22, and (100, 171) inside the total box at
    // 96, 166 sized 40×20.
    dropField(QStringLiteral("Fr_FU.UNVANI"), {0}, QPointF(13, 29));
    dropField(QStringLiteral("Fr_FU.GENEL_TOPLAM"), {0}, QPointF(100, 171));
    EXPECT_EQ(LayoutTree::band(document.layout(), {0})->objects.size(), 2);
    // Clearing the selection lets the panel show the page and its form.
    document.setSelection({});
    m_window.properties()->showPage();
    shoot(m_window, QStringLiteral("9-form-arka-plani"));

    const QString path = m_folder.filePath(QStringLiteral("matbu.fr3"));
    // The chooser returns a fixed path, so saving the untitled layout does not wait for a dialog.
    m_window.setFileNameChooser([&](const QString &) { return path; });
    ASSERT_TRUE(m_window.save());
    report::LayoutReader reader;
    const auto saved = reader.readFile(path);
    ASSERT_TRUE(saved) << reader.errorMessage().toStdString();
    // Loaded while the layout had no file yet, the picture went into the layout.
    EXPECT_TRUE(saved->form.file.isEmpty());
    // The embedded data is the scan file's exact bytes.
    EXPECT_EQ(saved->form.data, fileBytes(scan));
    EXPECT_FALSE(saved->form.image.isNull());
    reportpreview::ReportPreview preview;
    preview.setPreparer(reportpreview::LayoutPreparer(*saved, [](report::ReportEngine &) {}),
                        saved->page);
    preview.resize(800, 900);
    preview.showReport();
    shoot(preview, QStringLiteral("10-form-onizleme"));
}

} // namespace
} // namespace kovra::designer
