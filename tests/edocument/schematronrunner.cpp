/*
 * Finds Java, the Saxon-HE jar and the compiled business rules, runs the rules over a whole folder
 * of documents in one Java process, and reads the failed assertions back out of each report.
 * Callers ask unavailableReason first, because run starts whatever java the PATH search gives
 * without checking for it, so a missing tool would only show up as Saxon's start or exit error.
 * Every path hangs off KOVRA_SOURCE_DIR; when that variable is unset, publishedFolder becomes
 * /third_party/ubl-tr at the filesystem root.
 */
#include "schematronrunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace kovra::edocument::test {

namespace {

// A set and non-empty KOVRA_SAXON_JAR wins; otherwise the fixed Debian path is used. Whether the
// jar exists is checked only in unavailableReason.
QString saxonJar()
{
    const QString configured = qEnvironmentVariable("KOVRA_SAXON_JAR");
    if (!configured.isEmpty())
        return configured;
    return QStringLiteral("/usr/share/java/Saxon-HE.jar");
}

} // namespace

QString SchematronRunner::publishedFolder()
{
    return qEnvironmentVariable("KOVRA_SOURCE_DIR") + QStringLiteral("/third_party/ubl-tr");
}

QString SchematronRunner::rulesPath()
{
    return publishedFolder() + QStringLiteral("/schematron/UBL-TR_Main_Schematron.xslt");
}

QString SchematronRunner::unavailableReason()
{
    // Checks run in the order java, jar, rules, so only the first missing piece is reported.
    if (QStandardPaths::findExecutable(QStringLiteral("java")).isEmpty())
        return QStringLiteral("java is not installed (Debian default-jre-headless): business "
                              "rules not run");
    if (!QFileInfo::exists(saxonJar()))
        return QStringLiteral("Saxon-HE is not installed (Debian libsaxonhe-java, or set "
                              "KOVRA_SAXON_JAR): business rules not run");
    if (!QFileInfo::exists(rulesPath()))
        return QStringLiteral("business rules not found at ") + rulesPath();
    return {};
}

QString SchematronRunner::run(const QString &folder, const QString &reportFolder,
                              const QString &type)
{
    // Saxon writes the reports into this folder, so it must exist first; mkpath also succeeds when
    // the folder is already there.
    QDir().mkpath(reportFolder);
    QProcess saxon;
    // With the channels merged, readAll returns Saxon's standard output and error together as the
    // complaint.
    saxon.setProcessChannelMode(QProcess::MergedChannels);
    saxon.start(QStandardPaths::findExecutable(QStringLiteral("java")),
                {QStringLiteral("-cp"), saxonJar(), QStringLiteral("net.sf.saxon.Transform"),
                 QStringLiteral("-s:") + folder, QStringLiteral("-o:") + reportFolder,
                 QStringLiteral("-xsl:") + rulesPath(), QStringLiteral("type=") + type});
    // The whole folder gets five minutes. If java could not be started, this also returns false,
    // and errorString says why.
    if (!saxon.waitForFinished(300000))
        return QStringLiteral("Saxon did not finish: ") + saxon.errorString();
    // A crash counts as a failure even when its exit code is 0.
    if (saxon.exitStatus() != QProcess::NormalExit || saxon.exitCode() != 0)
        return QString::fromUtf8(saxon.readAll());
    return {};
}

// Reads the report as a stream and pairs each failed-assert's location attribute with the text of
// the next text element. Elements are matched by local name, so their prefix does not matter. For
// example, location L with text "  Bad   value " gives "Bad value @ L".
QStringList SchematronRunner::failedAssertions(const QString &reportPath)
{
    QFile file(reportPath);
    // An unopenable report is itself an entry, so a test expecting an empty list fails instead of
    // passing.
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("no report: ") + reportPath};
    QStringList failures;
    QXmlStreamReader report(&file);
    QString location;
    // Cleared after the text is taken, so text elements outside a failed-assert are ignored.
    bool inFailure = false;
    while (!report.atEnd()) {
        report.readNext();
        if (report.isStartElement() && report.name() == QLatin1String("failed-assert")) {
            inFailure = true;
            location = report.attributes().value(QLatin1String("location")).toString();
        } else if (inFailure && report.isStartElement() && report.name() == QLatin1String("text")) {
            failures.append(report.readElementText().simplified() + QStringLiteral(" @ ") +
                            location);
            inFailure = false;
        }
    }
    // The failures read before a parse error are kept, and one more entry names the error.
    if (report.hasError())
        failures.append(QStringLiteral("unreadable report: ") + report.errorString());
    return failures;
}

} // namespace kovra::edocument::test
