#pragma once

#include <QMainWindow>

namespace kovra::app {

// Stands in for the invoice editor's main window until it joins the program: the main window's
// title, size and place, and its creation step that turns Caps Lock on.
class PlaceholderMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit PlaceholderMainWindow(QWidget *parent = nullptr);
};

} // namespace kovra::app
