#pragma once

#include "designer/designerdocument.h"

#include <QScrollArea>

class QStackedWidget;

namespace kovra::designer {

class BandPropertiesForm;
class ObjectPropertiesForm;
class PagePropertiesForm;

// The properties of what is selected: the objects, else the band, else the page.
class PropertyPanel : public QScrollArea
{
    Q_OBJECT

public:
    explicit PropertyPanel(DesignerDocument &document, QWidget *parent = nullptr);

    ObjectPropertiesForm *objectForm() const { return m_objects; }
    BandPropertiesForm *bandForm() const { return m_band; }
    PagePropertiesForm *pageForm() const { return m_page; }
    // Shows the page's properties whatever is selected, until the selection changes.
    void showPage();

private:
    void refresh();

    DesignerDocument &m_document;
    QStackedWidget *m_stack;
    ObjectPropertiesForm *m_objects;
    BandPropertiesForm *m_band;
    PagePropertiesForm *m_page;
};

} // namespace kovra::designer
