/*
 * Shows and edits grid cells from a per-field column table given to setColumns. cellText turns a
 * cell's edit value into its shown text, initStyleOption paints that text, and createEditor picks
 * a number, date, time, choice or line editor by the column's kind. The index's column number is
 * used as the field key into m_columns, and cells without a column fall back to the base delegate.
 * setEditorData marks each editor with a dynamic property, so later refreshes can leave a value
 * the user is changing alone. eventFilter turns Enter and Tab into commit-and-move, and button
 * columns report clicks through buttonClicked with the cell's index.
 */
#include "widgets/griddelegate.h"

#include "widgets/choiceedit.h"
#include "widgets/maskeddateedit.h"
#include "widgets/maskedtimeedit.h"
#include "widgets/numberedit.h"
#include "widgets/numberformatdefinition.h"
#include "widgets/numbertext.h"

#include <QAction>
#include <QDate>
#include <QDateTime>
#include <QKeyEvent>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QPlainTextEdit>
#include <QTime>

namespace kovra::widgets {

namespace {

// The column's format definition, when set, wins over its own number format; createEditor makes
// the same choice.
format::NumberFormat numberFormatOf(const GridColumn &column)
{
    return column.definition ? column.definition->format() : column.number;
}

// A 16x16 transparent icon with three dark dots at x 3, 8 and 13 near its bottom edge, used as the
// trailing action of button columns' editors.
QIcon ellipsisIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 60, 60));
    for (const int x : {3, 8, 13})
        painter.drawEllipse(QPointF(x, 11), 1.5, 1.5);
    return QIcon(pixmap);
}

} // namespace

void GridDelegate::setColumns(const QList<GridColumn> &columns)
{
    // The whole table is replaced; since the hash is keyed by field, a later column with the same
    // field overwrites an earlier one.
    m_columns.clear();
    for (const GridColumn &column : columns)
        m_columns.insert(column.field, column);
}

QString GridDelegate::cellText(const GridColumn &column, const QVariant &value,
                               const QLocale &locale)
{
    // Choice columns are asked before the null check, so the choice list decides the text of a
    // null value too.
    if (column.kind == GridColumn::Kind::Choice)
        return column.choices.textFor(value);
    if (value.isNull() || !value.isValid())
        return QString();
    switch (column.kind) {
    case GridColumn::Kind::Number: {
        bool isNumber = false;
        // A value that does not convert, such as the text "abc", is shown as it stands rather than
        // as 0.
        const double number = value.toDouble(&isNumber);
        return isNumber ? NumberText::display(number, numberFormatOf(column), locale)
                        : value.toString();
    }
    case GridColumn::Kind::Date: {
        // A date or a date-time is accepted and shown as two-digit day, two-digit month and
        // four-digit year joined by dots.
        const QDate date =
            value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
        return date.toString(QStringLiteral("dd.MM.yyyy"));
    }
    case GridColumn::Kind::Time: {
        // Shown as 24-hour hours and minutes; seconds are dropped.
        const QTime time =
            value.typeId() == QMetaType::QDateTime ? value.toDateTime().time() : value.toTime();
        return time.toString(QStringLiteral("HH:mm"));
    }
    default:
        return value.toString();
    }
}

QWidget *GridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    const GridColumn *column = columnFor(index.column());
    // A field with no column gets the base delegate's editor.
    if (!column)
        return EditorDelegate::createEditor(parent, option, index);

    switch (column->kind) {
    case GridColumn::Kind::Number: {
        auto *editor = new NumberEdit(parent);
        if (column->definition)
            editor->setFormatDefinition(column->definition);
        else
            editor->setNumberFormat(column->number);
        editor->setFrame(false);
        return editor;
    }
    case GridColumn::Kind::Date: {
        auto *editor = new MaskedDateEdit(parent);
        editor->setFrame(false);
        return editor;
    }
    case GridColumn::Kind::Time: {
        auto *editor = new MaskedTimeEdit(parent);
        editor->setFrame(false);
        return editor;
    }
    case GridColumn::Kind::Choice: {
        auto *editor = new ChoiceEdit(parent);
        editor->setChoices(column->choices);
        return editor;
    }
    case GridColumn::Kind::Text:
        break;
    }

    // Text columns get a frameless line edit.
    auto *editor = new QLineEdit(parent);
    editor->setFrame(false);
    if (column->hasButton) {
        QAction *button = editor->addAction(ellipsisIcon(), QLineEdit::TrailingPosition);
        button->setText(column->caption);
        // The persistent index follows the cell if rows move and turns invalid if the cell is
        // removed while the editor is open, so a click then emits nothing.
        const QPersistentModelIndex cell(index);
        connect(button, &QAction::triggered, this, [this, cell] {
            if (cell.isValid())
                emit const_cast<GridDelegate *>(this)->buttonClicked(cell);
        });
    }
    return editor;
}

void GridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // The dynamic property marks an editor that has already received its value once.
    static const char *const shown = "kovraValueShown";
    // On later calls, for example the refresh from a dataChanged, the value is loaded only if
    // isChangedByUser does not report the editor as changed.
    if (editor->property(shown).toBool() && isChangedByUser(editor, index))
        return;
    // Read before the property is set below, so it is true only on the first load.
    const bool first = !editor->property(shown).toBool();
    EditorDelegate::setEditorData(editor, index);
    editor->setProperty(shown, true);
    // Typing into a cell just entered replaces its value.
    if (auto *line = qobject_cast<QLineEdit *>(editor); line && first)
        line->selectAll();
}

void GridDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    EditorDelegate::initStyleOption(option, index);
    const GridColumn *column = columnFor(index.column());
    if (!column)
        return;
    // Uses the edit value and the option's locale, so the grid shows the same text cellText gives
    // elsewhere; HasDisplay is set only when there is text to draw.
    option->text = cellText(*column, index.data(Qt::EditRole), option->locale);
    if (!option->text.isEmpty())
        option->features |= QStyleOptionViewItem::HasDisplay;
    // Number cells are right-aligned.
    if (column->kind == GridColumn::Kind::Number)
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

bool GridDelegate::eventFilter(QObject *object, QEvent *event)
{
    // Tab is taken here as well: the base class keeps the cursor in a cell whose input mask is
    // not filled, and a blank date is a valid entry here.
    auto *editor = qobject_cast<QWidget *>(object);
    // Plain text editors are left out, so Enter and Tab keep working inside multi-line text.
    if (editor && event->type() == QEvent::KeyPress && !qobject_cast<QPlainTextEdit *>(editor)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Return, Enter and unshifted Tab move forward; Backtab and Shift+Tab move back.
        const bool forward = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                             (key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
        const bool backward = key->key() == Qt::Key_Backtab ||
                              (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
        if (forward || backward) {
            // The value is committed before the editor closes, so it is written before the view
            // moves to the next cell; returning true keeps the key from the editor.
            emit commitData(editor);
            emit closeEditor(editor, forward ? QAbstractItemDelegate::EditNextItem
                                             : QAbstractItemDelegate::EditPreviousItem);
            return true;
        }
    }
    return EditorDelegate::eventFilter(object, event);
}

const GridColumn *GridDelegate::columnFor(int field) const
{
    const auto it = m_columns.constFind(field);
    // The pointer points into m_columns and stays valid only until the next setColumns.
    return it == m_columns.cend() ? nullptr : &it.value();
}

} // namespace kovra::widgets
