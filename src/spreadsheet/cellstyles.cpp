/*
 * Interns styles: the constructor seeds index 0 with the default style, and indexOf returns the
 * position of an equal style, appending the style when it is new.
 */
#include "spreadsheet/cellstyles.h"

namespace kovra::spreadsheet {

CellStyles::CellStyles() : m_styles{Style{}} {}

int CellStyles::indexOf(const Style &style)
{
    const qsizetype index = m_styles.indexOf(style);
    if (index >= 0)
        return int(index);
    m_styles.append(style);
    return int(m_styles.size() - 1);
}

QVector<QString> CellStyles::formats() const
{
    QVector<QString> formats;
    for (const Style &style : m_styles) {
        // Styles without a format add nothing, and a format used by both a bold and a plain style
        // is listed once.
        if (!style.format.isEmpty() && !formats.contains(style.format))
            formats.append(style.format);
    }
    return formats;
}

} // namespace kovra::spreadsheet
