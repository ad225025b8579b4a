#include "report/texttemplate.h"

namespace kovra::report {

namespace {

// Index of the "]" that closes the "[" at start, skipping nested brackets and quoted texts.
int closingBracket(const QString &text, int start)
{
    int depth = 0;
    QChar quote;
    for (int i = start; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == '\'' || c == '"')
            quote = c;
        else if (c == '[')
            ++depth;
        else if (c == ']' && --depth == 0)
            return i;
    }
    return -1;
}

} // namespace

bool TextTemplate::parse(const QString &text, QString *error)
{
    m_parts.clear();
    QString literal;
    int i = 0;
    while (i < text.size()) {
        const int close = text[i] == '[' ? closingBracket(text, i) : -1;
        if (close < 0) {
            literal += text[i++];
            continue;
        }
        if (!literal.isEmpty())
            m_parts.push_back({literal, nullptr});
        literal.clear();
        QString expressionError;
        auto expression = Expression::parse(text.mid(i + 1, close - i - 1), &expressionError);
        if (!expression) {
            if (error)
                *error = QStringLiteral("\"%1\" ifadesinde %2")
                             .arg(text.mid(i, close - i + 1), expressionError);
            return false;
        }
        m_parts.push_back({QString(), std::move(expression)});
        i = close + 1;
    }
    if (!literal.isEmpty())
        m_parts.push_back({literal, nullptr});
    return true;
}

QString TextTemplate::evaluate(EvaluationContext &context, const ValueFormat &format) const
{
    if (m_parts.size() == 1 && !m_parts.front().expression)
        return m_parts.front().literal;
    QString result;
    for (const Part &part : m_parts) {
        if (part.expression)
            result += valueText(report::evaluate(*part.expression, context), format);
        else
            result += part.literal;
    }
    return result;
}

bool TextTemplate::isConstant() const
{
    for (const Part &part : m_parts) {
        if (part.expression)
            return false;
    }
    return true;
}

void TextTemplate::visit(const std::function<void(const ExpressionNode &)> &visitor) const
{
    for (const Part &part : m_parts) {
        if (part.expression)
            visitNodes(*part.expression, visitor);
    }
}

void visitNodes(const ExpressionNode &node,
                const std::function<void(const ExpressionNode &)> &visitor)
{
    visitor(node);
    for (const auto &child : node.children)
        visitNodes(*child, visitor);
}

} // namespace kovra::report
