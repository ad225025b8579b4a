#pragma once

#include <QString>

namespace kovra::data {

// Letter case folding by Turkish rules: "I" pairs with "ı" and "İ" with "i", which QString's
// own case mapping does not do.
class TurkishCase
{
public:
    static QString fold(const QString &text);
    // Whether part occurs in text, letter case disregarded.
    static bool contains(const QString &text, const QString &part);
};

} // namespace kovra::data
