#pragma once

#include "designer/layoutrunner.h"
#include "messages/recordingpresenter.h"
#include "printing/printdata.h"
#include "store/companystore.h"
#include "support/temporarycompanystore.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace kovra::templatetest {

// A company store of its own with one committed invoice ("Demir Ltd.", one line of 2 × 100 at
// 20 %) open in the invoice datasets as the main window opens them, the print data module and
// the layout runner on it, and the message boxes recorded. The templates are the ones a new
// store starts with unless a test sets its own.
class TemplateFixture : public ::testing::Test
{
protected:
    TemplateFixture();

    // Replaces the store's templates, committed: "name|path|place" each (path and place may be
    // empty for NULL), IDs 1, 2, ... in the given order.
    void setTemplates(const QStringList &rows);
    // The committed templates as another user of the store sees them: "ID|ACIKLAMA|DOSYA_YOLU|
    // ISLEM_YERI|SORGU_GRUP", in ID order.
    QStringList committedTemplates() const;
    // The statements an operation sends, in short words.
    QStringList traced(const std::function<void()> &operation);
    QStringList messageTexts() const;
    // The shipped standard layout, "Rapor/5.fr3" of the source tree.
    static QString standardLayout();

    testsupport::TemporaryCompanyStore store;
    store::CompanyStore module;
    printing::PrintData printData{module};
    designer::LayoutRunner layouts{printData};
    messages::RecordingPresenter presenter;
};

} // namespace kovra::templatetest
