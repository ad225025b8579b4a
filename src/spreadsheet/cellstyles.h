#pragma once

#include <QString>
#include <QVector>

namespace kovra::spreadsheet {

// The distinct looks (bold or not, number format) used by a workbook's cells, numbered in the
// order they are first asked for; number 0 is the plain default look.
class CellStyles
{
public:
    struct Style
    {
        bool bold = false;
        QString format;
        bool operator==(const Style &other) const = default;
    };

    CellStyles();

    int indexOf(const Style &style);
    const QVector<Style> &styles() const { return m_styles; }
    // The distinct non-empty number formats, in order of first use.
    QVector<QString> formats() const;

private:
    QVector<Style> m_styles;
};

} // namespace kovra::spreadsheet
