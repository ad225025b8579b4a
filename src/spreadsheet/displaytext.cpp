/*
 * Turns a cell into the text its number format shows. number() and dateTime() both take the
 * format's first section and split it with tokens() into literal text and runs of pattern
 * characters. number() counts digit places, decimals, grouping and percent from those runs and
 * formats with QLocale. dateTime() translates the runs into a Qt date pattern for
 * QLocale::toString. Text cells pass through unchanged and empty cells give empty text.
 */
#include "spreadsheet/displaytext.h"

#include <QVector>

#include <cmath>

namespace kovra::spreadsheet {

namespace {

// The part of a format used for positive numbers: the text before ';' outside quotes.
QString firstSection(const QString &format)
{
    // A backslash skips the next character and quotes hide ';'. So #,##0;[Red]-#,##0 gives #,##0,
    // while an escaped \; stays in the section.
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'"')
            quoted = !quoted;
        else if (c == u'\\')
            ++i;
        else if (c == u';' && !quoted)
            return format.left(i);
    }
    return format;
}

// One piece of a format: either literal text or a run of one pattern character.
struct Token
{
    QChar letter; // null for literal text
    int count = 0;
    QString literal;
};

// Pattern characters are compared lower-cased, and equal neighbours merge into one token with a
// count. Quoted and backslash-escaped text joins a literal token. '_' and '*' drop themselves and
// the next character, and a [...] part is dropped whole. An unclosed quote or bracket takes the
// rest. With the number letters, 0.00 gives '0' x1, '.' x1, '0' x2.
QVector<Token> tokens(const QString &section, const QString &patternLetters)
{
    QVector<Token> result;
    auto addLiteral = [&result](const QString &text) {
        if (!result.isEmpty() && result.last().letter.isNull())
            result.last().literal += text;
        else
            result.append(Token{QChar(), 0, text});
    };
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            const qsizetype end = section.indexOf(u'"', i + 1);
            addLiteral(section.mid(i + 1, end < 0 ? -1 : end - i - 1));
            i = end < 0 ? section.size() : end;
        } else if (c == u'\\') {
            addLiteral(section.mid(i + 1, 1));
            ++i;
        } else if (c == u'_' || c == u'*') {
            ++i; // spacing and fill characters
        } else if (c == u'[') {
            const qsizetype end = section.indexOf(u']', i);
            i = end < 0 ? section.size() : end;
        } else if (patternLetters.contains(c.toLower())) {
            const QChar letter = c.toLower();
            if (!result.isEmpty() && result.last().letter == letter)
                ++result.last().count;
            else
                result.append(Token{letter, 1, {}});
        } else {
            addLiteral(QString(c));
        }
    }
    return result;
}

// Marks where a format shows AM or PM.
constexpr QChar amPm = QChar(1);

// Makes literal text fit for a Qt date pattern: each letter is quoted so Qt does not read it as a
// field, an apostrophe is doubled, and the AM/PM mark becomes Qt's AP.
QString qtLiteral(const QString &text)
{
    QString result;
    for (const QChar c : text) {
        if (c == amPm)
            result += QStringLiteral("AP");
        else if (c.isLetter())
            result += u'\'' + QString(c) + u'\'';
        else if (c == u'\'')
            result += QStringLiteral("''");
        else
            result += c;
    }
    return result;
}

} // namespace

QString DisplayText::of(const Sheet &sheet, int row, int column, const QLocale &locale)
{
    const Cell cell = sheet.cell(row, column);
    const QString format = sheet.effectiveFormat(row, column);
    switch (cell.kind()) {
    case Cell::Kind::Number:
        return number(cell.number(), format, locale);
    case Cell::Kind::Date:
        return dateTime(cell.dateTime(), format, locale);
    case Cell::Kind::Text:
        return cell.text();
    case Cell::Kind::Empty:
        break;
    }
    return {};
}

QString DisplayText::number(double value, const QString &format, const QLocale &locale)
{
    // Infinity and NaN show as empty text.
    if (!std::isfinite(value))
        return {};
    const QVector<Token> parts = tokens(firstSection(format), QStringLiteral("0#?.,%"));
    // first and last are the token indices of the outermost digit placeholders; text outside them
    // becomes prefix or suffix.
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QChar letter = parts[i].letter;
        if (letter == u'0' || letter == u'#' || letter == u'?') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // No digit placeholder, as in General or an empty format: up to 15 significant digits, without
    // group separators.
    if (first < 0) {
        QLocale plain = locale;
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        return plain.toString(value, 'g', 15);
    }

    QString prefix, suffix;
    bool grouping = false, percent = false, afterPoint = false;
    int decimals = 0;
    // Between the placeholders, a ',' turns grouping on and every placeholder after '.' adds a
    // decimal. #,##0.00 with 1234.5 in the Turkish locale gives grouping and 2 decimals, so
    // 1.234,50. A '%' anywhere, pattern or literal, multiplies by 100: 0.0% with 0.256 gives
    // 25,6%.
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const Token &part = parts[i];
        const QString literal = part.letter == u'%' ? QString(part.count, u'%') : part.literal;
        percent = percent || part.letter == u'%' || part.literal.contains(u'%');
        if (i < first) {
            prefix += literal;
        } else if (i > last) {
            // Separators after the last placeholder are dropped.
            suffix += (part.letter == u',' || part.letter == u'.') ? QString() : literal;
        } else if (part.letter == u',') {
            grouping = true;
        } else if (part.letter == u'.') {
            afterPoint = true;
        } else if (afterPoint && !part.letter.isNull()) {
            decimals += part.count;
        }
    }
    if (percent)
        value *= 100;
    QLocale shown = locale;
    shown.setNumberOptions(grouping ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    // Digits come from the absolute value, and the sign is put in front of the prefix.
    const QString digits = shown.toString(std::abs(value), 'f', decimals);
    // A value that rounds to zero at the shown decimals gets no sign. -0.004 with 0.00 scales to
    // 0.4, which rounds to 0, so it shows 0,00 and not -0,00.
    const bool negative = value < 0 && std::round(std::abs(value) * std::pow(10, decimals)) != 0;
    return (negative ? locale.negativeSign() : QString()) + prefix + digits + suffix;
}

QString DisplayText::dateTime(const QDateTime &value, const QString &format, const QLocale &locale)
{
    QString section = firstSection(format);
    // AM/PM is swapped for the amPm mark before tokens(), so its M is not taken for a month or
    // minute; its presence switches hours to 12-hour h.
    const bool twelveHours = section.contains(QStringLiteral("AM/PM"), Qt::CaseInsensitive);
    section.replace(QStringLiteral("AM/PM"), QString(amPm), Qt::CaseInsensitive);
    const QVector<Token> parts = tokens(section, QStringLiteral("ymdhs0"));
    QString pattern;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const Token &part = parts[i];
        const int n = part.count;
        const QChar letter = part.letter;
        if (letter.isNull()) {
            pattern += qtLiteral(part.literal);
        } else if (letter == u'y') {
            // One or two y give a two-digit year; three or more give four digits.
            pattern += n <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
        } else if (letter == u'd') {
            pattern += QString(std::min(n, 4), u'd');
        } else if (letter == u'h') {
            pattern += QString(std::min(n, 2), twelveHours ? u'h' : u'H');
        } else if (letter == u's') {
            pattern += QString(std::min(n, 2), u's');
        } else if (letter == u'0') {
            // Zeros after seconds, as in ss.000, become up to three z for the milliseconds.
            pattern += QString(std::min(n, 3), u'z');
        } else if (letter == u'm') {
            // Minutes right after hours or right before seconds; months otherwise.
            auto neighbour = [&parts](qsizetype from, int step) {
                // Walks from token i in the given direction, past literal tokens, to the nearest
                // pattern token.
                for (qsizetype j = from + step; j >= 0 && j < parts.size(); j += step) {
                    if (!parts[j].letter.isNull())
                        return parts[j].letter;
                }
                return QChar();
            };
            // In dd.mm.yyyy hh:mm the first mm sits between d and y and becomes MM, while the
            // second follows hh and becomes mm. Three or more m always mean a month name, MMM or
            // MMMM.
            const bool minutes = (neighbour(i, -1) == u'h' || neighbour(i, 1) == u's') && n <= 2;
            pattern += QString(std::min(n, 4), minutes ? u'm' : u'M');
        }
    }
    // Month and day names come from the locale.
    return locale.toString(value, pattern);
}

} // namespace kovra::spreadsheet
