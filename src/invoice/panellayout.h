#pragma once

#include <QString>

#include <initializer_list>

class QHBoxLayout;
class QLabel;
class QWidget;

namespace kovra::invoice {

// The small pieces the main window's panels are laid out with.
class PanelLayout
{
public:
    // The caption of a field, its buddy label; the field is named after it.
    static QLabel *caption(const QString &text, QWidget *field);
    // Fields side by side without margins.
    static QHBoxLayout *row(std::initializer_list<QWidget *> fields, int spacing = 3);
};

} // namespace kovra::invoice
