/*
 * Spells an amount in Turkish words: number() cuts a whole number into groups of three digits and
 * spells each with its scale word, and text() splits kuruş into lira and kuruş, spells each
 * through number(), and wraps the result in "Yalnız #…#".
 */
#include "edocument/lirainwords.h"

#include <QStringList>

namespace kovra::edocument {

namespace {

const char *const ones[] = {"",    "Bir",  "İki",  "Üç",    "Dört",
                            "Beş", "Altı", "Yedi", "Sekiz", "Dokuz"};
const char *const tens[] = {"",     "On",     "Yirmi",  "Otuz",   "Kırk",
                            "Elli", "Altmış", "Yetmiş", "Seksen", "Doksan"};
// Groups of three digits from the thousands up; 2^64 stays below 10^21.
const char *const groups[] = {"", "Bin", "Milyon", "Milyar", "Trilyon", "Katrilyon", "Kentilyon"};

// Spells 0 to 999; a hundreds digit of 1 writes only "Yüz", so 115 gives "Yüz On Beş" and 215
// gives "İki Yüz On Beş".
void appendHundreds(QStringList &words, int value)
{
    const int hundreds = value / 100;
    if (hundreds > 1)
        words.append(QString::fromUtf8(ones[hundreds]));
    if (hundreds > 0)
        words.append(QStringLiteral("Yüz"));
    if (value / 10 % 10 > 0)
        words.append(QString::fromUtf8(tens[value / 10 % 10]));
    if (value % 10 > 0)
        words.append(QString::fromUtf8(ones[value % 10]));
}

} // namespace

QString LiraInWords::number(quint64 value)
{
    if (value == 0)
        return QStringLiteral("Sıfır");
    // Seven groups of three digits reach 10^21, above the largest quint64.
    int parts[7] = {};
    for (int group = 0; value > 0; ++group, value /= 1000)
        parts[group] = int(value % 1000);
    QStringList words;
    for (int group = 6; group >= 0; --group) {
        if (parts[group] == 0)
            continue;
        // A thousands group of exactly 1 writes only "Bin": 1001 gives groups {1, 1}, so "Bin
        // Bir".
        if (!(group == 1 && parts[group] == 1))
            appendHundreds(words, parts[group]);
        if (group > 0)
            words.append(QString::fromUtf8(groups[group]));
    }
    return words.join(QLatin1Char(' '));
}

QString LiraInWords::text(qint64 kurus)
{
    // Negated in unsigned arithmetic so the most negative qint64 does not overflow.
    const quint64 magnitude = kurus < 0 ? quint64(0) - quint64(kurus) : quint64(kurus);
    QString words = number(magnitude / 100) + QStringLiteral(" Türk Lirası");
    if (magnitude % 100 > 0)
        words += QLatin1Char(' ') + number(magnitude % 100) + QStringLiteral(" Kuruş");
    if (kurus < 0)
        words.prepend(QStringLiteral("Eksi "));
    return QStringLiteral("Yalnız #") + words + QLatin1Char('#');
}

} // namespace kovra::edocument
