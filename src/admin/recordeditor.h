#pragma once

#include <QFrame>
#include <QMap>
#include <QString>
#include <QVariant>

#include <functional>

class QGridLayout;
class QLineEdit;

namespace kovra::admin {

// The record editor of an administration window: a heading, then one captioned row per column
// of the current record. Enter moves to the next row as Tab does; read-only rows are skipped.
// A password row is typed masked and never shows what is stored: it stays empty, with a hint
// when a password is stored.
//
// Fields are named "Edt_" + column.
class RecordEditor : public QFrame
{
    Q_OBJECT

public:
    struct Row
    {
        QString column;
        QString caption;
        int maxLength = 0; // 0: no limit
        bool readOnly = false;
        bool password = false;
    };

    explicit RecordEditor(const QString &heading, QWidget *parent = nullptr);

    void addRow(const Row &row);
    QLineEdit *field(const QString &column) const { return m_fields.value(column); }
    // Shows the record's values, each as `value` gives it for its column.
    void showValues(const std::function<QVariant(const QString &column)> &value);
    // Empties the password rows (their row left the editor).
    void clearPasswords();
    // Focuses the first row that can be typed into, its text selected.
    void focusFirstRow();

signals:
    // The user changed the text of the row for `column`.
    void edited(const QString &column, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QGridLayout *m_rows;
    QMap<QString, QLineEdit *> m_fields;
    QList<QLineEdit *> m_order;
    QMap<QLineEdit *, bool> m_passwordRows;
};

} // namespace kovra::admin
