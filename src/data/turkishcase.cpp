#include "data/turkishcase.h"

namespace kovra::data {

QString TurkishCase::fold(const QString &text)
{
    QString folded;
    folded.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'I')
            folded += u'ı';
        else if (c == u'İ')
            folded += u'i';
        else
            folded += c.toLower();
    }
    return folded;
}

bool TurkishCase::contains(const QString &text, const QString &part)
{
    return fold(text).contains(fold(part));
}

} // namespace kovra::data
