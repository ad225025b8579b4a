/*
 * Builds the notes panel: a single plain text edit bound to the current invoice's ACIKLAMA column,
 * below a bold buddy caption, inside a sunken frame.
 */
#include "invoice/notespanel.h"

#include "invoice/currentrowbinding.h"
#include "invoice/panellayout.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kovra::invoice {

NotesPanel::NotesPanel(CurrentRowBinding &binding, QWidget *parent)
    : QFrame(parent), m_notes(new QPlainTextEdit)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_notes->setTabChangesFocus(false);
    binding.bindNotes(m_notes, QStringLiteral("ACIKLAMA"));
    QLabel *title = PanelLayout::caption(QStringLiteral("Fatura Açıklamalar"), m_notes);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(2);
    layout->addWidget(title);
    // Stretch 1 gives the text edit all the height the caption leaves, so the notes fill the
    // panel.
    layout->addWidget(m_notes, 1);
}

} // namespace kovra::invoice
