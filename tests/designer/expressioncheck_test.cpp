// Objects whose expressions will not print what they say are marked with the reason; saving
// stays possible.
#include "designerfixture.h"

#include "designer/layouttree.h"

#include "report/texttemplate.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kovra::designer {
namespace {

struct MarkCase
{
    const char *name;
    QString text;
    QString printWhen;
    QString expected; // empty: the engine's own syntax message
};

const MarkCase markCases[] = {
    {"unknown field",
     QStringLiteral("Özel: [Fr_FU.OZEL_ALAN_9]"),
     {},
     QStringLiteral("\"Fr_FU\" veri kümesinde \"OZEL_ALAN_9\" alanı yok")},
    {"unknown dataset",
     QStringLiteral("[Fr_Yok.UNVANI]"),
     {},
     QStringLiteral("\"FR_YOK\" veri kümesi yok")},
    {"unknown variable",
     QStringLiteral("[Fatura_Yazi2]"),
     {},
     QStringLiteral("\"Fatura_Yazi2\" değişkeni yok")},
    {"total over a band that is not there",
     QStringLiteral("[SUM(Fr_FA.TUTAR, 'Yok')]"),
     {},
     QStringLiteral("\"Yok\" adlı veri bandı yok")},
    {"syntax error", QStringLiteral("[Fr_FU.TOPLAM +]"), {}, {}},
    {"print condition", QStringLiteral("Sabit"), QStringLiteral("Fr_FA.YOK > 0"),
     QStringLiteral("\"Fr_FA\" veri kümesinde \"YOK\" alanı yok")},
};

class Marks : public ::testing::TestWithParam<MarkCase>
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(m_document.open(standardInvoicePath(), &error));
    }

    DesignerDocument m_document{ReportDataDescription::invoiceDefault()};
};

TEST_P(Marks, MarkTheObjectWithTheReason)
{
    EXPECT_TRUE(m_document.problems().isEmpty());
    // The standard layout starts with no marks, so the single problem checked below can only come
    // from this edit to the summary band's object 1.
    m_document.setSelection({{summary, 1}});
    ASSERT_TRUE(m_document.changeSelection(QStringLiteral("Metin"), [](report::ReportObject &o) {
        o.text = GetParam().text;
        o.printWhen = GetParam().printWhen;
    }));
    // For the syntax-error row the expected text is whatever report::TextTemplate::parse reports
    // for the same text, so the check follows the engine's own wording rather than a copy of it.
    QString expected = GetParam().expected;
    if (expected.isEmpty()) {
        report::TextTemplate parsed;
        ASSERT_FALSE(parsed.parse(GetParam().text, &expected));
    }
    // problemOf gives the reason for one object, while problems() lists each marked object with
    // its address; exactly one entry means no other object was marked by the change.
    EXPECT_EQ(m_document.problemOf({summary, 1}), expected);
    ASSERT_EQ(m_document.problems().size(), 1);
    EXPECT_EQ(m_document.problems().first().address, (ObjectAddress{summary, 1}));

    // Undoing the change clears the mark as well, so marks follow the layout's state after an undo
    // and not only after an edit.
    m_document.undoStack()->undo();
    EXPECT_TRUE(m_document.problemOf({summary, 1}).isEmpty());
    EXPECT_TRUE(m_document.problems().isEmpty());
}

// Each test is named after its row with every character that is not a letter or digit turned into
// an underscore, e.g. "unknown field" becomes "unknown_field", because GoogleTest accepts only
// such characters in parameter names.
INSTANTIATE_TEST_SUITE_P(Cases, Marks, ::testing::ValuesIn(markCases), [](const auto &info) {
    std::string name = info.param.name;
    for (char &c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
});

TEST(Marks, FieldsMatchWithoutRegardToCaseAndBandsAreCheckedToo)
{
    DesignerDocument document(ReportDataDescription::invoiceDefault());
    QString error;
    ASSERT_TRUE(document.open(standardInvoicePath(), &error));
    document.setSelection({{summary, 1}});
    document.changeSelection(QStringLiteral("Metin"), [](report::ReportObject &o) {
        // Lower-case dataset and field names, the page variables and fatura_yazi_doviz all pass
        // without a mark.
        o.text = QStringLiteral("[fr_fu.genel_toplam] [page] / [TOTALPAGES] [fatura_yazi_doviz]");
    });
    EXPECT_TRUE(document.problems().isEmpty());

    // A copy of the summary band's properties with only its print condition changed; a band's own
    // mark is read with object index -1.
    report::Band options = *LayoutTree::band(document.layout(), summary);
    options.printWhen = QStringLiteral("Fr_FU.TOPLAMM > 0");
    ASSERT_TRUE(document.setBandProperties(summary, options));
    EXPECT_EQ(document.problemOf({summary, -1}),
              QStringLiteral("\"Fr_FU\" veri kümesinde \"TOPLAMM\" alanı yok"));
}

TEST(Marks, AMarkedLayoutStillSaves)
{
    QTemporaryDir folder;
    DesignerDocument document(ReportDataDescription::invoiceDefault());
    QString error;
    ASSERT_TRUE(document.open(standardInvoicePath(), &error));
    document.setSelection({{summary, 1}});
    document.changeSelection(QStringLiteral("Metin"), [](report::ReportObject &o) {
        o.text = QStringLiteral("[Yok.ALAN]");
    });
    ASSERT_FALSE(document.problems().isEmpty());
    // Saving succeeds even though the layout carries a mark, and it clears the modified flag.
    EXPECT_TRUE(document.saveAs(folder.filePath(QStringLiteral("x.fr3")), &error))
        << error.toStdString();
    EXPECT_FALSE(document.isModified());
}

TEST(Marks, AnotherDescriptionFindsOtherFieldsUnknown)
{
    ReportDataDescription data;
    // A description with a single dataset, Fr_FU, holding only the text field UNVANI, so the
    // standard layout is checked against far fewer names.
    data.datasets = {{QStringLiteral("Fr_FU"),
                      QStringLiteral("Başlık"),
                      {{QStringLiteral("UNVANI"), FieldKind::Text, 0}}}};
    DesignerDocument document(data);
    QString error;
    ASSERT_TRUE(document.open(standardInvoicePath(), &error));
    // Every field but UNVANI, every other dataset and the amount in words are unknown now.
    EXPECT_TRUE(document.problemOf({{0}, 18}).isEmpty()); // [Fr_FU.UNVANI]
    EXPECT_EQ(document.problemOf({{0}, 19}),
              QStringLiteral("\"Fr_FU\" veri kümesinde \"ADRES_1\" alanı yok"));
    // Band 5's object 1 uses the Fatura_Yazi variable, which this description does not define.
    EXPECT_EQ(document.problemOf({{5}, 1}), QStringLiteral("\"Fatura_Yazi\" değişkeni yok"));
}

} // namespace
} // namespace kovra::designer
