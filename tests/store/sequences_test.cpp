/*
 * Drives sales invoices through the store's rules by posting rows the way the program's windows
 * do, then checks what the store fills in or recomputes. A fixture built on StoreFixture seeds
 * customer and product cards and adds helpers that pick a card. The tests cover filling headers
 * and lines from cards, matching a typed product code, the sub-discount rate and amount and how
 * the amount is shared over the lines, deleting lines, term and due date, the VAT totals query,
 * and two connections saving invoices side by side. Most tests end by calling expectConsistent on
 * the invoice.
 */
#include "support/storefixture.h"

#include "data/fieldvalue.h"
#include "data/statement.h"

#include <QDate>

namespace kovra::testsupport {
namespace {

const QString lineTable = QStringLiteral("SATIS_FATURASI_ALT");

// Customer 7 has every address and tax field and customer 8 has only a title, so a later pick
// shows that empty fields are copied too. Products 13 and 14 differ only in the case of their
// codes.
class Sequences : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        // StoreFixture::SetUp may skip the test, and then there is no store to seed.
        if (IsSkipped())
            return;
        database().execute(
            {"insert into CARI_KART (ID, UNVANI, ADRES_1, ADRES_2, VERGI_DAIRESI, VERGI_NO) "
             "values (7, 'ŞAHİN TİCARET A.Ş.', 'Atatürk Cd. 5', 'Çankaya/ANKARA', 'Kavaklıdere', "
             "'1234567890')",
             "insert into CARI_KART (ID, UNVANI) values (8, 'IŞIK GIDA')",
             "insert into STOK_KARTI (ID, STOK_KODU, STOK_ADI, KDV, BIRIM, BIRIM_FIYAT, KDV_DURUM) "
             "values (11, 'ÜRN-001', 'Çay', 10, 'KG', 150.5, 2)",
             "insert into STOK_KARTI (ID, STOK_KODU, STOK_ADI, KDV, BIRIM, BIRIM_FIYAT, KDV_DURUM) "
             "values (12, 'I-9', 'Ilık su', 20, 'ADET', 5, 1)",
             "insert into STOK_KARTI (ID, STOK_KODU, STOK_ADI, KDV, BIRIM, BIRIM_FIYAT, KDV_DURUM) "
             "values (13, 'abc', 'Küçük', 20, 'ADET', 1, 1)",
             "insert into STOK_KARTI (ID, STOK_KODU, STOK_ADI, KDV, BIRIM, BIRIM_FIYAT, KDV_DURUM) "
             "values (14, 'ABC', 'Büyük', 20, 'ADET', 2, 1)"});
    }

    // The product window's "<< Kayıt Seç": key 0 posted, then the card's key.
    Row pickProduct(int invoice, int card)
    {
        Row line = newLine(invoice);
        line["STOK_KART_ID"] = 0;
        // Posting key 0 first follows the window's order, so the second post is a change from 0 to
        // the card's key.
        line = rows().post(lineTable, line);
        line["STOK_KART_ID"] = card;
        line["MIKTAR"] = 1.0;
        // The 1 posted here does not stay: the product test expects the card's 2 on the line after
        // the pick.
        line["KDV_DURUM"] = 1;
        return rows().post(lineTable, line);
    }

    // The customer window's "<< Kayıt Seç": 0 posted, then the key.
    Row pickCustomer(Row head, int card)
    {
        // The header also goes from 0 to the card's key, so picking the same customer again still
        // counts as a change and refills the header.
        head["CARI_KART_ID"] = 0;
        head = rows().post(headerTable, head);
        head["CARI_KART_ID"] = card;
        return rows().post(headerTable, head);
    }
};

TEST_F(Sequences, PickingACustomerFillsTheHeaderEachTimeEvenAfterHandEdits)
{
    Row head = newInvoice();
    head = pickCustomer(head, 7);
    EXPECT_EQ(text(head, "UNVANI"), "ŞAHİN TİCARET A.Ş.");
    EXPECT_EQ(text(head, "ADRES_1"), "Atatürk Cd. 5");
    EXPECT_EQ(text(head, "ADRES_2"), "Çankaya/ANKARA");
    EXPECT_EQ(text(head, "VERGI_DAIRESI"), "Kavaklıdere");
    EXPECT_EQ(text(head, "VERGI_NO"), "1234567890");

    // A plain post keeps a title typed by hand, but picking the same customer again puts the
    // card's title back.
    head["UNVANI"] = QStringLiteral("elle yazılan");
    head = rows().post(headerTable, head);
    EXPECT_EQ(text(head, "UNVANI"), "elle yazılan");
    head = pickCustomer(head, 7);
    EXPECT_EQ(text(head, "UNVANI"), "ŞAHİN TİCARET A.Ş.");

    head = pickCustomer(head, 8);
    EXPECT_EQ(text(head, "UNVANI"), "IŞIK GIDA");
    // Customer 8 has no address, so the earlier customer's address is cleared rather than kept.
    EXPECT_EQ(text(head, "ADRES_1"), "");

    // A key that names no card (deleted since) leaves the texts as they are.
    head = pickCustomer(head, 99);
    EXPECT_EQ(text(head, "UNVANI"), "IŞIK GIDA");
}

TEST_F(Sequences, PickingAProductFillsTheLineWithTheCardsTextsPriceAndVat)
{
    const int invoice = newInvoice()["ID"].toInt();
    const Row line = pickProduct(invoice, 11);
    EXPECT_EQ(text(line, "STOK_KART_ID"), "11");
    EXPECT_EQ(text(line, "STOK_KODU"), "ÜRN-001");
    EXPECT_EQ(text(line, "STOK_ADI"), "Çay");
    EXPECT_EQ(text(line, "BIRIM"), "KG");
    // Prices come back as text with six decimals and amounts with two.
    EXPECT_EQ(text(line, "BIRIM_FIYAT"), "150.500000");
    EXPECT_EQ(text(line, "KDV_ORANI"), "10");
    EXPECT_EQ(text(line, "KDV_DURUM"), "2");
    // 150.50 with 10 % VAT included.
    EXPECT_EQ(text(line, "TUTAR"), "136.82");
    // The net amount is 150.50 / 1.10 = 136.818…, which rounds to 136.82; the VAT is what is left,
    // 150.50 − 136.82 = 13.68.
    EXPECT_EQ(text(line, "KDV_TUTARI"), "13.68");
    EXPECT_EQ(text(line, "KDVLI_MATRAH"), "150.50");
    EXPECT_EQ(text(header(invoice), "GENEL_TOPLAM"), "150.50");
    expectConsistent(invoice);
}

// One typed product code, the card it should resolve to, and the code the line should show
// afterwards.
struct TypedCode
{
    const char *name;
    const char *typed;
    // The card the line is then filled from; 0 when the line keeps what was typed.
    int card;
    const char *codeAfter;
};

class TypedCodes : public Sequences, public ::testing::WithParamInterface<TypedCode>
{};

TEST_P(TypedCodes, ACodeNamingExactlyOneCardInTurkishCaseFillsTheLine)
{
    const TypedCode &typed = GetParam();
    const int invoice = newInvoice()["ID"].toInt();
    // Only the code is typed. The store then looks for a card whose code equals it once both are
    // uppercased under Turkish casing rules.
    const Row line = linePass(newLine(invoice), {{"STOK_KODU", QString::fromUtf8(typed.typed)}});
    EXPECT_EQ(text(line, "STOK_KODU"), QString::fromUtf8(typed.codeAfter));
    // A card of 0 means none was taken: either no card matched, or more than one did, as Abc
    // matches both abc and ABC. In that case the typed code stays as typed.
    EXPECT_EQ(data::fieldvalue::toInt(line["STOK_KART_ID"]), typed.card);
    if (typed.card == 0)
        EXPECT_EQ(text(line, "STOK_ADI"), "");
    else
        EXPECT_NE(text(line, "STOK_ADI"), "");
    expectConsistent(invoice);
}

// Under Turkish casing i uppercases to İ, not I, so i-9 finds no card while ı-9 finds I-9.
INSTANTIATE_TEST_SUITE_P(
    Store, TypedCodes,
    ::testing::Values(TypedCode{"lower_case_with_turkish_letters", "ürn-001", 11, "ÜRN-001"},
                      TypedCode{"exact_case", "ÜRN-001", 11, "ÜRN-001"},
                      TypedCode{"dotless_i_is_the_lower_case_of_I", "ı-9", 12, "I-9"},
                      TypedCode{"dotted_i_is_not_I", "i-9", 0, "i-9"},
                      TypedCode{"two_cards_match", "Abc", 0, "Abc"},
                      TypedCode{"no_card", "YOK-1", 0, "YOK-1"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Sequences, SubDiscountRateFollowsEveryLineChangeAndSharesAddUp)
{
    const int invoice = newInvoice()["ID"].toInt();
    // 3 × 10 = 30, and 10 % of that is 3.00.
    Row first = linePass(newLine(invoice), {{"MIKTAR", 3.0}, {"BIRIM_FIYAT", 10.0}});
    fullRecomputation(invoice, "ALT_ISK_ORAN", 10.0, first["ID"].toInt());
    EXPECT_EQ(text(header(invoice), "ALT_ISK_TUTAR"), "3.00");

    Row second = linePass(newLine(invoice), {{"BIRIM_FIYAT", 0.05}, {"KDV_DURUM", 2}});
    EXPECT_EQ(text(header(invoice), "ALT_ISK_TUTAR"), "3.00");
    expectConsistent(invoice);

    // Raising the quantity to 7 gives 70, and the kept 10 % rate makes the amount 7.00, so the
    // rate, not the old amount, follows the line.
    first = linePass(rows().read(lineTable, first["ID"].toInt()), {{"MIKTAR", 7.0}});
    EXPECT_EQ(text(header(invoice), "ALT_ISK_TUTAR"), "7.00");
    expectConsistent(invoice);

    // Values the program carries from an earlier read are not taken for inputs.
    Row stale = header(invoice);
    stale["TOPLAM"] = 1.0;
    stale["GENEL_TOPLAM"] = 1.0;
    stale["TEVKIFAT"] = 1.0;
    rows().post(headerTable, stale);
    second = rows().read(lineTable, second["ID"].toInt());
    second["ALT_ISK_TUTAR"] = 1.0;
    second["MATRAH"] = 1.0;
    rows().post(lineTable, second);
    // The totals and shares posted from stale copies are recomputed by the store, so the amount
    // stays 7.00.
    EXPECT_EQ(text(header(invoice), "ALT_ISK_TUTAR"), "7.00");
    expectConsistent(invoice);
}

TEST_F(Sequences, HeaderPostedFromAnEarlierReadKeepsTheRateDrivingTheAmount)
{
    const int invoice = newInvoice()["ID"].toInt();
    Row line = linePass(newLine(invoice), {{"BIRIM_FIYAT", 100.0}});
    fullRecomputation(invoice, "ALT_ISK_ORAN", 10.0, line["ID"].toInt());
    Row earlier = header(invoice);
    // One line of 100 at 10 % gives 10.00.
    ASSERT_EQ(text(earlier, "ALT_ISK_TUTAR"), "10.00");

    // The header waits in editing with a typed title while a line changes underneath it.
    line = linePass(rows().read(lineTable, line["ID"].toInt()), {{"MIKTAR", 3.0}});
    earlier["UNVANI"] = QStringLiteral("Yeni Ünvan");
    // The older header still reads 10.00 and must not win over the rate: 3 × 100 = 300 at 10 %
    // gives 30.00.
    const Row head = rows().post(headerTable, earlier);
    EXPECT_EQ(text(head, "UNVANI"), "Yeni Ünvan");
    EXPECT_EQ(text(head, "ALT_ISK_ORAN"), "10.000000");
    EXPECT_EQ(text(head, "ALT_ISK_TUTAR"), "30.00");
    expectConsistent(invoice);

    // Typed straight into a current row, even without ISLEM, the amount is kept.
    Row current = header(invoice);
    // An amount of 25 typed on a total of 300 gives back a rate of 25 / 300 = 8.333333 %.
    current["ALT_ISK_TUTAR"] = 25.0;
    EXPECT_EQ(text(rows().post(headerTable, current), "ALT_ISK_TUTAR"), "25.00");
    EXPECT_EQ(text(header(invoice), "ALT_ISK_ORAN"), "8.333333");
    expectConsistent(invoice);
}

TEST_F(Sequences, SubDiscountWithoutLinesIsNothingUntilLinesComeUnderTheRate)
{
    const int invoice = newInvoice()["ID"].toInt();
    // On an invoice without lines the rate is kept while the amount is 0.00; the first line of 50
    // then gives 5.00.
    Row head = fullRecomputation(invoice, "ALT_ISK_ORAN", 10.0, 0);
    EXPECT_EQ(text(head, "ALT_ISK_ORAN"), "10.000000");
    EXPECT_EQ(text(head, "ALT_ISK_TUTAR"), "0.00");
    linePass(newLine(invoice), {{"BIRIM_FIYAT", 50.0}});
    EXPECT_EQ(text(header(invoice), "ALT_ISK_TUTAR"), "5.00");

    const int other = newInvoice()["ID"].toInt();
    // An amount typed with no lines has nothing to be taken from, so both the amount and the rate
    // fall to zero.
    head = fullRecomputation(other, "ALT_ISK_TUTAR", 5.0, 0);
    EXPECT_EQ(text(head, "ALT_ISK_ORAN"), "0.000000");
    EXPECT_EQ(text(head, "ALT_ISK_TUTAR"), "0.00");
    EXPECT_EQ(text(head, "GENEL_TOPLAM"), "0.00");
}

TEST_F(Sequences, TypedAmountOnALargeInvoiceSurvivesRecomputationsItsRateCannotRepeat)
{
    const int invoice = newInvoice()["ID"].toInt();
    const int line =
        linePass(newLine(invoice), {{"BIRIM_FIYAT", 3000000.0}, {"KDV_ORANI", 0}})["ID"].toInt();
    // 1,000,000.01 of 3,000,000 is 33.3333336...%; at 6 decimals that rate gives back 1,000,000.02.
    Row head = fullRecomputation(invoice, "ALT_ISK_TUTAR", 1000000.01, line);
    EXPECT_EQ(text(head, "ALT_ISK_ORAN"), "33.333334");
    EXPECT_EQ(text(head, "ALT_ISK_TUTAR"), "1000000.01");
    // YUVARLA adds 0.01 to 3,000,000 − 1,000,000.01 = 1,999,999.99. The total is 2,000,000.00 only
    // if the typed amount, not the rate's 1,000,000.02, survives this recomputation.
    shortRecomputation(invoice, "YUVARLA", 0.01);
    EXPECT_EQ(text(header(invoice), "GENEL_TOPLAM"), "2000000.00");
    expectConsistent(invoice);
}

TEST_F(Sequences, LargestRemainderGivesLeftoverKurusToTheLowerKeysOnTies)
{
    const int invoice = newInvoice()["ID"].toInt();
    int last = 0;
    for (int i = 0; i < 3; ++i)
        last = linePass(newLine(invoice), {{"BIRIM_FIYAT", 1.0}})["ID"].toInt();
    // Three lines of 1.00 share 0.10: each is due 0.0333…, rounded down to 0.03, and the one
    // leftover kuruş goes to the line with the lowest key.
    fullRecomputation(invoice, "ALT_ISK_TUTAR", 0.10, last);
    QStringList shares;
    for (const Row &line : rows().lines(invoice))
        shares.append(text(line, "ALT_ISK_TUTAR"));
    EXPECT_EQ(shares, QStringList({"0.04", "0.03", "0.03"}));
    // 0.10 / 3.00 = 3.333333 %.
    EXPECT_EQ(text(header(invoice), "ALT_ISK_ORAN"), "3.333333");
    expectConsistent(invoice);
}

TEST_F(Sequences, LongInvoiceWithReturnsStaysConsistentThroughEveryRecomputation)
{
    const int invoice = newInvoice()["ID"].toInt();
    int last = 0;
    // Quantities cycle from 1 to 4, with every seventh line a return of −1, and discounts, VAT
    // rates and both KDV_DURUM values vary, so the rules meet mixed signs and rates.
    for (int i = 0; i < 200; ++i) {
        last = linePass(newLine(invoice), {{"MIKTAR", i % 7 == 3 ? -1.0 : 1.0 + i % 4},
                                           {"BIRIM_FIYAT", 0.37 + i * 1.13},
                                           {"ISKONTO_ORANI", double(i % 3 * 5)},
                                           {"KDV_ORANI", i % 2 ? 20 : 10},
                                           {"KDV_DURUM", 1 + i % 2}})["ID"]
                   .toInt();
    }
    fullRecomputation(invoice, "ALT_ISK_ORAN", 7.5, last);
    expectConsistent(invoice);
    fullRecomputation(invoice, "ALT_ISK_TUTAR", 1234.56, last);
    EXPECT_EQ(text(header(invoice), "ALT_ISK_TUTAR"), "1234.56");
    expectConsistent(invoice);
    // Withholding is set to 2/10 in two separate posts, and consistency is checked after both.
    shortRecomputation(invoice, "TEVKIFAT_PAY", 2);
    shortRecomputation(invoice, "TEVKIFAT_PAYDA", 10);
    expectConsistent(invoice);
    // Deleting a line must recompute the header as well.
    deleteLine(invoice, last);
    expectConsistent(invoice);
}

TEST_F(Sequences, DeletingLinesLeavesTheHeaderConsistentAndTheLastOneEmptiesIt)
{
    const int invoice = newInvoice()["ID"].toInt();
    const int first = linePass(newLine(invoice), {{"BIRIM_FIYAT", 40.0}})["ID"].toInt();
    const int second = linePass(newLine(invoice), {{"BIRIM_FIYAT", 60.0}})["ID"].toInt();
    fullRecomputation(invoice, "ALT_ISK_ORAN", 10.0, second);

    // Only the line of 40 is left: 10 % of it gives 4.00, and 36.00 with 20 % VAT gives 43.20.
    Row head = deleteLine(invoice, second);
    EXPECT_EQ(text(head, "ALT_ISK_TUTAR"), "4.00");
    EXPECT_EQ(text(head, "ALT_ISK_ORAN"), "10.000000");
    EXPECT_EQ(text(head, "GENEL_TOPLAM"), "43.20");
    expectConsistent(invoice);

    head = deleteLine(invoice, first);
    // Once the last line is gone, every total and the rate are zero.
    for (const char *column : {"TOPLAM", "ISKONTO_TOPLAM", "MATRAH", "KDV_TOPLAM", "TEVKIFAT",
                               "GENEL_TOPLAM", "ALT_ISK_TUTAR"})
        EXPECT_EQ(text(head, column), "0.00") << column;
    EXPECT_EQ(text(head, "ALT_ISK_ORAN"), "0.000000");
}

// One header field to change on an invoice with a 30-day term, and the term and due date expected
// afterwards.
struct TermChange
{
    const char *name;
    const char *column;
    QVariant value;
    const char *termAfter;
    QDate dueAfter;
};

class TermChanges : public Sequences, public ::testing::WithParamInterface<TermChange>
{};

TEST_P(TermChanges, TermAndDueDateFollowEachOtherFromTheIssueDate)
{
    const TermChange &change = GetParam();
    Row head = newInvoice({{"TARIH", QDate(2024, 3, 1)}, {"VADE", QStringLiteral("30")}});
    // VADE holds the term in days as text, and the due date is the issue date plus that many days.
    EXPECT_EQ(head["VADE_TARIHI"].toDate(), QDate(2024, 3, 31));
    head[change.column] = change.value;
    head = rows().post(headerTable, head);
    EXPECT_EQ(text(head, "VADE"), change.termAfter);
    EXPECT_EQ(head["VADE_TARIHI"].toDate(), change.dueAfter);
}

// A due date set directly makes the term its distance in days from the issue date. A moved issue
// date carries the due date along. A term that is no number is kept, and the due date stays as it
// was.
INSTANTIATE_TEST_SUITE_P(
    Store, TermChanges,
    ::testing::Values(TermChange{"term_sets_due_date", "VADE", QStringLiteral("45"), "45",
                                 QDate(2024, 4, 15)},
                      TermChange{"due_date_sets_term", "VADE_TARIHI", QDate(2024, 3, 11), "10",
                                 QDate(2024, 3, 11)},
                      TermChange{"issue_date_moves_due_date", "TARIH", QDate(2024, 2, 1), "30",
                                 QDate(2024, 3, 2)},
                      TermChange{"text_that_is_no_number_is_kept", "VADE", QStringLiteral("peşin"),
                                 "peşin", QDate(2024, 3, 31)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Sequences, VatTotalsQueryGivesOneRowPerRate)
{
    const int invoice = newInvoice()["ID"].toInt();
    const int empty = newInvoice()["ID"].toInt();
    linePass(newLine(invoice), {{"BIRIM_FIYAT", 100.0}, {"KDV_ORANI", 20}});
    linePass(newLine(invoice), {{"BIRIM_FIYAT", 50.0}, {"KDV_ORANI", 10}});
    linePass(newLine(invoice), {{"BIRIM_FIYAT", 10.0}, {"KDV_ORANI", 20}});

    // The same totals query the program runs, which sums the lines' MATRAH and VAT for each rate.
    data::Statement totals(rows().transaction(),
                           QStringLiteral("select SUM(MATRAH)as matrah,kdv_orani,SUM(KDV_TUTARI)as "
                                          "kdvtutar FROM SATIS_FATURASI_ALT\n"
                                          "WHERE FATURA_ID=:id \n"
                                          "group BY KDV_ORANI"));
    totals.setParameter("id", invoice);
    totals.execute();
    QStringList found;
    while (totals.next())
        found.append(QStringLiteral("%1 %2 %3")
                         .arg(data::fieldvalue::toText(totals.value("KDV_ORANI")),
                              data::fieldvalue::toText(totals.value("MATRAH")),
                              data::fieldvalue::toText(totals.value("KDVTUTAR"))));
    // Rate 20 sums 100 and 10 into 110.00 with 22.00 VAT; rate 10 has 50.00 with 5.00.
    EXPECT_EQ(found, QStringList({"10 50.00 5.00", "20 110.00 22.00"}));

    totals.setParameter("id", empty);
    totals.execute();
    // An invoice without lines gives no row at all, not a row of zeros.
    EXPECT_FALSE(totals.next());
}

TEST_F(Sequences, TwoWorkstationsSavingInvoicesDoNotWaitOnEachOther)
{
    // A second connection stands for another workstation and has its own transaction through
    // StoreRows.
    auto otherConnection = database().openConnection();
    StoreRows other(*otherConnection);

    const int mine = newInvoice()["ID"].toInt();
    linePass(newLine(mine), {{"BIRIM_FIYAT", 10.0}});

    // The other workstation adds its own invoice while ours is still uncommitted; under
    // "nowait" any row both had to write would fail here at once.
    const int theirs = other.nextKey(headerTable);
    other.insert(headerTable, {{"ID", theirs}, {"ISLEM", 0}});
    Row line = other.insert(
        lineTable, {{"ID", other.nextKey(lineTable)}, {"FATURA_ID", theirs}, {"STOK_KART_ID", 0}});
    line["MIKTAR"] = 2.0;
    line["BIRIM_FIYAT"] = 5.0;
    line["KDV_DURUM"] = 1;
    line["KDV_ORANI"] = 20;
    other.post(lineTable, line);
    other.transaction().commit();
    rows().transaction().commit();

    // 2 × 5 = 10 plus 20 % VAT is 12.00, the same total as our single line of 10.
    EXPECT_EQ(text(header(theirs), "GENEL_TOPLAM"), "12.00");
    EXPECT_EQ(text(header(mine), "GENEL_TOPLAM"), "12.00");
}

} // namespace
} // namespace kovra::testsupport
