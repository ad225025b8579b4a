#pragma once

#include "report/reportlayout.h"

#include <QByteArray>

namespace kovra::report {

// Writes a layout as ".fr3": one element per band and object, lengths in millimetres, enums by
// name, defaults left out and attributes always in the same order, so that files diff cleanly.
// Embedded pictures are written as base64; pictures read from a file keep only the file name.
//
//   <report version="1" name="...">
//     <page paper="A4|A5|custom" orientation="landscape" width height marginLeft marginTop
//           marginRight marginBottom>
//       <form file pictureX1 pictureY1 x1 y1 pictureX2 pictureY2 x2 y2 opacity/>
//       <background> objects shown on screen only </background>
//       objects placed on the paper itself
//       <reportTitle|pageHeader|columnHeader|reportSummary|pageFooter height ...> objects
//       <data name dataset height ...> objects, <header>, <footer>, <child>, nested <data>,
//         <group condition keepTogether> <groupHeader/> <groupFooter/> </group>
//       </data>
//     </page>
//   </report>
//
// The form background (a scan of a pre-printed form, on screen only) puts the picture's pixel
// (pictureX1, pictureY1) at (x1, y1) mm on the paper and the second pair likewise; without a
// file its picture is embedded as base64.
// Band options: printWhen, printAtBottom, keepTogether, reprintOnEachPage, printOnFirstPage,
// printOnLastPage, startNewPage, canGrow, canShrink; any band may hold one <child>.
// Objects: <text>, <line>, <rectangle>, <picture file|format keepAspect>, <barcode type
// showText>, each with name x y width height printWhen; texts and barcodes carry text="" with
// [expressions]; texts also font size bold italic underline color align valign wordWrap rotation
// padding numberFormat dateFormat hideZero canGrow canShrink frame; lines, rectangles and texts
// lineWidth lineColor; texts and rectangles fill.
class LayoutWriter
{
public:
    static QByteArray write(const ReportLayout &layout);
    static bool writeFile(const ReportLayout &layout, const QString &path, QString *error);
};

} // namespace kovra::report
