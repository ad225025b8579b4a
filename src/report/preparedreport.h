#pragma once

#include "report/formbackground.h"
#include "report/reportobject.h"

#include <QList>
#include <QSizeF>
#include <QStringList>

namespace kovra::report {

// An object placed on a prepared page: its rect is in mm from the paper's top left corner and
// its text is final. Background objects are shown on screen only.
struct PlacedObject
{
    ReportObject object;
    bool background = false;
};

struct PreparedPage
{
    QSizeF size; // mm
    QList<PlacedObject> objects;
    FormBackground form; // shown on screen only, under everything
};

// The result of preparing a report: what every page shows, ready for any output.
struct PreparedReport
{
    QList<PreparedPage> pages;
    QStringList warnings; // e.g. a data band whose dataset is not there

    // One line per page and per object: kind, position and size (0.1 mm) and text, for checks.
    QString describe() const;
};

} // namespace kovra::report
