/*
 * Reads one column of a settings dataset, giving 0 or an empty text when the dataset is closed, or
 * when it holds no row and no row is being edited; text values are trimmed.
 */
#include "store/settingsrow.h"

#include "data/dataset.h"

namespace kovra::store {

int SettingsRow::asInt(data::Dataset &settings, const QString &column)
{
    if (!settings.isOpen() || (!settings.isEditing() && settings.isEmpty()))
        return 0;
    return settings.asInt(column);
}

QString SettingsRow::asText(data::Dataset &settings, const QString &column)
{
    if (!settings.isOpen() || (!settings.isEditing() && settings.isEmpty()))
        return {};
    return settings.asText(column).trimmed();
}

} // namespace kovra::store
