/*
 * Classifies a party's tax number by its digit count once blanks are removed, gives the schemeID
 * text for each scheme, and splits a person's full name into first and family names.
 */
#include "edocument/partyidentity.h"

#include <QStringList>

namespace kovra::edocument {

QString PartyIdentity::digits(const QString &taxNumber)
{
    // simplified() turns every whitespace run into one space and trims the ends, so removing
    // spaces then drops all whitespace.
    return taxNumber.simplified().remove(QLatin1Char(' '));
}

PartyIdentity::Scheme PartyIdentity::schemeOf(const QString &taxNumber)
{
    const QString number = digits(taxNumber);
    // Any character other than an ASCII digit gives None, e.g. "123456789A".
    for (const QChar c : number)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return Scheme::None;
    if (number.size() == 10)
        return Scheme::Vkn;
    if (number.size() == 11)
        return Scheme::Tckn;
    return Scheme::None;
}

QString PartyIdentity::schemeId(Scheme scheme)
{
    switch (scheme) {
    case Scheme::Vkn:
        return QStringLiteral("VKN");
    case Scheme::Tckn:
        return QStringLiteral("TCKN");
    case Scheme::None:
        break;
    }
    return {};
}

PartyIdentity::PersonName PartyIdentity::splitName(const QString &fullName)
{
    QStringList words = fullName.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // An empty or one-word name gives both parts empty.
    if (words.size() < 2)
        return {};
    const QString family = words.takeLast();
    return {words.join(QLatin1Char(' ')), family};
}

} // namespace kovra::edocument
