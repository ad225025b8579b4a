#pragma once

#include <QString>

namespace kovra::edocument {

// An amount of Turkish lira in words for the e-document's note, exact to the kuruş. Words are
// capitalised and separated; "Bin", not "Bir Bin", and "Yüz", not "Bir Yüz", but "Bir Milyon";
// the kuruş part is left out when it is zero, the lira part never. The # marks stop anything
// being written before or after the words.
class LiraInWords
{
public:
    // 123450 gives "Yalnız #Bin İki Yüz Otuz Dört Türk Lirası Elli Kuruş#", 50 gives
    // "Yalnız #Sıfır Türk Lirası Elli Kuruş#", -4 gives "Yalnız #Eksi Sıfır Türk Lirası Dört
    // Kuruş#".
    static QString text(qint64 kurus);
    // The words of a whole number: 2001 gives "İki Bin Bir", 0 gives "Sıfır".
    static QString number(quint64 value);
};

} // namespace kovra::edocument
