/*
 * Builds the report designer's main window around one DesignerDocument, with a data tree, the
 * design view and a property panel side by side in a splitter, and the shared DesignerActions
 * placed in menus, toolbars and context menus. The document is the shared state: actions and view
 * signals call into it, and its change signals drive the window title, the status bar and the data
 * tree's totals. Most commands check a precondition first and, if it fails, post a short
 * status-bar message through tell instead of acting. Closing can be refused when saving fails, and
 * exec keeps the window open modally until closed is emitted.
 */
#include "designer/designerwindow.h"

#include "designer/datatree.h"
#include "designer/designeractions.h"
#include "designer/designericons.h"
#include "designer/designview.h"
#include "designer/layouttree.h"
#include "designer/objectpropertiesform.h"
#include "designer/pagepropertiesform.h"
#include "designer/propertypanel.h"

#include "messages/messages.h"
#include "reportpreview/layoutpreparer.h"
#include "reportpreview/reportpreview.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kovra::designer {

using messages::Messages;
using report::BandType;

namespace {

// Shift in millimetres applied to pasted and duplicated objects so the copies do not cover the
// originals exactly.
constexpr double pasteOffset = 2.0; // mm
// Negative item data for the two fit entries of the zoom box, so they can never match a real
// percentage.
constexpr int fitWidthItem = -1;
constexpr int fitPageItem = -2;

// Applied to the whole window; the object-name selectors match labels such as the panelHeading
// label that titled creates.
const char *const designerStyle = R"(
QLabel#panelTitle { font-weight: bold; font-size: 11pt; padding: 6px 2px 4px 2px; }
QLabel#panelHeading { font-weight: bold; color: #3c4043; background: #e8eaed;
                      padding: 5px 8px; border-bottom: 1px solid #c4c7cc; }
QLabel#problem { color: #c5221f; padding: 2px 2px 6px 2px; }
QLabel#hint { color: #5f6368; }
QGroupBox { font-weight: bold; margin-top: 14px; padding-top: 4px; }
QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 3px; }
QGroupBox QLabel, QGroupBox QCheckBox, QGroupBox QLineEdit, QGroupBox QComboBox,
QGroupBox QDoubleSpinBox, QGroupBox QPushButton, QGroupBox QToolButton,
QGroupBox QPlainTextEdit { font-weight: normal; }
QToolBar { spacing: 2px; }
)";

// Puts a heading label above content with no margins or spacing; content gets stretch 1 so it
// takes all the height left under the heading.
QWidget *titled(const QString &title, QWidget *content, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *heading = new QLabel(title, box);
    heading->setObjectName(QStringLiteral("panelHeading"));
    layout->addWidget(heading);
    layout->addWidget(content, 1);
    return box;
}

// Puts the percent sign before the number, for example 150 gives "%150"; used for the zoom box
// items and its placeholder alike.
QString percentText(int percent)
{
    return QStringLiteral("%") + QString::number(percent);
}

} // namespace

DesignerWindow::DesignerWindow(ReportDataDescription data, QWidget *parent)
    : QMainWindow(parent), m_document(data, this), m_actions(new DesignerActions(this)),
      m_view(new DesignView(m_document, this)), m_dataTree(new DataTree(std::move(data), this)),
      m_properties(new PropertyPanel(m_document, this)), m_zoomBox(new QComboBox(this)),
      m_position(new QLabel(this)), m_status(new QLabel(this)), m_objectMenu(new QMenu(this)),
      m_bandMenu(new QMenu(this))
{
    setObjectName(QStringLiteral("DesignerWindow"));
    setStyleSheet(QString::fromUtf8(designerStyle));
    // The window is not deleted on close, so the object is still valid after exec returns or after
    // a close is accepted.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(titled(QStringLiteral("Veri"), m_dataTree, splitter));
    splitter->addWidget(m_view);
    splitter->addWidget(titled(QStringLiteral("Özellikler"), m_properties, splitter));
    // Only the design view grows when the window is resized; the two side panels keep their
    // widths, starting at 300 and 360.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setStretchFactor(2, 0);
    splitter->setSizes({300, 820, 360});
    setCentralWidget(splitter);

    // Actions are placed in menus and toolbars before their signals are connected and before
    // nameButtons runs.
    createMenus();
    createToolBars();
    connectActions();
    m_actions->nameButtons();

    m_position->setMinimumWidth(190);
    m_position->setAccessibleName(QStringLiteral("İmlecin konumu"));
    m_status->setAccessibleName(QStringLiteral("Seçim"));
    // m_status is a normal widget, so tell's temporary messages cover it; m_position is permanent
    // and stays visible beside them.
    statusBar()->addWidget(m_status, 1);
    statusBar()->addPermanentWidget(m_position);

    connect(&m_document, &DesignerDocument::modifiedChanged, this, &DesignerWindow::updateTitle);
    connect(&m_document, &DesignerDocument::filePathChanged, this, &DesignerWindow::updateTitle);
    connect(&m_document, &DesignerDocument::selectionChanged, this, &DesignerWindow::updateStatus);
    // changes is a set of flags; only a Structure change refreshes the data tree totals, while
    // every change updates the status, because problems may have changed.
    connect(&m_document, &DesignerDocument::changed, this, [this](int changes) {
        if (changes & DesignerDocument::Structure)
            m_dataTree->showTotalsOf(m_document.layout());
        updateStatus();
    });
    connect(m_view, &DesignView::cursorMoved, this, [this](QPointF at) {
        const QLocale locale;
        // Shows the cursor position in millimetres with one decimal, in the default locale's
        // number format.
        m_position->setText(
            QStringLiteral("X %1 mm   Y %2 mm")
                .arg(locale.toString(at.x(), 'f', 1), locale.toString(at.y(), 'f', 1)));
    });
    // After one object is inserted the select tool is triggered again, so each insert tool places
    // a single object.
    connect(m_view, &DesignView::objectInserted, this,
            [this] { m_actions->selectTool->trigger(); });
    connect(m_view, &DesignView::editTextRequested, this,
            [this] { m_properties->objectForm()->focusText(); });
    // The view reports the point clicked on the form picture; it goes to the page form as point
    // which, and the page properties are brought forward.
    connect(m_view, &DesignView::formPointPicked, this, [this](int which, QPointF point) {
        m_properties->pageForm()->setPicturePoint(which, point);
        m_properties->showPage();
    });
    connect(m_properties->pageForm(), &PagePropertiesForm::pickRequested, this, [this](int which) {
        // Picking needs a loaded form picture. which is zero-based, so which 0 is announced as the
        // first reference point.
        if (m_document.layout().form.image.isNull())
            return tell(QStringLiteral("Önce bir form resmi yükleyin."));
        m_view->pickFormPoint(which);
        tell(QStringLiteral("Resimde %1. başvuru noktasına tıklayın (vazgeçmek için Esc).")
                 .arg(which + 1));
    });
    connect(m_dataTree, &DataTree::insertRequested, this, &DesignerWindow::insertBound);
    m_view->setContextMenu(m_objectMenu, m_bandMenu);

    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    // Caps the size at 1480 by 940 but leaves 40 pixels free on smaller screens; a 1366 by 768
    // screen gives 1326 by 728.
    resize(std::min(1480, screen.width() - 40), std::min(940, screen.height() - 40));
    // Sets the title and status once at start, since the document signals fire only on later
    // changes.
    updateTitle();
    updateStatus();
    m_view->setFocus();
}

DesignerWindow::~DesignerWindow() = default;

// On failure the document fills error and the tree is left as it was; on success the tree's totals
// are refreshed for the loaded layout.
bool DesignerWindow::open(const QString &path, QString *error)
{
    if (!m_document.open(path, error))
        return false;
    m_dataTree->showTotalsOf(m_document.layout());
    return true;
}

// The same QAction objects appear in several menus, toolbars and context menus, so their enabled
// and checked states stay in step everywhere.
void DesignerWindow::createMenus()
{
    DesignerActions &a = *m_actions;
    QMenu *file = menuBar()->addMenu(QStringLiteral("&Dosya"));
    file->addActions({a.save, a.saveAs});
    file->addSeparator();
    file->addAction(a.preview);
    file->addSeparator();
    file->addAction(a.close);

    QMenu *edit = menuBar()->addMenu(QStringLiteral("Dü&zen"));
    edit->addActions({a.undo, a.redo});
    edit->addSeparator();
    edit->addActions({a.cut, a.copy, a.paste, a.duplicate, a.remove});
    edit->addSeparator();
    edit->addActions({a.selectAll, a.nextObject, a.previousObject, a.nextBand, a.previousBand});

    QMenu *insert = menuBar()->addMenu(QStringLiteral("&Ekle"));
    insert->addActions(a.tools->actions());
    insert->addSeparator();
    QMenu *bands = insert->addMenu(QStringLiteral("&Bant"));
    bands->addActions({a.addPageHeader, a.addReportTitle, a.addColumnHeader});
    bands->addSeparator();
    bands->addActions({a.addData, a.addDetailData, a.addDataHeader, a.addDataFooter, a.addGroup,
                       a.addGroupFooter, a.addChild});
    bands->addSeparator();
    bands->addActions({a.addSummary, a.addPageFooter});
    insert->addAction(a.removeBand);
    insert->addSeparator();
    insert->addActions({a.loadForm, a.removeForm});

    QMenu *arrange = menuBar()->addMenu(QStringLiteral("&Hizala"));
    arrange->addActions({a.alignLeft, a.alignHorizontalCentre, a.alignRight});
    arrange->addSeparator();
    arrange->addActions({a.alignTop, a.alignVerticalCentre, a.alignBottom});
    arrange->addSeparator();
    arrange->addActions(
        {a.sameWidth, a.sameHeight, a.distributeHorizontally, a.distributeVertically});
    arrange->addSeparator();
    arrange->addActions({a.bringToFront, a.sendToBack});

    QMenu *view = menuBar()->addMenu(QStringLiteral("&Görünüm"));
    view->addActions({a.zoomIn, a.zoomOut, a.zoomOriginal, a.zoomFitWidth, a.zoomFitPage});
    view->addSeparator();
    view->addAction(a.snap);
    QMenu *grid = view->addMenu(QStringLiteral("Izgara &Aralığı"));
    grid->addActions(a.gridSteps->actions());
    view->addSeparator();
    view->addActions({a.showForm, a.pageProperties});

    m_objectMenu->addActions({a.cut, a.copy, a.paste, a.duplicate, a.remove});
    m_objectMenu->addSeparator();
    m_objectMenu->addActions({a.bringToFront, a.sendToBack});
    m_objectMenu->addSeparator();
    // arrange->actions() includes its separator actions, so the Align submenu of the object
    // context menu keeps the same grouping.
    m_objectMenu->addMenu(QStringLiteral("&Hizala"))->addActions(arrange->actions());
    m_bandMenu->addAction(a.paste);
    m_bandMenu->addSeparator();
    // The band context menu reuses every action of the Band submenu, separators included.
    m_bandMenu->addMenu(QStringLiteral("Bant &Ekle"))->addActions(bands->actions());
    m_bandMenu->addAction(a.removeBand);
    m_bandMenu->addSeparator();
    m_bandMenu->addAction(a.pageProperties);
}

void DesignerWindow::createToolBars()
{
    DesignerActions &a = *m_actions;
    // Each toolbar gets its title as object name and accessible name, is fixed in place and uses
    // 20-pixel icons.
    auto bar = [this](const QString &title) {
        QToolBar *toolBar = addToolBar(title);
        toolBar->setObjectName(title);
        toolBar->setMovable(false);
        toolBar->setIconSize(QSize(20, 20));
        toolBar->setAccessibleName(title);
        return toolBar;
    };
    QToolBar *file = bar(QStringLiteral("Dosya"));
    file->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    file->addActions({a.save, a.preview});
    file->addSeparator();
    file->addActions({a.undo, a.redo});
    file->addSeparator();
    // This toolbar shows text beside icons, but the clipboard and zoom buttons are switched to
    // icon-only; widgetForAction gives the button that addAction just made.
    for (QAction *action : {a.cut, a.copy, a.paste, a.remove}) {
        file->addAction(action);
        if (auto *button = qobject_cast<QToolButton *>(file->widgetForAction(action)))
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    file->addSeparator();
    file->addAction(a.zoomOut);
    if (auto *button = qobject_cast<QToolButton *>(file->widgetForAction(a.zoomOut)))
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The fit entries come first, then fixed percentages; each item's data is what the activated
    // handler reads.
    m_zoomBox->addItem(QStringLiteral("Sayfa Genişliği"), fitWidthItem);
    m_zoomBox->addItem(QStringLiteral("Tam Sayfa"), fitPageItem);
    for (int percent : {50, 75, 100, 125, 150, 200, 300, 400})
        m_zoomBox->addItem(percentText(percent), percent);
    m_zoomBox->setAccessibleName(QStringLiteral("Yakınlaştırma"));
    m_zoomBox->setToolTip(QStringLiteral("Yakınlaştırma"));
    m_zoomBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    file->addWidget(m_zoomBox);
    file->addAction(a.zoomIn);
    if (auto *button = qobject_cast<QToolButton *>(file->widgetForAction(a.zoomIn)))
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);

    // The insert and arrange toolbars start on a second toolbar row.
    addToolBarBreak();
    QToolBar *insert = bar(QStringLiteral("Ekle"));
    insert->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    insert->addActions(a.tools->actions());
    insert->addSeparator();
    // An instant-popup button opens a menu, owned by the button, with the same band actions as the
    // Band submenu.
    auto *bandButton = new QToolButton(insert);
    bandButton->setText(QStringLiteral("Bant Ekle"));
    bandButton->setIcon(DesignerIcons::icon(DesignerIcons::Glyph::Band));
    bandButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bandButton->setPopupMode(QToolButton::InstantPopup);
    bandButton->setAccessibleName(QStringLiteral("Bant Ekle"));
    QMenu *bands = new QMenu(bandButton);
    bands->addActions({a.addPageHeader, a.addReportTitle, a.addColumnHeader});
    bands->addSeparator();
    bands->addActions({a.addData, a.addDetailData, a.addDataHeader, a.addDataFooter, a.addGroup,
                       a.addGroupFooter, a.addChild});
    bands->addSeparator();
    bands->addActions({a.addSummary, a.addPageFooter});
    bandButton->setMenu(bands);
    insert->addWidget(bandButton);

    QToolBar *arrange = bar(QStringLiteral("Hizala"));
    arrange->setToolButtonStyle(Qt::ToolButtonIconOnly);
    arrange->addActions({a.alignLeft, a.alignHorizontalCentre, a.alignRight, a.alignTop,
                         a.alignVerticalCentre, a.alignBottom});
    arrange->addSeparator();
    arrange->addActions(
        {a.sameWidth, a.sameHeight, a.distributeHorizontally, a.distributeVertically});
    arrange->addSeparator();
    arrange->addActions({a.bringToFront, a.sendToBack});
    arrange->addSeparator();
    arrange->addActions({a.snap, a.showForm});
}

void DesignerWindow::connectActions()
{
    DesignerActions &a = *m_actions;
    // The undo stack pointer is captured by the undo and redo handlers below.
    QUndoStack *undo = m_document.undoStack();
    connect(a.save, &QAction::triggered, this, &DesignerWindow::save);
    connect(a.saveAs, &QAction::triggered, this, &DesignerWindow::saveAs);
    connect(a.preview, &QAction::triggered, this, &DesignerWindow::showPreview);
    connect(a.close, &QAction::triggered, this, &QWidget::close);

    connect(a.undo, &QAction::triggered, this, [this, undo] {
        // When there is nothing to undo the user gets a message instead of a silent no-op; redo
        // works the same way.
        if (!undo->canUndo())
            return tell(QStringLiteral("Geri alınacak değişiklik yok."));
        undo->undo();
    });
    connect(a.redo, &QAction::triggered, this, [this, undo] {
        if (!undo->canRedo())
            return tell(QStringLiteral("Yinelenecek değişiklik yok."));
        undo->redo();
    });
    connect(undo, &QUndoStack::undoTextChanged, this, [this](const QString &text) {
        // The status tip names the next undo step; an empty text clears it.
        m_actions->undo->setStatusTip(text.isEmpty() ? QString()
                                                     : QStringLiteral("Geri al: %1").arg(text));
    });
    // Wraps a command so it runs only when at least one object is selected; otherwise a message
    // asks the user to select one.
    auto needsSelection = [this](auto command) {
        return [this, command] {
            if (m_document.selection().isEmpty())
                return tell(QStringLiteral("Önce bir nesne seçin."));
            command();
        };
    };
    connect(a.cut, &QAction::triggered, this, needsSelection([this] {
                // Copying comes first because removeSelection then deletes the objects being
                // copied; the removal is recorded under the label passed to it.
                copySelection();
                m_document.removeSelection(QStringLiteral("Kes"));
            }));
    connect(a.copy, &QAction::triggered, this, needsSelection([this] { copySelection(); }));
    connect(a.paste, &QAction::triggered, this, &DesignerWindow::pasteClipboard);
    connect(a.duplicate, &QAction::triggered, this,
            needsSelection([this] { m_document.duplicateSelection(pasteOffset); }));
    connect(a.remove, &QAction::triggered, this,
            needsSelection([this] { m_document.removeSelection(QStringLiteral("Sil")); }));
    connect(a.selectAll, &QAction::triggered, this, [this] {
        // Select all covers only the current band. Its objects are addressed by band path and
        // index, and a band with no object list, or an empty one, gives a message instead.
        const BandPath band = m_document.currentBand();
        QList<ObjectAddress> all;
        const auto *objects = LayoutTree::objects(m_document.layout(), band);
        for (int i = 0; objects && i < objects->size(); ++i)
            all.append({band, i});
        if (all.isEmpty())
            return tell(QStringLiteral("Seçili bantta nesne yok."));
        m_document.setSelection(all);
    });

    const std::pair<QAction *, int> objectSteps[] = {{a.nextObject, 1}, {a.previousObject, -1}};
    for (const auto &[action, step] : objectSteps) {
        // Structured bindings cannot be captured by a lambda in C++17, so each step is first
        // copied into a plain variable; the loops below do the same.
        const int by = step;
        connect(action, &QAction::triggered, this, [this, by] {
            if (!m_document.selectAdjacentObject(by))
                tell(QStringLiteral("Bu bantta nesne yok."));
        });
    }
    const std::pair<QAction *, int> bandSteps[] = {{a.nextBand, 1}, {a.previousBand, -1}};
    for (const auto &[action, step] : bandSteps) {
        const int by = step;
        connect(action, &QAction::triggered, this, [this, by] {
            if (!m_document.selectAdjacentBand(by))
                tell(QStringLiteral("Tasarımda bant yok."));
        });
    }

    // The select tool has no object kind; each other tool inserts the kind paired with it.
    const std::pair<QAction *, std::optional<report::ObjectKind>> tools[] = {
        {a.selectTool, std::nullopt},
        {a.textTool, report::ObjectKind::Text},
        {a.lineTool, report::ObjectKind::Line},
        {a.rectangleTool, report::ObjectKind::Rectangle},
        {a.pictureTool, report::ObjectKind::Picture},
        {a.barcodeTool, report::ObjectKind::Barcode}};
    for (const auto &[action, kind] : tools) {
        const auto tool = kind;
        connect(action, &QAction::triggered, this, [this, tool] {
            m_view->setTool(tool);
            // Only insert tools show the hint on how to place an object.
            if (tool)
                tell(QStringLiteral("Eklemek için bantta tıklayın ya da bir alan çizin."));
        });
    }

    const std::pair<QAction *, BandType> bandActions[] = {
        {a.addReportTitle, BandType::ReportTitle},
        {a.addPageHeader, BandType::PageHeader},
        {a.addColumnHeader, BandType::ColumnHeader},
        {a.addData, BandType::Data},
        {a.addDataHeader, BandType::DataHeader},
        {a.addDataFooter, BandType::DataFooter},
        {a.addGroup, BandType::Group},
        {a.addGroupFooter, BandType::GroupFooter},
        {a.addChild, BandType::Child},
        {a.addSummary, BandType::ReportSummary},
        {a.addPageFooter, BandType::PageFooter}};
    for (const auto &[action, type] : bandActions) {
        const BandType bandType = type;
        connect(action, &QAction::triggered, this, [this, bandType] { addBand(bandType); });
    }
    // The detail data action goes through addDetailBand rather than a band type.
    connect(a.addDetailData, &QAction::triggered, this, [this] { addBand(BandType::Data, true); });
    connect(a.removeBand, &QAction::triggered, this, [this] {
        const BandPath band = m_document.currentBand();
        // A band is removed only when it is current and no objects are selected, that is when the
        // band itself was clicked.
        if (band.isEmpty() || !m_document.selection().isEmpty())
            return tell(QStringLiteral("Silmek için önce bandı seçin (bant sütununda tıklayın)."));
        m_document.removeBand(band);
    });

    // Wraps a command with a minimum selection size: 2 for aligning and same size, 3 for
    // distributing, so distributing with 2 selected only shows the message.
    auto arrange = [this](auto command, int least) {
        return [this, command, least] {
            if (m_document.selection().size() < least)
                return tell(QStringLiteral("Bunun için en az %1 nesne seçin.").arg(least));
            command();
        };
    };
    const std::pair<QAction *, Alignment> alignments[] = {
        {a.alignLeft, Alignment::Left},
        {a.alignHorizontalCentre, Alignment::HorizontalCentre},
        {a.alignRight, Alignment::Right},
        {a.alignTop, Alignment::Top},
        {a.alignVerticalCentre, Alignment::VerticalCentre},
        {a.alignBottom, Alignment::Bottom}};
    for (const auto &[action, alignment] : alignments) {
        const Alignment chosen = alignment;
        connect(action, &QAction::triggered, this,
                arrange([this, chosen] { m_document.align(chosen); }, 2));
    }
    connect(a.sameWidth, &QAction::triggered, this,
            arrange([this] { m_document.makeSameWidth(); }, 2));
    connect(a.sameHeight, &QAction::triggered, this,
            arrange([this] { m_document.makeSameHeight(); }, 2));
    connect(a.distributeHorizontally, &QAction::triggered, this,
            arrange([this] { m_document.distribute(Qt::Horizontal); }, 3));
    connect(a.distributeVertically, &QAction::triggered, this,
            arrange([this] { m_document.distribute(Qt::Vertical); }, 3));
    connect(a.bringToFront, &QAction::triggered, this,
            needsSelection([this] { m_document.bringToFront(); }));
    connect(a.sendToBack, &QAction::triggered, this,
            needsSelection([this] { m_document.sendToBack(); }));

    connect(a.zoomIn, &QAction::triggered, m_view, &DesignView::zoomIn);
    connect(a.zoomOut, &QAction::triggered, m_view, &DesignView::zoomOut);
    connect(a.zoomOriginal, &QAction::triggered, this, [this] { m_view->setZoomPercent(100); });
    connect(a.zoomFitPage, &QAction::triggered, this,
            [this] { m_view->setZoomMode(DesignView::ZoomMode::FitPage); });
    connect(a.zoomFitWidth, &QAction::triggered, this,
            [this] { m_view->setZoomMode(DesignView::ZoomMode::FitWidth); });
    // activated fires only on a user's choice; the item data picks a fit mode or a fixed
    // percentage.
    connect(m_zoomBox, &QComboBox::activated, this, [this](int index) {
        const int choice = m_zoomBox->itemData(index).toInt();
        if (choice == fitWidthItem)
            m_view->setZoomMode(DesignView::ZoomMode::FitWidth);
        else if (choice == fitPageItem)
            m_view->setZoomMode(DesignView::ZoomMode::FitPage);
        else
            m_view->setZoomPercent(choice);
    });
    // Keeps the box in step with the view. In a fit mode the fit item is chosen; otherwise the
    // matching percent item. For 110 percent findData gives -1, no item is current, and the
    // placeholder shows "%110"; that is why the placeholder is set first.
    connect(m_view, &DesignView::zoomChanged, this, [this](int percent) {
        const DesignView::ZoomMode mode = m_view->zoomMode();
        const int index = mode == DesignView::ZoomMode::FitWidth ? m_zoomBox->findData(fitWidthItem)
                          : mode == DesignView::ZoomMode::FitPage ? m_zoomBox->findData(fitPageItem)
                                                                  : m_zoomBox->findData(percent);
        m_zoomBox->setPlaceholderText(percentText(percent));
        m_zoomBox->setCurrentIndex(index);
    });
    connect(a.snap, &QAction::toggled, m_view, &DesignView::setSnapping);
    connect(a.gridSteps, &QActionGroup::triggered, this,
            [this](QAction *action) { m_view->setGridStep(action->data().toDouble()); });
    connect(a.showForm, &QAction::toggled, m_view, &DesignView::setFormBackgroundShown);
    connect(a.loadForm, &QAction::triggered, this, [this] {
        m_properties->showPage();
        m_properties->pageForm()->choosePicture();
    });
    connect(a.removeForm, &QAction::triggered, this, [this] {
        // Removing the form sets an empty FormBackground; a false return gives a message.
        if (!m_document.setFormBackground(report::FormBackground()))
            tell(QStringLiteral("Form arka planı yok."));
    });
    connect(a.pageProperties, &QAction::triggered, this, [this] {
        // An empty band path clears the band choice before the page properties are shown.
        m_document.selectBand({});
        m_properties->showPage();
    });
    // Every action works wherever the focus is in the window.
    addActions(a.all());
}

// Untitled designs show a default name; the [*] marker is shown only while setWindowModified is
// true.
void DesignerWindow::updateTitle()
{
    const QString path = m_document.filePath();
    const QString name =
        path.isEmpty() ? QStringLiteral("Yeni tasarım") : QFileInfo(path).fileName();
    setWindowTitle(QStringLiteral("%1[*] - Çıktı Tasarımı").arg(name));
    setWindowModified(m_document.isModified());
}

// With a selection, the first selected object's problem is shown in red, or a count such as "3
// nesne seçili" when it has none. Without one, the number of objects with problems is shown, or
// nothing when that number is zero.
void DesignerWindow::updateStatus()
{
    const QList<ObjectAddress> &selection = m_document.selection();
    QString text;
    if (!selection.isEmpty()) {
        const QString problem = m_document.problemOf(selection.first());
        text =
            problem.isEmpty() ? QStringLiteral("%1 nesne seçili").arg(selection.size()) : problem;
        m_status->setStyleSheet(problem.isEmpty() ? QString() : QStringLiteral("color: #c5221f;"));
    } else {
        const int problems = int(m_document.problems().size());
        text = problems == 0 ? QString()
                             : QStringLiteral("%1 nesnede ifade sorunu var: kırmızı çerçeveli "
                                              "nesnelerin üzerinde durup nedenini görün.")
                                   .arg(problems);
        m_status->setStyleSheet(problems ? QStringLiteral("color: #c5221f;") : QString());
    }
    m_status->setText(text);
}

void DesignerWindow::tell(const QString &message)
{
    // Messages vanish after 6 seconds and then uncover the selection status.
    statusBar()->showMessage(message, 6000);
}

bool DesignerWindow::save()
{
    // A design that was never saved goes through saveAs so a path is chosen.
    if (m_document.filePath().isEmpty())
        return saveAs();
    QString error;
    if (!m_document.save(&error)) {
        Messages::showError(this, error);
        return false;
    }
    tell(QStringLiteral("Tasarım kaydedildi: %1").arg(m_document.filePath()));
    return true;
}

bool DesignerWindow::saveAs()
{
    const QString suggestion =
        m_document.filePath().isEmpty() ? QStringLiteral("Tasarım.fr3") : m_document.filePath();
    // A m_chooseFileName callback, when set, takes the place of the file dialog; an empty path
    // means cancelled and returns false.
    QString path =
        m_chooseFileName
            ? m_chooseFileName(suggestion)
            : QFileDialog::getSaveFileName(this, QStringLiteral("Farklı Kaydet"), suggestion,
                                           QStringLiteral("Çıktı tasarımları (*.fr3)"));
    if (path.isEmpty())
        return false;
    // Only names without a suffix get one: "rapor" becomes "rapor.fr3", while "rapor.txt" is kept.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".fr3");
    QString error;
    if (!m_document.saveAs(path, &error)) {
        Messages::showError(this, error);
        return false;
    }
    tell(QStringLiteral("Tasarım kaydedildi: %1").arg(path));
    return true;
}

void DesignerWindow::closeEvent(QCloseEvent *event)
{
    // The close is refused only when there are changes, the user asks to save, and saving fails or
    // is cancelled; answering no closes without saving.
    if (m_document.isModified() &&
        Messages::askQuestion(this, messages::QuestionTitle::Confirmation,
                              QStringLiteral("Yaptığınız değişiklikleri kaydetmek istiyor "
                                             "musunuz?")) &&
        !save()) {
        event->ignore();
        return;
    }
    event->accept();
    // closed is emitted only for an accepted close; it ends exec's loop.
    emit closed();
}

void DesignerWindow::exec()
{
    // Blocks input to other windows and runs a local event loop until closed, so exec returns only
    // after the window has closed.
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(this, &DesignerWindow::closed, &loop, &QEventLoop::quit);
    show();
    loop.exec();
}

void DesignerWindow::showPreview()
{
    // A preview callback, when set, receives the layout instead of the built-in preview.
    if (m_preview) {
        m_preview(m_document.layout(), this);
        return;
    }
    reportpreview::ReportPreview preview(this);
    const report::ReportLayout &layout = m_document.layout();
    preview.setDocumentName(layout.name.isEmpty() ? QStringLiteral("Tasarım") : layout.name);
    // The empty lambda adds no engine setup before the layout is prepared.
    preview.setPreparer(reportpreview::LayoutPreparer(layout, [](report::ReportEngine &) {}),
                        layout.page);
    preview.execReport();
}

void DesignerWindow::copySelection()
{
    // The clipboard gets the document's own serialized objects for pasting and, as plain text, the
    // selected objects' texts one per line; QClipboard takes ownership of the QMimeData.
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(DesignerDocument::clipboardMimeType),
                  m_document.copySelection());
    QStringList texts;
    for (const ObjectAddress &address : m_document.selection())
        texts << LayoutTree::object(m_document.layout(), address)->text;
    data->setText(texts.join(QLatin1Char('\n')));
    QApplication::clipboard()->setMimeData(data);
}

void DesignerWindow::pasteClipboard()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    const QString type = QString::fromLatin1(DesignerDocument::clipboardMimeType);
    // Only data in the designer's own format is pasted; plain text is ignored.
    if (!data || !data->hasFormat(type))
        return tell(QStringLiteral("Panoda tasarım nesnesi yok."));
    if (!m_document.paste(data->data(type), pasteOffset))
        tell(QStringLiteral("Panodaki nesneler yapıştırılamadı."));
}

void DesignerWindow::addBand(BandType type, bool detail)
{
    // added is checked only for success; on failure a message picks the likely reason by band
    // type.
    const auto added = detail ? m_document.addDetailBand() : m_document.addBand(type);
    if (added)
        return;
    switch (type) {
    case BandType::DataHeader:
    case BandType::DataFooter:
    case BandType::Group:
        return tell(QStringLiteral("Önce bir veri bandı seçin; bu bant ona eklenir (her veri "
                                   "bandında bir kez)."));
    case BandType::GroupFooter:
        return tell(QStringLiteral("Önce altlığı olmayan bir grubun başlığını seçin."));
    case BandType::Child:
        return tell(QStringLiteral("Önce alt bandı olmayan bir bant seçin."));
    case BandType::Data:
        // A failed plain Data band falls through to the already-present message; only the detail
        // variant asks for a data band to be chosen.
        if (detail)
            return tell(QStringLiteral("Önce detayın bağlanacağı veri bandını seçin."));
        break;
    default:
        break;
    }
    tell(QStringLiteral("Bu bant tasarımda zaten var."));
}

void DesignerWindow::insertBound(const BoundText &text)
{
    // With no current band, insertion is allowed only while the layout has no bands at all.
    BandPath band = m_document.currentBand();
    if (band.isEmpty() && !m_document.layout().bands.empty())
        return tell(QStringLiteral("Önce alanın ekleneceği bandı seçin."));
    // Entries put in one after another go one under the other.
    report::ReportObject object = text.object(QPointF(0, 0));
    const auto *present = LayoutTree::objects(m_document.layout(), band);
    // While another object in the band already starts at the same top-left corner, the new one
    // moves down by its own height; with height 5 and objects at y 0 and 5 it lands at y 10.
    while (present && std::any_of(present->begin(), present->end(), [&](const auto &other) {
               return other.rect.topLeft() == object.rect.topLeft();
           }))
        object.rect.translate(0, object.rect.height());
    m_document.insertObjects(band, {object}, QStringLiteral("Alan Ekle"));
    m_view->setFocus();
}

} // namespace kovra::designer
