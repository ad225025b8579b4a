#pragma once

#include <QAction>
#include <QActionGroup>
#include <QList>

namespace kovra::designer {

// Every command of the designer window as one QAction, shared by menu, tool bar, context menu
// and shortcut: Turkish text, shortcut and the tool tip naming it. Accessible names go to the
// buttons the tool bars make for them (nameButtons()).
class DesignerActions : public QObject
{
    Q_OBJECT

public:
    explicit DesignerActions(QObject *parent);

    // Gives every button made for an action the action's text as its accessible name.
    void nameButtons() const;
    const QList<QAction *> &all() const { return m_all; }

    QAction *save;
    QAction *saveAs;
    QAction *preview;
    QAction *close;

    QAction *undo;
    QAction *redo;
    QAction *cut;
    QAction *copy;
    QAction *paste;
    QAction *duplicate;
    QAction *remove;
    QAction *selectAll;
    QAction *nextObject;
    QAction *previousObject;
    QAction *nextBand;
    QAction *previousBand;

    QActionGroup *tools;
    QAction *selectTool;
    QAction *textTool;
    QAction *lineTool;
    QAction *rectangleTool;
    QAction *pictureTool;
    QAction *barcodeTool;

    QAction *addReportTitle;
    QAction *addPageHeader;
    QAction *addColumnHeader;
    QAction *addData;
    QAction *addDetailData;
    QAction *addDataHeader;
    QAction *addDataFooter;
    QAction *addGroup;
    QAction *addGroupFooter;
    QAction *addChild;
    QAction *addSummary;
    QAction *addPageFooter;
    QAction *removeBand;

    QAction *alignLeft;
    QAction *alignHorizontalCentre;
    QAction *alignRight;
    QAction *alignTop;
    QAction *alignVerticalCentre;
    QAction *alignBottom;
    QAction *sameWidth;
    QAction *sameHeight;
    QAction *distributeHorizontally;
    QAction *distributeVertically;
    QAction *bringToFront;
    QAction *sendToBack;

    QAction *zoomIn;
    QAction *zoomOut;
    QAction *zoomOriginal;
    QAction *zoomFitPage;
    QAction *zoomFitWidth;
    QAction *snap;
    QActionGroup *gridSteps;
    QAction *showForm;
    QAction *loadForm;
    QAction *removeForm;
    QAction *pageProperties;

private:
    QAction *make(const QString &text, const QKeySequence &shortcut, const QIcon &icon = {});

    QList<QAction *> m_all;
};

} // namespace kovra::designer
