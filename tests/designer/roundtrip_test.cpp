// Opening a layout in the designer and saving it unchanged gives the file's own bytes, for every
// shipped layout and for layouts with a form background; the designer adds nothing of its own.
#include "designerfixture.h"

#include "report/layoutreader.h"
#include "report/layoutwriter.h"
#include "report/pagepainter.h"
#include "report/reportengine.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kovra::designer {
namespace {

// Checks that layouts survive the designer and the report library unchanged, and that form
// backgrounds are read, placed, written and painted. The helpers read and write whole files and
// make a single-colour PNG in memory. Most tests open a file in DesignerDocument, save it, and
// expect firstDifference against the source to be empty. The FormBackgroundFile fixture puts a
// 420×594 red form.png in a fresh temporary folder in SetUp. Its layoutWithForm builds a small
// layout around a given form element, so each test varies only that element.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array rather than stopping here, so the
    // mismatch shows up in the comparison that uses the result.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // ASSERT_TRUE ends only this void helper on failure; the calling test records the failure and
    // carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray pngBytes(QSize size, QColor colour)
{
    // RGB32 has no alpha channel, so every pixel is the fill colour, fully opaque, which the
    // painting test relies on when it reads one pixel back.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The buffer holds the PNG encoding; callers use these bytes both as a file on disk and as a
    // layout's embedded form data.
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(RoundTrip, EveryShippedLayoutSavesToItsOwnBytes)
{
    // Sorting by name keeps the order of the traced failures the same from run to run.
    const QStringList files =
        QDir(shippedLayoutFolder()).entryList({QStringLiteral("*.fr3")}, QDir::Files, QDir::Name);
    // Without this an empty or missing folder would let the loop pass without checking anything.
    ASSERT_FALSE(files.isEmpty());
    // Copies go to a temporary folder, so the shipped files are never overwritten.
    QTemporaryDir folder;
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        const QString original = shippedLayoutFolder() + QLatin1Char('/') + name;
        DesignerDocument document(ReportDataDescription::invoiceDefault());
        QString error;
        ASSERT_TRUE(document.open(original, &error)) << error.toStdString();
        // Opening alone must not count as a change.
        EXPECT_FALSE(document.isModified());
        const QString copy = folder.filePath(name);
        ASSERT_TRUE(document.saveAs(copy, &error)) << error.toStdString();
        // A layout not written as the layout writer writes it fails here: write it so.
        EXPECT_EQ(firstDifference(readAll(copy), readAll(original)), "");
    }
}

TEST(RoundTrip, SavingToTheOpenedFileKeepsItsBytes)
{
    QTemporaryDir folder;
    // The copy is the file the document opens and saves over, so the shipped invoice stays
    // untouched.
    const QString path = folder.filePath(QStringLiteral("5.fr3"));
    ASSERT_TRUE(QFile::copy(standardInvoicePath(), path));
    DesignerDocument document(ReportDataDescription::invoiceDefault());
    QString error;
    ASSERT_TRUE(document.open(path, &error));
    // Changed and changed back: two steps on the stack, the same layout.
    document.setSelection({{{0}, 0}});
    // Each move gets its own gesture, so the two moves stay separate undo steps instead of merging
    // into one.
    ASSERT_TRUE(document.moveSelection(QPointF(10, 0), document.newGesture()));
    ASSERT_TRUE(document.moveSelection(QPointF(-10, 0), document.newGesture()));
    ASSERT_TRUE(document.save(&error)) << error.toStdString();
    // Saving marks the document clean even with two steps on the undo stack.
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(firstDifference(readAll(path), readAll(standardInvoicePath())), "");
}

class FormBackgroundFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 420×594 pixels is 210×297 mm at two pixels per mm, which is the 0.5 scale the placement
        // test expects.
        writeFile(m_folder.filePath(QStringLiteral("form.png")),
                  pngBytes(QSize(420, 594), QColor(200, 40, 40)));
    }

    QByteArray layoutWithForm(const QByteArray &form) const
    {
        // The form element always lands on the fourth line: XML declaration, report, page, then
        // the form. BrokenFormsAreRejectedWithTheirLine expects that line number in its errors.
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<report version=\"1\" name=\"Matbu\">\n"
               "  <page paper=\"A4\">\n    " +
               form +
               "\n    <reportTitle name=\"Baslik\" height=\"20\">\n"
               "      <text x=\"0\" y=\"0\" width=\"50\" height=\"6\" text=\"[Fr_FU.UNVANI]\"/>\n"
               "    </reportTitle>\n  </page>\n</report>\n";
    }

    QTemporaryDir m_folder;
};

TEST_F(FormBackgroundFile, ReadWrittenAndPlacedByTwoPoints)
{
    // Picture point (0, 0) goes to paper (0, 0), and (420, 0) goes to (210, 0). So 420 px cover
    // 210 mm, a scale of 0.5, and the corner (420, 594) lands on (210, 297).
    const QByteArray text =
        layoutWithForm("<form file=\"form.png\" pictureX1=\"0\" pictureY1=\"0\" x1=\"0\" y1=\"0\" "
                       "pictureX2=\"420\" pictureY2=\"0\" x2=\"210\" y2=\"0\" opacity=\"0.3\"/>");
    const QString path = m_folder.filePath(QStringLiteral("matbu.fr3"));
    writeFile(path, text);
    DesignerDocument document(ReportDataDescription::invoiceDefault());
    QString error;
    ASSERT_TRUE(document.open(path, &error)) << error.toStdString();
    const report::FormBackground &form = document.layout().form;
    EXPECT_EQ(form.file, QStringLiteral("form.png"));
    EXPECT_EQ(form.image.size(), QSize(420, 594));
    EXPECT_DOUBLE_EQ(form.opacity, 0.3);
    EXPECT_DOUBLE_EQ(form.scale(), 0.5);
    EXPECT_EQ(form.pictureToPaper().map(QPointF(420, 594)), QPointF(210, 297));
    // The hand-written text must match the writer's output exactly, including attribute order and
    // indentation, or this comparison fails.
    EXPECT_EQ(savedBytes(document), text);
}

TEST_F(FormBackgroundFile, SavedElsewhereTheLayoutTakesItsPicturesAlong)
{
    const QString path = m_folder.filePath(QStringLiteral("matbu.fr3"));
    writeFile(path, layoutWithForm("<form file=\"form.png\" pictureX1=\"0\" pictureY1=\"0\" "
                                   "x1=\"0\" y1=\"0\" pictureX2=\"420\" pictureY2=\"0\" "
                                   "x2=\"210\" y2=\"0\"/>"));
    DesignerDocument document(ReportDataDescription::invoiceDefault());
    QString error;
    ASSERT_TRUE(document.open(path, &error)) << error.toStdString();
    QTemporaryDir elsewhere;
    const QString copy = elsewhere.filePath(QStringLiteral("kopya.fr3"));
    ASSERT_TRUE(document.saveAs(copy, &error)) << error.toStdString();
    // Saving to another folder copies the picture next to the new file, byte for byte.
    EXPECT_EQ(readAll(elsewhere.filePath(QStringLiteral("form.png"))),
              readAll(m_folder.filePath(QStringLiteral("form.png"))));
    report::LayoutReader reader;
    // Reading the copy back from its own folder shows that the relative name form.png resolves
    // there.
    const auto reread = reader.readFile(copy);
    ASSERT_TRUE(reread) << reader.errorMessage().toStdString();
    EXPECT_EQ(reread->form.image.size(), QSize(420, 594));
}

TEST_F(FormBackgroundFile, EmbeddedPictureRoundTrips)
{
    report::ReportLayout layout;
    // The picture is given only as data, with no file name, so it is written into the layout
    // itself.
    layout.form.data = pngBytes(QSize(20, 30), Qt::blue);
    layout.form.fitToWidth(QSize(20, 30), 210);
    const QByteArray written = report::LayoutWriter::write(layout);
    report::LayoutReader reader;
    // The fixture folder is passed as the base folder for the read.
    const auto read = reader.read(written, m_folder.path());
    ASSERT_TRUE(read) << reader.errorMessage().toStdString();
    EXPECT_EQ(read->form.data, layout.form.data);
    EXPECT_FALSE(read->form.image.isNull());
    // Writing the layout that was read gives the same text again, so the embedded data is kept
    // unchanged in both directions.
    EXPECT_EQ(report::LayoutWriter::write(*read), written);
}

TEST_F(FormBackgroundFile, ATurnedScanIsTurnedBack)
{
    // Only the two point pairs define the transform; the checks below need only these two points
    // to land on their paper positions.
    report::FormBackground form;
    // The scan's top edge runs from (100, 200) to (1100, 250) pixels, the paper's from (0, 0)
    // to (200, 0) mm.
    form.picturePoints[0] = QPointF(100, 200);
    form.picturePoints[1] = QPointF(1100, 250);
    form.paperPoints[0] = QPointF(0, 0);
    form.paperPoints[1] = QPointF(200, 0);
    const QTransform transform = form.pictureToPaper();
    const QPointF start = transform.map(form.picturePoints[0]);
    const QPointF end = transform.map(form.picturePoints[1]);
    EXPECT_NEAR(start.x(), 0, 1e-9);
    EXPECT_NEAR(start.y(), 0, 1e-9);
    EXPECT_NEAR(end.x(), 200, 1e-9);
    EXPECT_NEAR(end.y(), 0, 1e-9);
}

TEST_F(FormBackgroundFile, BrokenFormsAreRejectedWithTheirLine)
{
    // Each case breaks one thing: a missing second point, a file outside the layout's folder, an
    // opacity of 2, and an unknown angle attribute on a form without a file.
    const struct
    {
        const char *form;
        const char *message;
    } cases[] = {
        {"<form file=\"form.png\" pictureX1=\"0\" pictureY1=\"0\" x1=\"0\" y1=\"0\"/>",
         "iki başvuru noktası da verilmeli"},
        {"<form file=\"../form.png\" pictureX1=\"0\" pictureY1=\"0\" x1=\"0\" y1=\"0\" "
         "pictureX2=\"1\" pictureY2=\"0\" x2=\"1\" y2=\"0\"/>",
         "tasarımın klasöründe olmalı"},
        {"<form file=\"form.png\" pictureX1=\"0\" pictureY1=\"0\" x1=\"0\" y1=\"0\" "
         "pictureX2=\"1\" pictureY2=\"0\" x2=\"1\" y2=\"0\" opacity=\"2\"/>",
         "geçerli bir uzunluk ya da sayı değil"},
        {"<form pictureX1=\"0\" pictureY1=\"0\" x1=\"0\" y1=\"0\" pictureX2=\"1\" "
         "pictureY2=\"0\" x2=\"1\" y2=\"0\" angle=\"3\"/>",
         "bilinmeyen özellik \"angle\""},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.form);
        report::LayoutReader reader;
        // A rejected read returns an empty result, and the reason is left in errorMessage.
        EXPECT_FALSE(reader.read(layoutWithForm(entry.form), m_folder.path()));
        EXPECT_TRUE(reader.errorMessage().contains(QString::fromUtf8(entry.message)))
            << reader.errorMessage().toStdString();
        EXPECT_TRUE(reader.errorMessage().contains(QStringLiteral("satır 4")))
            << reader.errorMessage().toStdString();
    }
}

TEST_F(FormBackgroundFile, ShownInThePreviewAndNeverPrinted)
{
    report::ReportLayout layout;
    // A 21-pixel-wide picture fitted to 210 mm gives 10 mm per pixel. The test relies on it
    // covering the middle of the page.
    layout.form.data = pngBytes(QSize(21, 30), QColor(255, 0, 0));
    layout.form.image = QImage::fromData(layout.form.data);
    layout.form.fitToWidth(QSize(21, 30), 210);
    // Full opacity makes the preview pixel exactly red, so an exact colour comparison works.
    layout.form.opacity = 1.0;
    report::ReportEngine engine(layout);
    const report::PreparedReport prepared = engine.prepare();
    ASSERT_EQ(prepared.pages.size(), 1);
    // The same page is painted twice; only the last argument differs, so the pixel difference
    // below comes from that choice alone.
    const QImage screen = report::PagePainter::image(prepared.pages.first(), 50, true);
    const QImage paper = report::PagePainter::image(prepared.pages.first(), 50, false);
    const QPoint middle(screen.width() / 2, screen.height() / 2);
    EXPECT_EQ(QColor(screen.pixel(middle)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(paper.pixel(middle)), QColor(Qt::white));
}

} // namespace
} // namespace kovra::designer
