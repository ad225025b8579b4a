#pragma once

#include "report/reportlayout.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kovra::report {

// Reads the ".fr3" layout format (see LayoutWriter). A layout comes from outside, so anything
// malformed or unknown is rejected with a Turkish message that names the line and the element.
// Pictures named by file are read from the layout's own folder and never from outside it.
class LayoutReader
{
public:
    std::optional<ReportLayout> readFile(const QString &path);
    std::optional<ReportLayout> read(const QByteArray &xml, const QString &pictureFolder);
    QString errorMessage() const { return m_error; }

private:
    QString m_error;
};

} // namespace kovra::report
