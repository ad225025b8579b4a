/*
 * A frame with a bold heading above a two-column grid holding one caption and line edit per added
 * row. Only the user's typing emits edited(column, text), because the signal comes from
 * textEdited. showValues fills the fields from a lookup by column. Password rows only get a hint,
 * never their stored value. The event filter turns Enter into Tab, so that Enter moves on to the
 * next field.
 */
#include "admin/recordeditor.h"

#include "data/fieldvalue.h"
#include "widgets/captions.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace kovra::admin {

namespace {

const QString storedPasswordHint = QStringLiteral("Değiştirmek için yeni şifreyi yazınız");

} // namespace

RecordEditor::RecordEditor(const QString &heading, QWidget *parent)
    : QFrame(parent), m_rows(new QGridLayout(this))
{
    setFrameShape(QFrame::StyledPanel);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setHorizontalSpacing(0);
    m_rows->setVerticalSpacing(1);
    auto *title = new QLabel(heading, this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setAutoFillBackground(true);
    title->setBackgroundRole(QPalette::Mid);
    title->setContentsMargins(6, 3, 6, 3);
    // The heading takes grid row 0 across both columns. Column 1 stretches, so the fields take the
    // spare width.
    m_rows->addWidget(title, 0, 0, 1, 2);
    m_rows->setColumnStretch(1, 1);
}

void RecordEditor::addRow(const Row &row)
{
    auto *caption = new QLabel(row.caption, this);
    caption->setAutoFillBackground(true);
    caption->setBackgroundRole(QPalette::Button);
    caption->setContentsMargins(6, 0, 12, 0);
    caption->setMinimumWidth(130);
    auto *field = new QLineEdit(this);
    // The object name is "Edt_" followed by the column, for example "Edt_FIRMA_KODU".
    field->setObjectName(QStringLiteral("Edt_") + row.column);
    widgets::Captions::labelField(caption, field);
    if (row.maxLength > 0)
        field->setMaxLength(row.maxLength);
    if (row.password)
        field->setEchoMode(QLineEdit::Password);
    if (row.readOnly) {
        field->setReadOnly(true);
        // Without focus, a read-only field is skipped by Tab. Its base takes the window colour so
        // that it looks shaded.
        field->setFocusPolicy(Qt::NoFocus);
        QPalette shaded = field->palette();
        shaded.setColor(QPalette::Base, shaded.color(QPalette::Window));
        field->setPalette(shaded);
    }
    field->installEventFilter(this);
    // textEdited does not fire for setText, so values filled in by showValues are not reported
    // back as typing.
    connect(field, &QLineEdit::textEdited, this,
            [this, column = row.column](const QString &text) { emit edited(column, text); });

    // The heading holds row 0, so the first added row lands at 1 and each later row one lower.
    const int at = m_rows->rowCount();
    m_rows->addWidget(caption, at, 0);
    m_rows->addWidget(field, at, 1);
    // Tab order follows the order of addRow calls.
    if (!m_order.isEmpty())
        setTabOrder(m_order.last(), field);
    m_order.append(field);
    m_fields.insert(row.column, field);
    m_passwordRows.insert(field, row.password);
}

void RecordEditor::showValues(const std::function<QVariant(const QString &column)> &value)
{
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        QLineEdit *field = it.value();
        const QVariant stored = value(it.key());
        if (m_passwordRows.value(field)) {
            // A stored password is never shown; when one exists, the hint says that typing
            // replaces it.
            field->setPlaceholderText(stored.isNull() ? QString() : storedPasswordHint);
            continue;
        }
        const QString text = data::fieldvalue::toText(stored);
        // Equal text is left alone, so the cursor and selection of the field are not reset.
        if (field->text() != text)
            field->setText(text);
    }
}

void RecordEditor::clearPasswords()
{
    for (QLineEdit *field : std::as_const(m_order)) {
        if (m_passwordRows.value(field))
            field->clear();
    }
}

void RecordEditor::focusFirstRow()
{
    for (QLineEdit *field : std::as_const(m_order)) {
        // Focus goes to the first editable field in addRow order. selectAll makes the first
        // keystroke replace its text.
        if (!field->isReadOnly()) {
            field->setFocus();
            field->selectAll();
            return;
        }
    }
}

bool RecordEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(watched, &tab);
            // Returning true consumes the Return, so only the synthetic Tab takes effect.
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace kovra::admin
