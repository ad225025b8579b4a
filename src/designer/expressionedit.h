#pragma once

#include <QPlainTextEdit>

namespace kovra::designer {

// A text with [expressions] typed over one or more lines. The text is taken when the field
// loses the focus or on Ctrl+Enter, not at every key, so each edit is one undo step.
class ExpressionEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit ExpressionEdit(QWidget *parent = nullptr);

    // Shows a text without taking it as an edit.
    void showText(const QString &text);

signals:
    void committed(const QString &text);

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void commit();

    QString m_shown;
};

} // namespace kovra::designer
