/*
 * Small helpers for the panels. Each one returns a new label or layout without a parent, which
 * becomes owned only once the caller adds it to a layout or widget.
 */
#include "invoice/panellayout.h"

#include "widgets/captions.h"

#include <QHBoxLayout>
#include <QLabel>

namespace kovra::invoice {

QLabel *PanelLayout::caption(const QString &text, QWidget *field)
{
    auto *label = new QLabel(text);
    widgets::Captions::labelField(label, field);
    return label;
}

QHBoxLayout *PanelLayout::row(std::initializer_list<QWidget *> fields, int spacing)
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *field : fields)
        layout->addWidget(field);
    return layout;
}

} // namespace kovra::invoice
