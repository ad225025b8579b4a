#pragma once

#include <QString>
#include <QStringList>

namespace kovra::edocument::test {

// Runs the administration's business rules, compiled to XSLT (third_party/ubl-tr/schematron),
// over documents with Saxon-HE on Java: one Java run for a whole folder.
class SchematronRunner
{
public:
    // Empty when java and the Saxon-HE jar (Debian libsaxonhe-java, or KOVRA_SAXON_JAR) are
    // there and the rules are in the source tree; otherwise why the rules cannot run.
    static QString unavailableReason();

    // Runs the rules with `type` ("earchive" for EARSIVFATURA documents, "efatura" otherwise)
    // over every file of `folder`, writing each report under the same name into
    // `reportFolder`. Empty on success, otherwise Saxon's complaint.
    static QString run(const QString &folder, const QString &reportFolder, const QString &type);

    // The failed assertions of one report, each as its message with its location; a report
    // that cannot be read gives one entry saying so.
    static QStringList failedAssertions(const QString &reportPath);

    static QString rulesPath();
    // The administration's published files kept in the source tree (XSDs, rules, samples).
    static QString publishedFolder();
};

} // namespace kovra::edocument::test
