/*
 * Evaluates a parsed expression tree against an EvaluationContext, which supplies every field,
 * variable and aggregate value. Constants come straight from the node, unary nodes recurse once,
 * and runs of binary operators are walked in a loop by chain so that long sums do not deepen the
 * stack. Function calls are dispatched by their upper-case name in call; aggregates go back to the
 * context. Failures such as division by zero or an unknown function end in an invalid QVariant
 * rather than an exception.
 */
#include "report/evaluator.h"

#include "format/numberpattern.h"
#include "report/valuetext.h"

#include <QDate>

#include <cmath>

namespace kovra::report {

namespace {

// Only a value that holds a QString counts as text, so a date or a number added to a number stays
// on the numeric path.
bool isText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString;
}

// Both operands go through toNumber first. Division and MOD by zero give an invalid QVariant
// instead of infinity or NaN: 7 / 0 is null, while 7 MOD 3 is 1 through std::fmod. Comparison and
// logical operators never arrive here from applyBinary, and the default branch turns them into
// null.
QVariant arithmetic(ExpressionNode::Operator op, const QVariant &left, const QVariant &right)
{
    using Op = ExpressionNode::Operator;
    const double a = toNumber(left);
    const double b = toNumber(right);
    switch (op) {
    case Op::Add:
        return a + b;
    case Op::Subtract:
        return a - b;
    case Op::Multiply:
        return a * b;
    case Op::Divide:
        return b == 0.0 ? QVariant() : QVariant(a / b);
    case Op::Modulo:
        return b == 0.0 ? QVariant() : QVariant(std::fmod(a, b));
    default:
        return {};
    }
}

// Appends in place, so that a chain of n texts joins in time linear in its length.
QVariant joined(QVariant left, const QVariant &right)
{
    QString text = valueText(left);
    // Clearing left drops its hold on the text, so if valueText returned the same shared string,
    // the append below does not need to copy it first.
    left = QVariant();
    text += valueText(right);
    return text;
}

// The binary node applied to the value of its left operand, which the caller has worked out.
QVariant applyBinary(const ExpressionNode &node, QVariant left, EvaluationContext &context)
{
    using Op = ExpressionNode::Operator;
    // AND and OR short-circuit: the right operand is never evaluated when the left already decides
    // the result, and both always yield a bool.
    if (node.op == Op::And && !isTrue(left))
        return false;
    if (node.op == Op::Or && isTrue(left))
        return true;
    // The right operand is evaluated by recursion. Since chains lean left, this only goes as deep
    // as the brackets, NOT and unary minus that the parser nests.
    const QVariant right = evaluate(*node.children[1], context);
    switch (node.op) {
    case Op::And:
    case Op::Or:
        return isTrue(right);
    case Op::Equal:
        return compareValues(left, right) == 0;
    case Op::NotEqual:
        return compareValues(left, right) != 0;
    case Op::Less:
        return compareValues(left, right) < 0;
    case Op::LessEqual:
        return compareValues(left, right) <= 0;
    case Op::Greater:
        return compareValues(left, right) > 0;
    case Op::GreaterEqual:
        return compareValues(left, right) >= 0;
    case Op::Add:
        // If either side is text, + joins the two texts through valueText instead of adding
        // numbers; otherwise it falls through to numeric addition.
        if (isText(left) || isText(right))
            return joined(std::move(left), right);
        [[fallthrough]];
    default:
        return arithmetic(node.op, left, right);
    }
}

// A chain "a + b - c …" leans left: its nodes are gathered down the left operands and applied
// from the innermost up, so the stack does not grow with the chain's length.
QVariant chain(const ExpressionNode &node, EvaluationContext &context)
{
    // For "1 + 2 - 3" the tree is Subtract(Add(1, 2), 3), so links holds [Subtract, Add] and first
    // is the constant 1. Walking links backwards applies Add to give 3, then Subtract to give 0. A
    // bracketed binary in a left operand has a Binary kind too, so it joins the same walk.
    std::vector<const ExpressionNode *> links;
    const ExpressionNode *first = &node;
    while (first->kind == ExpressionNode::Kind::Binary) {
        links.push_back(first);
        first = first->children[0].get();
    }
    QVariant value = evaluate(*first, context);
    for (auto link = links.rbegin(); link != links.rend(); ++link)
        value = applyBinary(**link, std::move(value), context);
    return value;
}

QVariant call(const ExpressionNode &node, EvaluationContext &context)
{
    // Built once on first use and shared by FORMATNUMBER, UPPER and LOWER.
    static const QLocale turkish = format::turkishLocale();
    // Aggregates are handled before children[0] is read, since COUNT may have no arguments at all.
    if (node.isAggregate())
        return context.aggregate(node);
    const QString &name = node.name;
    // IIF evaluates only the branch it picks, so the other branch's fields or divisions are never
    // touched.
    if (name == QLatin1String("IIF"))
        return isTrue(evaluate(*node.children[0], context)) ? evaluate(*node.children[1], context)
                                                            : evaluate(*node.children[2], context);
    const QVariant first = evaluate(*node.children[0], context);
    if (name == QLatin1String("FORMATNUMBER")) {
        // A missing or null value formats as empty text, not as a formatted zero.
        if (first.isNull() || !first.isValid())
            return QString();
        const QString pattern = valueText(evaluate(*node.children[1], context));
        return format::formatNumber(toNumber(first), pattern, turkish);
    }
    if (name == QLatin1String("FORMATDATE")) {
        ValueFormat format;
        format.datePattern = valueText(evaluate(*node.children[1], context));
        return valueText(first, format);
    }
    if (name == QLatin1String("UPPER"))
        return turkish.toUpper(valueText(first));
    if (name == QLatin1String("LOWER"))
        return turkish.toLower(valueText(first));
    if (name == QLatin1String("TRIM"))
        return valueText(first).trimmed();
    if (name == QLatin1String("ABS"))
        return std::abs(toNumber(first));
    if (name == QLatin1String("ROUND")) {
        // The digit count is truncated to an int and clamped to 0..10. ROUND(3.14159, 2) scales by
        // 100 and gives 3.14, while ROUND(1234.5, -2) clamps to 0 digits and gives 1235.
        const int digits =
            node.children.size() > 1 ? int(toNumber(evaluate(*node.children[1], context))) : 0;
        const double scale = std::pow(10.0, qBound(0, digits, 10));
        return std::round(toNumber(first) * scale) / scale;
    }
    // The parser rejects names outside its arity table, so reaching this means a name that is in
    // the table but has no case here.
    return {};
}

} // namespace

QVariant evaluate(const ExpressionNode &node, EvaluationContext &context)
{
    switch (node.kind) {
    case ExpressionNode::Kind::Constant:
        return node.constant;
    case ExpressionNode::Kind::Field:
        return context.field(node);
    case ExpressionNode::Kind::Variable:
        return context.variable(node);
    case ExpressionNode::Kind::Negate: {
        const QVariant operand = evaluate(*node.children[0], context);
        // Negation goes through toNumber, so a negated text yields a number, never text.
        return -toNumber(operand);
    }
    case ExpressionNode::Kind::Not:
        return !isTrue(evaluate(*node.children[0], context));
    case ExpressionNode::Kind::Binary:
        return chain(node, context);
    case ExpressionNode::Kind::Call:
        return call(node, context);
    }
    return {};
}

} // namespace kovra::report
