#pragma once

#include "admin/notice.h"
#include "admin/recordlistmodel.h"
#include "widgets/commandicons.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <memory>

class QAction;
class QHBoxLayout;
class QTabWidget;
class QTableView;
class QVBoxLayout;

namespace kovra::admin {

class RecordAdministration;
class RecordEditor;

// The frame both administration windows share: modal, fixed size, no buttons in its title bar;
// created when opened (the dataset opened) and closed with the window (the dataset closed);
// a page with the list and its commands and a page with the record editor, "Tamam" and
// "İptal". The editor and its two commands are enabled only while a row is in the editor; the
// list does not move meanwhile. "Kapat" (also Escape) asks about unsaved typing and closes the
// window unless the administration keeps it open. Every command is a QAction shared by its
// button and key; the rules are the administration's (RecordAdministration).
class AdministrationDialog : public QDialog
{
    Q_OBJECT

public:
    QTabWidget *pages() const { return m_pages; }
    QTableView *list() const { return m_list; }
    RecordEditor *editor() const { return m_editor; }
    // The command with that caption; nullptr when there is none.
    QAction *command(const QString &caption) const;

    void reject() override;

protected:
    struct Texts
    {
        QString title;
        QString listPage;
        QString editorPage;
        QString heading;
        QString addCommand;
        QString changeCommand;
    };

    // Opens the administration's dataset; throws with the database's text.
    AdministrationDialog(std::unique_ptr<RecordAdministration> administration, const Texts &texts,
                         const QList<RecordListModel::Column> &columns, const QIcon &rowIcon,
                         QWidget *parent);
    ~AdministrationDialog() override;

    RecordAdministration &administration() { return *m_administration; }

    // A further command of the list page, after "… Ekle" and "… Değiştir".
    QAction *addListCommand(widgets::CommandIcons::Glyph glyph, const QString &caption,
                            const std::function<void()> &run);
    // A widget below the editor.
    void addBelowEditor(QWidget *widget);
    // Lays the window out; called once the subclass has added its rows and commands.
    void finish();

    // Runs a command of the window: errors in the general error box, then the states shown.
    void runCommand(const std::function<void()> &command);
    void tell(const Notice &notice);
    // The list page in front, the list focused.
    void showList();

    // The user typed into the editor's row for `column`.
    virtual void typed(const QString &column, const QString &text);

    void showEvent(QShowEvent *event) override;

private:
    QAction *makeCommand(widgets::CommandIcons::Glyph glyph, const QString &caption,
                         const std::function<void()> &run);
    void addRow();
    void changeRow();
    void acceptRow();
    void cancelRow();
    void leave();
    void showEditor();
    void showStates();
    void showCurrentRow();

    std::unique_ptr<RecordAdministration> m_administration;
    QTabWidget *m_pages;
    QTableView *m_list;
    RecordListModel *m_model;
    RecordEditor *m_editor;
    QList<QAction *> m_commands;
    QList<QAction *> m_listCommands;
    QAction *m_accept = nullptr;
    QAction *m_cancel = nullptr;
    QAction *m_close = nullptr;
    QVBoxLayout *m_editorPage = nullptr;
    bool m_showingRow = false;
    bool m_leaving = false;
};

} // namespace kovra::admin
