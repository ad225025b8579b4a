/*
 * Tests the amount-in-words variables that PrintData answers through variableValue. Fatura_Yazi
 * follows GENEL_TOPLAM and Fatura_Yazi1 follows TOPLAM + KDV_TOPLAM, with DVZ and Doviz forms
 * beside them. Each name matches in any letter case and is read from the current header. Null
 * columns and an empty header list give the texts for zero, and any other name leaves the passed
 * value untouched. Headers are inserted directly with the store's header trigger inactive, so the
 * chosen figures and nulls stay as written.
 */
#include "printfixture.h"

namespace kovra::printingtest {
namespace {

// Headers with chosen figures, written with the store's header rule switched off so that the
// figures (and the nulls) stay as given.
class ReportVariables : public PrintFixture
{
protected:
    void storeHeaders(const QStringList &inserts)
    {
        // The module is closed while the trigger is switched off and the rows are inserted, then
        // reopened so the header dataset sees the new rows.
        module.close();
        store.execute({"alter trigger satis_faturasi_ust_hesapla inactive"});
        // An empty list inserts nothing and leaves the header dataset empty.
        if (!inserts.isEmpty())
            store.execute(inserts);
        module.open(store.path(), store.user(), store.password());
        header().open();
    }

    // The value passed in is returned unchanged for names variableValue does not handle.
    QVariant answer(const QString &name, const QVariant &before = {})
    {
        QVariant value = before;
        rapor.variableValue(name, value);
        return value;
    }
};

struct VariableCase
{
    int invoice;
    const char *name;
    const char *expected;
};

TEST_F(ReportVariables, AnswerFromTheCurrentHeaderWhateverTheLetterCase)
{
    storeHeaders({"insert into satis_faturasi_ust (id, toplam, kdv_toplam, genel_toplam) "
                  "values (1, 1000, 180, 1234.5)",
                  "insert into satis_faturasi_ust (id, toplam, kdv_toplam, genel_toplam) "
                  "values (2, null, 180, null)"});
    // Invoice 1: Fatura_Yazi follows GENEL_TOPLAM 1234.5, while Fatura_Yazi1 follows 1000 + 180 =
    // 1180. Invoice 2 has only KDV_TOPLAM 180, so Fatura_Yazi1 gives 180 and the null total gives
    // the zero texts.
    const VariableCase cases[] = {
        {1, "Fatura_Yazi", "BİNİKİYÜZOTUZDÖRT.TL / ELLİ.Kr "},
        {1, "fATURA_yAZI", "BİNİKİYÜZOTUZDÖRT.TL / ELLİ.Kr "},
        {1, "Fatura_Yazi1", "BİNYÜZSEKSEN.TL / .Kr "},
        {1, "FATURA_YAZI_DVZ", "BİNİKİYÜZOTUZDÖRT VE %50 "},
        {1, "fatura_yazi_doviz", "one thousand two hundred thirty four %50"},
        // Null columns count as 0.
        {2, "Fatura_Yazi", ".TL / .Kr "},
        {2, "Fatura_Yazi1", "YÜZSEKSEN.TL / .Kr "},
        {2, "Fatura_Yazi_DVZ", "  "},
        {2, "Fatura_Yazi_Doviz", "zero %00"},
    };
    for (const VariableCase &c : cases) {
        // Each case first makes its invoice the current header, since the variables are read from
        // it.
        ASSERT_TRUE(header().locate(QStringLiteral("ID"), c.invoice));
        EXPECT_EQ(answer(QString::fromUtf8(c.name)).toString(), QString::fromUtf8(c.expected))
            << c.name << " of invoice " << c.invoice;
    }
}

TEST_F(ReportVariables, WithoutInvoicesAnswerTheTextsForZero)
{
    storeHeaders({});
    ASSERT_TRUE(header().isEmpty());
    EXPECT_EQ(answer(QStringLiteral("Fatura_Yazi")).toString(), QStringLiteral(".TL / .Kr "));
    EXPECT_EQ(answer(QStringLiteral("Fatura_Yazi1")).toString(), QStringLiteral(".TL / .Kr "));
    EXPECT_EQ(answer(QStringLiteral("Fatura_Yazi_Doviz")).toString(), QStringLiteral("zero %00"));
}

TEST_F(ReportVariables, OtherNamesAreLeftToTheEngine)
{
    makeInvoice(QStringLiteral("Demir Ltd."), threeLines());
    // Near misses, an engine name and the empty name must all be passed through.
    for (const char *name : {"Fatura_Yazi2", "Fatura", "Yazi", "Page", ""}) {
        EXPECT_EQ(answer(QString::fromUtf8(name), QStringLiteral("önceki")),
                  QVariant(QStringLiteral("önceki")))
            << name;
        // With no prior value, the answer stays an invalid QVariant.
        EXPECT_FALSE(answer(QString::fromUtf8(name)).isValid()) << name;
    }
}

TEST_F(ReportVariables, FollowTheAmountsTheStoreComputed)
{
    makeInvoice(QStringLiteral("Demir Ltd."), threeLines());
    // This is the 331 that the fixture's three lines add up to.
    ASSERT_DOUBLE_EQ(header().asDouble(QStringLiteral("GENEL_TOPLAM")), 331.0);
    EXPECT_EQ(answer(QStringLiteral("Fatura_Yazi")).toString(),
              QStringLiteral("ÜÇYÜZOTUZBİR.TL / .Kr "));
    // The same words appear because TOPLAM 280 + KDV_TOPLAM 51 is also 331.
    EXPECT_EQ(answer(QStringLiteral("Fatura_Yazi1")).toString(),
              QStringLiteral("ÜÇYÜZOTUZBİR.TL / .Kr "));
}

} // namespace
} // namespace kovra::printingtest
