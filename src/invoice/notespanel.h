#pragma once

#include <QFrame>

class QPlainTextEdit;

namespace kovra::invoice {

class CurrentRowBinding;

// The notes of the current invoice (ACIKLAMA) under the title "Fatura Açıklamalar", filling the
// panel; Tab typed in them is a tab character.
class NotesPanel : public QFrame
{
    Q_OBJECT

public:
    explicit NotesPanel(CurrentRowBinding &binding, QWidget *parent = nullptr);

    QPlainTextEdit *notes() const { return m_notes; }

private:
    QPlainTextEdit *m_notes;
};

} // namespace kovra::invoice
