#pragma once

#include <QList>
#include <QString>

namespace kovra::edocument {

// The administration's tax types an extra levy (`ALAN_VERGISI`) can be written as, shipped as
// data (levytypes.tsv): VAT and the withheld taxes are not among them.
class LevyTypes
{
public:
    struct Type
    {
        QString code; // "8001"
        QString name; // "Borsa tescil ücreti"
    };

    // The shipped table, read once.
    static const LevyTypes &shipped();

    // The type's row; nullptr when the code is not a levy type.
    const Type *find(const QString &code) const;
    const QList<Type> &types() const { return m_types; }

private:
    LevyTypes() = default;

    QList<Type> m_types;
};

} // namespace kovra::edocument
