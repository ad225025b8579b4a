#pragma once

#include "report/expression.h"

namespace kovra::report {

// What an expression may read while it is evaluated.
class EvaluationContext
{
public:
    virtual ~EvaluationContext() = default;

    virtual QVariant field(const ExpressionNode &node) = 0;
    virtual QVariant variable(const ExpressionNode &node) = 0;
    virtual QVariant aggregate(const ExpressionNode &node) = 0;
};

// Never throws: a missing value is null, a division by zero gives null.
QVariant evaluate(const ExpressionNode &node, EvaluationContext &context);

} // namespace kovra::report
