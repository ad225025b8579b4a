#pragma once

#include <QString>

class QWidget;

namespace kovra::data {
class Dataset;
}

namespace kovra::store {
class CompanyStore;
}

namespace kovra::templates {

// The template window's commands without the window: the print templates of one place of use
// (`ISLEM_YERI`) in the company store's template dataset, which shares the cards transaction
// (`Transaction1`) with the customer and product cards. Adding posts a row at once (not
// committed); changing and copying leave the row in editing for the record window, which
// commits or rolls back (TemplateRecord); deleting commits at once. Database errors are thrown
// with the database's text and leave the rows as they were reached.
//
//     TemplateRegister templates(company, TemplateRegister::invoicePrinting, window);
//     templates.open();                  // the templates of the place, in ID order
//     if (templates.change())            // the current row into editing
//         ...                            // the record window on it
//     printing.preview(window, templates.layoutPath());
//     templates.close();
class TemplateRegister
{
public:
    // The place of use of invoice templates, the one the main window's "Fatura Yazdır" opens.
    static constexpr int invoicePrinting = 1;

    // Messages are shown over messageParent.
    TemplateRegister(store::CompanyStore &companyStore, int place,
                     QWidget *messageParent = nullptr);

    data::Dataset &dataset() const { return m_templates; }
    int place() const { return m_place; }
    bool isEmpty() const;

    // The window's opening: the dataset closed, its select replaced by the templates of the
    // place in ID order, prepared and opened; the first row current.
    void open();
    // The window's end: the dataset closed (a pending edit is dropped).
    void close();

    // "Şablon Ekle": a new row with the place, posted at once (its key drawn from
    // `GEN_SABLON_ID`), then put into editing.
    void add();
    // "Düzenle": the current row into editing. False, doing nothing, when the list is empty.
    bool change();
    // "Kopyala": a new row (its own key) with every column of the current row but `ID`, not
    // posted. False, doing nothing, when the list is empty.
    bool copy();
    // "Şablon Sil": with an empty list "Silinecek kayıt bulunamadı !" ("Uyarı"); otherwise
    // "Seçili kaydı silmek istiyor musunuz?" ("Dikkat"), and on Yes the row is deleted, the
    // cards transaction committed (retaining) and the now current row read again.
    void remove();

    // The layout file of the current template: `DOSYA_YOLU` as stored when absolute, read
    // against the program's folder when relative; empty without a row or a path.
    QString layoutPath() const;
    // `stored` read against `programFolder` when it is relative.
    static QString resolvedPath(const QString &stored, const QString &programFolder);

private:
    store::CompanyStore &m_companyStore;
    data::Dataset &m_templates;
    int m_place;
    QWidget *m_messageParent;
};

} // namespace kovra::templates
