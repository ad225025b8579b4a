#pragma once

#include "report/accumulator.h"
#include "report/evaluator.h"
#include "report/reportengine.h"
#include "report/textmeasurer.h"
#include "report/texttemplate.h"

#include <QSet>

#include <map>
#include <memory>
#include <vector>

namespace kovra::report {

// One preparation of a layout: walks the bands over the data and fills pages.
//
// Totals over rows are kept per aggregate and per band that shows it. Report and group totals
// grow while rows are rendered; page, carried-forward and brought-forward totals grow only when a
// row is committed to a page, so a row that moves to the next page counts there and nowhere else.
// A band that does not fit on the page moves to the next one, except a growing band taller than
// a whole page: that one fills this page and goes on over the next ones (BandSplitter), its
// rows counting on its first page. A band printed at the foot of the page takes its children
// along: together they sit as low as the page allows.
class ReportRun : public EvaluationContext
{
public:
    explicit ReportRun(const ReportEngine &engine);

    PreparedReport prepare();

    QVariant field(const ExpressionNode &node) override;
    QVariant variable(const ExpressionNode &node) override;
    QVariant aggregate(const ExpressionNode &node) override;

private:
    enum class Scope { Page, Group, Report };

    struct AggregateState
    {
        const ExpressionNode *node = nullptr;
        const Band *dataBand = nullptr;
        const Band *groupBand = nullptr;
        Scope scope = Scope::Report;
        Accumulator report;
        Accumulator group;
        Accumulator page;
        Accumulator running;
        Accumulator brought;
    };

    struct BandInstance
    {
        const Band *band = nullptr;
        double height = 0.0;
        QList<PlacedObject> objects;
        std::vector<std::pair<AggregateState *, QVariant>> contributions;
    };

    struct DataLevel
    {
        const Band *band;
        DataSource *source;
    };

    // Compiling: every expression of the layout is parsed once, keyed by the text's address.
    void compile();
    void compileBand(const Band &band, const Band *dataBand, const Band *group, Scope scope);
    void compileTemplate(const QString &text, const Band *owner, const Band *dataBand,
                         const Band *group, Scope scope);
    void compileExpression(const QString &text, const Band *owner, const Band *dataBand,
                           const Band *group, Scope scope);
    void noteNode(const ExpressionNode &node, const Band *owner, const Band *dataBand,
                  const Band *group, Scope scope);
    void registerAggregates(const ExpressionNode &root, const Band *owner, const Band *dataBand,
                            const Band *group, Scope scope);
    const Band *dataBandNamed(const QString &name) const;

    // Running.
    void runPass(bool layoutPass);
    void startPage();
    void closePage(bool lastPage);
    void newPage();
    bool pageHasBody() const;
    void runData(const Band &data);
    void printDataRow(const Band &data);
    void openGroup(const Band &group);
    void closeGroup(const Band &group);
    void printBand(const Band &band);
    void printChildren(const Band &band);
    void printAtFoot(const Band &band);
    BandInstance render(const Band &band);
    void renderObjects(const Band &band, BandInstance &instance);
    void renderAndPlace(const Band &band);
    void renderObject(const ReportObject &object, QList<PlacedObject> &placed);
    void place(BandInstance instance, bool honourBottom = true);
    bool goesOverPages(const BandInstance &instance) const;
    void placeOverPages(BandInstance &instance);
    void commit(BandInstance &instance, double y);
    void flush(std::vector<BandInstance> staged);
    bool condition(const QString &expression);
    QVariant value(const QString &expression);

    const ReportEngine &m_engine;
    const ReportLayout &m_layout;
    TextMeasurer m_measurer;
    std::vector<std::unique_ptr<TextTemplate>> m_templateStore;
    std::vector<std::unique_ptr<ExpressionNode>> m_expressionStore;
    QHash<const QString *, const TextTemplate *> m_templates;
    QHash<const QString *, const ExpressionNode *> m_expressions;
    std::map<std::pair<const ExpressionNode *, const Band *>, AggregateState> m_aggregates;
    QHash<const Band *, QList<AggregateState *>> m_aggregatesByDataBand;
    QSet<const Band *> m_pageDependentBands; // show [Page], [TotalPages] or page totals
    bool m_usesTotalPages = false;

    QDateTime m_now;
    PreparedReport m_report;
    bool m_layoutPass = false;
    int m_pageNumber = 0;
    int m_totalPages = 0;
    int m_line = 0;
    int m_placements = 0;
    double m_y = 0.0;
    double m_bodyTop = 0.0;
    double m_bodyBottom = 0.0;
    bool m_fixedPlacement = false;
    const Band *m_currentBand = nullptr;
    std::vector<DataLevel> m_dataLevels;
    std::vector<const Band *> m_reprint;
    std::vector<BandInstance> *m_staging = nullptr;
    std::vector<BandInstance> m_groupStaging;
    const Band *m_stagingGroup = nullptr;
    QHash<QString, QVariantMap> m_rowOverrides; // dataset (upper case) -> fields of the last row
    // dataset (upper case) -> the fields any expression of the layout reads from it
    QHash<QString, QSet<QString>> m_fieldsRead;
};

} // namespace kovra::report
