#pragma once

#include "report/band.h"
#include "report/formbackground.h"

#include <QSizeF>

namespace kovra::report {

enum class PaperSize { A4, A5, Custom };
enum class Orientation { Portrait, Landscape };

struct PageSetup
{
    PaperSize paper = PaperSize::A4;
    Orientation orientation = Orientation::Portrait;
    QSizeF customSize; // mm, portrait, for PaperSize::Custom
    double marginLeft = 10.0;
    double marginTop = 10.0;
    double marginRight = 10.0;
    double marginBottom = 10.0;

    // Paper size in mm as it lies, orientation applied.
    QSizeF size() const;

    bool operator==(const PageSetup &) const = default;
};

// A loaded or designed layout: the page, its bands and the objects that sit on the page itself.
// Background objects and the form background are shown on screen but never printed.
struct ReportLayout
{
    static constexpr int formatVersion = 1;

    QString name;
    PageSetup page;
    std::vector<Band> bands; // top level, in document order
    QList<ReportObject> pageObjects;
    QList<ReportObject> backgroundObjects;
    FormBackground form;
};

} // namespace kovra::report
