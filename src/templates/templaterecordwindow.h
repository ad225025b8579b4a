#pragma once

#include "templates/templaterecord.h"

#include <QDialog>
#include <QList>

#include <functional>

class QAction;
class QLineEdit;

namespace kovra::data {
class Dataset;
}

namespace kovra::templates {

// "Şablon Kayıt": the name and the layout file of one template, on the template dataset's
// current row, which the template window has put into editing or begun. Modal, fixed size, no
// title-bar buttons: left through "Kaydet" or "Vazgeç" (Escape is "Vazgeç"), so that the row
// is always written or dropped. Enter moves on from field to field as Tab does; on a focused
// button it presses it. The rules are TemplateRecord's.
//
//     TemplateRecordWindow record(company.templates(), templateWindow);
//     record.exec();
class TemplateRecordWindow : public QDialog
{
    Q_OBJECT

public:
    // Asks for a layout file, starting from `current`; empty when cancelled. The default is
    // the system's file dialog titled "Eklemek istediğiniz dosyayı seçiniz: ".
    using PathChooser = std::function<QString(QWidget *parent, const QString &current)>;

    explicit TemplateRecordWindow(data::Dataset &templates, QWidget *parent = nullptr);

    void setPathChooser(PathChooser chooser);

    QLineEdit *nameBox() const { return m_name; }
    QLineEdit *pathBox() const { return m_path; }
    // "...", "Kaydet" or "Vazgeç"; nullptr otherwise.
    QAction *command(const QString &caption) const;

    // Escape and the window system's close request: "Vazgeç".
    void reject() override;

private:
    QAction *makeCommand(const QString &caption, const std::function<void()> &run);
    void choosePath();
    void save();
    void cancel();

    TemplateRecord m_record;
    QLineEdit *m_name;
    QLineEdit *m_path;
    QList<QAction *> m_commands;
    PathChooser m_choosePath;
};

} // namespace kovra::templates
