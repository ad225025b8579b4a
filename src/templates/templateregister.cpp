/*
 * Carries out the template list's commands for one place value in ISLEM_YERI. The company store
 * opens the templates for that place, and the commands add, change, copy and delete rows and
 * resolve a template's layout path. add and change leave the row in editing for the record window,
 * which then saves or cancels it. remove asks first and commits at once.
 */
#include "templates/templateregister.h"

#include "templates/templaterecord.h"

#include "data/dataset.h"
#include "data/transaction.h"
#include "messages/messages.h"
#include "store/companystore.h"

#include "store/programlocations.h"

#include <QDir>

namespace kovra::templates {

using messages::Messages;

namespace {

const QString placeColumn = QStringLiteral("ISLEM_YERI");

} // namespace

TemplateRegister::TemplateRegister(store::CompanyStore &companyStore, int place,
                                   QWidget *messageParent)
    : m_companyStore(companyStore), m_templates(companyStore.templates()), m_place(place),
      m_messageParent(messageParent)
{}

bool TemplateRegister::isEmpty() const
{
    // A closed dataset counts as empty, so change, copy, remove and layoutPath do nothing on an
    // unopened register.
    return !m_templates.isOpen() || m_templates.isEmpty();
}

void TemplateRegister::open()
{
    m_companyStore.prepareTemplatesForPlace(m_place);
}

void TemplateRegister::close()
{
    m_templates.close();
}

void TemplateRegister::add()
{
    // The new row is posted with only its place set and then put back into editing. A later
    // cancel's rollback is what takes this posted row back.
    m_templates.append();
    m_templates.setValue(placeColumn, m_place);
    m_templates.post();
    m_templates.edit();
}

bool TemplateRegister::change()
{
    if (isEmpty())
        return false;
    m_templates.edit();
    return true;
}

bool TemplateRegister::copy()
{
    if (isEmpty())
        return false;
    m_templates.cloneRecord(m_templates.record());
    return true;
}

void TemplateRegister::remove()
{
    if (isEmpty()) {
        Messages::showNotice(m_messageParent, messages::NoticeTitle::Warning,
                             QStringLiteral("Silinecek kayıt bulunamadı !"));
        return;
    }
    if (!Messages::askDeletion(m_messageParent,
                               QStringLiteral("Seçili kaydı silmek istiyor musunuz?")))
        return;
    m_templates.remove();
    // The deletion is committed at once, retaining the transaction.
    m_templates.transaction().commitRetaining();
    m_templates.refreshRecord();
}

QString TemplateRegister::layoutPath() const
{
    if (isEmpty())
        return {};
    return resolvedPath(m_templates.asText(TemplateRecord::pathColumn()),
                        store::ProgramLocations::forRunningProgram().shippedFolder());
}

QString TemplateRegister::resolvedPath(const QString &stored, const QString &programFolder)
{
    // Empty and absolute paths come back unchanged. With the program folder "/opt/k",
    // "layouts/a.rep" becomes "/opt/k/layouts/a.rep", and cleanPath folds "../x.rep" to
    // "/opt/x.rep".
    if (stored.isEmpty() || QDir::isAbsolutePath(stored))
        return stored;
    return QDir::cleanPath(QDir(programFolder).filePath(stored));
}

} // namespace kovra::templates
