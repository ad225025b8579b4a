#pragma once

#include "designer/objectaddress.h"
#include "designer/reportdatadescription.h"

#include "report/expression.h"
#include "report/reportlayout.h"

#include <QStringList>

namespace kovra::designer {

// A text, print condition or group condition that will not print what it says: a syntax error
// (the engine's own message), or a dataset, field, variable or data band that is not there.
// An address with index -1 stands for the band itself.
struct ExpressionProblem
{
    ObjectAddress address;
    QString message;

    bool operator==(const ExpressionProblem &) const = default;
};

// Checks a layout's expressions against what the program will give it. Parses every text of the
// layout once: a few milliseconds for 500 objects.
class ExpressionChecker
{
public:
    explicit ExpressionChecker(ReportDataDescription data) : m_data(std::move(data)) {}

    QList<ExpressionProblem> check(const report::ReportLayout &layout) const;
    // Empty when the text with [expressions] is fine; dataBands are the layout's data band names.
    QString checkText(const QString &text, const QStringList &dataBands) const;
    QString checkExpression(const QString &expression, const QStringList &dataBands) const;

private:
    QString checkNode(const report::ExpressionNode &node, const QStringList &dataBands) const;

    ReportDataDescription m_data;
};

} // namespace kovra::designer
