#pragma once

#include "designer/reportdatadescription.h"

#include "report/reportobject.h"

#include <QMimeData>

#include <memory>

namespace kovra::designer {

// Something of the data tree that a text can show: a field, a variable or a total, as the
// expression a text object puts in brackets.
struct BoundText
{
    QString expression; // Fr_FU.UNVANI, Page, SUM(Fr_FA.TUTAR, 'Satirlar')
    FieldKind kind = FieldKind::Text;
    int decimals = 0;

    // A text object at the given place (mm in its band) that prints the value: numbers right
    // aligned with thousands and their decimals, the width and height a value of the kind needs.
    report::ReportObject object(QPointF at) const;

    static constexpr const char *mimeType = "application/x-kovra-rapor-alani";
    std::unique_ptr<QMimeData> mimeData() const;
    static std::optional<BoundText> fromMimeData(const QMimeData *data);
};

} // namespace kovra::designer
