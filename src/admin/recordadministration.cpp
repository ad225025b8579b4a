/*
 * Implements the administration's states over one dataset. Each command changes m_state only after
 * its dataset calls return, so a thrown database error leaves the state that was reached before.
 * accept and cancel end with a commit or rollback that retains the transaction, then endEditing
 * and reopen, so the list is read afresh.
 */
#include "admin/recordadministration.h"

#include "data/dataset.h"
#include "data/transaction.h"

#include <utility>

namespace kovra::admin {

RecordAdministration::RecordAdministration(data::Dataset &dataset, QString nothingToChange)
    : m_dataset(dataset), m_nothingToChange(std::move(nothingToChange))
{}

void RecordAdministration::open()
{
    // The state is set only after reopen succeeds.
    reopen();
    m_state = State::Browsing;
}

void RecordAdministration::close()
{
    m_dataset.close();
    m_state = State::Browsing;
    forgetEditor();
}

void RecordAdministration::reopen()
{
    m_dataset.close();
    m_dataset.open();
}

void RecordAdministration::select(int row)
{
    // Moving finishes an edit; the editor's row is finished only by its own commands.
    if (isEditing() || m_dataset.currentRow() == row)
        return;
    m_dataset.moveTo(row);
}

void RecordAdministration::add()
{
    if (isEditing())
        return;
    m_dataset.insert();
    m_state = State::Adding;
}

std::optional<Notice> RecordAdministration::change()
{
    if (isEditing())
        return std::nullopt;
    // An empty list leaves the state at Browsing and gives the notice.
    if (m_dataset.isEmpty())
        return Notice{Notice::Kind::Information, m_nothingToChange};
    // No edit is started here; setText starts it through editRow at the first typing.
    m_state = State::Changing;
    return std::nullopt;
}

void RecordAdministration::editRow()
{
    if (!isEditing())
        return;
    m_dataset.edit();
}

void RecordAdministration::setText(const QString &column, const QString &text)
{
    if (!isEditing())
        return;
    editRow();
    m_dataset.setValue(column, text);
}

bool RecordAdministration::hasTypedChanges() const
{
    return m_dataset.isEditing() && m_dataset.isModified();
}

void RecordAdministration::save()
{
    m_dataset.applyUpdates();
}

std::optional<Notice> RecordAdministration::accept()
{
    if (!isEditing())
        return std::nullopt;
    if (auto notice = prepareSave())
        return notice;
    save();
    // The commit follows save, so when save throws nothing is committed and the row stays in the
    // editor.
    m_dataset.transaction().commitRetaining();
    endEditing();
    reopen();
    return std::nullopt;
}

void RecordAdministration::cancel()
{
    m_dataset.cancelUpdates();
    m_dataset.transaction().rollbackRetaining();
    endEditing();
    reopen();
}

void RecordAdministration::endEditing()
{
    m_state = State::Browsing;
    forgetEditor();
}

std::optional<Notice> RecordAdministration::leave(const SaveQuestion &askToSave)
{
    // When accept returns a notice, that notice keeps the window open with the row still in the
    // editor. refuseLeaving is asked only after this point.
    if (hasTypedChanges()) {
        if (askToSave()) {
            if (auto notice = accept())
                return notice;
        } else {
            cancel();
        }
    } else if (isEditing()) {
        // A new row nobody typed into goes; a row opened for a change was not touched.
        m_dataset.cancel();
        endEditing();
    }
    return refuseLeaving();
}

} // namespace kovra::admin
