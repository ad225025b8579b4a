/*
 * Applies the user rules over the system store's user dataset. A typed password lives only in
 * m_typedPassword until prepareSave hashes it into the row, a deletion waits for the caller's
 * confirmation, and leaving is refused while no user remains.
 */
#include "admin/useradministration.h"

#include "data/dataset.h"
#include "store/passwordhash.h"
#include "store/systemstore.h"

namespace kovra::admin {

UserAdministration::UserAdministration(store::SystemStore &systemStore)
    : RecordAdministration(systemStore.users(), nothingToChangeText())
{}

void UserAdministration::setPassword(const QString &password)
{
    // Outside editing the typed text is dropped.
    if (!isEditing())
        return;
    editRow();
    m_typedPassword = password;
}

bool UserAdministration::hasTypedChanges() const
{
    // A typed password alone counts as a change, since it is not written into the dataset before
    // saving.
    return RecordAdministration::hasTypedChanges() || !m_typedPassword.isEmpty();
}

std::optional<Notice> UserAdministration::remove(const DeletionQuestion &confirm)
{
    if (dataset().isEmpty())
        return Notice{Notice::Kind::Information, nothingToDeleteText()};
    if (!confirm())
        return std::nullopt;
    dataset().remove();
    endEditing();
    return std::nullopt;
}

std::optional<Notice> UserAdministration::prepareSave()
{
    if (dataset().isNull(nameColumn()))
        return Notice{Notice::Kind::Plain, missingNameText()};
    // An empty typed password leaves the stored hash in place, so an existing user passes the null
    // check below, while a new user without a password fails it.
    if (!m_typedPassword.isEmpty())
        dataset().setValue(passwordColumn(), store::PasswordHash::hash(m_typedPassword));
    if (dataset().isNull(passwordColumn()))
        return Notice{Notice::Kind::Plain, missingPasswordText()};
    return std::nullopt;
}

std::optional<Notice> UserAdministration::refuseLeaving()
{
    if (dataset().isEmpty())
        return Notice{Notice::Kind::Plain, noUserText()};
    return std::nullopt;
}

} // namespace kovra::admin
