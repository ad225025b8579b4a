#pragma once

#include "cards/cardwindow.h"
#include "cards/customercards.h"

namespace kovra::store {
class CompanyStore;
}

namespace kovra::cards {

// "Fatura Başlık Tanımları": the customer cards, kept in place and taken into the header of the
// invoice open in the editor with "<< Kayıt Seç", which closes the window. Opened modally by
// "Müşteri Seç", "Müşteri Tanımları" and "<< Başlık Seç".
//
//     CustomerCardsWindow window(companyStore, mainWindow);
//     window.exec();
class CustomerCardsWindow : public CardWindow
{
    Q_OBJECT

public:
    CustomerCardsWindow(store::CompanyStore &store, QWidget *parent = nullptr);

    CustomerCards &cardList() { return m_list; }

private:
    CustomerCards m_list;
};

} // namespace kovra::cards
