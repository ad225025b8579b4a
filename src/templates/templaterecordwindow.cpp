/*
 * Builds the modal template record dialog from two line edits bound to TemplateRecord, a browse
 * action, and the Kaydet and Vazgeç commands. Each keystroke in a box is written straight into the
 * row through Messages::runCommand. The browse action goes through a replaceable chooser and then
 * reloads the path box from the row. Kaydet closes the dialog only when runCommand succeeds and
 * TemplateRecord refuses nothing; otherwise the refused box gets the focus. Escape and close
 * requests are routed through cancel, which rolls back before the dialog is rejected.
 */
#include "templates/templaterecordwindow.h"

#include "templates/templateregister.h"

#include "designer/designlayoutsdialog.h"
#include "messages/messages.h"
#include "widgets/actionbutton.h"
#include "widgets/commandicons.h"
#include "widgets/enternavigation.h"

#include "store/programlocations.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace kovra::templates {

using messages::Messages;
using widgets::CommandIcons;

namespace {

QString chooseWithDialog(QWidget *parent, const QString &current)
{
    // The stored path may be relative to the shipped program folder; resolving it first lets the
    // dialog start at that very file.
    const QString stored = TemplateRegister::resolvedPath(
        current, store::ProgramLocations::forRunningProgram().shippedFolder());
    const QFileInfo info(stored);
    // A resolved path whose folder exists starts the dialog on that file. An empty path or a
    // missing folder starts it in the layout folder instead.
    const QString start = !stored.isEmpty() && info.dir().exists()
                              ? info.absoluteFilePath()
                              : designer::DesignLayoutsDialog::layoutFolder();
    return QFileDialog::getOpenFileName(
        parent, QStringLiteral("Eklemek istediğiniz dosyayı seçiniz: "), start);
}

} // namespace

TemplateRecordWindow::TemplateRecordWindow(data::Dataset &templates, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_record(templates, this), m_name(new QLineEdit(this)), m_path(new QLineEdit(this)),
      m_choosePath(chooseWithDialog)
{
    setObjectName(QStringLiteral("Frm_Sablon_Kayit"));
    setWindowTitle(QStringLiteral("Şablon Kayıt"));
    setModal(true);

    m_name->setObjectName(QStringLiteral("Edt_Aciklama"));
    // Both boxes start with the row's current values, so an existing template shows its name and
    // path.
    m_name->setText(m_record.name());
    m_name->setMinimumWidth(360);
    m_path->setObjectName(QStringLiteral("Edt_Dosya_Yolu"));
    m_path->setText(m_record.path());
    // textEdited fires only on user input and not on setText, so filling the boxes here and in
    // choosePath writes nothing back to the row.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &text) {
        Messages::runCommand(this, [&] { m_record.setName(text); });
    });
    connect(m_path, &QLineEdit::textEdited, this, [this](const QString &text) {
        Messages::runCommand(this, [&] { m_record.setPath(text); });
    });

    QAction *browse = makeCommand(QStringLiteral("..."), [this] { choosePath(); });
    browse->setToolTip(QStringLiteral("Dosya seç"));
    // A tool button shows the icon text, which drops a trailing "..." unless set outright.
    browse->setIconText(browse->text());
    QAction *saveCommand = makeCommand(QStringLiteral("Kaydet"), [this] { save(); });
    saveCommand->setIcon(CommandIcons::icon(CommandIcons::Glyph::Save));
    QAction *cancelCommand = makeCommand(QStringLiteral("Vazgeç"), [this] { cancel(); });
    cancelCommand->setIcon(CommandIcons::icon(CommandIcons::Glyph::Cancel));

    auto *browseButton = new QToolButton(this);
    browseButton->setDefaultAction(browse);
    browseButton->setAccessibleName(QStringLiteral("Dosya seç"));
    // These buttons get no parent here; adding them to the dialog's layout below makes them
    // children of the dialog.
    auto *saveButton = new widgets::ActionButton(saveCommand);
    auto *cancelButton = new widgets::ActionButton(cancelCommand);

    auto *nameLabel = new QLabel(QStringLiteral("Şablon Adı :"), this);
    nameLabel->setBuddy(m_name);
    auto *pathLabel = new QLabel(QStringLiteral("Dosya Yolu :"), this);
    pathLabel->setBuddy(m_path);
    auto *fields = new QGridLayout;
    fields->addWidget(nameLabel, 0, 0);
    fields->addWidget(m_name, 0, 1, 1, 2);
    fields->addWidget(pathLabel, 1, 0);
    fields->addWidget(m_path, 1, 1);
    fields->addWidget(browseButton, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(this);
    // SetFixedSize pins the window to the layout's size hint, which gives the dialog its fixed
    // size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(fields);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    auto *enter = new widgets::EnterNavigation(this);
    enter->setOrder({m_name, m_path, browseButton, saveButton, cancelButton});
    // The buttons are left out of this list; per the class rule, Enter on a focused button presses
    // it instead of moving on.
    enter->moveOn({m_name, m_path, browseButton});
    setTabOrder(m_name, m_path);
    setTabOrder(m_path, browseButton);
    setTabOrder(browseButton, saveButton);
    setTabOrder(saveButton, cancelButton);
    m_name->setFocus();
}

void TemplateRecordWindow::setPathChooser(PathChooser chooser)
{
    m_choosePath = std::move(chooser);
}

QAction *TemplateRecordWindow::makeCommand(const QString &caption, const std::function<void()> &run)
{
    auto *action = new QAction(caption, this);
    // Object names follow the caption, for example Act_Kaydet, Act_Vazgeç and Act_....
    action->setObjectName(QStringLiteral("Act_") + caption);
    connect(action, &QAction::triggered, this, run);
    m_commands.append(action);
    return action;
}

QAction *TemplateRecordWindow::command(const QString &caption) const
{
    // The lookup compares the action text, which is the caption given to makeCommand.
    for (QAction *action : m_commands) {
        if (action->text() == caption)
            return action;
    }
    return nullptr;
}

void TemplateRecordWindow::choosePath()
{
    // The chooser gets the row's path, which textEdited keeps equal to the box text.
    const QString chosen = m_choosePath(this, m_record.path());
    Messages::runCommand(this, [&] { m_record.setPath(chosen); });
    // The box is reloaded from the row, so it shows what the row holds even when setPath failed.
    m_path->setText(m_record.path());
}

void TemplateRecordWindow::save()
{
    std::optional<TemplateRecord::Field> refused;
    // A false result from runCommand leaves the dialog open, with the row still in editing.
    if (!Messages::runCommand(this, [&] { refused = m_record.save(); }))
        return;
    if (!refused) {
        QDialog::accept();
        return;
    }
    QLineEdit *field = *refused == TemplateRecord::Field::Name ? m_name : m_path;
    field->setFocus();
}

void TemplateRecordWindow::cancel()
{
    // QDialog::reject is called directly, because this class's reject would call cancel again.
    if (Messages::runCommand(this, [this] { m_record.cancel(); }))
        QDialog::reject();
}

void TemplateRecordWindow::reject()
{
    // Escape and the window's close button land here, so the row is always rolled back before the
    // dialog closes.
    cancel();
}

} // namespace kovra::templates
