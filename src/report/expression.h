#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace kovra::report {

// One node of a parsed expression. Names are kept in upper case, since datasets, fields,
// variables and functions are all matched without regard to case.
struct ExpressionNode
{
    enum class Kind { Constant, Field, Variable, Negate, Not, Binary, Call };
    enum class Operator {
        Add,
        Subtract,
        Multiply,
        Divide,
        Modulo,
        Equal,
        NotEqual,
        Less,
        LessEqual,
        Greater,
        GreaterEqual,
        And,
        Or
    };

    ExpressionNode() = default;
    ExpressionNode(const ExpressionNode &) = delete;
    ExpressionNode &operator=(const ExpressionNode &) = delete;
    // Takes the tree apart without recursion: "1+1+1+…" is a chain as deep as it is long.
    ~ExpressionNode();

    Kind kind = Kind::Constant;
    Operator op = Operator::Add;
    QVariant constant;
    QString dataset;  // Field
    QString name;     // Field, Variable, Call (upper case)
    QString spelling; // Variable as written, handed to the host
    std::vector<std::unique_ptr<ExpressionNode>> children;

    bool isAggregate() const;
};

// Small, safe expressions: numbers, 'text' or "text", Dataset."FIELD" or Dataset.FIELD, variables,
// + - * / MOD, comparisons, AND OR NOT, ( ) or [ ] for grouping, and the functions IIF, SUM,
// COUNT, MIN, MAX, AVG, CARRIEDFORWARD, BROUGHTFORWARD, FORMATNUMBER, FORMATDATE, UPPER, LOWER,
// TRIM, ROUND, ABS. A run of operators of one precedence ("1+2+3", "a AND b AND c") is a chain of
// binary nodes leaning left, as long as the run; brackets, NOT and unary minus nest at most 64
// deep, so everything that walks a tree follows such chains in a loop and recurses only into
// nesting.
class Expression
{
public:
    // Null and an error text (Turkish, naming the column) when the text is not an expression.
    static std::unique_ptr<ExpressionNode> parse(const QString &text, QString *error);
    // The text as a message quotes it: a long one cut short, so that a message stays readable.
    static QString quoted(const QString &text);
};

} // namespace kovra::report
