/*
 * Wraps the template dataset's current row for the record window. The setters put the row into
 * editing and write one column. save refuses an empty name or path with a notice before anything
 * is posted. Both save and cancel end with a retaining commit or rollback on the dataset's
 * transaction, followed by a full refresh.
 */
#include "templates/templaterecord.h"

#include "data/dataset.h"
#include "data/transaction.h"
#include "messages/messages.h"

namespace kovra::templates {

using messages::Messages;

TemplateRecord::TemplateRecord(data::Dataset &templates, QWidget *messageParent)
    : m_templates(templates), m_messageParent(messageParent)
{}

QString TemplateRecord::name() const
{
    return m_templates.asText(nameColumn());
}

QString TemplateRecord::path() const
{
    return m_templates.asText(pathColumn());
}

void TemplateRecord::setName(const QString &name)
{
    m_templates.edit();
    m_templates.setValue(nameColumn(), name);
}

void TemplateRecord::setPath(const QString &path)
{
    m_templates.edit();
    m_templates.setValue(pathColumn(), path);
}

std::optional<TemplateRecord::Field> TemplateRecord::save()
{
    // The checks run in this order, so a row missing both name and path is refused for the name
    // alone, and Field::Name is returned.
    const struct
    {
        const QString &column;
        Field field;
        const char *refusal;
    } checks[] = {
        {nameColumn(), Field::Name, "Şablon adı girişi boş bırakılamaz !"},
        {pathColumn(), Field::Path, "Dosya yolu boş bırakılamaz !"},
    };
    for (const auto &check : checks) {
        if (m_templates.asText(check.column).isEmpty()) {
            Messages::showNotice(m_messageParent, messages::NoticeTitle::Information,
                                 QString::fromUtf8(check.refusal));
            return check.field;
        }
    }
    // Post comes before the commit, so the edited values are part of what gets committed.
    m_templates.post();
    m_templates.transaction().commitRetaining();
    m_templates.fullRefresh();
    return std::nullopt;
}

void TemplateRecord::cancel()
{
    m_templates.cancel();
    // The rollback also takes back the row that add had already posted, not only the cancelled
    // edit.
    m_templates.transaction().rollbackRetaining();
    m_templates.fullRefresh();
}

} // namespace kovra::templates
