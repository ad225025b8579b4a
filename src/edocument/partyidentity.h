#pragma once

#include <QString>

namespace kovra::edocument {

// How a party is identified on an e-document: by its tax number (VKN, 10 digits) or a citizen's
// number (TCKN, 11 digits). A TCKN party is a person and needs a first and a family name.
class PartyIdentity
{
public:
    enum class Scheme { None, Vkn, Tckn };

    // The number with its blanks taken out.
    static QString digits(const QString &taxNumber);
    // Vkn for 10 digits, Tckn for 11, None for anything else (empty, letters, other lengths).
    static Scheme schemeOf(const QString &taxNumber);
    // "VKN" or "TCKN", the schemeID the document writes; empty for None.
    static QString schemeId(Scheme scheme);

    // A person's full name split for the document: the last word is the family name, the words
    // before it the first name(s). "Ayşe Nur Yılmaz" gives "Ayşe Nur" and "Yılmaz". Both empty
    // when the name has fewer than two words.
    struct PersonName
    {
        QString first;
        QString family;
    };
    static PersonName splitName(const QString &fullName);
};

} // namespace kovra::edocument
