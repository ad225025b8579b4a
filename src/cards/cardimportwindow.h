#pragma once

#include "cards/cardimport.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace kovra::cards {

// "Excel'den Veri Al": the import of product cards (`Frm_Excel`) or customer cards
// (`Frm_Cari_Excel`) from a spreadsheet file. Fixed size, no buttons in its title bar, centred
// over the main window; Esc and "Kapat" close it.
//
// The sheet column of each card field, the first sheet row and the last sheet row ("Aktarım
// Yapılacak Kayıt Sayısı", the last row read, not a count) are whole-number fields. A file may be
// chosen first ("Dosya Seç..."): its first rows are then shown with their column numbers, so the
// user sees which column holds what. "Excel'den Aktar", in this order: with no last row (0 or an
// empty field) "Aktarım Yapılacak Kayıt Sayısını Seçiniz !" and nothing more; the open dialog
// when no file was chosen (a cancel stops without a message); the cards imported under a busy
// cursor (CardImport), a long run with a progress window that can cancel it; "Aktarım İşlemi
// Tamamlandı." and the window closes. A failure is shown with its cause (the file, the sheet row,
// the column and the cell's text) and the window stays open; the cards imported before it wait
// for the card window's "Kaydet" or "Vazgeç".
class CardImportWindow : public QDialog
{
    Q_OBJECT

public:
    CardImportWindow(store::CompanyStore &store, CardImport::Kind kind, QWidget *parent = nullptr);

    QSpinBox *columnField(const QString &column) const;
    QSpinBox *firstRowField() const { return m_firstRow; }
    QSpinBox *lastRowField() const { return m_lastRow; }
    QTableWidget *preview() const { return m_preview; }
    QPushButton *importButton() const { return m_importButton; }

    // The file to import from, as if chosen with "Dosya Seç...": its first rows are shown.
    void chooseFile(const QString &path);
    // "Excel'den Aktar".
    void runImport();

private:
    void showPreview();
    QString askForFile();

    CardImport m_import;
    QList<QSpinBox *> m_columns;
    QSpinBox *m_firstRow = nullptr;
    QSpinBox *m_lastRow = nullptr;
    QLabel *m_file = nullptr;
    QTableWidget *m_preview = nullptr;
    QPushButton *m_importButton = nullptr;
    QString m_path;
};

} // namespace kovra::cards
