#pragma once

#include <QList>
#include <QString>

namespace kovra::store {

// A script in the form isql reads: statements ended by the current terminator (";" until a
// "SET TERM" changes it), "--" and "/* */" comments, and COMMIT or ROLLBACK as statements of
// their own. The same text runs through isql-fb and through ScriptRunner.
class IsqlScript
{
public:
    struct Step
    {
        enum class Kind { Execute, Commit, Rollback };
        Kind kind = Kind::Execute;
        // The statement as the engine is to receive it, leading comments removed.
        QString sql;
        // 1-based line of the statement's first word in the script.
        int line = 0;
    };

    // Throws std::invalid_argument (Turkish text naming the line) for a string or comment left
    // open, or a statement left without its terminator at the end.
    static IsqlScript parse(const QString &text);

    const QList<Step> &steps() const { return m_steps; }

private:
    QList<Step> m_steps;
};

} // namespace kovra::store
