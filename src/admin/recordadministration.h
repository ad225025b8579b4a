#pragma once

#include "admin/notice.h"

#include <QString>

#include <functional>
#include <optional>

namespace kovra::data {
class Dataset;
}

namespace kovra::admin {

// The commands of an administration window without the window: a list of the rows of one
// system store dataset and a record editor over its current row, all in the system store's one
// transaction, which "Tamam" commits and "İptal" rolls back (retaining), so that "İptal" also
// takes back every other change made since the last commit.
//
//     Browsing --add()--> Adding --accept() / cancel()--> Browsing
//     Browsing --change()--> Changing --accept() / cancel()--> Browsing
//
// A new row draws its key at once but is written only by "Tamam" (or a "Yes" to the question of
// "Kapat"), so that a row begun and left untouched leaves nothing behind. While a row is in the
// editor the list does not move. Database errors are thrown with the database's text and leave
// the state as it was reached.
class RecordAdministration
{
public:
    enum class State { Browsing, Adding, Changing };
    // Asks "Yaptığınız değişiklikleri kaydetmek istiyor musunuz?"; true for Yes.
    using SaveQuestion = std::function<bool()>;

    virtual ~RecordAdministration() = default;
    RecordAdministration(const RecordAdministration &) = delete;
    RecordAdministration &operator=(const RecordAdministration &) = delete;

    data::Dataset &dataset() { return m_dataset; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state != State::Browsing; }

    // The window's opening: the dataset read afresh, its first row current.
    void open();
    // The window's end: the dataset closed (what is pending stays in the transaction).
    void close();
    // A click in the list: makes that row current; ignored while a row is in the editor.
    void select(int row);

    // "… Ekle": begins a new row in the editor. While a row is in the editor, that row stays.
    void add();
    // "… Değiştir": the current row goes into the editor; a notice when the list is empty.
    // While a row is in the editor, that row stays.
    std::optional<Notice> change();
    // Typing into the editor's row for `column` (an empty text is stored as empty, NULL).
    void setText(const QString &column, const QString &text);
    // Whether the editor holds typing that is not saved yet.
    virtual bool hasTypedChanges() const;

    // "Tamam": checks the row, writes it, commits and reads the list afresh. A notice when a
    // check fails; the row then stays in the editor and nothing is written.
    std::optional<Notice> accept();
    // "İptal": drops the editor's row and rolls back every change since the last commit.
    void cancel();
    // "Kapat": typing not saved yet is saved ("Tamam", checks included) or dropped ("İptal") as
    // `askToSave` answers; an untouched new row is dropped without a question. A notice when the
    // window must stay open; nothing when it may close.
    std::optional<Notice> leave(const SaveQuestion &askToSave);

protected:
    RecordAdministration(data::Dataset &dataset, QString nothingToChange);

    // The checks of "Tamam" in their order; may complete the row before it is written.
    virtual std::optional<Notice> prepareSave() = 0;
    // Writes the editor's row (posts it when it is being edited).
    virtual void save();
    // A reason to keep the window open once nothing is pending.
    virtual std::optional<Notice> refuseLeaving() { return std::nullopt; }
    // Forgets what the editor held beside the row (called when the row leaves the editor).
    virtual void forgetEditor() {}
    // Puts the dataset's current row into editing.
    void editRow();
    // Back to browsing once the editor's row is saved, dropped or deleted.
    void endEditing();

private:
    void reopen();

    data::Dataset &m_dataset;
    QString m_nothingToChange;
    State m_state = State::Browsing;
};

} // namespace kovra::admin
