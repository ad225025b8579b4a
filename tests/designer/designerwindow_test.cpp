// The designer window on the offscreen platform with real mouse and key events: select, drag,
// keyboard moves, band edges, a field dropped from the data tree, tools, saving and closing.
#include "designerfixture.h"

#include "designer/boundtext.h"
#include "designer/datatree.h"
#include "designer/designeractions.h"
#include "designer/designerwindow.h"
#include "designer/designview.h"
#include "designer/layouttree.h"
#include "designer/propertypanel.h"

#include "messages/recordingpresenter.h"

#include <QDoubleSpinBox>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kovra::designer {
namespace {

// Each test copies the standard invoice into a temporary folder and makes the copy owner read and
// write, so saving can overwrite it. It then opens the copy in a window shown at 100 % zoom and
// waits until the window is exposed, so pointer positions map onto the view.
class Designer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_path = m_folder.filePath(QStringLiteral("5.fr3"));
        ASSERT_TRUE(QFile::copy(standardInvoicePath(), m_path));
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
        QString error;
        ASSERT_TRUE(m_window.open(m_path, &error)) << error.toStdString();
        m_window.resize(1400, 900);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        m_view = m_window.view();
        m_view->setZoomPercent(100);
    }

    QWidget *viewport() const { return m_view->viewport(); }

    // Scrolls the object into sight and gives a point inside it on the viewport.
    QPoint pointIn(const ObjectAddress &address, QPointF fraction = QPointF(0.5, 0.5))
    {
        // Normalized so a rectangle with a negative width or height still gives a point inside it;
        // a fraction of 0,0 is its top left and 1,1 its bottom right.
        const QRectF design = document().designRect(address).normalized();
        const QPointF at(design.left() + design.width() * fraction.x(),
                         design.top() + design.height() * fraction.y());
        scrollTo(at);
        return m_view->viewportPoint(at).toPoint();
    }

    // Scrolls only when the point lies within 40 pixels of the viewport's top or bottom edge, or
    // outside it, and then brings the point to the middle. For example, y 1000 in a 700-pixel
    // viewport moves the bar by 1000 - 350 = 650.
    void scrollTo(QPointF design)
    {
        const QPointF shown = m_view->viewportPoint(design);
        if (shown.y() < 40 || shown.y() > viewport()->height() - 40) {
            auto *bar = m_view->verticalScrollBar();
            bar->setValue(bar->value() + int(shown.y()) - viewport()->height() / 2);
        }
    }

    QRectF rectOf(const ObjectAddress &address)
    {
        return LayoutTree::object(m_window.document().layout(), address)->rect;
    }

    DesignerDocument &document() { return m_window.document(); }

    // Moves in eight equal steps between press and release, so the view gets a real drag rather
    // than a jump; the modifiers go only to the press and the release.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mousePress(viewport(), Qt::LeftButton, modifiers, from);
        const int steps = 8;
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(viewport(), from + (to - from) * i / steps);
        QTest::mouseRelease(viewport(), Qt::LeftButton, modifiers, to);
    }

    QTemporaryDir m_folder;
    QString m_path;
    // Built before SetUp with the default description; m_view is set only after the window is
    // open.
    DesignerWindow m_window{ReportDataDescription::invoiceDefault()};
    DesignView *m_view = nullptr;
};

TEST_F(Designer, ClickSelectsTheSmallestObjectUnderThePointerAndShiftAddsMore)
{
    // The "Seri / Sıra No" caption lies inside the framed rectangle: the caption is picked.
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, pointIn({title, 4}));
    EXPECT_EQ(document().selection(), (QList<ObjectAddress>{{title, 4}}));
    // Shift adds an object to the selection, and a shift click on a selected object takes it out
    // again.
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ShiftModifier, pointIn({title, 6}));
    EXPECT_EQ(document().selection(), (QList<ObjectAddress>{{title, 4}, {title, 6}}));
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ShiftModifier, pointIn({title, 4}));
    EXPECT_EQ(document().selection(), (QList<ObjectAddress>{{title, 6}}));
    // A click on the rectangle's own edge picks the rectangle.
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier,
                      pointIn({title, 3}, QPointF(0.5, 0.99)));
    EXPECT_EQ(document().selection(), (QList<ObjectAddress>{{title, 3}}));
}

TEST_F(Designer, DraggingTheSellerBlockMovesItAsOneUndoStep)
{
    // With snapping off, the 10 mm move lands within pixel rounding of the pointer rather than on
    // the grid.
    m_view->setSnapping(false);
    const QRectF before = rectOf({title, 1});
    const QPoint from = pointIn({title, 1});
    const QPoint to = from + QPointF(10 * m_view->pixelsPerMm(), 0).toPoint();
    drag(from, to);
    EXPECT_NEAR(rectOf({title, 1}).x(), before.x() + 10, 0.3);
    EXPECT_EQ(rectOf({title, 1}).y(), before.y());
    EXPECT_EQ(document().undoStack()->count(), 1);
    EXPECT_TRUE(m_window.isWindowModified());
    // Undoing the single step restores the exact rectangle and clears the window's modified mark.
    document().undoStack()->undo();
    EXPECT_EQ(rectOf({title, 1}), before);
    EXPECT_FALSE(m_window.isWindowModified());
}

TEST_F(Designer, ADragSnapsToTheGrid)
{
    const QRectF before = rectOf({title, 1});
    const QPoint from = pointIn({title, 1});
    // 7.4 mm right and a little down lands on whole millimetres in the band.
    const QPointF delta = QPointF(7.4, 0.3) * m_view->pixelsPerMm();
    drag(from, from + delta.toPoint());
    const QRectF after = rectOf({title, 1});
    // Snapping is left on here, so both coordinates land on whole numbers, and the move must not
    // be snapped back to nothing.
    EXPECT_DOUBLE_EQ(after.x(), std::round(after.x()));
    EXPECT_DOUBLE_EQ(after.y(), std::round(after.y()));
    EXPECT_NE(after.topLeft(), before.topLeft());
}

TEST_F(Designer, AHandleResizesTheObject)
{
    m_view->setSnapping(false);
    document().setSelection({{title, 2}});
    const QRectF before = rectOf({title, 2});
    const QPoint handle = pointIn({title, 2}, QPointF(1.0, 0.5)); // the right edge's handle
    const QPoint to = handle - QPointF(10 * m_view->pixelsPerMm(), 0).toPoint();
    drag(handle, to);
    const QRectF after = rectOf({title, 2});
    // Pulling the right handle 10 mm to the left keeps the left edge and the height and shrinks
    // the width by 10.
    EXPECT_EQ(after.left(), before.left());
    EXPECT_NEAR(after.width(), before.width() - 10, 0.3);
    EXPECT_EQ(after.height(), before.height());
    EXPECT_EQ(document().undoStack()->count(), 1);
}

TEST_F(Designer, ThePanelEditsTheSelectionAndShowsANumberSample)
{
    document().setSelection({{summary, 5}}); // [Fr_FU.TOPLAM], ",0.00"
    QLabel *sample = nullptr;
    QDoubleSpinBox *size = nullptr;
    // The panel's widgets are found by their accessible names.
    for (QWidget *widget : m_window.properties()->findChildren<QWidget *>()) {
        if (widget->accessibleName() == QStringLiteral("Sayı biçimi örneği"))
            sample = qobject_cast<QLabel *>(widget);
        if (widget->accessibleName() == QStringLiteral("Boyut"))
            size = qobject_cast<QDoubleSpinBox *>(widget);
    }
    ASSERT_TRUE(sample);
    ASSERT_TRUE(size);
    EXPECT_TRUE(sample->text().startsWith(QStringLiteral("1.234,50")))
        << sample->text().toStdString();
    EXPECT_EQ(size->value(), 8.5);
    // Two edits in a row to the same spin box make one undo step, and undo puts the panel back to
    // 8.5, so the panel follows the document.
    size->setValue(9);
    size->setValue(9.5);
    EXPECT_EQ(LayoutTree::object(document().layout(), {summary, 5})->style.fontSize, 9.5);
    EXPECT_EQ(document().undoStack()->count(), 1);
    document().undoStack()->undo();
    EXPECT_EQ(size->value(), 8.5);
}

TEST_F(Designer, ArrowKeysMoveByTheGridStepAndFinerWithControl)
{
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, pointIn({title, 2}));
    const QRectF before = rectOf({title, 2});
    m_view->setFocus();
    QTest::keyClick(m_view, Qt::Key_Right);
    QTest::keyClick(m_view, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(m_view, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(m_view, Qt::Key_Left);
    const QRectF after = rectOf({title, 2});
    // Right moves one grid step, Control+Right 0.1, Shift+Down 10 and Left one grid step back. The
    // net move is x + 0.1 and y + 10, and the four key moves are expected to be one undo step.
    EXPECT_NEAR(after.x(), before.x() + 0.1, 1e-9);
    EXPECT_NEAR(after.y(), before.y() + 10, 1e-9);
    EXPECT_EQ(document().undoStack()->count(), 1);
}

TEST_F(Designer, BandsAndObjectsCanBeReachedByKeyboard)
{
    m_view->setFocus();
    QTest::keyClick(m_view, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(document().currentBand(), (BandPath{1})); // the page header is stacked first
    QTest::keyClick(m_view, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(document().currentBand(), title);
    // Alt+Right twice selects object 0 and then object 1. From there Alt+Left twice goes to 0 and
    // then wraps to the last object, 24.
    QTest::keyClick(m_view, Qt::Key_Right, Qt::AltModifier);
    QTest::keyClick(m_view, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(document().selection(), (QList<ObjectAddress>{{title, 1}}));
    QTest::keyClick(m_view, Qt::Key_Left, Qt::AltModifier);
    QTest::keyClick(m_view, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(document().selection(), (QList<ObjectAddress>{{title, 24}}));
    QTest::keyClick(m_view, Qt::Key_Down); // and moves on with the arrow keys
    // The plain arrow moves the object chosen by keyboard, which is the one step; selecting pushes
    // none.
    EXPECT_EQ(document().undoStack()->count(), 1);
}

TEST_F(Designer, DraggingABandsLowerEdgeChangesItsHeight)
{
    // In the left margin, off the line that lies on the same edge.
    const StackedBand lines = *document().stack().find({3});
    const QPointF edge(5, lines.top + lines.height);
    scrollTo(edge);
    const QPoint from = m_view->viewportPoint(edge).toPoint();
    // Makes sure the point is on the band edge, so the drag resizes the band instead of selecting.
    ASSERT_TRUE(m_view->bandEdgeAt(from.y()));
    // 4 mm down gives 10, so the lines band starts at 6, which the no-op setBandHeight(lines, 6.0)
    // in the command tests also shows.
    drag(from, from + QPoint(0, qRound(4 * m_view->pixelsPerMm())));
    EXPECT_EQ(LayoutTree::band(document().layout(), {3})->height, 10.0);
    EXPECT_EQ(document().undoStack()->count(), 1);
    // The resized band becomes the current band.
    EXPECT_EQ(document().currentBand(), (BandPath{3}));
}

TEST_F(Designer, ARubberBandSelectsWhatItTouches)
{
    // From empty paper left of the summary's captions "TOPLAM" to "MATRAH", down their left
    // edges.
    const QPointF origin = document().stack().origin(summary);
    const QPointF start = origin + QPointF(111, 5);
    const QPointF end = origin + QPointF(115, 17);
    scrollTo(start);
    drag(m_view->viewportPoint(start).toPoint(), m_view->viewportPoint(end).toPoint());
    QList<ObjectAddress> selection = document().selection();
    // Sorted so the check does not depend on the order in which the rubber band collects objects;
    // selecting pushes no undo step.
    std::sort(selection.begin(), selection.end());
    EXPECT_EQ(selection, (QList<ObjectAddress>{{summary, 4}, {summary, 6}, {summary, 8}}));
    EXPECT_EQ(document().undoStack()->count(), 0);
}

TEST_F(Designer, AFieldDroppedOnABandBecomesABoundText)
{
    const StackedBand band = *document().stack().find(summary);
    // 60 across and 20 below the band's top in page coordinates.
    const QPointF at(60, band.top + 20);
    scrollTo(at);
    const QPoint point = m_view->viewportPoint(at).toPoint();
    QTreeWidgetItem *item =
        m_window.dataTree()->findExpression(QStringLiteral("Fr_FU.OZEL_ALAN_1"));
    ASSERT_TRUE(item);
    const auto bound = m_window.dataTree()->boundText(item);
    ASSERT_TRUE(bound);
    const auto data = bound->mimeData();
    // Enter must be accepted before the drop; both events carry the mime data the data tree builds
    // for the field.
    QDragEnterEvent enter(point, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(point, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport(), &drop);
    const QList<report::ReportObject> &objects =
        LayoutTree::band(document().layout(), summary)->objects;
    // The summary had twelve objects, so the new one is index 12 and becomes the selection. No
    // problems are reported, since the field exists in the description.
    ASSERT_EQ(objects.size(), 13);
    EXPECT_EQ(objects.last().text, QStringLiteral("[Fr_FU.OZEL_ALAN_1]"));
    EXPECT_EQ(objects.last().rect.topLeft(), QPointF(50, 20)); // left margin 10 mm
    EXPECT_EQ(document().selection(), (QList<ObjectAddress>{{summary, 12}}));
    EXPECT_TRUE(document().problems().isEmpty());
}

TEST_F(Designer, AToolInsertsWhereTheUserClicksAndGivesWayToSelection)
{
    m_window.actions().textTool->trigger();
    const StackedBand band = *document().stack().find(summary);
    // Clicked at 40.2 across and 6.3 below the band's top. The new 40 by 6 text lands at 30, 6:
    // the 10 mm margin is taken off and the point snaps to whole units.
    const QPointF at(40.2, band.top + 6.3);
    scrollTo(at);
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier,
                      m_view->viewportPoint(at).toPoint());
    const QList<report::ReportObject> &objects =
        LayoutTree::band(document().layout(), summary)->objects;
    ASSERT_EQ(objects.size(), 13);
    EXPECT_EQ(objects.last().kind, report::ObjectKind::Text);
    EXPECT_EQ(objects.last().rect, QRectF(30, 6, 40, 6));
    // After one insertion the tool gives way: the select action is checked and the view has no
    // tool.
    EXPECT_TRUE(m_window.actions().selectTool->isChecked());
    EXPECT_FALSE(m_view->tool());
}

TEST_F(Designer, ControlSSavesToTheOpenedFile)
{
    document().setSelection({{title, 0}});
    document().nudgeSelection(QPointF(10, 0));
    EXPECT_TRUE(m_window.windowTitle().startsWith(QStringLiteral("5.fr3")));
    EXPECT_TRUE(m_window.isWindowModified());
    QTest::keyClick(&m_window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(m_window.isWindowModified());
    DesignerDocument reread(ReportDataDescription::invoiceDefault());
    QString error;
    ASSERT_TRUE(reread.open(m_path, &error));
    // A saved x of 10 after a nudge of 10 means object 0 started at 0 and the change reached the
    // file.
    EXPECT_EQ(LayoutTree::object(reread.layout(), {title, 0})->rect.x(), 10);
}

TEST_F(Designer, ClosingWithChangesAsksAndSavesOnYes)
{
    // The presenter answers the next question with Yes and records each message, so the question
    // can be checked without a dialog.
    messages::RecordingPresenter presenter;
    presenter.answerNext(messages::MessageAnswer::Yes);
    document().setSelection({{title, 0}});
    document().nudgeSelection(QPointF(0, 1));
    // close succeeds because the answer was to save, and saving clears the modified state.
    EXPECT_TRUE(m_window.close());
    ASSERT_EQ(presenter.messages().size(), 1);
    EXPECT_EQ(presenter.messages().first().text,
              QStringLiteral("Yaptığınız değişiklikleri kaydetmek istiyor musunuz?"));
    EXPECT_EQ(presenter.messages().first().buttons, messages::MessageButtons::YesNo);
    EXPECT_FALSE(document().isModified());
}

TEST_F(Designer, ClosingWithChangesAndNoLeavesTheFileAlone)
{
    messages::RecordingPresenter presenter;
    presenter.answerNext(messages::MessageAnswer::No);
    // The file's bytes before the change, read by a lambda called at once.
    const QByteArray before = [&] {
        QFile file(m_path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    document().setSelection({{title, 0}});
    document().nudgeSelection(QPointF(0, 1));
    EXPECT_TRUE(m_window.close());
    QFile file(m_path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Answering No closes the window and leaves the file exactly as it was.
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(Designer, ANewLayoutSavesWhereTheUserChooses)
{
    DesignerWindow fresh(ReportDataDescription::invoiceDefault());
    QString error;
    // An empty path opens a new layout with no file of its own.
    ASSERT_TRUE(fresh.open(QString(), &error));
    const QString chosen = m_folder.filePath(QStringLiteral("yeni"));
    // The chooser returns a fixed name without a suffix, and save adds .fr3.
    fresh.setFileNameChooser([&](const QString &) { return chosen; });
    ASSERT_TRUE(fresh.document().addBand(report::BandType::ReportTitle));
    EXPECT_TRUE(fresh.save());
    EXPECT_EQ(fresh.document().filePath(), chosen + QStringLiteral(".fr3"));
    EXPECT_TRUE(QFile::exists(chosen + QStringLiteral(".fr3")));
}

// Each action needs text and a shortcut, and no two actions may share a shortcut. Every tool
// button that shows an action also needs an accessible name.
TEST_F(Designer, EveryCommandHasTextShortcutAndANameOnItsButton)
{
    QStringList shortcuts;
    for (QAction *action : m_window.actions().all()) {
        SCOPED_TRACE(action->text().toStdString());
        EXPECT_FALSE(action->text().isEmpty());
        EXPECT_FALSE(action->shortcut().isEmpty());
        EXPECT_FALSE(shortcuts.contains(action->shortcut().toString()));
        shortcuts << action->shortcut().toString();
        for (QObject *object : action->associatedObjects()) {
            if (auto *button = qobject_cast<QToolButton *>(object)) {
                EXPECT_FALSE(button->accessibleName().isEmpty());
            }
        }
    }
}

TEST_F(Designer, ScreenshotOfTheStandardLayout)
{
    // Two objects are selected so the picture shows a selection. processEvents lets the view
    // repaint before grab, and the image is only checked to save.
    document().setSelection({{title, 1}, {title, 0}});
    QApplication::processEvents();
    const QImage shot = m_window.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    const QString path = QDir::temp().filePath(QStringLiteral("kovra-tasarim-5.png"));
    EXPECT_TRUE(shot.save(path)) << path.toStdString();
}

} // namespace
} // namespace kovra::designer
