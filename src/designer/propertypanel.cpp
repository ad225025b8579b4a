/*
 * Stacks the object, band and page forms in one scroll area and shows the one that matches the
 * document: objects while any are selected, else the current band, else the page. Each selection
 * change and each document change reruns that choice and refreshes only the form shown.
 */
#include "designer/propertypanel.h"

#include "designer/bandpropertiesform.h"
#include "designer/objectpropertiesform.h"
#include "designer/pagepropertiesform.h"

#include <QStackedWidget>

namespace kovra::designer {

PropertyPanel::PropertyPanel(DesignerDocument &document, QWidget *parent)
    : QScrollArea(parent), m_document(document), m_stack(new QStackedWidget(this)),
      m_objects(new ObjectPropertiesForm(document, m_stack)),
      m_band(new BandPropertiesForm(document, m_stack)),
      m_page(new PagePropertiesForm(document, m_stack))
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // Horizontal scrolling is turned off, so each form is laid out to the panel's width.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAccessibleName(QStringLiteral("Özellikler"));
    m_stack->addWidget(m_objects);
    m_stack->addWidget(m_band);
    m_stack->addWidget(m_page);
    m_stack->setContentsMargins(8, 4, 8, 8);
    setWidget(m_stack);
    connect(&document, &DesignerDocument::selectionChanged, this, &PropertyPanel::refresh);
    connect(&document, &DesignerDocument::changed, this, &PropertyPanel::refresh);
    refresh();
}

void PropertyPanel::refresh()
{
    if (!m_document.selection().isEmpty()) {
        m_stack->setCurrentWidget(m_objects);
        m_objects->refresh();
    } else if (!m_document.currentBand().isEmpty()) {
        m_stack->setCurrentWidget(m_band);
        m_band->refresh();
    } else {
        showPage();
    }
}

// This choice holds only until the next selectionChanged or changed signal runs refresh.
void PropertyPanel::showPage()
{
    m_stack->setCurrentWidget(m_page);
    m_page->refresh();
}

} // namespace kovra::designer
