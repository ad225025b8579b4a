/*
 * Splits an isql-style script into steps, each marked as execute, commit or rollback and carrying
 * the line where it starts. A small state machine follows strings, quoted names and comments, so a
 * terminator inside them does not end a statement. SET TERM changes the terminator and is not kept
 * as a step. An unclosed string, name or comment, or text left after the last terminator, throws
 * std::invalid_argument with the line.
 */
#include "store/isqlscript.h"

#include <QRegularExpression>

#include <stdexcept>

namespace kovra::store {

namespace {

enum class State { Code, String, QuotedName, LineComment, BlockComment };

int lineOf(const QString &text, qsizetype position)
{
    return int(QStringView(text).left(position).count(u'\n')) + 1;
}

[[noreturn]] void fail(const QString &message, int line)
{
    throw std::invalid_argument(
        QStringLiteral("Betik hatası (%1. satır): %2").arg(line).arg(message).toStdString());
}

// Position of the first character after the blanks and comments that start at `from`.
qsizetype skipBlanksAndComments(const QString &text, qsizetype from, qsizetype end)
{
    // Used so that a statement's text and line begin after any comments in front of it, not where
    // those comments start.
    qsizetype i = from;
    while (i < end) {
        if (text[i].isSpace()) {
            ++i;
        } else if (text.mid(i, 2) == u"--") {
            while (i < end && text[i] != u'\n')
                ++i;
        } else if (text.mid(i, 2) == u"/*") {
            const qsizetype close = text.indexOf(u"*/", i + 2);
            // A block comment that does not close within the range runs to its end.
            i = (close < 0 || close + 2 > end) ? end : close + 2;
        } else {
            break;
        }
    }
    return i;
}

} // namespace

IsqlScript IsqlScript::parse(const QString &text)
{
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression commit(QStringLiteral("^COMMIT(\\s+WORK)?\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rollback(QStringLiteral("^ROLLBACK(\\s+WORK)?\\s*$"),
                                             QRegularExpression::CaseInsensitiveOption);

    IsqlScript script;
    QString terminator = QStringLiteral(";");
    State state = State::Code;
    qsizetype statementStart = 0;
    qsizetype openedAt = 0;
    const qsizetype length = text.size();

    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = text[i];
        switch (state) {
        case State::String:
            if (c == u'\'')
                state = State::Code; // a doubled quote reopens the string at once
            continue;
        case State::QuotedName:
            if (c == u'"')
                state = State::Code;
            continue;
        case State::LineComment:
            if (c == u'\n')
                state = State::Code;
            continue;
        case State::BlockComment:
            if (c == u'*' && i + 1 < length && text[i + 1] == u'/') {
                state = State::Code;
                ++i;
            }
            continue;
        case State::Code:
            break;
        }

        // Remembered at every character seen outside strings and comments, so an unclosed
        // construct is reported at the line where it opened.
        openedAt = i;
        if (c == u'\'') {
            state = State::String;
        } else if (c == u'"') {
            state = State::QuotedName;
        } else if (c == u'-' && i + 1 < length && text[i + 1] == u'-') {
            state = State::LineComment;
        } else if (c == u'/' && i + 1 < length && text[i + 1] == u'*') {
            state = State::BlockComment;
            ++i;
        } else if (QStringView(text).mid(i).startsWith(terminator)) {
            const qsizetype terminatorLength = terminator.size();
            const qsizetype first = skipBlanksAndComments(text, statementStart, i);
            const QString sql = text.mid(first, i - first).trimmed();
            const int line = lineOf(text, first);
            if (sql.isEmpty()) {
                // An empty statement, as isql allows.
            } else if (const auto match = setTerm.match(sql); match.hasMatch()) {
                terminator = match.captured(1);
            } else if (commit.match(sql).hasMatch()) {
                script.m_steps.append({Step::Kind::Commit, sql, line});
            } else if (rollback.match(sql).hasMatch()) {
                script.m_steps.append({Step::Kind::Rollback, sql, line});
            } else {
                script.m_steps.append({Step::Kind::Execute, sql, line});
            }
            // Skips the rest of a longer terminator, and the next statement starts just after it.
            i += terminatorLength - 1;
            statementStart = i + 1;
        }
    }

    switch (state) {
    case State::String:
        fail(QStringLiteral("kapanmamış metin"), lineOf(text, openedAt));
    case State::QuotedName:
        fail(QStringLiteral("kapanmamış tırnaklı ad"), lineOf(text, openedAt));
    case State::BlockComment:
        fail(QStringLiteral("kapanmamış açıklama"), lineOf(text, openedAt));
    case State::Code:
    // A line comment running to the end of the text closes nothing and is accepted.
    case State::LineComment:
        break;
    }
    // Only blanks and comments may follow the last terminator; "SELECT 1" with no ";" fails at the
    // line where SELECT begins.
    const qsizetype rest = skipBlanksAndComments(text, statementStart, length);
    if (rest < length)
        fail(QStringLiteral("komut \"%1\" ile bitmiyor").arg(terminator), lineOf(text, rest));
    return script;
}

} // namespace kovra::store
