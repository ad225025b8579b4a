#pragma once

#include <QList>
#include <QObject>

class QAction;
class QKeyEvent;
class QWidget;

namespace kovra::invoice {

// The commands of the main window, one QAction each (caption, shortcut, picture, tooltip, object
// name), shared by the command bar, the menus, the buttons and the keys. The window connects each
// action to what it does and disables those whose window it cannot open.
//
// The shortcuts (Insert, Shift+Insert, Shift+Delete, Ctrl+P) work wherever the focus is in the
// window. Qt offers a key to the focused widget before the window's shortcuts, and line edits and
// text fields claim Shift+Insert (paste) and Shift+Delete (cut) for themselves; so while the
// actions live, an application event filter keeps the key of an enabled action from any focused
// widget of the window. It costs one comparison per shortcut for every key of the program.
class MainWindowActions : public QObject
{
    Q_OBJECT

public:
    enum class Command {
        NewInvoice,        // "Fatura Ekle"
        DeleteInvoice,     // "Fatura Sil"
        Save,              // "Kaydet"
        Cancel,            // "Vazgeç"
        PickCustomer,      // "Müşteri Seç", the header's "<< Başlık Seç"
        DefineCustomers,   // "Müşteri Tanımları"
        PickProduct,       // "Ürün/Hizmet Seç" (Insert), "Satır Ekle >>", the cell buttons
        AddBlankLine,      // "Fatura Satırı Ekle" (Shift+Insert), "Boş Satır Ekle >>"
        DeleteLine,        // "Ürün/Hizmet Sil" (Shift+Delete), "<< Satır Sil"
        DefineProducts,    // "Ürün/Hizmet Tanımla"
        DeleteAllLines,    // "<< Tümünü Sil"
        IssuedInvoices,    // "Kesilen Faturalar"
        PrintWithTemplate, // "Fatura Yazdır" (Ctrl+P)
        CreateEDocument,   // "e-Belge Oluştur", last in the "Fatura Yazdır" menu
        DesignLayouts,     // "Fatura ve İrsaliye Çıktı Tasarla"
        GeneralSettings,   // "Genel Ayarlar"
        UserAdmin,         // "Kullanıcı Tanımları"
        CompanyAdmin,      // "Şirketim"
        Backup,            // "Yedekle"
        Restore,           // "Geri Yükle"
        About,             // "Hakkında"
        Exit,              // "Programdan Çıkış"
    };
    static constexpr int kCommandCount = int(Command::Exit) + 1;

    // The actions belong to window, which answers their shortcuts.
    explicit MainWindowActions(QWidget *window);
    ~MainWindowActions() override;

    QAction *action(Command command) const { return m_actions.at(int(command)); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isCommandKey(const QKeyEvent *event) const;

    QWidget *m_window;
    QList<QAction *> m_actions; // by Command
};

} // namespace kovra::invoice
