/*
 * Turns expression text into an ExpressionNode tree by recursive descent, from the loosest binding
 * to the tightest: OR, AND, NOT, a single comparison, + and -, * / MOD, unary minus, then
 * primaries such as literals, fields, variables, calls and groups. Each level returns null on
 * failure, and fail keeps only the first error text with its 1-based character position, which
 * parseAll hands back. Nesting is counted in m_depth through enter, and every caller that enters
 * decrements again once its nested parse returns. Names are upper-cased as they are read, so the
 * evaluator and the arity table see one spelling. The node destructor frees even very long chains
 * without recursion.
 */
#include "report/expression.h"

#include <QSet>

namespace kovra::report {

namespace {

// Every parseOr call costs one level, and so do each bracket pair, call argument, NOT and unary
// minus on top of that. A bracket therefore costs two, one in parseGrouped and one in the parseOr
// inside it: the outermost parseOr is at 1 and the k-th bracket reaches 1 + 2k, so 31 nested
// brackets reach 63 and parse, while a 32nd reaches 65 and fails.
constexpr int maximumDepth = 64;

// Calls with these names are evaluated by the context's aggregate, not by the evaluator's own
// function switch.
const QSet<QString> &aggregateNames()
{
    static const QSet<QString> names{
        QStringLiteral("SUM"),           QStringLiteral("COUNT"), QStringLiteral("MIN"),
        QStringLiteral("MAX"),           QStringLiteral("AVG"),   QStringLiteral("CARRIEDFORWARD"),
        QStringLiteral("BROUGHTFORWARD")};
    return names;
}

struct FunctionArity
{
    int minimum;
    int maximum;
};

// Looks up the allowed argument count of an upper-case function name; an unknown name gives false
// and leaves arity untouched. COUNT is the only entry that accepts zero arguments.
bool functionArity(const QString &name, FunctionArity *arity)
{
    static const QHash<QString, FunctionArity> arities{
        {QStringLiteral("IIF"), {3, 3}},
        {QStringLiteral("SUM"), {1, 3}},
        {QStringLiteral("MIN"), {1, 3}},
        {QStringLiteral("MAX"), {1, 3}},
        {QStringLiteral("AVG"), {1, 3}},
        {QStringLiteral("COUNT"), {0, 2}},
        {QStringLiteral("CARRIEDFORWARD"), {1, 2}},
        {QStringLiteral("BROUGHTFORWARD"), {1, 2}},
        {QStringLiteral("FORMATNUMBER"), {2, 2}},
        {QStringLiteral("FORMATDATE"), {2, 2}},
        {QStringLiteral("UPPER"), {1, 1}},
        {QStringLiteral("LOWER"), {1, 1}},
        {QStringLiteral("TRIM"), {1, 1}},
        {QStringLiteral("ROUND"), {1, 2}},
        {QStringLiteral("ABS"), {1, 1}},
    };
    const auto found = arities.constFind(name);
    if (found == arities.constEnd())
        return false;
    *arity = *found;
    return true;
}

class ExpressionParser
{
public:
    explicit ExpressionParser(const QString &text) : m_text(text) {}

    // Only when the top-level parse succeeded is leftover text reported, quoting at most its next
    // 10 characters; otherwise the earlier error already stands. On any error the result is null,
    // and the message is written only if error is not null.
    std::unique_ptr<ExpressionNode> parseAll(QString *error)
    {
        auto node = parseOr();
        skipBlanks();
        if (node && m_position < m_text.size())
            fail(QStringLiteral("beklenmeyen \"%1\"").arg(m_text.mid(m_position, 10)));
        if (!m_error.isEmpty()) {
            if (error)
                *error = m_error;
            return nullptr;
        }
        return node;
    }

private:
    using Node = std::unique_ptr<ExpressionNode>;

    // Later failures never replace the first one, so the message points at the place where parsing
    // first went wrong, numbered from 1 (m_position 4 is shown as 5).
    void fail(const QString &message)
    {
        if (m_error.isEmpty())
            m_error = QStringLiteral("%1. karakterde %2").arg(m_position + 1).arg(message);
    }

    void skipBlanks()
    {
        while (m_position < m_text.size() && m_text[m_position].isSpace())
            ++m_position;
    }

    // Matches without regard to case and requires a word boundary, so "ORDER" is not OR followed
    // by DER and "AND_X" is not AND. Blanks before the position are skipped even when it returns
    // false.
    bool peekWord(const char *word)
    {
        skipBlanks();
        const QLatin1String expected(word);
        if (QStringView(m_text)
                .mid(m_position, expected.size())
                .compare(expected, Qt::CaseInsensitive) != 0)
            return false;
        const int end = m_position + expected.size();
        return end >= m_text.size() || !(m_text[end].isLetterOrNumber() || m_text[end] == '_');
    }

    bool takeWord(const char *word)
    {
        if (!peekWord(word))
            return false;
        // The keywords are plain ASCII, so qstrlen equals the length that peekWord just compared.
        m_position += int(qstrlen(word));
        return true;
    }

    // Matches case-sensitively with no boundary check, so "<" would also match the start of "<=".
    // Callers try longer symbols first.
    bool take(const char *symbol)
    {
        skipBlanks();
        const QLatin1String expected(symbol);
        if (QStringView(m_text).mid(m_position, expected.size()) != expected)
            return false;
        m_position += expected.size();
        return true;
    }

    static Node binary(ExpressionNode::Operator op, Node left, Node right)
    {
        auto node = std::make_unique<ExpressionNode>();
        node->kind = ExpressionNode::Kind::Binary;
        node->op = op;
        node->children.push_back(std::move(left));
        node->children.push_back(std::move(right));
        return node;
    }

    // Each true return must be paired with --m_depth by the caller once the nested parse returns.
    bool enter()
    {
        if (++m_depth > maximumDepth) {
            fail(QStringLiteral("ifade çok derin"));
            return false;
        }
        return true;
    }

    // The loop builds a left-leaning chain: "a OR b OR c" becomes Or(Or(a, b), c), and the
    // evaluator walks it in a loop.
    Node parseOr()
    {
        if (!enter())
            return nullptr;
        Node left = parseAnd();
        while (left && takeWord("OR")) {
            Node right = parseAnd();
            if (!right)
                return nullptr;
            left = binary(ExpressionNode::Operator::Or, std::move(left), std::move(right));
        }
        --m_depth;
        return left;
    }

    Node parseAnd()
    {
        Node left = parseNot();
        while (left && takeWord("AND")) {
            Node right = parseNot();
            if (!right)
                return nullptr;
            left = binary(ExpressionNode::Operator::And, std::move(left), std::move(right));
        }
        return left;
    }

    // NOT binds looser than comparisons, so "NOT a = b" means NOT (a = b). NOT NOT x recurses
    // here, and each level is counted.
    Node parseNot()
    {
        if (takeWord("NOT")) {
            if (!enter())
                return nullptr;
            Node operand = parseNot();
            --m_depth;
            if (!operand)
                return nullptr;
            auto node = std::make_unique<ExpressionNode>();
            node->kind = ExpressionNode::Kind::Not;
            node->children.push_back(std::move(operand));
            return node;
        }
        return parseComparison();
    }

    // At most one comparison per level: in "a < b < c" the second "<" is left unread, and the
    // enclosing parse reports it as unexpected or as a missing closing bracket.
    Node parseComparison()
    {
        Node left = parseAdditive();
        if (!left)
            return nullptr;
        using Op = ExpressionNode::Operator;
        // Two-character operators are tried before their one-character prefixes, otherwise "<="
        // would be read as "<" followed by a stray "=".
        static const std::pair<const char *, Op> operators[] = {
            {"<>", Op::NotEqual}, {"<=", Op::LessEqual}, {">=", Op::GreaterEqual},
            {"=", Op::Equal},     {"<", Op::Less},       {">", Op::Greater}};
        for (const auto &[symbol, op] : operators) {
            if (take(symbol)) {
                Node right = parseAdditive();
                if (!right)
                    return nullptr;
                return binary(op, std::move(left), std::move(right));
            }
        }
        return left;
    }

    // Once a left operand exists a "-" here is binary; in "1 - -2" the second minus is handled as
    // unary by parseMultiplicative's call to parseUnary.
    Node parseAdditive()
    {
        Node left = parseMultiplicative();
        while (left) {
            ExpressionNode::Operator op;
            if (take("+"))
                op = ExpressionNode::Operator::Add;
            else if (take("-"))
                op = ExpressionNode::Operator::Subtract;
            else
                break;
            Node right = parseMultiplicative();
            if (!right)
                return nullptr;
            left = binary(op, std::move(left), std::move(right));
        }
        return left;
    }

    Node parseMultiplicative()
    {
        Node left = parseUnary();
        while (left) {
            ExpressionNode::Operator op;
            if (take("*"))
                op = ExpressionNode::Operator::Multiply;
            else if (take("/"))
                op = ExpressionNode::Operator::Divide;
            else if (takeWord("MOD"))
                op = ExpressionNode::Operator::Modulo;
            else
                break;
            Node right = parseUnary();
            if (!right)
                return nullptr;
            left = binary(op, std::move(left), std::move(right));
        }
        return left;
    }

    // Unary minus binds tighter than * and /, so "-2 * 3" is (-2) * 3, and "--2" nests two Negate
    // nodes.
    Node parseUnary()
    {
        if (take("-")) {
            if (!enter())
                return nullptr;
            Node operand = parseUnary();
            --m_depth;
            if (!operand)
                return nullptr;
            auto node = std::make_unique<ExpressionNode>();
            node->kind = ExpressionNode::Kind::Negate;
            node->children.push_back(std::move(operand));
            return node;
        }
        return parsePrimary();
    }

    // Called with m_position on the opening quote. A doubled quote inside stands for one, so
    // 'it''s' reads as it's. Text ending before the closing quote is an error.
    bool readQuoted(QChar quote, QString *out)
    {
        ++m_position;
        QString value;
        while (m_position < m_text.size()) {
            const QChar c = m_text[m_position++];
            if (c == quote) {
                if (m_position < m_text.size() && m_text[m_position] == quote) {
                    value += quote;
                    ++m_position;
                    continue;
                }
                *out = value;
                return true;
            }
            value += c;
        }
        fail(QStringLiteral("kapanmamış tırnak"));
        return false;
    }

    // Letters, digits and underscores; it returns empty text when the current character is none of
    // these.
    QString readIdentifier()
    {
        const int start = m_position;
        while (m_position < m_text.size() &&
               (m_text[m_position].isLetterOrNumber() || m_text[m_position] == '_'))
            ++m_position;
        return m_text.mid(start, m_position - start);
    }

    // The closing symbol must match the opener: "(a]" fails with the expected symbol named in the
    // message.
    Node parseGrouped(const char *close)
    {
        if (!enter())
            return nullptr;
        Node inner = parseOr();
        --m_depth;
        if (inner && !take(close)) {
            fail(QStringLiteral("\"%1\" bekleniyordu").arg(QLatin1String(close)));
            return nullptr;
        }
        return inner;
    }

    Node parsePrimary()
    {
        skipBlanks();
        if (m_position >= m_text.size()) {
            fail(QStringLiteral("ifade eksik"));
            return nullptr;
        }
        const QChar c = m_text[m_position];
        auto node = std::make_unique<ExpressionNode>();
        if (c == '(' || c == '[') {
            ++m_position;
            return parseGrouped(c == '(' ? ")" : "]");
        }
        if (c == '\'' || c == '"') {
            QString value;
            if (!readQuoted(c, &value))
                return nullptr;
            node->constant = value;
            return node;
        }
        if (c.isDigit() ||
            (c == '.' && m_position + 1 < m_text.size() && m_text[m_position + 1].isDigit())) {
            const int start = m_position;
            while (m_position < m_text.size() &&
                   (m_text[m_position].isDigit() || m_text[m_position] == '.'))
                ++m_position;
            bool ok = false;
            const double number = m_text.mid(start, m_position - start).toDouble(&ok);
            if (!ok) {
                fail(QStringLiteral("geçersiz sayı"));
                return nullptr;
            }
            node->constant = number;
            return node;
        }
        if (!(c.isLetter() || c == '_')) {
            fail(QStringLiteral("beklenmeyen \"%1\"").arg(c));
            return nullptr;
        }
        const QString word = readIdentifier();
        // TRUE and FALSE are recognised in any case, so a variable cannot be named either of them.
        if (word.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) {
            node->constant = true;
            return node;
        }
        if (word.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
            node->constant = false;
            return node;
        }
        // Dataset.FIELD, with blanks allowed around the dot. Only double quotes may wrap the field
        // name, which lets a name hold spaces, and both parts are upper-cased: Fr_FA."stok adi"
        // gives dataset FR_FA and field STOK ADI.
        if (take(".")) {
            QString field;
            skipBlanks();
            if (m_position < m_text.size() && m_text[m_position] == '"') {
                if (!readQuoted('"', &field))
                    return nullptr;
            } else {
                field = readIdentifier();
            }
            if (field.isEmpty()) {
                fail(QStringLiteral("alan adı eksik"));
                return nullptr;
            }
            node->kind = ExpressionNode::Kind::Field;
            node->dataset = word.toUpper();
            node->name = field.toUpper();
            return node;
        }
        // An identifier followed by "(" is a call; take skips blanks, so "SUM (x)" is one as well.
        if (take("("))
            return parseCall(word.toUpper());
        // Any other identifier is a variable; the upper-case name is for matching and the spelling
        // as written goes to the host.
        node->kind = ExpressionNode::Kind::Variable;
        node->name = word.toUpper();
        node->spelling = word;
        return node;
    }

    Node parseCall(const QString &name)
    {
        FunctionArity arity{};
        if (!functionArity(name, &arity)) {
            fail(QStringLiteral("bilinmeyen işlev \"%1\"").arg(name));
            return nullptr;
        }
        auto node = std::make_unique<ExpressionNode>();
        node->kind = ExpressionNode::Kind::Call;
        node->name = name;
        // An immediate ")" gives zero children, which the arity check then accepts only for COUNT.
        if (!take(")")) {
            do {
                if (!enter())
                    return nullptr;
                Node argument = parseOr();
                --m_depth;
                if (!argument)
                    return nullptr;
                node->children.push_back(std::move(argument));
            } while (take(","));
            if (!take(")")) {
                fail(QStringLiteral("\")\" bekleniyordu"));
                return nullptr;
            }
        }
        const int count = int(node->children.size());
        // The count is checked only after all arguments are parsed, so a wrong count is reported
        // at the closing bracket.
        if (count < arity.minimum || count > arity.maximum) {
            fail(QStringLiteral("%1 işlevine %2 değer verilmiş").arg(name).arg(count));
            return nullptr;
        }
        if (node->isAggregate()) {
            // Band name and scope are fixed texts, so the engine knows them before it runs.
            const int firstText = name == QLatin1String("COUNT") ? 0 : 1;
            for (int i = firstText; i < count; ++i) {
                const ExpressionNode &argument = *node->children[i];
                if (argument.kind != ExpressionNode::Kind::Constant ||
                    argument.constant.typeId() != QMetaType::QString) {
                    fail(QStringLiteral("%1 işlevinde bant adı ve kapsam tırnak içinde yazılır")
                             .arg(name));
                    return nullptr;
                }
            }
        }
        return node;
    }

    const QString &m_text;
    int m_position = 0;
    int m_depth = 0;
    QString m_error;
};

} // namespace

ExpressionNode::~ExpressionNode()
{
    // Moving each node's children into the worklist before the node is destroyed leaves it with
    // none, so its own destructor finds nothing to free and the stack stays flat however long a
    // chain is.
    std::vector<std::unique_ptr<ExpressionNode>> pending = std::move(children);
    while (!pending.empty()) {
        std::unique_ptr<ExpressionNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto &child : node->children)
            pending.push_back(std::move(child));
        node->children.clear();
    }
}

bool ExpressionNode::isAggregate() const
{
    return kind == Kind::Call && aggregateNames().contains(name);
}

std::unique_ptr<ExpressionNode> Expression::parse(const QString &text, QString *error)
{
    ExpressionParser parser(text);
    return parser.parseAll(error);
}

QString Expression::quoted(const QString &text)
{
    // Texts up to 80 characters are quoted whole; a 100-character text becomes its first 80
    // characters followed by one ellipsis character, inside double quotes.
    constexpr int longest = 80;
    return QLatin1Char('"') + (text.size() <= longest ? text : text.left(longest) + QChar(0x2026)) +
           QLatin1Char('"');
}

} // namespace kovra::report
