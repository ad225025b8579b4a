#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace kovra::widgets {

// Accessible names, so that screen readers and automation find controls by what the user reads.
class Captions
{
public:
    // The caption as read: without its "&" accelerator marks and the trailing " :" of a label.
    static QString plain(const QString &caption);
    // Makes label the buddy label of field and names field after it.
    static void labelField(QLabel *label, QWidget *field);
    // Names a field that has a label of its own elsewhere, or a second field after one label.
    static void nameField(QWidget *field, const QString &labelText);
};

} // namespace kovra::widgets
