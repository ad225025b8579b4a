/*
 * Writes the prepared pages into a PDF held in memory, drawing each one with the shared page
 * painter at 600 dpi. Each page sets its own layout before it starts, so pages of different paper
 * sizes keep their sizes. The title goes into the document information and also, with the creator,
 * description and creation time, into an XMP packet.
 */
#include "reportexport/pdfexport.h"

#include "report/pagepainter.h"

#include <QBuffer>
#include <QDateTime>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace kovra::reportexport {

namespace {

const QString programName = QStringLiteral("Kovra Fatura");
const QString subject = QStringLiteral("Kovra Fatura raporu");

QString pdfEscaped(const QString &text)
{
    // Escaping &, <, > and " keeps the texts valid as XML content inside the packet.
    return text.toHtmlEscaped();
}

// QPdfWriter writes only the title and creator into the document information, so the author
// and subject go into the document's XMP metadata, which PDF readers show as well.
QByteArray xmpMetadata(const QString &title)
{
    const QString now = QDateTime::currentDateTime().toOffsetFromUtc(0).toString(Qt::ISODate);
    return QStringLiteral(
               "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
               "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
               "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
               "<rdf:Description rdf:about=''"
               " xmlns:dc='http://purl.org/dc/elements/1.1/'"
               " xmlns:pdf='http://ns.adobe.com/pdf/1.3/'"
               " xmlns:xmp='http://ns.adobe.com/xap/1.0/'>\n"
               "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>\n"
               "<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
               "<dc:description><rdf:Alt><rdf:li xml:lang='x-default'>%3</rdf:li></rdf:Alt>"
               "</dc:description>\n"
               "<pdf:Producer>%2</pdf:Producer>\n"
               "<xmp:CreatorTool>%2</xmp:CreatorTool>\n"
               "<xmp:CreateDate>%4</xmp:CreateDate>\n"
               "</rdf:Description>\n"
               "</rdf:RDF>\n"
               "</x:xmpmeta>\n"
               "<?xpacket end='w'?>")
        .arg(pdfEscaped(title), pdfEscaped(programName), pdfEscaped(subject), now)
        .toUtf8();
}

QPageLayout pageLayout(const report::PreparedPage &page)
{
    // Zero margins make painter coordinates start at the paper's corner. Portrait with the page's
    // own width and height keeps a wide page wide.
    return QPageLayout(QPageSize(page.size, QPageSize::Millimeter), QPageLayout::Portrait,
                       QMarginsF());
}

} // namespace

QByteArray PdfExport::encoded(const report::PreparedReport &report, const QString &title)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setTitle(title);
        writer.setCreator(programName);
        writer.setDocumentXmpMetadata(xmpMetadata(title));
        // A report with no pages still gets a PDF, using the writer's default layout.
        if (!report.pages.isEmpty())
            writer.setPageLayout(pageLayout(report.pages.first()));
        QPainter painter(&writer);
        // At 600 dpi this is about 23.6 device pixels per mm.
        const double pixelsPerMm = writer.resolution() / 25.4;
        for (int i = 0; i < report.pages.size(); ++i) {
            if (i > 0) {
                // The layout must be set before newPage so that the new page takes this page's
                // size.
                writer.setPageLayout(pageLayout(report.pages[i]));
                writer.newPage();
            }
            report::PagePainter::paint(painter, report.pages[i], pixelsPerMm, false);
        }
    }
    return buffer.data();
}

} // namespace kovra::reportexport
