#pragma once

#include "report/evaluator.h"
#include "report/valuetext.h"

#include <functional>

namespace kovra::report {

// A text with expressions in square brackets: "Sayfa [Page] / [TotalPages]". A "[" without its
// closing "]" is kept as it stands.
class TextTemplate
{
public:
    struct Part
    {
        QString literal;
        std::unique_ptr<ExpressionNode> expression; // null for a literal part
    };

    // False and an error text when an expression inside brackets does not parse.
    bool parse(const QString &text, QString *error);
    QString evaluate(EvaluationContext &context, const ValueFormat &format) const;
    bool isConstant() const;
    void visit(const std::function<void(const ExpressionNode &)> &visitor) const;

private:
    std::vector<Part> m_parts;
};

// Calls visitor for node and every node below it.
void visitNodes(const ExpressionNode &node,
                const std::function<void(const ExpressionNode &)> &visitor);

} // namespace kovra::report
