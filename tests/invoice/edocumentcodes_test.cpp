// The GİB codes of the current invoice: the withholding code chosen where the ratio is typed,
// and the settings' codes a new invoice starts with.
#include "invoice/editorfixture.h"

using namespace kovra;

namespace {

class EDocumentCodes : public invoicetest::EditorFixture
{};

} // namespace

// Choosing a code sets the ratio it takes and has the store recompute the withholding; the empty
// item clears the code and keeps the ratio, which a paper invoice still prints; a ratio typed
// afterwards keeps the code (the export says when the two no longer agree).
TEST_F(EDocumentCodes, ChoosingAWithholdingCodeSetsTheRatio)
{
    storeInvoice(1, 2);
    editor.showFirstInvoice();
    ASSERT_TRUE(editor.showInvoice(1));

    EXPECT_EQ(writesOf([&] { editor.chooseWithholdingCode(QStringLiteral("603")); }),
              QStringList({"update header ISLEM=1", "update header ISLEM=0"}));
    EXPECT_EQ(header().asText("TEVKIFAT_KODU"), "603");
    EXPECT_EQ(header().asInt("TEVKIFAT_PAY"), 7);
    EXPECT_EQ(header().asInt("TEVKIFAT_PAYDA"), 10);
    EXPECT_DOUBLE_EQ(header().asDouble("TEVKIFAT"), 28.0) << "7/10 of 40 VAT";
    EXPECT_TRUE(editor.unsavedChanges());

    EXPECT_EQ(writesOf([&] { editor.chooseWithholdingCode(QVariant()); }), QStringList());
    EXPECT_TRUE(header().value("TEVKIFAT_KODU").isNull());
    EXPECT_EQ(header().asInt("TEVKIFAT_PAY"), 7);

    editor.chooseWithholdingCode(QStringLiteral("801"));
    editor.changeTotalsInput(invoice::InvoiceEditor::TotalsInput::WithholdingNumerator, 5);
    EXPECT_EQ(header().asText("TEVKIFAT_KODU"), "801");
    EXPECT_DOUBLE_EQ(header().asDouble("TEVKIFAT"), 20.0);

    // Saved with the invoice and read back.
    editor.save();
    EXPECT_EQ(store
                  .queryValue("select tevkifat_kodu || ' ' || tevkifat_pay || '/' || "
                              "tevkifat_payda from satis_faturasi_ust where id = 1")
                  .toString(),
              "801 5/10");
}

// A new invoice takes the settings' codes as they stand, a change not saved yet included, as it
// takes the settings' ratio; a store without codes in the settings gives none.
TEST_F(EDocumentCodes, NewInvoiceTakesTheSettingsCodes)
{
    editor.showFirstInvoice();
    editor.newInvoice();
    EXPECT_TRUE(header().value("TEVKIFAT_KODU").isNull());
    EXPECT_TRUE(header().value("ISTISNA_KODU").isNull());
    EXPECT_TRUE(header().value("ALAN_VERGISI_KODU").isNull());

    settings().edit();
    settings().setValue("TEVKIFAT_PAY", 9);
    settings().setValue("TEVKIFAT_PAYDA", 10);
    settings().setValue("TEVKIFAT_KODU", "602");
    settings().setValue("ISTISNA_KODU", "351");
    settings().setValue("ALAN_VERGISI_KODU", "9944");
    editor.newInvoice();
    const int id = header().asInt("ID");
    EXPECT_EQ(header().asInt("TEVKIFAT_PAY"), 9);
    EXPECT_EQ(header().asText("TEVKIFAT_KODU"), "602");
    EXPECT_EQ(header().asText("ISTISNA_KODU"), "351");
    EXPECT_EQ(header().asText("ALAN_VERGISI_KODU"), "9944");

    editor.save();
    EXPECT_EQ(store
                  .queryValue(QString("select tevkifat_kodu || istisna_kodu || "
                                      "alan_vergisi_kodu from satis_faturasi_ust where id = %1")
                                  .arg(id))
                  .toString(),
              "6023519944");
}
