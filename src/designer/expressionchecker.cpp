/*
 * Checks a layout's band conditions and object texts against the described data. check gathers the
 * data band names once, then sends each band's printWhen and condition, and each text or barcode
 * object's text and printWhen, through checkExpression or checkText. Those parse the text and
 * visit every node with checkNode. A parse error is reported before any node is looked at, and
 * only the first problem of each band or object is kept.
 */
#include "designer/expressionchecker.h"

#include "designer/layouttree.h"

#include "report/texttemplate.h"

namespace kovra::designer {

using report::ExpressionNode;

namespace {

// The variables the engine answers itself.
bool isEngineVariable(const QString &upperName)
{
    // The list is compared case-sensitively, so a name matches only when it arrives in upper case.
    static const QStringList names{QStringLiteral("PAGE"), QStringLiteral("TOTALPAGES"),
                                   QStringLiteral("LINE"), QStringLiteral("DATE"),
                                   QStringLiteral("TIME")};
    return names.contains(upperName);
}

} // namespace

QString ExpressionChecker::checkNode(const ExpressionNode &node, const QStringList &dataBands) const
{
    switch (node.kind) {
    case ExpressionNode::Kind::Field:
        // A field is checked in two steps: the dataset must exist first, so a missing dataset
        // gives the dataset message rather than a field message.
        if (const DatasetDescription *dataset = m_data.dataset(node.dataset)) {
            if (!m_data.field(node.dataset, node.name))
                return QStringLiteral("\"%1\" veri kümesinde \"%2\" alanı yok")
                    .arg(dataset->name, node.name);
            return {};
        }
        return QStringLiteral("\"%1\" veri kümesi yok").arg(node.dataset);
    case ExpressionNode::Kind::Variable:
        // Engine variables are accepted before the described variables are asked about; the
        // message quotes the name as it was written (spelling), not the looked-up name.
        if (!isEngineVariable(node.name) && !m_data.hasVariable(node.name))
            return QStringLiteral("\"%1\" değişkeni yok").arg(node.spelling);
        return {};
    case ExpressionNode::Kind::Call:
        if (node.isAggregate()) {
            // COUNT takes the band name as its first argument (child 0) and the other aggregates
            // as their second (child 1); an aggregate without that argument is not checked.
            const size_t bandArgument = node.name == QLatin1String("COUNT") ? 0 : 1;
            if (node.children.size() > bandArgument) {
                const QString band = node.children[bandArgument]->constant.toString();
                // Band names match in any letter case, so "lines" finds a band named "Lines".
                if (!dataBands.contains(band, Qt::CaseInsensitive))
                    return QStringLiteral("\"%1\" adlı veri bandı yok").arg(band);
            }
        }
        return {};
    default:
        return {};
    }
}

QString ExpressionChecker::checkText(const QString &text, const QStringList &dataBands) const
{
    report::TextTemplate parsed;
    QString error;
    if (!parsed.parse(text, &error))
        return error;
    QString problem;
    // The visitor still runs over every node, but only the first non-empty message is stored.
    parsed.visit([&](const ExpressionNode &node) {
        if (problem.isEmpty())
            problem = checkNode(node, dataBands);
    });
    return problem;
}

QString ExpressionChecker::checkExpression(const QString &expression,
                                           const QStringList &dataBands) const
{
    // An empty expression, such as a band with no print condition, always passes.
    if (expression.isEmpty())
        return {};
    QString error;
    const auto parsed = report::Expression::parse(expression, &error);
    if (!parsed)
        return QStringLiteral("\"%1\" ifadesinde %2").arg(expression, error);
    QString problem;
    report::visitNodes(*parsed, [&](const ExpressionNode &node) {
        if (problem.isEmpty())
            problem = checkNode(node, dataBands);
    });
    return problem;
}

QList<ExpressionProblem> ExpressionChecker::check(const report::ReportLayout &layout) const
{
    QStringList dataBands;
    // The names are gathered once per check, depth first, so checkNode only does a list lookup for
    // aggregates.
    for (const report::Band *band : LayoutTree::dataBands(layout))
        dataBands.append(band->name);
    QList<ExpressionProblem> problems;
    for (const BandPath &path : LayoutTree::allBands(layout)) {
        const report::Band *band = LayoutTree::band(layout, path);
        QString problem = checkExpression(band->printWhen, dataBands);
        if (problem.isEmpty())
            problem = checkExpression(band->condition, dataBands);
        // Index -1 stands for the band itself; a bad printWhen hides a bad condition in the same
        // band.
        if (!problem.isEmpty())
            problems.append({{path, -1}, problem});
    }
    for (const ObjectAddress &address : LayoutTree::allObjects(layout)) {
        const report::ReportObject &object = *LayoutTree::object(layout, address);
        QString problem;
        // Only Text and Barcode objects have their text parsed as a template; objects of other
        // kinds only have their printWhen checked.
        if (object.kind == report::ObjectKind::Text || object.kind == report::ObjectKind::Barcode)
            problem = checkText(object.text, dataBands);
        if (problem.isEmpty())
            problem = checkExpression(object.printWhen, dataBands);
        if (!problem.isEmpty())
            problems.append({address, problem});
    }
    return problems;
}

} // namespace kovra::designer
