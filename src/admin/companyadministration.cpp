/*
 * Specializes the record administration for companies. The only check before writing is that the
 * code is not NULL. Changing a company goes through the base save. Saving a new company first
 * creates its store from the clock and the store names already listed, then writes that name into
 * the row, and discards the store again if the row cannot be written.
 */
#include "admin/companyadministration.h"

#include "data/dataset.h"
#include "data/statement.h"
#include "store/systemstore.h"

#include <utility>

namespace kovra::admin {

namespace {

const QString codeColumn = QStringLiteral("FIRMA_KODU");
const QString storeNameColumn = QStringLiteral("DATA_YOL");

} // namespace

CompanyAdministration::CompanyAdministration(store::SystemStore &systemStore,
                                             store::DatabaseSettings settings, Clock clock)
    : RecordAdministration(systemStore.companies(), nothingToChangeText()),
      m_creator(std::move(settings)), m_clock(std::move(clock))
{}

std::optional<Notice> CompanyAdministration::prepareSave()
{
    // setText stores empty text as NULL, so a code that was cleared or never typed also fails this
    // check.
    if (dataset().isNull(codeColumn))
        return Notice{Notice::Kind::Plain, missingCodeText()};
    return std::nullopt;
}

void CompanyAdministration::save()
{
    if (state() != State::Adding) {
        RecordAdministration::save();
        return;
    }
    // The store is made outside the try: if this throws, there is nothing to discard and no row
    // has been written.
    const QString storeName = m_creator.create(m_clock(), listedStoreNames());
    try {
        editRow();
        dataset().setValue(storeNameColumn, storeName);
        dataset().post();
    } catch (...) {
        // The row is cleared of a name whose store is about to be discarded.
        if (dataset().isEditing())
            dataset().setValue(storeNameColumn, QString());
        try {
            // A failure to discard is swallowed, so that the row's own error is the one rethrown
            // below.
            m_creator.discard(storeName);
        } catch (const std::exception &) {
            // The error of the row is the one to report; the empty store only takes room.
        }
        throw;
    }
}

QStringList CompanyAdministration::listedStoreNames()
{
    // The query runs in the dataset's transaction, so new rows of this transaction that are not
    // committed yet are counted too.
    data::Statement select(dataset().transaction(),
                           QStringLiteral("SELECT DATA_YOL FROM FIRMA_TANIM "
                                          "WHERE DATA_YOL IS NOT NULL"));
    select.execute();
    QStringList names;
    while (select.next())
        names.append(select.value(0).toString());
    return names;
}

} // namespace kovra::admin
