#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace kovra::edocument {

// The shipped code tables as a list offers them where the user picks a code: (code, caption)
// pairs in the table's order, the caption naming the code and what it is for.
class CodeCaptions
{
public:
    using Choices = QList<std::pair<QString, QString>>;

    // "603 - Makine, teçhizat, demirbaş ve taşıtlara ait tadil, bakım ve onarım (7/10)"
    static Choices withholdingCodes();
    // "351 - KDV - İstisna olmayan diğer"
    static Choices exemptionCodes();
    // "8001 - Borsa tescil ücreti"
    static Choices levyTypes();
};

} // namespace kovra::edocument
