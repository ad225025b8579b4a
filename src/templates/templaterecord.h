#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace kovra::data {
class Dataset;
}

namespace kovra::templates {

// The template record window's commands without the window: one template row of the template
// dataset, already put into editing (or begun, unposted) by the template window, edited field
// by field; "Kaydet" writes it and commits the cards transaction (retaining), "Vazgeç" drops it
// and rolls that transaction back (retaining), which also takes back a row "Şablon Ekle" posted
// and whatever the card windows left uncommitted. Either ends with the template list read
// afresh. Database errors are thrown with the database's text; the row then stays in editing.
//
//     TemplateRecord record(company.templates(), window);
//     record.setName(QStringLiteral("Fatura A4"));
//     record.setPath(chosenFile);                 // empty: the dialog was cancelled
//     if (const auto refused = record.save())     // a notice was shown
//         focus(*refused);
class TemplateRecord
{
public:
    // The columns of the template table (SABLON) that name a template and its layout file.
    static QString nameColumn() { return QStringLiteral("ACIKLAMA"); }
    static QString pathColumn() { return QStringLiteral("DOSYA_YOLU"); }

    enum class Field { Name, Path };

    // Messages are shown over messageParent.
    explicit TemplateRecord(data::Dataset &templates, QWidget *messageParent = nullptr);

    // `ACIKLAMA` and `DOSYA_YOLU` of the row as it stands.
    QString name() const;
    QString path() const;
    // Write into the row (an empty text is stored as NULL), putting it into editing first.
    void setName(const QString &name);
    void setPath(const QString &path);

    // "Kaydet": a row without a name is refused with "Şablon adı girişi boş bırakılamaz !", one
    // without a path with "Dosya yolu boş bırakılamaz !" (both "Bilgi"); the field to focus is
    // returned and nothing is written. Otherwise the row is posted, the transaction committed
    // and the list read afresh.
    std::optional<Field> save();
    // "Vazgeç": the pending edit or new row dropped, the transaction rolled back, the list read
    // afresh.
    void cancel();

private:
    data::Dataset &m_templates;
    QWidget *m_messageParent;
};

} // namespace kovra::templates
