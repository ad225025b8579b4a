/*
 * Lays a ReportLayout out into pages in one or two passes. compile() parses every printWhen,
 * condition and object text once, keyed by the address of the string in m_layout, and notes the
 * fields read, the aggregates and the bands whose output depends on the page. runPass() then walks
 * the top-level bands; runData drives each data band row by row, opening and closing groups, and
 * every band goes through render(), an optional staging buffer for keep-together or foot
 * placement, and commit() at m_y, with page breaks wherever m_bodyBottom would be passed. Report
 * and group totals are gathered when a band is rendered, page and running totals when it is
 * committed.
 */
#include "report/reportrun.h"

#include "report/bandsplitter.h"
#include "report/valuetext.h"

#include <algorithm>

namespace kovra::report {

namespace {

// All comparisons of heights against the page's body allow this much, so rounding in millimetre
// sums does not force a page break.
constexpr double placementTolerance = 0.001; // mm

// The current row's values of the fields the layout reads (upper-case names).
QVariantMap snapshot(const DataSource &source, const QSet<QString> &fields)
{
    // Only the fields the layout reads are copied; any other field read through the snapshot is an
    // invalid QVariant.
    QVariantMap row;
    for (const QString &name : fields)
        row.insert(name, source.value(name));
    return row;
}

double objectBottom(const ReportObject &object)
{
    // The larger of top and top + height, so an object drawn with a negative height still counts
    // from its top.
    return qMax(object.rect.top(), object.rect.top() + object.rect.height());
}

bool sideBySide(const QRectF &a, const QRectF &b)
{
    // True when the two horizontal ranges overlap by more than a touch; negative widths count as
    // zero.
    return a.left() < b.left() + qMax(b.width(), 0.0) && b.left() < a.left() + qMax(a.width(), 0.0);
}

// How far each object moves down when texts above it grew (or up when they shrank): an object
// keeps its distance to every object above it that no other object between them covers, so
// that it follows the lowest lower edge among them and growth adds up down a stack of texts.
std::vector<double> followingShifts(const std::vector<QRectF> &design,
                                    const std::vector<double> &deltas)
{
    // Objects are visited top first; the stable sort keeps design order among equal tops, so every
    // object above one has its shift settled before it.
    const size_t count = design.size();
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return design[a].top() < design[b].top(); });
    // An upper object is above a lower one when its bottom is no lower than the other's top and
    // they share some horizontal range.
    auto above = [&](size_t upper, size_t lower) {
        return design[upper].bottom() <= design[lower].top() + placementTolerance &&
               sideBySide(design[upper], design[lower]);
    };
    std::vector<double> shifts(count, 0.0);
    for (size_t position = 0; position < count; ++position) {
        const size_t object = order[position];
        bool found = false;
        double shift = 0.0;
        for (size_t before = 0; before < position; ++before) {
            const size_t upper = order[before];
            if (!above(upper, object))
                continue;
            // An upper object is skipped when another sits between it and this one; that middle
            // object already carries its shift. Without this, if A is unchanged and B below it
            // shrinks by 4, C under both would keep A's shift of 0 instead of rising with B by 4.
            bool covered = false;
            for (size_t between = 0; between < position && !covered; ++between) {
                const size_t other = order[between];
                covered = other != upper && above(upper, other) && above(other, object);
            }
            if (covered)
                continue;
            // Following an upper object means moving by its own shift plus its own growth; the
            // largest of these wins, and an object with nothing above stays at 0.
            const double moved = shifts[upper] + deltas[upper];
            shift = found ? qMax(shift, moved) : moved;
            found = true;
        }
        shifts[object] = shift;
    }
    return shifts;
}

} // namespace

// Without a set time, [Date] and [Time] read the moment this run was created.
ReportRun::ReportRun(const ReportEngine &engine)
    : m_engine(engine), m_layout(engine.m_layout),
      m_now(engine.m_now.isValid() ? engine.m_now : QDateTime::currentDateTime())
{}

// Parsing happens once; when [TotalPages] is used, a first pass only counts pages, then the real
// pass reads m_totalPages from it.
PreparedReport ReportRun::prepare()
{
    compile();
    if (m_usesTotalPages) {
        runPass(true);
        m_totalPages = int(m_report.pages.size());
    }
    runPass(false);
    return std::move(m_report);
}

// ---- compiling ----

void ReportRun::compile()
{
    // Page headers, page footers and column headers are compiled in page scope; a top-level data
    // band is its own data band for aggregates.
    for (const Band &band : m_layout.bands) {
        const bool pageBand = band.type == BandType::PageHeader ||
                              band.type == BandType::PageFooter ||
                              band.type == BandType::ColumnHeader;
        compileBand(band, band.type == BandType::Data ? &band : nullptr, nullptr,
                    pageBand ? Scope::Page : Scope::Report);
    }
    for (const ReportObject &object : m_layout.pageObjects) {
        // Page and background objects have no owner band, matching the null m_currentBand
        // closePage sets before rendering them.
        compileExpression(object.printWhen, nullptr, nullptr, nullptr, Scope::Page);
        compileTemplate(object.text, nullptr, nullptr, nullptr, Scope::Page);
    }
    for (const ReportObject &object : m_layout.backgroundObjects) {
        compileExpression(object.printWhen, nullptr, nullptr, nullptr, Scope::Page);
        compileTemplate(object.text, nullptr, nullptr, nullptr, Scope::Page);
    }
    // Each aggregate is listed under the data band whose rows feed it; an aggregate naming a
    // missing band has none and is never fed.
    for (auto &[key, state] : m_aggregates) {
        if (state.dataBand)
            m_aggregatesByDataBand[state.dataBand].append(&state);
    }
}

void ReportRun::compileBand(const Band &band, const Band *dataBand, const Band *group, Scope scope)
{
    compileExpression(band.printWhen, &band, dataBand, group, scope);
    compileExpression(band.condition, &band, dataBand, group, scope);
    for (const ReportObject &object : band.objects) {
        compileExpression(object.printWhen, &band, dataBand, group, scope);
        compileTemplate(object.text, &band, dataBand, group, scope);
    }
    for (const Band &inner : band.bands) {
        switch (inner.type) {
        case BandType::Data:
            // A nested data band starts its own data context and leaves any group behind.
            compileBand(inner, &inner, nullptr, Scope::Report);
            break;
        case BandType::Group:
            // A group keeps the enclosing data band but becomes the group for aggregates in group
            // scope.
            compileBand(inner, dataBand, &inner, Scope::Group);
            break;
        default:
            compileBand(inner, dataBand, group, scope);
            break;
        }
    }
}

void ReportRun::compileTemplate(const QString &text, const Band *owner, const Band *dataBand,
                                const Band *group, Scope scope)
{
    if (text.isEmpty())
        return;
    auto parsed = std::make_unique<TextTemplate>();
    QString error;
    // A text that fails to parse adds a warning and is kept as an empty template, so its object
    // still prints with empty text.
    if (!parsed->parse(text, &error)) {
        m_report.warnings << error;
        parsed->parse(QString(), nullptr);
    }
    parsed->visit(
        [&](const ExpressionNode &node) { noteNode(node, owner, dataBand, group, scope); });
    // Lookups go by the address of the layout's string, so evaluation must use the same m_layout
    // strings that were compiled.
    m_templates.insert(&text, parsed.get());
    m_templateStore.push_back(std::move(parsed));
}

void ReportRun::compileExpression(const QString &text, const Band *owner, const Band *dataBand,
                                  const Band *group, Scope scope)
{
    if (text.isEmpty())
        return;
    QString error;
    auto parsed = Expression::parse(text, &error);
    // An expression that fails to parse is not stored, so condition() treats it as false and
    // value() as invalid.
    if (!parsed) {
        m_report.warnings << error;
        return;
    }
    visitNodes(*parsed,
               [&](const ExpressionNode &node) { noteNode(node, owner, dataBand, group, scope); });
    m_expressions.insert(&text, parsed.get());
    m_expressionStore.push_back(std::move(parsed));
}

void ReportRun::noteNode(const ExpressionNode &node, const Band *owner, const Band *dataBand,
                         const Band *group, Scope scope)
{
    if (node.kind == ExpressionNode::Kind::Field)
        m_fieldsRead[node.dataset].insert(node.name);
    const bool isVariable = node.kind == ExpressionNode::Kind::Variable;
    if (isVariable && node.name == QLatin1String("TOTALPAGES"))
        m_usesTotalPages = true;
    // A band showing [Page], [TotalPages], a page-scope aggregate or a carried or brought forward
    // total is rendered again when it moves to a new page. This uses the scope it was compiled in,
    // before any scope argument is read.
    if ((isVariable &&
         (node.name == QLatin1String("PAGE") || node.name == QLatin1String("TOTALPAGES"))) ||
        (node.isAggregate() &&
         (scope == Scope::Page || node.name.endsWith(QLatin1String("FORWARD")))))
        m_pageDependentBands.insert(owner);
    if (node.isAggregate())
        registerAggregates(node, owner, dataBand, group, scope);
}

void ReportRun::registerAggregates(const ExpressionNode &node, const Band *owner,
                                   const Band *dataBand, const Band *group, Scope scope)
{
    AggregateState state;
    state.node = &node;
    state.groupBand = group;
    state.scope = scope;
    const bool isCount = node.name == QLatin1String("COUNT");
    // COUNT has no value argument, so its band name comes first; the others take the value first,
    // e.g. SUM(value, "Lines", "page").
    const size_t bandArgument = isCount ? 0 : 1;
    const Band *named = nullptr;
    if (node.children.size() > bandArgument) {
        named = dataBandNamed(node.children[bandArgument]->constant.toString());
        // An unknown band name adds a warning and leaves the aggregate without a data band.
        if (!named)
            m_report.warnings << QStringLiteral("\"%1\" adlı veri bandı yok")
                                     .arg(node.children[bandArgument]->constant.toString());
    } else {
        // With no band named, the aggregate counts the enclosing data band, or else the layout's
        // first one.
        named = dataBand ? dataBand : dataBandNamed(QString());
    }
    state.dataBand = named;
    if (node.children.size() > bandArgument + 1) {
        const QString scopeName = node.children[bandArgument + 1]->constant.toString().toLower();
        // The scope argument is read without case; "group" outside any group falls back to report
        // scope, as does any other word.
        if (scopeName == QLatin1String("page"))
            state.scope = Scope::Page;
        else if (scopeName == QLatin1String("group") && group)
            state.scope = Scope::Group;
        else
            state.scope = Scope::Report;
    }
    // The key pairs the node with its owning band, so aggregate() finds it only while
    // m_currentBand is that band.
    m_aggregates.emplace(std::make_pair(&node, owner), state);
}

// The data band of that name; with no name, the first data band of the layout.
const Band *ReportRun::dataBandNamed(const QString &name) const
{
    // A stack filled in reverse gives a depth-first walk in document order, so the first match is
    // the first in the layout.
    std::vector<const Band *> pending;
    for (auto it = m_layout.bands.rbegin(); it != m_layout.bands.rend(); ++it)
        pending.push_back(&*it);
    while (!pending.empty()) {
        const Band *band = pending.back();
        pending.pop_back();
        if (band->type == BandType::Data &&
            (name.isEmpty() || band->name.compare(name, Qt::CaseInsensitive) == 0))
            return band;
        for (auto it = band->bands.rbegin(); it != band->bands.rend(); ++it)
            pending.push_back(&*it);
    }
    return nullptr;
}

// ---- evaluation ----

QVariant ReportRun::field(const ExpressionNode &node)
{
    // While a group or data footer prints, the source has moved past the last row, so the last
    // row's snapshot for that dataset answers instead.
    if (!m_rowOverrides.isEmpty()) {
        const auto override = m_rowOverrides.constFind(node.dataset);
        if (override != m_rowOverrides.constEnd())
            return override->value(node.name);
    }
    // Dataset names here are upper-case, matching the keys addDataSource used; a missing source
    // gives an invalid value.
    const DataSource *source = m_engine.m_sources.value(node.dataset);
    return source ? source->value(node.name) : QVariant();
}

QVariant ReportRun::variable(const ExpressionNode &node)
{
    const QString &name = node.name;
    // Built-in variables come first; [Line] is the row number within the current data band.
    if (name == QLatin1String("PAGE"))
        return m_pageNumber;
    if (name == QLatin1String("TOTALPAGES"))
        return m_totalPages;
    if (name == QLatin1String("LINE"))
        return m_line;
    if (name == QLatin1String("DATE"))
        return m_now.date();
    if (name == QLatin1String("TIME"))
        return m_now.time();
    QVariant value;
    if (m_engine.m_valueHandler)
        m_engine.m_valueHandler(node.spelling, value);
    return value;
}

QVariant ReportRun::aggregate(const ExpressionNode &node)
{
    // Nothing is found when the node is evaluated under another band than the one it was compiled
    // for; the result is then invalid.
    const auto found = m_aggregates.find(std::make_pair(&node, m_currentBand));
    if (found == m_aggregates.end())
        return {};
    const AggregateState &state = found->second;
    // The carried forward total is the running sum including everything committed so far; the
    // brought forward one is that sum as it stood when the previous page closed.
    if (node.name == QLatin1String("CARRIEDFORWARD"))
        return state.running.result(QStringLiteral("SUM"));
    if (node.name == QLatin1String("BROUGHTFORWARD"))
        return state.brought.result(QStringLiteral("SUM"));
    switch (state.scope) {
    case Scope::Page:
        return state.page.result(node.name);
    case Scope::Group:
        return state.group.result(node.name);
    case Scope::Report:
        break;
    }
    return state.report.result(node.name);
}

bool ReportRun::condition(const QString &expression)
{
    // An empty condition always holds; one that failed to parse never does.
    if (expression.isEmpty())
        return true;
    const ExpressionNode *node = m_expressions.value(&expression);
    return node && isTrue(evaluate(*node, *this));
}

QVariant ReportRun::value(const QString &expression)
{
    const ExpressionNode *node = m_expressions.value(&expression);
    return node ? evaluate(*node, *this) : QVariant();
}

// ---- pages ----

void ReportRun::runPass(bool layoutPass)
{
    m_layoutPass = layoutPass;
    // Compile warnings survive the reset; everything else starts again from page one.
    const QStringList warnings = m_report.warnings;
    m_report = PreparedReport();
    m_report.warnings = warnings;
    m_pageNumber = 0;
    m_line = 0;
    m_placements = 0;
    m_reprint.clear();
    m_dataLevels.clear();
    m_rowOverrides.clear();
    m_staging = nullptr;
    m_stagingGroup = nullptr;
    m_groupStaging.clear();
    // Every pass starts its totals from nothing, so the layout pass does not double the output
    // pass's totals.
    for (auto &[key, state] : m_aggregates) {
        state.report.reset();
        state.group.reset();
        state.page.reset();
        state.running.reset();
        state.brought.reset();
    }
    startPage();
    // Only data bands and the report summary are walked here; headers, title and footers are
    // placed by startPage and closePage.
    for (const Band &band : m_layout.bands) {
        if (band.type == BandType::Data)
            runData(band);
        else if (band.type == BandType::ReportSummary)
            printBand(band);
    }
    // The last page is closed with lastPage set, so footers without printOnLastPage leave it out.
    closePage(true);
}

void ReportRun::startPage()
{
    const PageSetup &setup = m_layout.page;
    PreparedPage page;
    page.size = setup.size();
    page.form = m_layout.form;
    m_report.pages.append(page);
    ++m_pageNumber;
    // Page totals restart on every page.
    for (auto &[key, state] : m_aggregates)
        state.page.reset();

    m_y = setup.marginTop;
    double footerHeight = 0.0;
    // The body ends above the tallest page footer, even on pages where that footer does not print:
    // on A4 with a 10 mm bottom margin and a 15 mm footer, the body ends at 272 mm.
    for (const Band &band : m_layout.bands) {
        if (band.type == BandType::PageFooter)
            footerHeight = qMax(footerHeight, band.height);
    }
    m_bodyBottom = page.size.height() - setup.marginBottom - footerHeight;

    // Bands placed while this is set go straight to m_y, never break the page and ignore
    // printAtBottom.
    m_fixedPlacement = true;
    for (const Band &band : m_layout.bands) {
        if (band.type == BandType::PageHeader && (m_pageNumber > 1 || band.printOnFirstPage))
            printBand(band);
    }
    // The report title opens the first page, between its page header and the column header.
    for (const Band &band : m_layout.bands) {
        if (band.type == BandType::ReportTitle && m_pageNumber == 1)
            printBand(band);
    }
    for (const Band &band : m_layout.bands) {
        if (band.type == BandType::ColumnHeader && (m_pageNumber > 1 || band.printOnFirstPage))
            printBand(band);
    }
    // Data and group headers marked to reprint repeat here, outermost first, as they were opened.
    for (const Band *band : m_reprint)
        printBand(*band);
    m_fixedPlacement = false;
    // m_bodyTop marks where the body begins, so pageHasBody() can tell an empty page from one with
    // content.
    m_bodyTop = m_y;
}

void ReportRun::closePage(bool lastPage)
{
    const PageSetup &setup = m_layout.page;
    for (const Band &band : m_layout.bands) {
        // On a single-page report both the first-page and the last-page rule apply.
        if (band.type != BandType::PageFooter || (lastPage && !band.printOnLastPage) ||
            (m_pageNumber == 1 && !band.printOnFirstPage))
            continue;
        m_currentBand = &band;
        if (!condition(band.printWhen))
            continue;
        BandInstance instance = render(band);
        // A footer is rendered first so a grown footer is still set against the bottom margin.
        commit(instance,
               m_report.pages.last().size.height() - setup.marginBottom - instance.height);
    }
    // Page objects print only in the real pass; background objects follow them on the list and are
    // marked so output can leave them out.
    if (!m_layoutPass) {
        m_currentBand = nullptr;
        QList<PlacedObject> placed;
        for (const ReportObject &object : m_layout.pageObjects)
            renderObject(object, placed);
        const int firstBackground = int(placed.size());
        for (const ReportObject &object : m_layout.backgroundObjects)
            renderObject(object, placed);
        for (int i = firstBackground; i < placed.size(); ++i)
            placed[i].background = true;
        m_report.pages.last().objects.append(placed);
    }
    // The running totals as they stand at this page's end become what the next page brings
    // forward.
    for (auto &[key, state] : m_aggregates)
        state.brought = state.running;
    // The handler sees each finished page with a zero-based index, and never in the layout pass.
    if (!m_layoutPass && m_engine.m_pageHandler)
        m_engine.m_pageHandler(m_report.pages.last(), int(m_report.pages.size()) - 1);
}

void ReportRun::newPage()
{
    closePage(false);
    startPage();
}

bool ReportRun::pageHasBody() const
{
    // True once anything lies below the headers; page breaks need it, so an empty page is never
    // left for another.
    return m_y > m_bodyTop + placementTolerance;
}

// ---- data ----

void ReportRun::runData(const Band &data)
{
    DataSource *source = m_engine.m_sources.value(data.dataset.toUpper());
    if (!source) {
        const QString warning = QStringLiteral("\"%1\" veri kümesi yok").arg(data.dataset);
        // A missing dataset is warned about once, though a detail band may look for it on every
        // master row and in both passes.
        if (!m_report.warnings.contains(warning))
            m_report.warnings << warning;
        return;
    }
    // A nested data band lets the handler move the detail source to the master's current row
    // before first() is called.
    if (!m_dataLevels.empty() && m_engine.m_detailHandler)
        m_engine.m_detailHandler(m_dataLevels.back().source->name(), source->name());
    source->first();
    // An empty dataset prints nothing, not even its header or footer.
    if (source->eof())
        return;
    m_dataLevels.push_back({&data, source});
    // The reprint list and [Line] are restored on return, so a detail band's headers and row
    // numbers do not leak into the master.
    const size_t reprintMark = m_reprint.size();
    const int savedLine = m_line;
    const Band *header = data.subBand(BandType::DataHeader);
    const Band *footer = data.subBand(BandType::DataFooter);
    std::vector<const Band *> groups;
    for (const Band &inner : data.bands) {
        if (inner.type == BandType::Group)
            groups.push_back(&inner);
    }
    if (header) {
        printBand(*header);
        if (header->reprintOnEachPage)
            m_reprint.push_back(header);
    }

    const QString key = source->name().toUpper();
    // A last-row snapshot is kept only when a footer or group footer may need it.
    const bool keepLastRow = footer || !groups.empty();
    const QSet<QString> fieldsRead = m_fieldsRead.value(key);
    QVariantList groupValues(int(groups.size()));
    QVariantMap lastRow;
    int row = 0;
    for (bool firstRow = true; !source->eof(); firstRow = false) {
        QVariantList current;
        for (const Band *group : groups) {
            // Each group's condition is evaluated under the group band, so aggregates compiled for
            // it are found.
            m_currentBand = group;
            current << value(group->condition);
        }
        size_t changed = groups.size();
        // The first group whose value changed is found; every group inside it changes too. On the
        // first row all groups open.
        for (size_t i = 0; i < groups.size(); ++i) {
            if (firstRow || !valuesEqual(current[int(i)], groupValues[int(i)])) {
                changed = i;
                break;
            }
        }
        // With groups Customer and Invoice, a new customer closes Invoice then Customer, reading
        // the previous row's values, and opens Customer then Invoice.
        if (!firstRow && changed < groups.size()) {
            m_rowOverrides.insert(key, lastRow);
            for (size_t i = groups.size(); i-- > changed;)
                closeGroup(*groups[i]);
            m_rowOverrides.remove(key);
        }
        for (size_t i = changed; i < groups.size(); ++i) {
            groupValues[int(i)] = current[int(i)];
            openGroup(*groups[i]);
        }
        // Rows are numbered from 1.
        m_line = ++row;
        printDataRow(data);
        if (keepLastRow)
            lastRow = snapshot(*source, fieldsRead);
        source->next();
    }
    // After the last row every group is closed, innermost first, and the data footer printed, all
    // reading the last row.
    m_rowOverrides.insert(key, lastRow);
    for (size_t i = groups.size(); i-- > 0;)
        closeGroup(*groups[i]);
    if (footer)
        printBand(*footer);
    m_rowOverrides.remove(key);

    m_reprint.resize(reprintMark);
    m_line = savedLine;
    m_dataLevels.pop_back();
}

void ReportRun::printDataRow(const Band &data)
{
    std::vector<BandInstance> staged;
    // A row kept together holds its own band, its children and its nested detail bands in one
    // buffer; inside an outer staging the outer buffer is used instead.
    const bool stage = data.keepTogether && !m_staging;
    if (stage)
        m_staging = &staged;
    m_currentBand = &data;
    if (condition(data.printWhen)) {
        renderAndPlace(data);
        printChildren(data);
        for (const Band &inner : data.bands) {
            if (inner.type == BandType::Data)
                runData(inner);
        }
    }
    if (stage) {
        m_staging = nullptr;
        flush(std::move(staged));
    }
}

void ReportRun::openGroup(const Band &group)
{
    // Group totals restart when this group opens.
    for (auto &[key, state] : m_aggregates) {
        if (state.groupBand == &group)
            state.group.reset();
    }
    // A group kept together collects everything from its header up to its footer and flushes at
    // closeGroup.
    if (group.keepTogether && !m_staging) {
        m_staging = &m_groupStaging;
        m_stagingGroup = &group;
    }
    if (const Band *header = group.subBand(BandType::GroupHeader)) {
        printBand(*header);
        if (header->reprintOnEachPage)
            m_reprint.push_back(header);
    }
}

void ReportRun::closeGroup(const Band &group)
{
    if (const Band *footer = group.subBand(BandType::GroupFooter))
        printBand(*footer);
    const Band *header = group.subBand(BandType::GroupHeader);
    // Once the group closes, its header no longer repeats on new pages.
    m_reprint.erase(std::remove(m_reprint.begin(), m_reprint.end(), header), m_reprint.end());
    if (m_stagingGroup == &group) {
        m_staging = nullptr;
        m_stagingGroup = nullptr;
        flush(std::exchange(m_groupStaging, {}));
    }
}

// ---- bands ----

void ReportRun::printBand(const Band &band)
{
    // A band printed at the foot is handled whole by printAtFoot, except inside staging or fixed
    // placement, where it is placed like any other band.
    if (band.printAtBottom && !m_staging && !m_fixedPlacement) {
        printAtFoot(band);
        return;
    }
    m_currentBand = &band;
    if (condition(band.printWhen))
        renderAndPlace(band);
    else if (band.type != BandType::Child)
        return;
    printChildren(band);
}

void ReportRun::printChildren(const Band &band)
{
    for (const Band &inner : band.bands) {
        if (inner.type == BandType::Child)
            printBand(inner);
    }
}

// The band and its children are laid out first, then placed as one block at the foot of the
// page: of this one when they fit below what it holds, else of the next. A block taller than a
// whole page is placed from where the page stands and goes on over the next ones.
void ReportRun::printAtFoot(const Band &band)
{
    std::vector<BandInstance> staged;
    // The band and its children are only rendered into this buffer; printAtFoot places them
    // itself.
    m_staging = &staged;
    m_currentBand = &band;
    if (condition(band.printWhen))
        renderAndPlace(band);
    printChildren(band);
    m_staging = nullptr;

    double total = 0.0;
    for (const BandInstance &instance : staged)
        total += instance.height;
    // A block taller than the whole body is placed in the normal flow, without being pushed to the
    // foot.
    if (total > m_bodyBottom - m_bodyTop + placementTolerance) {
        for (BandInstance &instance : staged)
            place(std::move(instance), false);
        return;
    }
    if (m_y + total > m_bodyBottom + placementTolerance && pageHasBody()) {
        newPage();
        // After the break, bands that show page numbers or page totals are rendered again for the
        // new page.
        for (BandInstance &instance : staged) {
            if (m_pageDependentBands.contains(instance.band))
                renderObjects(*instance.band, instance);
        }
    }
    // With a body ending at 272 mm and a 30 mm block, content ending at 100 mm puts the block at
    // 242 mm; content already lower than 242 mm keeps it there.
    m_y = qMax(m_y, m_bodyBottom - total);
    for (BandInstance &instance : staged) {
        commit(instance, m_y);
        m_y += instance.height;
    }
}

ReportRun::BandInstance ReportRun::render(const Band &band)
{
    BandInstance instance;
    instance.band = &band;
    m_currentBand = &band;
    // Each aggregate fed by this band takes one contribution per render: 1 for COUNT, else its
    // first argument. Report and group totals add it now; page and running totals wait for commit,
    // so a band that moves to the next page counts there.
    for (AggregateState *state : m_aggregatesByDataBand.value(&band)) {
        const QVariant contribution = state->node->name == QLatin1String("COUNT")
                                          ? QVariant(1)
                                          : evaluate(*state->node->children.front(), *this);
        state->report.add(contribution);
        state->group.add(contribution);
        instance.contributions.emplace_back(state, contribution);
    }
    renderObjects(band, instance);
    return instance;
}

void ReportRun::renderObjects(const Band &band, BandInstance &instance)
{
    m_currentBand = &band;
    // Objects are rendered afresh, so a band rendered again after a page break shows the new
    // page's values.
    instance.objects.clear();
    instance.height = band.height;
    // Counting pages needs only heights, and only a growing or shrinking band's height depends
    // on its objects.
    if (m_layoutPass && !band.canGrow && !band.canShrink)
        return;
    // Design rects and height changes of the objects rendered, in the order rendered.
    std::vector<QRectF> design;
    std::vector<double> deltas;
    bool changed = false;
    for (const ReportObject &object : band.objects) {
        const int before = int(instance.objects.size());
        renderObject(object, instance.objects);
        // An object whose printWhen fails adds nothing and is left out of design and deltas, so
        // their indices stay those of instance.objects.
        if (int(instance.objects.size()) == before)
            continue;
        design.push_back(object.rect);
        deltas.push_back(0.0);
        if (object.kind != ObjectKind::Text || !(object.canGrow || object.canShrink))
            continue;
        ReportObject &placed = instance.objects.last().object;
        // Only texts that may grow or shrink are measured; a canGrow text keeps its design height
        // when the measure is smaller, a canShrink text when it is larger.
        const double needed = m_measurer.heightFor(object, placed.text);
        double height = object.rect.height();
        if ((object.canGrow && needed > height) || (object.canShrink && needed < height))
            height = needed;
        if (qAbs(height - object.rect.height()) > placementTolerance) {
            deltas.back() = height - object.rect.height();
            placed.rect.setHeight(height);
            changed = true;
        }
    }
    // Shifts are worked out only when some height changed: a text growing from 5 to 12 mm moves an
    // object below it by 7 mm.
    const std::vector<double> shifts =
        changed ? followingShifts(design, deltas) : std::vector<double>(design.size(), 0.0);
    // The band's content ends at the lowest object bottom; a canShrink band with no object printed
    // shrinks to zero height.
    double bottom = 0.0;
    for (size_t i = 0; i < design.size(); ++i) {
        PlacedObject &placed = instance.objects[int(i)];
        placed.object.rect.translate(0, shifts[i]);
        bottom = qMax(bottom, objectBottom(placed.object));
    }
    instance.height = band.height;
    if (band.canGrow && bottom > instance.height)
        instance.height = bottom;
    if (band.canShrink && bottom < instance.height)
        instance.height = bottom;
}

// A band that moves to a new page after it was rendered shows that page's number and totals,
// so it is rendered again there (its rows still count once).
void ReportRun::renderAndPlace(const Band &band)
{
    const bool placedNow = !m_staging && !m_fixedPlacement;
    // A forced break comes before rendering, so the band shows its new page's values.
    if (placedNow && band.startNewPage && pageHasBody())
        newPage();
    BandInstance instance = render(band);
    // A band that does not fit starts a new page, unless it is taller than any page and is split
    // instead. Re-rendering does not call render() again, so its rows still count once.
    if (placedNow && m_y + instance.height > m_bodyBottom + placementTolerance && pageHasBody() &&
        !goesOverPages(instance)) {
        newPage();
        if (m_pageDependentBands.contains(&band))
            renderObjects(band, instance);
    }
    // After a break the page is empty, so place() does not break again.
    place(std::move(instance));
}

void ReportRun::renderObject(const ReportObject &object, QList<PlacedObject> &placed)
{
    if (!condition(object.printWhen))
        return;
    PlacedObject result{object, false};
    if (object.kind == ObjectKind::Text || object.kind == ObjectKind::Barcode) {
        const TextTemplate *text = m_templates.value(&object.text);
        // Texts and barcodes take their final text with the object's number and date formats and
        // its zero hiding; other kinds keep their text as designed.
        result.object.text =
            text ? text->evaluate(*this, {object.numberFormat, object.dateFormat, object.hideZero})
                 : QString();
    }
    placed.append(result);
}

void ReportRun::place(BandInstance instance, bool honourBottom)
{
    // While staging, instances are only collected; flush or printAtFoot places them later.
    if (m_staging) {
        m_staging->push_back(std::move(instance));
        return;
    }
    if (!m_fixedPlacement) {
        const Band &band = *instance.band;
        if (band.startNewPage && pageHasBody())
            newPage();
        if (goesOverPages(instance))
            placeOverPages(instance);
        else if (m_y + instance.height > m_bodyBottom + placementTolerance && pageHasBody())
            newPage();
        // A foot band is pushed down so its bottom meets the body's end; printAtFoot passes false
        // when its block is too tall for that.
        if (band.printAtBottom && honourBottom)
            m_y = qMax(m_y, m_bodyBottom - instance.height);
    }
    commit(instance, m_y);
    m_y += instance.height;
}

// A growing band that a whole page could not hold either is not moved on: it fills this page.
bool ReportRun::goesOverPages(const BandInstance &instance) const
{
    // All three must hold: the band can grow, it does not fit here, and it is taller than an empty
    // body could hold.
    return instance.band->canGrow && m_y + instance.height > m_bodyBottom + placementTolerance &&
           instance.height > m_bodyBottom - m_bodyTop + placementTolerance;
}

// Places all but the last piece of the band, each filling a page; what the band adds to page
// totals counts on its first page.
void ReportRun::placeOverPages(BandInstance &instance)
{
    const BandSplitter splitter(m_measurer);
    BandSplitter::Piece piece{std::move(instance.objects), instance.height};
    // Each loop cuts the piece at the space left above the body's end; the part that fits is
    // committed and the rest moves to a new page.
    while (m_y + piece.height > m_bodyBottom + placementTolerance) {
        std::optional<BandSplitter::Piece> rest = splitter.split(piece, m_bodyBottom - m_y);
        if (!rest) {
            // Nothing fits above the footer even on an empty page: the rest is placed whole.
            if (!pageHasBody())
                break;
            // When nothing fits in the space left but the page has content, a fresh page is tried
            // before placing it whole.
            newPage();
            continue;
        }
        instance.objects = std::move(piece.objects);
        instance.height = piece.height;
        commit(instance, m_y);
        // Contributions go with the first committed piece only, so totals count the band once, on
        // its first page.
        instance.contributions.clear();
        newPage();
        piece = std::move(*rest);
    }
    // The last piece stays in the instance for place() to commit at m_y.
    instance.objects = std::move(piece.objects);
    instance.height = piece.height;
}

void ReportRun::commit(BandInstance &instance, double y)
{
    if (!m_layoutPass) {
        // Objects are moved from band coordinates to the paper: by the left margin across and the
        // band's y down. The layout pass places no objects.
        const double x = m_layout.page.marginLeft;
        PreparedPage &page = m_report.pages.last();
        ++m_placements;
        for (PlacedObject &placed : instance.objects) {
            placed.object.rect.translate(x, y);
            placed.placement = m_placements;
            page.objects.append(placed);
        }
    }
    // Page and running totals grow in both passes; the layout pass only needs heights, but the
    // running totals feed later pages either way.
    for (auto &[state, contribution] : instance.contributions) {
        state->page.add(contribution);
        state->running.add(contribution);
    }
}

// Bands kept together go to a fresh page when they do not fit on this one but would fit there.
void ReportRun::flush(std::vector<BandInstance> staged)
{
    double total = 0.0;
    for (const BandInstance &instance : staged)
        total += instance.height;
    size_t first = 0;
    // A block moves to a fresh page only when it would fit on an empty one; a taller block is
    // placed band by band with normal breaks.
    if (m_y + total > m_bodyBottom + placementTolerance && pageHasBody() &&
        total <= m_bodyBottom - m_bodyTop + placementTolerance) {
        newPage();
        // Headers that the new page has just reprinted are not placed a second time.
        while (first < staged.size() &&
               std::find(m_reprint.begin(), m_reprint.end(), staged[first].band) != m_reprint.end())
            ++first;
    }
    for (size_t i = first; i < staged.size(); ++i)
        place(std::move(staged[i]));
}

} // namespace kovra::report
