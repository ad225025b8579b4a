/*
 * Seeds the store with one committed invoice through its own connection, then opens the company
 * data module and its datasets on it. Helpers set the templates, read them back as committed,
 * trace the statements an operation sends and collect the recorded message texts.
 */
#include "templatefixture.h"

#include <QDir>

namespace kovra::templatetest {

TemplateFixture::TemplateFixture()
{
    store.execute({
        "insert into satis_faturasi_ust (id, unvani, tarih) values (7, 'Demir Ltd.', "
        "'2024-03-01')",
        "insert into satis_faturasi_alt (id, fatura_id, stok_kodu, stok_adi, miktar, birim, "
        "birim_fiyat, kdv_orani, kdv_durum) values (70, 7, 'K-1', 'Kalem', 2, 'Adet', 100, 20, 1)",
    });
    // The invoice is committed before the module opens, so its datasets read it.
    module.open(store.path(), store.user(), store.password());
    module.invoiceHeaders().open();
    module.lines().open();
    module.settings().open();
    module.vatTotals().open();
}

void TemplateFixture::setTemplates(const QStringList &rows)
{
    // Every existing template is deleted first, so the given rows become the only ones.
    QStringList statements{"delete from sablon"};
    int id = 0;
    for (const QString &row : rows) {
        const QStringList values = row.split(u'|');
        auto literal = [](const QString &value, bool text) {
            if (value.isEmpty())
                return QStringLiteral("NULL");
            // An empty field becomes NULL; name and path are quoted as text, place goes in bare,
            // so Fatura|/a.fr3| gives (1, 'Fatura', '/a.fr3', NULL).
            return text ? u'\'' + value + u'\'' : value;
        };
        statements << QStringLiteral("insert into sablon (id, aciklama, dosya_yolu, islem_yeri) "
                                     "values (%1, %2, %3, %4)")
                          .arg(++id)
                          .arg(literal(values.value(0), true), literal(values.value(1), true),
                               literal(values.value(2), false));
    }
    statements << QStringLiteral("alter sequence gen_sablon_id restart with %1").arg(id);
    store.execute(statements);
}

QStringList TemplateFixture::committedTemplates() const
{
    return store.queryRows(QStringLiteral(
        "select id, aciklama, dosya_yolu, islem_yeri, sorgu_grup from sablon order by id"));
}

QStringList TemplateFixture::traced(const std::function<void()> &operation)
{
    // The trace is cleared first so only the operation's statements are described.
    module.connection().clearTrace();
    module.connection().setTracing(true);
    operation();
    module.connection().setTracing(false);
    return testsupport::describe(module.connection().trace());
}

QStringList TemplateFixture::messageTexts() const
{
    QStringList texts;
    for (const messages::Message &message : presenter.messages())
        texts << message.text;
    return texts;
}

QString TemplateFixture::standardLayout()
{
    // The source tree is found through KOVRA_SOURCE_DIR.
    return QDir(qEnvironmentVariable("KOVRA_SOURCE_DIR")).filePath(QStringLiteral("Rapor/5.fr3"));
}

} // namespace kovra::templatetest
