#pragma once

#include <QString>

namespace kovra::data {
class Dataset;
}

namespace kovra::store {

// Reading the settings row (`settings`) as it stands, a pending edit included.
class SettingsRow
{
public:
    // The value read as a whole number: 0 when it is empty, when the table has no row or the
    // dataset is closed.
    static int asInt(data::Dataset &settings, const QString &column);
    // The value as text without surrounding blanks: empty in the same cases.
    static QString asText(data::Dataset &settings, const QString &column);
};

} // namespace kovra::store
