// The template window's and the template record window's rules without their windows, against
// a real company store: what each command sends to the store, in order, what it commits and
// what it tells the user.
#include "templatefixture.h"

#include "data/dataset.h"
#include "messages/messages.h"
#include "templates/templaterecord.h"
#include "templates/templateregister.h"

#include <QDir>
#include <QFileInfo>

namespace kovra::templatetest {
namespace {

using templates::TemplateRecord;
using templates::TemplateRegister;

class TemplateRules : public TemplateFixture
{
protected:
    data::Dataset &templates() { return module.templates(); }
    QString current(const char *column) { return templates().asText(QString::fromLatin1(column)); }

    TemplateRegister invoiceTemplates{module, TemplateRegister::invoicePrinting};
    TemplateRecord record{module.templates()};
};

// A new company lists templates of shipped layouts, the first of them the standard invoice, so
// that Ctrl+P prints at once, and the e-Arşiv paper copy; their relative paths are read against
// the program's folder.
TEST_F(TemplateRules, ANewCompanyStartsWithTemplatesOfShippedLayouts)
{
    invoiceTemplates.open();
    const QString programFolder = qEnvironmentVariable("KOVRA_SOURCE_DIR");
    QStringList listed;
    for (templates().first(); !templates().eof(); templates().next()) {
        listed << current("ACIKLAMA") + u'|' + current("DOSYA_YOLU");
        EXPECT_EQ(templates().asInt("ISLEM_YERI"), 1);
        EXPECT_TRUE(QFileInfo(TemplateRegister::resolvedPath(current("DOSYA_YOLU"), programFolder))
                        .isFile())
            << current("DOSYA_YOLU").toStdString() << " is not shipped";
    }
    EXPECT_EQ(listed,
              (QStringList{"Fatura Standart (A4)|Rapor/5.fr3", "Fatura Açıklamalı (A4)|Rapor/1.fr3",
                           "Fatura Standart (A5)|Rapor/7.fr3", "İrsaliye Standart (A4)|Rapor/9.fr3",
                           "e-Arşiv Fatura (A4)|Rapor/27.fr3"}));

    templates().first();
    const QString first = TemplateRegister::resolvedPath(current("DOSYA_YOLU"), programFolder);
    EXPECT_EQ(first, QDir(programFolder).filePath("Rapor/5.fr3"));
    EXPECT_TRUE(QFileInfo(first).isFile());
}

TEST_F(TemplateRules, StoredPathsAreReadAgainstTheProgramFolderOnlyWhenRelative)
{
    const struct
    {
        const char *stored;
        const char *resolved;
    } cases[] = {
        {"", ""},
        {"Rapor/5.fr3", "/opt/kovra/Rapor/5.fr3"},
        {"./Rapor/../Sablon/a.fr3", "/opt/kovra/Sablon/a.fr3"},
        {"/home/ali/faturam.fr3", "/home/ali/faturam.fr3"},
        {"/home/ali/../ayse/f.fr3", "/home/ali/../ayse/f.fr3"}, // as stored
    };
    for (const auto &c : cases)
        EXPECT_EQ(TemplateRegister::resolvedPath(c.stored, "/opt/kovra"), c.resolved) << c.stored;
}

// The window opens the templates of its place, in ID order; a template added there belongs to
// that place.
TEST_F(TemplateRules, OnlyTheTemplatesOfThePlaceAreListedAndAddedThere)
{
    setTemplates({"C|/c.fr3|1", "Yer iki|/b.fr3|2", "A|/a.fr3|1", "Yersiz|/d.fr3|"});
    EXPECT_EQ(traced([&] { invoiceTemplates.open(); }), QStringList{"select templates"});
    QStringList listed;
    for (templates().first(); !templates().eof(); templates().next())
        listed << current("ACIKLAMA");
    EXPECT_EQ(listed, (QStringList{"C", "A"}));

    TemplateRegister otherPlace(module, 2);
    otherPlace.open();
    otherPlace.add();
    record.setName("Yeni");
    record.setPath("/yeni.fr3");
    ASSERT_EQ(record.save(), std::nullopt);
    EXPECT_EQ(committedTemplates().last(), "5|Yeni|/yeni.fr3|2|NULL");
}

// "Şablon Ekle" stores the row at once without committing it; "Kaydet" writes the typed values
// and commits; the list is read afresh with the new row current.
TEST_F(TemplateRules, AddPostsAtOnceAndSaveCommits)
{
    setTemplates({"A|/a.fr3|1"});
    invoiceTemplates.open();

    EXPECT_EQ(traced([&] { invoiceTemplates.add(); }),
              (QStringList{"key template", "insert template", "reread template"}));
    EXPECT_EQ(templates().state(), data::Dataset::State::Edit);
    EXPECT_EQ(templates().asInt("ID"), 2);
    EXPECT_EQ(templates().asInt("ISLEM_YERI"), 1);
    EXPECT_EQ(committedTemplates(), QStringList{"1|A|/a.fr3|1|NULL"}) << "not committed yet";

    record.setName("Fatura A5");
    record.setPath("/home/ali/a5.fr3");
    std::optional<TemplateRecord::Field> refused;
    EXPECT_EQ(testsupport::writesOf(traced([&] { refused = record.save(); })),
              (QStringList{"update template", "COMMIT RETAINING"}));
    EXPECT_EQ(refused, std::nullopt);
    EXPECT_EQ(committedTemplates(),
              (QStringList{"1|A|/a.fr3|1|NULL", "2|Fatura A5|/home/ali/a5.fr3|1|NULL"}));
    EXPECT_EQ(templates().state(), data::Dataset::State::Browse);
    EXPECT_EQ(current("ACIKLAMA"), "Fatura A5");
    EXPECT_EQ(templates().recordCount(), 2);
    EXPECT_EQ(messageTexts(), QStringList());
}

// "Düzenle" changes the current row in place; "Kopyala" begins a row of its own that carries
// every column but ID, including SORGU_GRUP which no field edits, and posts nothing yet.
TEST_F(TemplateRules, ChangeEditsTheRowAndCopyCarriesEveryColumnButTheKey)
{
    setTemplates({"A|/a.fr3|1", "B|/b.fr3|1"});
    store.execute({"update sablon set sorgu_grup = 4 where id = 2"});
    invoiceTemplates.open();
    templates().last();

    EXPECT_EQ(traced([&] { EXPECT_TRUE(invoiceTemplates.copy()); }), QStringList{"key template"});
    EXPECT_EQ(templates().state(), data::Dataset::State::Insert);
    EXPECT_EQ(templates().asInt("ID"), 3);
    EXPECT_EQ(current("ACIKLAMA") + u'|' + current("DOSYA_YOLU") + u'|' + current("ISLEM_YERI") +
                  u'|' + current("SORGU_GRUP"),
              "B|/b.fr3|1|4");
    record.setName("B kopya");
    ASSERT_EQ(record.save(), std::nullopt);
    EXPECT_EQ(committedTemplates().last(), "3|B kopya|/b.fr3|1|4");
    EXPECT_EQ(current("ACIKLAMA"), "B kopya") << "the copy is current";

    templates().first();
    EXPECT_EQ(traced([&] { EXPECT_TRUE(invoiceTemplates.change()); }), QStringList());
    EXPECT_EQ(templates().state(), data::Dataset::State::Edit);
    record.setPath("/yeni/a.fr3");
    ASSERT_EQ(record.save(), std::nullopt);
    EXPECT_EQ(committedTemplates(),
              (QStringList{"1|A|/yeni/a.fr3|1|NULL", "2|B|/b.fr3|1|4", "3|B kopya|/b.fr3|1|4"}));
}

// "Vazgeç" drops the row and rolls the cards transaction back: an added row (already posted)
// and a copy leave nothing behind, a change is undone, and so are card changes not yet
// committed, which share the transaction.
TEST_F(TemplateRules, CancelLeavesNothingBehindAndRollsBackTheSharedTransaction)
{
    setTemplates({"A|/a.fr3|1"});
    invoiceTemplates.open();
    const struct
    {
        const char *command;
        std::function<void()> begin;
    } cases[] = {
        {"Şablon Ekle", [&] { invoiceTemplates.add(); }},
        {"Kopyala", [&] { invoiceTemplates.copy(); }},
        {"Düzenle", [&] { invoiceTemplates.change(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        templates().first();
        c.begin();
        record.setName("Değişti");
        record.setPath("/degisti.fr3");
        EXPECT_EQ(testsupport::writesOf(traced([&] { record.cancel(); })),
                  QStringList{"ROLLBACK RETAINING"});
        EXPECT_EQ(templates().state(), data::Dataset::State::Browse);
        EXPECT_EQ(templates().recordCount(), 1);
        EXPECT_EQ(current("ACIKLAMA"), "A");
        EXPECT_EQ(committedTemplates(), QStringList{"1|A|/a.fr3|1|NULL"});
        EXPECT_EQ(store.queryValue("select count(*) from sablon").toInt(), 1);
    }

    module.customers().open();
    module.customers().append();
    module.customers().setValue("UNVANI", "Yazılmamış Müşteri");
    module.customers().post();
    invoiceTemplates.change();
    record.cancel();
    module.customers().fullRefresh();
    EXPECT_TRUE(module.customers().isEmpty());
}

// "Kaydet" refuses a row without a name, then one without a path, with its notice, and writes
// nothing; a cancelled file dialog empties the path, so the row is then refused.
TEST_F(TemplateRules, SaveRefusesAnEmptyNameOrPath)
{
    setTemplates({});
    invoiceTemplates.open();
    invoiceTemplates.add();
    const struct
    {
        const char *name;
        const char *path;
        std::optional<TemplateRecord::Field> refused;
        const char *notice;
    } cases[] = {
        {"", "/a.fr3", TemplateRecord::Field::Name, "Şablon adı girişi boş bırakılamaz !"},
        {"", "", TemplateRecord::Field::Name, "Şablon adı girişi boş bırakılamaz !"},
        {"A", "", TemplateRecord::Field::Path, "Dosya yolu boş bırakılamaz !"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.path);
        presenter.clear();
        record.setName(c.name);
        record.setPath(c.path);
        std::optional<TemplateRecord::Field> refused;
        EXPECT_EQ(traced([&] { refused = record.save(); }), QStringList());
        EXPECT_EQ(refused, c.refused);
        ASSERT_EQ(presenter.messages().size(), 1);
        const messages::Message &notice = presenter.messages().first();
        EXPECT_EQ(notice.text, c.notice);
        EXPECT_EQ(notice.title, "Bilgi");
        EXPECT_EQ(notice.icon, messages::MessageIcon::Information);
        EXPECT_EQ(notice.buttons, messages::MessageButtons::Ok);
        EXPECT_TRUE(templates().isEditing());
    }
    EXPECT_TRUE(templates().isNull("DOSYA_YOLU")) << "an empty text is stored as NULL";
}

// On an empty list "Düzenle" and "Kopyala" do nothing and "Şablon Sil" says there is nothing
// to delete; on a row it asks under "Dikkat", and only Yes deletes and commits.
TEST_F(TemplateRules, DeleteAsksFirstAndCommitsAndAnEmptyListIsLeftAlone)
{
    setTemplates({});
    invoiceTemplates.open();
    EXPECT_EQ(traced([&] {
                  EXPECT_FALSE(invoiceTemplates.change());
                  EXPECT_FALSE(invoiceTemplates.copy());
                  invoiceTemplates.remove();
              }),
              QStringList());
    EXPECT_EQ(templates().state(), data::Dataset::State::Browse);
    ASSERT_EQ(presenter.messages().size(), 1);
    EXPECT_EQ(presenter.messages().first(),
              messages::Messages::compose(messages::MessageKind::WarningNotice,
                                          "Silinecek kayıt bulunamadı !"));
    EXPECT_EQ(invoiceTemplates.layoutPath(), QString());

    setTemplates({"A|/a.fr3|1", "B|/b.fr3|1", "C|/c.fr3|1"});
    invoiceTemplates.open();
    templates().next();
    presenter.clear();
    presenter.answerNext(messages::MessageAnswer::No);
    EXPECT_EQ(traced([&] { invoiceTemplates.remove(); }), QStringList());
    EXPECT_EQ(committedTemplates().size(), 3);
    ASSERT_EQ(presenter.messages().size(), 1);
    EXPECT_EQ(presenter.messages().first(),
              messages::Messages::compose(messages::MessageKind::DeletionQuestion,
                                          "Seçili kaydı silmek istiyor musunuz?"));

    presenter.answerNext(messages::MessageAnswer::Yes);
    EXPECT_EQ(traced([&] { invoiceTemplates.remove(); }),
              (QStringList{"delete template", "COMMIT RETAINING", "reread template"}));
    EXPECT_EQ(committedTemplates(), (QStringList{"1|A|/a.fr3|1|NULL", "3|C|/c.fr3|1|NULL"}));
    EXPECT_EQ(current("ACIKLAMA"), "C");
    EXPECT_EQ(invoiceTemplates.layoutPath(), "/c.fr3");
}

} // namespace
} // namespace kovra::templatetest
