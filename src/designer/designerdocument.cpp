/*
 * Holds the layout being designed and routes every change to it through a QUndoStack. The public
 * edit methods refuse no-op or invalid requests and otherwise push a command. A command such as
 * ChangeObjectsCommand reports back through applied(), which rebuilds the band stack or rechecks
 * expressions as the change needs, then sets the selection and emits changed and selectionChanged.
 * The selection is a list of object addresses plus a current band, which setSelectionQuietly()
 * keeps valid against the layout. Opening replaces everything and clears the history; saving marks
 * the stack clean, which drives modifiedChanged.
 */
#include "designer/designerdocument.h"

#include "designer/bandheightcommand.h"
#include "designer/bandpropertiescommand.h"
#include "designer/changeobjectscommand.h"
#include "designer/formbackgroundcommand.h"
#include "designer/insertbandcommand.h"
#include "designer/insertobjectscommand.h"
#include "designer/layouttree.h"
#include "designer/moveobjectscommand.h"
#include "designer/movetobandcommand.h"
#include "designer/pagecommand.h"
#include "designer/removebandcommand.h"
#include "designer/removeobjectscommand.h"
#include "designer/setgeometrycommand.h"
#include "designer/zordercommand.h"

#include "report/layoutreader.h"
#include "report/layoutwriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace kovra::designer {

using report::Band;
using report::BandType;
using report::ReportLayout;
using report::ReportObject;

namespace {

constexpr double largestLength = 5000.0; // mm, as the layout reader accepts

// A rect of the same size and sign as raw whose normalized form is the given one: lines keep
// the direction they are drawn in.
QRectF fromNormalized(const QRectF &raw, const QRectF &normalized)
{
    // Example: raw (10,10) with size -30 by 5, normalized target (20,10,30,5). rect becomes
    // (10,10,-30,5), whose normalized left is -20, so translating by 40 gives (50,10,-30,5), which
    // normalizes to the target.
    QRectF rect = raw;
    rect.setWidth(raw.width() < 0 ? -normalized.width() : normalized.width());
    rect.setHeight(raw.height() < 0 ? -normalized.height() : normalized.height());
    return rect.translated(normalized.topLeft() - rect.normalized().topLeft());
}

// Starting heights in mm for a new band: a report title or summary gets 20, a data band 6, a page
// footer 10, and any other band 8.
double defaultHeight(BandType type)
{
    switch (type) {
    case BandType::ReportTitle:
    case BandType::ReportSummary:
        return 20.0;
    case BandType::Data:
        return 6.0;
    case BandType::PageFooter:
        return 10.0;
    default:
        return 8.0;
    }
}

// Copies the picture files a layout names from one folder into another, so that a layout saved
// elsewhere still finds them. Files already there are left alone.
void carryPictureFiles(const ReportLayout &layout, const QString &from, const QString &to)
{
    // Gathers the form's file, each band object's picture and each background object's picture. A
    // name listed twice is harmless, because the second copy finds its target already there.
    QStringList files;
    if (!layout.form.file.isEmpty())
        files << layout.form.file;
    for (const ObjectAddress &address : LayoutTree::allObjects(layout)) {
        const ReportObject &object = *LayoutTree::object(layout, address);
        if (!object.pictureFile.isEmpty())
            files << object.pictureFile;
    }
    for (const ReportObject &object : layout.backgroundObjects) {
        if (!object.pictureFile.isEmpty())
            files << object.pictureFile;
    }
    for (const QString &file : files) {
        const QString source = QDir(from).filePath(file);
        const QString target = QDir(to).filePath(file);
        // Skips files the new folder already has and files missing from the old one; the result of
        // the copy is not checked.
        if (QFileInfo::exists(target) || !QFileInfo::exists(source))
            continue;
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(source, target);
    }
}

} // namespace

DesignerDocument::DesignerDocument(ReportDataDescription data, QObject *parent)
    : QObject(parent), m_data(data), m_checker(std::move(data)), m_stack(m_layout)
{
    // The undo stack's clean state stands for the saved state, so its changes surface as
    // modifiedChanged.
    connect(&m_undo, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit modifiedChanged(!clean); });
}

DesignerDocument::~DesignerDocument() = default;

bool DesignerDocument::open(const QString &path, QString *error)
{
    // A missing or empty path opens a new empty layout under that path, so a later save() writes a
    // path that was given; only an existing file is read.
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        setLayout(ReportLayout(), path);
        return true;
    }
    report::LayoutReader reader;
    auto layout = reader.readFile(path);
    // On a read error the current layout, selection and history stay as they were.
    if (!layout) {
        if (error)
            *error = reader.errorMessage();
        return false;
    }
    setLayout(std::move(*layout), path);
    return true;
}

void DesignerDocument::setLayout(ReportLayout layout, const QString &path)
{
    // The old commands hold addresses and snapshots of the layout being replaced, so the history
    // goes before the layout changes.
    m_undo.clear();
    m_layout = std::move(layout);
    m_path = path;
    // The band stack is rebuilt from the new layout, since the old one describes the replaced
    // bands.
    m_stack = BandStack(m_layout);
    m_selection.clear();
    m_currentBand.clear();
    recheck();
    m_undo.setClean();
    emit changed(Geometry | Content | Structure | Page);
    emit selectionChanged();
    emit filePathChanged(m_path);
    // Sent explicitly because the stack may already have been clean, in which case cleanChanged
    // does not fire.
    emit modifiedChanged(false);
}

bool DesignerDocument::save(QString *error)
{
    // A document without a path cannot be saved here; saveAs() supplies one.
    if (m_path.isEmpty()) {
        if (error)
            *error = QStringLiteral("Tasarımın kaydedileceği dosya seçilmedi.");
        return false;
    }
    if (!report::LayoutWriter::writeFile(m_layout, m_path, error))
        return false;
    // Only a successful write marks the stack clean, which turns modifiedChanged off.
    m_undo.setClean();
    return true;
}

bool DesignerDocument::saveAs(const QString &path, QString *error)
{
    // Pictures are carried over only when the document already had a file and the folder changes;
    // the copying happens before the layout itself is written.
    const QString from = m_path.isEmpty() ? QString() : QFileInfo(m_path).absolutePath();
    const QString to = QFileInfo(path).absolutePath();
    if (!from.isEmpty() && QDir(from) != QDir(to))
        carryPictureFiles(m_layout, from, to);
    if (!report::LayoutWriter::writeFile(m_layout, path, error))
        return false;
    m_path = path;
    m_undo.setClean();
    emit filePathChanged(m_path);
    return true;
}

// ---- selection ----

void DesignerDocument::setSelectionQuietly(const QList<ObjectAddress> &addresses,
                                           const BandPath &band)
{
    // Drops addresses that name no object, and repeats, keeping order, so {a, a, gone} gives {a}.
    // The first kept object's band becomes current; failing that, the given band if it exists,
    // otherwise none.
    m_selection.clear();
    for (const ObjectAddress &address : addresses) {
        if (LayoutTree::object(m_layout, address) && !m_selection.contains(address))
            m_selection.append(address);
    }
    if (!m_selection.isEmpty())
        m_currentBand = m_selection.first().band;
    else
        m_currentBand = LayoutTree::band(m_layout, band) ? band : BandPath();
}

void DesignerDocument::setSelection(const QList<ObjectAddress> &addresses)
{
    // selectionChanged fires only when the objects or the current band actually differ.
    const QList<ObjectAddress> before = m_selection;
    const BandPath bandBefore = m_currentBand;
    setSelectionQuietly(addresses, m_currentBand);
    if (m_selection != before || m_currentBand != bandBefore)
        emit selectionChanged();
}

void DesignerDocument::selectBand(const BandPath &path)
{
    const BandPath before = m_currentBand;
    const bool hadObjects = !m_selection.isEmpty();
    setSelectionQuietly({}, path);
    // Selecting a band drops any selected objects, so a signal is due whenever there were some,
    // even if the band stays the same.
    if (hadObjects || m_currentBand != before)
        emit selectionChanged();
}

bool DesignerDocument::selectAdjacentBand(int step)
{
    const QList<StackedBand> &bands = m_stack.bands();
    if (bands.isEmpty())
        return false;
    int index = -1;
    for (int i = 0; i < bands.size(); ++i) {
        if (bands[i].path == m_currentBand)
            index = i;
    }
    // With no current band found, a positive step picks the first band and any other step the
    // last. Otherwise the move is clamped, so with 5 bands, index 4 and step +1 the selection
    // stays on band 4.
    index = index < 0 ? (step > 0 ? 0 : int(bands.size()) - 1)
                      : std::clamp(index + step, 0, int(bands.size()) - 1);
    selectBand(bands[index].path);
    return true;
}

bool DesignerDocument::selectAdjacentObject(int step)
{
    const QList<ReportObject> *objects = LayoutTree::objects(m_layout, m_currentBand);
    if (!objects || objects->isEmpty())
        return false;
    const int count = int(objects->size());
    // Wraps around the band's objects. With 4 objects and none selected, +1 starts at -1 and gives
    // 0, while -1 starts at 0 and gives 3; from index 3, +1 gives 0. The second modulo makes
    // negatives positive.
    int index = m_selection.isEmpty() ? (step > 0 ? -1 : 0) : m_selection.first().index;
    index = ((index + step) % count + count) % count;
    setSelection({{m_currentBand, index}});
    return true;
}

// Converts the band-local rect into the stacked design coordinates through m_stack; an address
// without an object yields a null rect.
QRectF DesignerDocument::designRect(const ObjectAddress &address) const
{
    const ReportObject *object = LayoutTree::object(m_layout, address);
    return object ? m_stack.toDesign(address.band, object->rect) : QRectF();
}

QList<QRectF> DesignerDocument::designRects(const QList<ObjectAddress> &addresses) const
{
    QList<QRectF> rects;
    for (const ObjectAddress &address : addresses)
        rects.append(designRect(address));
    return rects;
}

// ---- checks ----

void DesignerDocument::recheck()
{
    m_problems = m_checker.check(m_layout);
    m_problemByAddress.clear();
    for (const ExpressionProblem &problem : m_problems)
        m_problemByAddress.insert(problem.address, problem.message);
}

// An address without a recorded problem gives an empty string.
QString DesignerDocument::problemOf(const ObjectAddress &address) const
{
    return m_problemByAddress.value(address);
}

void DesignerDocument::applied(int changes, const QList<ObjectAddress> &selection,
                               const BandPath &band)
{
    // Geometry, structure and page changes move bands on the design page, so the stack is rebuilt.
    // Content and structure changes can alter expressions, so the layout is rechecked.
    if (changes & (Geometry | Structure | Page))
        m_stack = BandStack(m_layout);
    if (changes & (Content | Structure))
        recheck();
    setSelectionQuietly(selection, band);
    emit changed(changes);
    emit selectionChanged();
}

// ---- editing objects ----

bool DesignerDocument::moveSelection(QPointF delta, int gesture)
{
    // Nothing is pushed for an empty selection or a zero move, so no empty undo step appears.
    if (m_selection.isEmpty() || delta.isNull())
        return false;
    m_undo.push(new MoveObjectsCommand(*this, m_selection, delta, gesture));
    return true;
}

bool DesignerDocument::nudgeSelection(QPointF delta)
{
    // Every nudge passes the same gesture number to its move; the number is created on the first
    // nudge.
    if (m_nudgeGesture == 0)
        m_nudgeGesture = newGesture();
    return moveSelection(delta, m_nudgeGesture);
}

bool DesignerDocument::dropSelection(int gesture)
{
    // After a drag, this turns the move just pushed into a move to another band when the selection
    // ends over one. The last command must be a move of this gesture on exactly these objects. All
    // of them must come from one band, and onPage() must hold for none.
    if (m_undo.index() == 0 || m_selection.isEmpty())
        return false;
    const auto *move = dynamic_cast<const MoveObjectsCommand *>(m_undo.command(m_undo.index() - 1));
    if (!move || move->gesture() != gesture || move->addresses() != m_selection)
        return false;
    const BandPath source = m_selection.first().band;
    for (const ObjectAddress &address : m_selection) {
        if (address.band != source || address.onPage())
            return false;
    }
    const QList<QRectF> rects = designRects(m_selection);
    // The band under the top of the first object decides the target for all of them; landing back
    // in the source band, or outside every band, keeps the plain move.
    const StackedBand *over = m_stack.bandAt(rects.first().normalized().top());
    if (!over || over->path == source)
        return false;
    const BandPath target = over->path;
    QList<QRectF> targetRects;
    // Design rects are read before the undo, while they still show the dropped position, then
    // converted into the target band's coordinates.
    for (const QRectF &rect : rects)
        targetRects.append(m_stack.toLocal(target, rect));
    const QList<ObjectAddress> addresses = m_selection;
    // Pushing after this undo discards the plain move from the stack, so the drag leaves one
    // MoveToBandCommand as its single undo step.
    m_undo.undo();
    m_undo.push(new MoveToBandCommand(*this, addresses, target, targetRects));
    return true;
}

bool DesignerDocument::setGeometry(const QList<ObjectAddress> &addresses,
                                   const QList<QRectF> &rects, const QString &text, int gesture)
{
    // Refuses mismatched lists and any address without an object; nothing is pushed when every
    // rect already matches.
    if (addresses.isEmpty() || addresses.size() != rects.size())
        return false;
    bool changes = false;
    for (int i = 0; i < addresses.size(); ++i) {
        const ReportObject *object = LayoutTree::object(m_layout, addresses[i]);
        if (!object)
            return false;
        changes = changes || object->rect != rects[i];
    }
    if (!changes)
        return false;
    m_undo.push(new SetGeometryCommand(*this, text, addresses, rects, gesture));
    return true;
}

bool DesignerDocument::insertObjects(const BandPath &band, const QList<ReportObject> &objects,
                                     const QString &text)
{
    const QList<ReportObject> *target = LayoutTree::objects(m_layout, band);
    if (!target || objects.isEmpty())
        return false;
    QList<ObjectAddress> addresses;
    // New objects are appended, so two objects inserted into a band of 3 get indices 3 and 4.
    for (int i = 0; i < objects.size(); ++i)
        addresses.append({band, int(target->size()) + i});
    m_undo.push(new InsertObjectsCommand(*this, text, addresses, objects));
    return true;
}

bool DesignerDocument::removeSelection(const QString &text)
{
    if (m_selection.isEmpty())
        return false;
    m_undo.push(new RemoveObjectsCommand(*this, text, m_selection));
    return true;
}

bool DesignerDocument::changeSelection(const QString &text,
                                       const std::function<void(ReportObject &)> &edit,
                                       int mergeKey)
{
    // edit runs on a copy of each selected object. The command is pushed only if at least one copy
    // differs, and it then covers every selected object, changed or not.
    QList<ReportObject> after;
    bool changes = false;
    for (const ObjectAddress &address : m_selection) {
        const ReportObject &before = *LayoutTree::object(m_layout, address);
        ReportObject changed = before;
        edit(changed);
        changes = changes || !(changed == before);
        after.append(changed);
    }
    if (!changes)
        return false;
    m_undo.push(new ChangeObjectsCommand(*this, text, m_selection, after, mergeKey));
    return true;
}

bool DesignerDocument::bringToFront()
{
    if (m_selection.isEmpty())
        return false;
    // The command is built first to ask whether it would reorder anything; if not, the unique_ptr
    // destroys it and nothing is pushed.
    auto command =
        std::make_unique<ZOrderCommand>(*this, m_selection, ZOrderCommand::Direction::Front);
    if (!command->changesOrder())
        return false;
    m_undo.push(command.release());
    return true;
}

bool DesignerDocument::sendToBack()
{
    if (m_selection.isEmpty())
        return false;
    auto command =
        std::make_unique<ZOrderCommand>(*this, m_selection, ZOrderCommand::Direction::Back);
    if (!command->changesOrder())
        return false;
    m_undo.push(command.release());
    return true;
}

bool DesignerDocument::arrange(const QList<QRectF> &rects, const QString &text)
{
    QList<QRectF> local;
    for (int i = 0; i < m_selection.size(); ++i) {
        const ObjectAddress &address = m_selection[i];
        const QRectF raw = LayoutTree::object(m_layout, address)->rect;
        // rects come in design coordinates in selection order. Each is brought back into its band
        // and given the original's sign, so a line drawn right to left stays that way.
        local.append(fromNormalized(raw, m_stack.toLocal(address.band, rects[i])));
    }
    return setGeometry(m_selection, local, text);
}

namespace {

// The arrangement helpers get normalized rects, so lines with negative sizes are measured by their
// real extent.
QList<QRectF> normalizedRects(const QList<QRectF> &rects)
{
    QList<QRectF> result;
    for (const QRectF &rect : rects)
        result.append(rect.normalized());
    return result;
}

QString alignmentText(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Left:
        return QStringLiteral("Sola Hizala");
    case Alignment::HorizontalCentre:
        return QStringLiteral("Yatay Ortala");
    case Alignment::Right:
        return QStringLiteral("Sağa Hizala");
    case Alignment::Top:
        return QStringLiteral("Üste Hizala");
    case Alignment::VerticalCentre:
        return QStringLiteral("Dikey Ortala");
    case Alignment::Bottom:
        return QStringLiteral("Alta Hizala");
    }
    return {};
}

} // namespace

bool DesignerDocument::align(Alignment alignment)
{
    // Aligning and sizing need two objects, distributing three; with fewer there is nothing to
    // line up or space.
    if (m_selection.size() < 2)
        return false;
    return arrange(Arrangement::align(normalizedRects(designRects(m_selection)), alignment, 0),
                   alignmentText(alignment));
}

bool DesignerDocument::makeSameWidth()
{
    if (m_selection.size() < 2)
        return false;
    return arrange(Arrangement::sameWidth(normalizedRects(designRects(m_selection)), 0),
                   QStringLiteral("Aynı Genişlik"));
}

bool DesignerDocument::makeSameHeight()
{
    if (m_selection.size() < 2)
        return false;
    return arrange(Arrangement::sameHeight(normalizedRects(designRects(m_selection)), 0),
                   QStringLiteral("Aynı Yükseklik"));
}

bool DesignerDocument::distribute(Qt::Orientation orientation)
{
    if (m_selection.size() < 3)
        return false;
    return arrange(Arrangement::distribute(normalizedRects(designRects(m_selection)), orientation),
                   orientation == Qt::Horizontal ? QStringLiteral("Yatay Dağıt")
                                                 : QStringLiteral("Dikey Dağıt"));
}

// ---- bands and page ----

bool DesignerDocument::setBandHeight(const BandPath &path, double height, int gesture)
{
    const Band *band = LayoutTree::band(m_layout, path);
    // The height is clamped to 0..5000 mm before the comparison, so asking 6000 of a band already
    // 5000 high pushes nothing. Group bands are refused.
    height = std::clamp(height, 0.0, largestLength);
    if (!band || band->type == BandType::Group || band->height == height)
        return false;
    m_undo.push(new BandHeightCommand(*this, path, height, gesture));
    return true;
}

bool DesignerDocument::setBandProperties(const BandPath &path, const Band &properties)
{
    const Band *band = LayoutTree::band(m_layout, path);
    // Only the options BandPropertiesCommand compares count; a Band that differs elsewhere changes
    // nothing.
    if (!band ||
        BandPropertiesCommand::optionsOf(*band) == BandPropertiesCommand::optionsOf(properties))
        return false;
    m_undo.push(new BandPropertiesCommand(*this, path, properties));
    return true;
}

bool DesignerDocument::insertBand(const BandPath &path, const Band &band)
{
    const std::vector<Band> *siblings = LayoutTree::siblings(m_layout, path);
    // path.last() may equal the sibling count, which appends after the last sibling.
    if (!siblings || path.last() < 0 || size_t(path.last()) > siblings->size())
        return false;
    // A group shows as its header: that is what gets selected.
    BandPath select = path;
    if (band.type == BandType::Group && !band.bands.empty())
        select.append(0);
    m_undo.push(new InsertBandCommand(*this, path, band, select));
    return true;
}

bool DesignerDocument::removeBand(const BandPath &path)
{
    if (!LayoutTree::band(m_layout, path))
        return false;
    m_undo.push(new RemoveBandCommand(*this, path));
    return true;
}

QString DesignerDocument::newBandName(BandType type) const
{
    // Name stems by band type; a type missing from the list gets a bare number as its name.
    static const QList<std::pair<BandType, const char *>> stems{
        {BandType::ReportTitle, "RaporBasligi"},
        {BandType::PageHeader, "SayfaBasligi"},
        {BandType::ColumnHeader, "SutunBasligi"},
        {BandType::Data, "Veri"},
        {BandType::DataHeader, "VeriBasligi"},
        {BandType::DataFooter, "VeriAltligi"},
        {BandType::Group, "Grup"},
        {BandType::GroupHeader, "GrupBasligi"},
        {BandType::GroupFooter, "GrupAltligi"},
        {BandType::Child, "AltBant"},
        {BandType::ReportSummary, "RaporOzeti"},
        {BandType::PageFooter, "SayfaAltligi"}};
    QString stem;
    for (const auto &[candidate, text] : stems) {
        if (candidate == type)
            stem = QString::fromLatin1(text);
    }
    QStringList taken;
    for (const BandPath &path : LayoutTree::allBands(m_layout))
        taken << LayoutTree::band(m_layout, path)->name;
    // Picks the lowest number not taken, comparing without case: with Veri1 and veri2 taken, a new
    // data band becomes Veri3.
    for (int number = 1;; ++number) {
        const QString name = stem + QString::number(number);
        if (!taken.contains(name, Qt::CaseInsensitive))
            return name;
    }
}

QString DesignerDocument::defaultDataset() const
{
    // A dataset named Fr_FA is preferred, otherwise the first one listed; with no datasets at all,
    // Fr_FA is still returned.
    if (m_data.dataset(QStringLiteral("Fr_FA")))
        return QStringLiteral("Fr_FA");
    return m_data.datasets.isEmpty() ? QStringLiteral("Fr_FA") : m_data.datasets.first().name;
}

BandPath DesignerDocument::enclosingBand(const BandPath &from, BandType type) const
{
    // Climbs from the band through its ancestors by dropping the last index and returns the
    // nearest band of the type; an empty path means none was found, also when from is empty.
    for (BandPath path = from; !path.isEmpty(); path.removeLast()) {
        if (LayoutTree::band(m_layout, path)->type == type)
            return path;
    }
    return {};
}

std::optional<BandPath> DesignerDocument::insertNewBand(const BandPath &parent, int index,
                                                        BandType type)
{
    Band band;
    band.type = type;
    band.name = newBandName(type);
    // A group has no height of its own. It groups on the first field of its data band's dataset,
    // or on ID when that is unknown, and starts with a header band inside it.
    band.height = type == BandType::Group ? 0.0 : defaultHeight(type);
    if (type == BandType::Data) {
        band.dataset = defaultDataset();
    } else if (type == BandType::Group) {
        // parent must name the data band the group goes into, as addBand() passes it.
        const Band *data = LayoutTree::band(m_layout, parent);
        const DatasetDescription *dataset = m_data.dataset(data->dataset);
        const QString field = dataset && !dataset->fields.isEmpty() ? dataset->fields.first().name
                                                                    : QStringLiteral("ID");
        band.condition = data->dataset + QLatin1Char('.') + field;
        Band header;
        header.type = BandType::GroupHeader;
        header.name = newBandName(BandType::GroupHeader);
        header.height = defaultHeight(BandType::GroupHeader);
        band.bands.push_back(header);
    }
    BandPath path = parent;
    path.append(index);
    if (!insertBand(path, band))
        return std::nullopt;
    return path;
}

std::optional<BandPath> DesignerDocument::addBand(BandType type)
{
    const std::vector<Band> &top = m_layout.bands;
    // topIndex gives the position just after the last top band the predicate accepts, or 0 if none
    // does. With [PageHeader, Data, PageFooter], a new Data band goes to 2.
    auto topIndex = [&](auto belongsAfter) {
        int index = 0;
        for (size_t i = 0; i < top.size(); ++i) {
            if (belongsAfter(top[i].type))
                index = int(i) + 1;
        }
        return index;
    };
    auto hasTop = [&](BandType wanted) {
        return std::any_of(top.begin(), top.end(),
                           [&](const Band &band) { return band.type == wanted; });
    };
    switch (type) {
    case BandType::PageHeader:
    case BandType::ReportTitle:
    case BandType::ColumnHeader:
        // Title, page header, column header, summary and page footer each occur at most once at
        // the top level; a second one is refused.
        if (hasTop(type))
            return std::nullopt;
        return insertNewBand({}, topIndex([](BandType t) {
                                 return t == BandType::PageHeader || t == BandType::ReportTitle ||
                                        t == BandType::ColumnHeader;
                             }),
                             type);
    case BandType::Data:
        return insertNewBand({}, topIndex([](BandType t) {
                                 return t != BandType::ReportSummary && t != BandType::PageFooter;
                             }),
                             type);
    case BandType::ReportSummary:
        if (hasTop(type))
            return std::nullopt;
        return insertNewBand({}, topIndex([](BandType t) { return t != BandType::PageFooter; }),
                             type);
    case BandType::PageFooter:
        if (hasTop(type))
            return std::nullopt;
        return insertNewBand({}, int(top.size()), type);
    case BandType::Child: {
        // A child band goes last inside the current band, at most one per band, and never into a
        // group.
        const Band *band = LayoutTree::band(m_layout, m_currentBand);
        if (!band || band->type == BandType::Group || band->subBand(BandType::Child))
            return std::nullopt;
        return insertNewBand(m_currentBand, int(band->bands.size()), type);
    }
    case BandType::DataHeader:
    case BandType::DataFooter:
    case BandType::Group: {
        // Data headers, footers and groups go last into the nearest data band around the current
        // band: one header and one footer each, any number of groups.
        const BandPath data = enclosingBand(m_currentBand, BandType::Data);
        if (data.isEmpty())
            return std::nullopt;
        const Band *band = LayoutTree::band(m_layout, data);
        if (type != BandType::Group && band->subBand(type))
            return std::nullopt;
        return insertNewBand(data, int(band->bands.size()), type);
    }
    case BandType::GroupHeader:
    case BandType::GroupFooter: {
        // Group headers and footers go into the nearest enclosing group, at most one of each.
        const BandPath group = enclosingBand(m_currentBand, BandType::Group);
        if (group.isEmpty())
            return std::nullopt;
        const Band *band = LayoutTree::band(m_layout, group);
        if (band->subBand(type))
            return std::nullopt;
        return insertNewBand(group, int(band->bands.size()), type);
    }
    }
    return std::nullopt;
}

std::optional<BandPath> DesignerDocument::addDetailBand()
{
    // A detail band is a Data band nested as the last sub-band of the nearest enclosing data band.
    const BandPath data = enclosingBand(m_currentBand, BandType::Data);
    if (data.isEmpty())
        return std::nullopt;
    return insertNewBand(data, int(LayoutTree::band(m_layout, data)->bands.size()), BandType::Data);
}

bool DesignerDocument::setPage(const report::PageSetup &page, const QString &name)
{
    if (page == m_layout.page && name == m_layout.name)
        return false;
    m_undo.push(new PageCommand(*this, page, name));
    return true;
}

bool DesignerDocument::setFormBackground(const report::FormBackground &form)
{
    if (form == m_layout.form)
        return false;
    m_undo.push(new FormBackgroundCommand(*this, form));
    return true;
}

// ---- clipboard ----

QByteArray DesignerDocument::copySelection() const
{
    // The copy is a whole layout with one report title band holding the objects at their band
    // coordinates, serialized by the layout writer; the band is at least as tall as the lowest
    // object's bottom.
    if (m_selection.isEmpty())
        return {};
    ReportLayout copied;
    Band band;
    band.type = BandType::ReportTitle;
    for (const ObjectAddress &address : m_selection) {
        ReportObject object = *LayoutTree::object(m_layout, address);
        // A picture read from a file travels with its data: the copy may land in a layout
        // elsewhere.
        if (!object.pictureFile.isEmpty() && !object.pictureData.isEmpty() &&
            object.pictureFormat != report::PictureFormat::None)
            object.pictureFile.clear();
        band.objects.append(object);
        // Objects ending at 12 and 18 mm give a band at least 18 mm high.
        band.height = std::max(band.height, object.rect.normalized().bottom());
    }
    copied.bands.push_back(band);
    return report::LayoutWriter::write(copied);
}

bool DesignerDocument::paste(const QByteArray &copied, double offset)
{
    // Pictures the copy names by file are looked for beside this layout; a layout without a
    // file has no folder, and an empty one stands in.
    const QTemporaryDir noFolder;
    const QString folder = m_path.isEmpty() ? noFolder.path() : QFileInfo(m_path).absolutePath();
    report::LayoutReader reader;
    // Only the first band's objects are pasted, into the current band; unreadable data, an empty
    // copy or no current band pastes nothing.
    const auto layout = reader.read(copied, folder);
    if (!layout || layout->bands.empty() || layout->bands.front().objects.isEmpty())
        return false;
    const QList<ReportObject> *target = LayoutTree::objects(m_layout, m_currentBand);
    if (!target)
        return false;
    QList<ReportObject> objects = layout->bands.front().objects;
    for (ReportObject &object : objects) {
        // Each pasted object is shifted by offset until no object already in the band has the same
        // rect. Pasting one object three times into its own band at offset 2 lands the copies at
        // +2, +4 and +6.
        while (std::any_of(target->begin(), target->end(), [&](const ReportObject &present) {
            return present.rect == object.rect;
        }))
            object.rect.translate(offset, offset);
    }
    return insertObjects(m_currentBand, objects, QStringLiteral("Yapıştır"));
}

bool DesignerDocument::duplicateSelection(double offset)
{
    if (m_selection.isEmpty())
        return false;
    // appended counts the copies already given to each band, so two copies into a band of 5
    // objects get indices 5 and 6, after every existing object.
    QList<ObjectAddress> sorted = m_selection;
    std::sort(sorted.begin(), sorted.end());
    QMap<BandPath, int> appended;
    QList<ObjectAddress> addresses;
    QList<ReportObject> objects;
    for (const ObjectAddress &address : sorted) {
        ReportObject copy = *LayoutTree::object(m_layout, address);
        copy.rect.translate(offset, offset);
        const int count = int(LayoutTree::objects(m_layout, address.band)->size());
        addresses.append({address.band, count + appended[address.band]++});
        objects.append(copy);
    }
    // Sorted by band and index, the copies' addresses ascend as insertion wants them.
    m_undo.push(new InsertObjectsCommand(*this, QStringLiteral("Çoğalt"), addresses, objects));
    return true;
}

} // namespace kovra::designer
