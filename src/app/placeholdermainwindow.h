#pragma once

#include <QMainWindow>

namespace kovra::store {
class Frm_DataModule;
}

namespace kovra::app {

// Stands in for the invoice editor's main window until it joins the program: the main window's
// title, size and place, and its creation steps: Caps Lock on, then the header, line, settings
// and VAT-totals datasets of the company store opened in this order (an error is shown and ends
// the steps; the window is still created).
class PlaceholderMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit PlaceholderMainWindow(store::Frm_DataModule &dataModule, QWidget *parent = nullptr);
};

} // namespace kovra::app
