#pragma once

#include "designer/arrangement.h"
#include "designer/bandstack.h"
#include "designer/expressionchecker.h"
#include "designer/objectaddress.h"
#include "designer/reportdatadescription.h"

#include "report/reportlayout.h"

#include <QMap>
#include <QObject>
#include <QUndoStack>

#include <functional>
#include <optional>

namespace kovra::designer {

class DesignerCommand;

// The layout being designed, without any window: the layout with its file, the selection, the
// undo stack and the marks of expressions that will not print. Every change goes through one
// undo command; a change that would change nothing pushes nothing and returns false, so the
// first undo is never a step that seems to do nothing. Each command selects what it changed,
// on undo as on redo.
//
//     DesignerDocument document(ReportDataDescription::invoiceDefault());
//     document.open(path, &error);
//     document.setSelection({{{0}, 3}});
//     document.moveSelection(QPointF(10, 0), document.newGesture());
//     document.save(&error);
//
// Signals come after the layout has changed: changed() with Change flags, then
// selectionChanged(). Expressions are checked again after every change of content or structure.
class DesignerDocument : public QObject
{
    Q_OBJECT

public:
    enum Change {
        Geometry = 1,  // object positions and sizes, band heights
        Content = 2,   // object properties, texts
        Structure = 4, // objects or bands added, removed or reordered; band properties
        Page = 8       // paper, margins, name, form background
    };

    explicit DesignerDocument(ReportDataDescription data, QObject *parent = nullptr);
    ~DesignerDocument() override;

    // Opens a layout file. An empty path, or a path with no file behind it, gives an empty
    // layout that saves to that path (or, without one, asks for one). A file that cannot be
    // read leaves the document as it was and returns false with the reader's message.
    bool open(const QString &path, QString *error);
    // Takes a layout that is already loaded, as unmodified.
    void setLayout(report::ReportLayout layout, const QString &path);
    // Writes the layout to its file (atomically) and marks it saved.
    bool save(QString *error);
    // Writes the layout to another file, which it is saved to from then on.
    bool saveAs(const QString &path, QString *error);

    const report::ReportLayout &layout() const { return m_layout; }
    QString filePath() const { return m_path; }
    bool isModified() const { return !m_undo.isClean(); }
    const BandStack &stack() const { return m_stack; }
    const ReportDataDescription &data() const { return m_data; }
    QUndoStack *undoStack() { return &m_undo; }

    // ---- selection ----
    const QList<ObjectAddress> &selection() const { return m_selection; }
    // Addresses that lead nowhere are dropped; the first one is the reference for alignment.
    void setSelection(const QList<ObjectAddress> &addresses);
    // Selects a band (and no object): the band the panel shows and new objects go to.
    void selectBand(const BandPath &path);
    // Steps through the bands in the order they are stacked, or through the objects of the
    // current band, so that both can be reached without a mouse. False when there is none.
    bool selectAdjacentBand(int step);
    bool selectAdjacentObject(int step);
    // The band selected, or that of the first selected object; empty for the page itself.
    BandPath currentBand() const { return m_currentBand; }
    QList<QRectF> designRects(const QList<ObjectAddress> &addresses) const;
    QRectF designRect(const ObjectAddress &address) const;

    // ---- checks ----
    const QList<ExpressionProblem> &problems() const { return m_problems; }
    // The message for an object (or, with index -1, a band); empty when all is well.
    QString problemOf(const ObjectAddress &address) const;

    // ---- editing ----
    // A drag or a resize is one gesture: its steps merge into one undo step.
    int newGesture() { return ++m_lastGesture; }
    bool moveSelection(QPointF delta, int gesture);
    // Arrow keys: consecutive nudges of the same selection are one undo step.
    bool nudgeSelection(QPointF delta);
    // Ends a drag: when the objects now sit over another band than their own, they move into
    // it, keeping where they are on the paper. The drag stays one undo step.
    bool dropSelection(int gesture);
    bool setGeometry(const QList<ObjectAddress> &addresses, const QList<QRectF> &rects,
                     const QString &text, int gesture = 0);
    bool insertObjects(const BandPath &band, const QList<report::ReportObject> &objects,
                       const QString &text);
    bool removeSelection(const QString &text);
    // Applies edit to every selected object. Edits with the same non-zero mergeKey on the same
    // objects in a row merge (a value stepped in a spin box).
    bool changeSelection(const QString &text,
                         const std::function<void(report::ReportObject &)> &edit, int mergeKey = 0);
    bool bringToFront();
    bool sendToBack();
    bool align(Alignment alignment);
    bool makeSameWidth();
    bool makeSameHeight();
    bool distribute(Qt::Orientation orientation);

    bool setBandHeight(const BandPath &path, double height, int gesture = 0);
    // Sets a band's own options (not its objects, inner bands or height).
    bool setBandProperties(const BandPath &path, const report::Band &properties);
    // A new band of that type where it belongs: page-level bands by their kind, inner bands
    // into the current band (or the data band it sits in). Null when it cannot go anywhere.
    std::optional<BandPath> addBand(report::BandType type);
    // A detail data band inside the current data band.
    std::optional<BandPath> addDetailBand();
    bool insertBand(const BandPath &path, const report::Band &band);
    bool removeBand(const BandPath &path);
    bool setPage(const report::PageSetup &page, const QString &name);
    bool setFormBackground(const report::FormBackground &form);

    // ---- clipboard ----
    // The selection as a layout file's bytes (the objects in one band).
    QByteArray copySelection() const;
    // Inserts copied objects into the current band; where objects equal to them already sit,
    // the copies move down and right by the offset.
    bool paste(const QByteArray &copied, double offset);
    bool duplicateSelection(double offset);

    static constexpr const char *clipboardMimeType = "application/x-kovra-rapor-nesneleri";

signals:
    void changed(int changes);
    void selectionChanged();
    void modifiedChanged(bool modified);
    void filePathChanged(const QString &path);

private:
    friend class DesignerCommand;

    // Called by commands after they changed the layout.
    void applied(int changes, const QList<ObjectAddress> &selection, const BandPath &band);
    report::ReportLayout &editableLayout() { return m_layout; }
    void setSelectionQuietly(const QList<ObjectAddress> &addresses, const BandPath &band);
    void recheck();
    bool arrange(const QList<QRectF> &rects, const QString &text);
    std::optional<BandPath> insertNewBand(const BandPath &parent, int index, report::BandType type);
    QString newBandName(report::BandType type) const;
    QString defaultDataset() const;
    BandPath enclosingBand(const BandPath &from, report::BandType type) const;

    ReportDataDescription m_data;
    ExpressionChecker m_checker;
    report::ReportLayout m_layout;
    QString m_path;
    QUndoStack m_undo;
    BandStack m_stack;
    QList<ObjectAddress> m_selection;
    BandPath m_currentBand;
    QList<ExpressionProblem> m_problems;
    QMap<ObjectAddress, QString> m_problemByAddress;
    int m_lastGesture = 0;
    int m_nudgeGesture = 0;
};

} // namespace kovra::designer
