#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace kovra::invoice {

// The windows the main window opens but does not own: each opener shows its window modally over
// `parent` and returns when it has closed. An opener left empty leaves its commands disabled.
struct WindowOpeners
{
    using Opener = std::function<void(QWidget *parent)>;

    Opener customerCards;  // "Müşteri Seç", "Müşteri Tanımları", "<< Başlık Seç"
    Opener productCards;   // "Ürün/Hizmet Seç", "Ürün/Hizmet Tanımla", "Satır Ekle >>"
    Opener issuedInvoices; // "Kesilen Faturalar"
    Opener templatePrint;  // "Fatura Yazdır", Ctrl+P
    Opener eDocument;      // "e-Belge Oluştur": the current invoice as a UBL-TR e-document
    Opener layoutDesigner; // "Fatura ve İrsaliye Çıktı Tasarla"
    Opener userAdmin;      // "Kullanıcı Tanımları"
    Opener companyAdmin;   // "Şirketim"
    Opener backup;         // "Yedekle"
    Opener restore;        // "Geri Yükle"
    Opener about;          // "Hakkında"
    // Previews the current invoice with a layout file of the "Rapor" folder.
    std::function<void(QWidget *parent, const QString &fileName)> fixedLayout;
};

} // namespace kovra::invoice
