#include "report/texttemplate.h"

namespace kovra::report {

namespace {

// For every "[" of the text, the index of the "]" that closes it (skipping nested brackets and
// quoted texts inside them), or -1; worked out in one pass from the end, so that a text of many
// unclosed brackets takes linear time.
//
// A scan from a position is in one of three states: outside quotes or inside '…' or "…". For
// each position and state, closing[state][i] is where the scan started there meets a "]" of its
// own level; a "[" met outside quotes skips to after its own closing bracket.
class BracketMatcher
{
public:
    explicit BracketMatcher(const QString &text)
    {
        const int size = int(text.size());
        for (auto &row : m_closing)
            row.assign(size + 1, -1);
        for (int i = size - 1; i >= 0; --i) {
            const QChar c = text[i];
            for (int state = 0; state < 3; ++state) {
                if (state != outside) {
                    m_closing[state][i] = m_closing[c == quoteOf(state) ? outside : state][i + 1];
                } else if (c == '\'' || c == '"') {
                    m_closing[outside][i] = m_closing[stateOf(c)][i + 1];
                } else if (c == ']') {
                    m_closing[outside][i] = i;
                } else if (c == '[') {
                    const int inner = m_closing[outside][i + 1];
                    m_closing[outside][i] = inner < 0 ? -1 : m_closing[outside][inner + 1];
                } else {
                    m_closing[outside][i] = m_closing[outside][i + 1];
                }
            }
        }
    }

    // The "]" closing the "[" at index open.
    int closing(int open) const { return m_closing[outside][open + 1]; }

private:
    static constexpr int outside = 0;
    static QChar quoteOf(int state) { return state == 1 ? QLatin1Char('\'') : QLatin1Char('"'); }
    static int stateOf(QChar quote) { return quote == '\'' ? 1 : 2; }

    std::vector<int> m_closing[3];
};

} // namespace

bool TextTemplate::parse(const QString &text, QString *error)
{
    m_parts.clear();
    if (!text.contains(QLatin1Char('['))) {
        if (!text.isEmpty())
            m_parts.push_back({text, nullptr});
        return true;
    }
    const BracketMatcher brackets(text);
    QString literal;
    int i = 0;
    while (i < text.size()) {
        const int close = text[i] == '[' ? brackets.closing(i) : -1;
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
                *error = QStringLiteral("%1 ifadesinde %2")
                             .arg(Expression::quoted(text.mid(i, close - i + 1)), expressionError);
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
    std::vector<const ExpressionNode *> pending{&node};
    while (!pending.empty()) {
        const ExpressionNode *current = pending.back();
        pending.pop_back();
        visitor(*current);
        for (auto child = current->children.rbegin(); child != current->children.rend(); ++child)
            pending.push_back(child->get());
    }
}

} // namespace kovra::report
