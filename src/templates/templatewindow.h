#pragma once

#include "templates/templaterecordwindow.h"
#include "templates/templateregister.h"

#include <QDialog>
#include <QList>

#include <functional>

class QAction;
class QLabel;

namespace kovra::data {
class DatasetModel;
}

namespace kovra::designer {
class LayoutRunner;
}

namespace kovra::store {
class CompanyStore;
}

namespace kovra::widgets {
class DataGrid;
}

namespace kovra::templates {

// "Fatura Yazdır": the print templates of one place of use, in ID order, with the layout file
// of the current one under the list. "Fatura Yazdır" (also Ctrl+P, Enter and a double click in
// the list) previews the open invoice with the template's layout, "Çıktı Tasarla" opens the
// designer on it, "Şablon Ekle", "Düzenle" and "Kopyala" open "Şablon Kayıt" on a row, "Şablon
// Sil" deletes one. "Düzenle" and "Kopyala" are disabled while the list is empty. Modal, fixed
// size, the close button its only title-bar button; Escape is "Kapat". The template list is
// opened when the window is made and closed when it is destroyed. The rules are
// TemplateRegister's.
//
//     TemplateWindow window(company, layouts, TemplateRegister::invoicePrinting, mainWindow);
//     window.exec();
class TemplateWindow : public QDialog
{
    Q_OBJECT

public:
    // Opens the template list of `place`; throws with the database's text.
    TemplateWindow(store::CompanyStore &companyStore, designer::LayoutRunner &layouts, int place,
                   QWidget *parent = nullptr);
    ~TemplateWindow() override;

    TemplateRegister &templates() { return m_templates; }
    widgets::DataGrid *list() const { return m_list; }
    QLabel *pathLabel() const { return m_pathLabel; }
    // "Şablon Ekle", "Düzenle", "Kopyala", "Şablon Sil", "Fatura Yazdır", "Çıktı Tasarla",
    // "Kapat"; nullptr otherwise.
    QAction *command(const QString &caption) const;
    // How "Şablon Kayıt" asks for a file.
    void setPathChooser(TemplateRecordWindow::PathChooser chooser);

private:
    QAction *makeCommand(const QString &caption, const std::function<void()> &run);
    void openRecord();
    void followDataset();
    void showCurrent();

    TemplateRegister m_templates;
    designer::LayoutRunner &m_layouts;
    data::DatasetModel *m_model;
    widgets::DataGrid *m_list;
    QLabel *m_pathLabel;
    QList<QAction *> m_commands;
    QAction *m_change = nullptr;
    QAction *m_copy = nullptr;
    TemplateRecordWindow::PathChooser m_choosePath;
    bool m_following = false; // the list follows the dataset, not the user
};

} // namespace kovra::templates
