#include "widgets/enternavigation.h"

#include "qtprinters.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kovra::widgets {
namespace {

// A record editor in short: four fields that move on (one of them a disabled one and one an
// editable combo box), notes that keep their Enter, a read-only amount outside the tab chain,
// a field that jumps back to the first and a button.
struct Editor
{
    QWidget window;
    QLineEdit *title = add<QLineEdit>("title");
    QLineEdit *disabled = add<QLineEdit>("disabled");
    QComboBox *digits = add<QComboBox>("digits");
    QLineEdit *amount = add<QLineEdit>("amount");
    QPlainTextEdit *notes = add<QPlainTextEdit>("notes");
    QLineEdit *receiver = add<QLineEdit>("receiver");
    QPushButton *button = add<QPushButton>("button");
    EnterNavigation enter;

    Editor()
    {
        disabled->setEnabled(false);
        digits->setEditable(true);
        amount->setFocusPolicy(Qt::NoFocus);
        enter.setOrder({title, disabled, digits, amount, notes, receiver, button});
        enter.moveOn({title, disabled, digits, amount});
        enter.jump(receiver, title);
        window.show();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }

    template <typename T> T *add(const char *name)
    {
        if (!window.layout())
            new QVBoxLayout(&window);
        auto *widget = new T(&window);
        widget->setObjectName(QString::fromLatin1(name));
        window.layout()->addWidget(widget);
        return widget;
    }

    QString focused() const
    {
        QWidget *focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QStringLiteral("nothing");
    }
};

TEST(EnterNavigation, EnterMovesAlongTheOrderAndJumpsWhereToldElseIsLeftAlone)
{
    const struct
    {
        const char *from;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char *to;
    } cases[] = {
        // The disabled field and the one outside the tab chain are passed over.
        {"title", Qt::Key_Return, Qt::NoModifier, "digits"},
        {"digits", Qt::Key_Enter, Qt::KeypadModifier, "notes"},
        {"digits", Qt::Key_Return, Qt::ShiftModifier, "title"},
        {"title", Qt::Key_Return, Qt::ShiftModifier, "button"},   // wraps round
        {"title", Qt::Key_Return, Qt::ControlModifier, "digits"}, // only Shift goes back
        {"receiver", Qt::Key_Return, Qt::ShiftModifier, "title"}, // a jump ignores modifiers
        {"notes", Qt::Key_Return, Qt::NoModifier, "notes"},       // not handled: a line break
        {"button", Qt::Key_Return, Qt::NoModifier, "button"},
    };
    Editor editor;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        auto *from = editor.window.findChild<QWidget *>(QString::fromLatin1(c.from));
        from->setFocus();
        QTest::keyClick(from, Qt::Key(c.key), c.modifiers);
        EXPECT_EQ(editor.focused(), c.to);
    }
    EXPECT_EQ(editor.notes->toPlainText(), "\n");
}

// A jump whose target cannot take the focus moves on along the order instead.
TEST(EnterNavigation, AJumpToADisabledWidgetMovesOn)
{
    Editor editor;
    editor.title->setEnabled(false);
    editor.receiver->setFocus();
    QTest::keyClick(editor.receiver, Qt::Key_Return);
    EXPECT_EQ(editor.focused(), "button");
}

// The Enter is consumed: a field that moves on gets neither the key nor its returnPressed.
TEST(EnterNavigation, TheFieldDoesNotSeeTheEnter)
{
    Editor editor;
    QSignalSpy returned(editor.title, &QLineEdit::returnPressed);
    editor.title->setFocus();
    QTest::keyClick(editor.title, Qt::Key_Return);
    EXPECT_EQ(returned.count(), 0);
}

// An editable combo box takes Enter on itself, as the keyboard sends it, or on its line edit.
TEST(EnterNavigation, AnEditableComboBoxMovesOnFromItsLineEditToo)
{
    Editor editor;
    for (QWidget *target : {static_cast<QWidget *>(editor.digits),
                            static_cast<QWidget *>(editor.digits->lineEdit())}) {
        editor.digits->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        EXPECT_EQ(editor.focused(), "notes") << target->metaObject()->className();
    }
}

} // namespace
} // namespace kovra::widgets
