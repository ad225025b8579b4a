/*
 * Works out the paper size in millimetres as it lies on the page.
 */
#include "report/reportlayout.h"

namespace kovra::report {

QSizeF PageSetup::size() const
{
    QSizeF portrait;
    switch (paper) {
    case PaperSize::A4:
        portrait = QSizeF(210.0, 297.0);
        break;
    case PaperSize::A5:
        portrait = QSizeF(148.0, 210.0);
        break;
    case PaperSize::Custom:
        // A custom size is taken as portrait, like the fixed sizes.
        portrait = customSize;
        break;
    }
    // Landscape swaps the sides, so A5 becomes 210 × 148.
    return orientation == Orientation::Portrait ? portrait : portrait.transposed();
}

} // namespace kovra::report
