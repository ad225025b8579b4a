// Every kind of change, as a table: it changes the layout, undo gives back the very bytes the
// layout had, redo the very bytes it made, and each is one step on the undo stack.
#include "designerfixture.h"

#include "designer/layouttree.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace kovra::designer {
namespace {

using report::BandType;

// One row of the table. select prepares what the command acts on. change runs the command once and
// returns whether it changed anything. name also names the test instance.
struct CommandCase
{
    const char *name;
    std::function<void(DesignerDocument &)> select;
    std::function<bool(DesignerDocument &)> change;
    bool reselectsOnUndo; // undo selects the objects the command changed
};

// The three captions of the column header that several rows act on together; align needs more than
// one object to change anything, as the no-op test shows.
QList<ObjectAddress> captions()
{
    return {{columnHeader, 1}, {columnHeader, 3}, {columnHeader, 5}};
}

// Band and object indexes refer to the standard invoice layout each test opens. Commands that take
// a gesture get a new one from newGesture.
const CommandCase commandCases[] = {
    {"move",
     [](auto &d) {
         d.setSelection({{title, 0}, {title, 1}});
     },
     [](auto &d) { return d.moveSelection(QPointF(10, 0), d.newGesture()); }, true},
    {"nudge",
     [](auto &d) {
         d.setSelection({{title, 2}});
     },
     [](auto &d) { return d.nudgeSelection(QPointF(0, 1)); }, true},
    {"resize",
     [](auto &d) {
         d.setSelection({{title, 2}});
     },
     [](auto &d) {
         // The new rectangle differs from the current one; the no-op test shows that an unchanged
         // rectangle pushes nothing.
         return d.setGeometry({{title, 2}}, {QRectF(120, 0, 60, 14)}, QStringLiteral("Boyutlandır"),
                              d.newGesture());
     },
     true},
    {"insert", [](auto &d) { d.selectBand(summary); },
     [](auto &d) {
         // A default object with only its rectangle and a bound field expression as text.
         report::ReportObject object;
         object.rect = QRectF(0, 0, 40, 6);
         object.text = QStringLiteral("[Fr_FU.OZEL_ALAN_1]");
         return d.insertObjects(summary, {object}, QStringLiteral("Metin Ekle"));
     },
     false},
    {"delete across bands",
     [](auto &d) {
         // The selection spans two bands and is not in index order. Undo must put each object back
         // in its own band at its old index for the bytes to match.
         d.setSelection({{title, 5}, {lines, 2}, {title, 1}});
     },
     [](auto &d) { return d.removeSelection(QStringLiteral("Sil")); }, true},
    {"font", [](auto &d) { d.setSelection(captions()); },
     [](auto &d) {
         // The lambda edits each selected object. Two style changes made in one call are still
         // expected to be one undo step.
         return d.changeSelection(QStringLiteral("Yazı Tipi"), [](report::ReportObject &object) {
             object.style.fontFamily = QStringLiteral("DejaVu Serif");
             object.style.italic = true;
         });
     },
     true},
    {"bring to front",
     [](auto &d) {
         d.setSelection({{columnHeader, 0}});
     },
     [](auto &d) { return d.bringToFront(); }, true},
    {"send to back",
     [](auto &d) {
         d.setSelection({{title, 4}, {title, 6}});
     },
     [](auto &d) { return d.sendToBack(); }, true},
    {"align left", [](auto &d) { d.setSelection(captions()); },
     [](auto &d) { return d.align(Alignment::Left); }, true},
    {"same width", [](auto &d) { d.setSelection(captions()); },
     [](auto &d) { return d.makeSameWidth(); }, true},
    {"distribute",
     [](auto &d) {
         d.setSelection({{title, 4}, {title, 6}, {title, 12}});
     },
     [](auto &d) { return d.distribute(Qt::Vertical); }, true},
    {"band height", [](auto &d) { d.selectBand(lines); },
     [](auto &d) { return d.setBandHeight(lines, 7.5, d.newGesture()); }, false},
    {"band options", [](auto &d) { d.selectBand(summary); },
     [](auto &d) {
         // A copy of the summary band with two options changed, handed back whole.
         report::Band options = *LayoutTree::band(d.layout(), summary);
         options.printAtBottom = true;
         options.printWhen = QStringLiteral("Page = TotalPages");
         return d.setBandProperties(summary, options);
     },
     false},
    {"add group", [](auto &d) { d.selectBand(lines); },
     [](auto &d) { return d.addBand(BandType::Group).has_value(); }, false},
    {"remove band with its children", [](auto &d) { d.selectBand(summary); },
     [](auto &d) { return d.removeBand(summary); }, false},
    {"page", [](auto &) {},
     [](auto &d) {
         report::PageSetup page = d.layout().page;
         page.paper = report::PaperSize::A5;
         page.orientation = report::Orientation::Landscape;
         page.marginLeft = 7.5;
         return d.setPage(page, QStringLiteral("Fatura (A5)"));
     },
     false},
    {"form background", [](auto &) {},
     [](auto &d) {
         // A small gray image is saved as PNG into the background's data, so the background
         // carries both the bytes and the decoded image.
         QImage image(10, 14, QImage::Format_RGB32);
         image.fill(Qt::gray);
         report::FormBackground form;
         QBuffer buffer(&form.data);
         buffer.open(QIODevice::WriteOnly);
         image.save(&buffer, "PNG");
         form.image = image;
         form.fitToWidth(image.size(), 210);
         return d.setFormBackground(form);
     },
     false},
    {"drag into another band",
     [](auto &d) {
         d.setSelection({{title, 0}});
     },
     [](auto &d) {
         // The move and the drop share one gesture, so the drag that ends in another band is one
         // undo step.
         const int gesture = d.newGesture();
         d.moveSelection(QPointF(0, 80), gesture); // from the title into the column header
         return d.dropSelection(gesture);
     },
     true},
    {"paste",
     [](auto &d) {
         d.setSelection({{title, 0}, {title, 1}});
     },
     [](auto &d) { return d.paste(d.copySelection(), 2.0); }, false},
    {"duplicate",
     [](auto &d) {
         d.setSelection({{title, 3}, {summary, 0}});
     },
     [](auto &d) { return d.duplicateSelection(2.0); }, false},
};

// Runs once for each row of commandCases.
class Commands : public ::testing::TestWithParam<CommandCase>
{};

TEST_P(Commands, DoAndUndoExactly)
{
    // Each run opens a fresh copy of the standard layout, so no row sees another row's changes.
    DesignerDocument document(ReportDataDescription::invoiceDefault());
    QString error;
    ASSERT_TRUE(document.open(standardInvoicePath(), &error)) << error.toStdString();
    GetParam().select(document);
    const QList<ObjectAddress> selected = document.selection();
    // The selection and the bytes are taken after select, so selecting alone must not count as a
    // change.
    const QByteArray before = savedBytes(document);

    ASSERT_TRUE(GetParam().change(document));
    const QByteArray after = savedBytes(document);
    // A change must alter the saved bytes, push exactly one step and mark the document modified.
    EXPECT_NE(after, before);
    EXPECT_EQ(document.undoStack()->count(), 1);
    EXPECT_TRUE(document.isModified());

    document.undoStack()->undo();
    // Compared as std::string so that a failure prints both texts readably.
    EXPECT_EQ(savedBytes(document).toStdString(), before.toStdString());
    // Undoing the only step brings the document back to unmodified.
    EXPECT_FALSE(document.isModified());
    if (GetParam().reselectsOnUndo) {
        EXPECT_EQ(document.selection(), selected);
    }

    // Redo and a second undo show that the step can be replayed and not only undone once.
    document.undoStack()->redo();
    EXPECT_EQ(savedBytes(document).toStdString(), after.toStdString());
    document.undoStack()->undo();
    EXPECT_EQ(savedBytes(document).toStdString(), before.toStdString());
}

// Test names come from the row's name with every character that is not a letter or digit turned
// into an underscore, e.g. "delete across bands" becomes delete_across_bands.
INSTANTIATE_TEST_SUITE_P(EveryKind, Commands, ::testing::ValuesIn(commandCases),
                         [](const auto &info) {
                             std::string name = info.param.name;
                             for (char &c : name) {
                                 // The cast keeps std::isalnum from getting a negative value for
                                 // bytes above 127.
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             }
                             return name;
                         });

// Opens the standard layout for each test; the member is built with the default description before
// SetUp runs.
class NoOps : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(m_document.open(standardInvoicePath(), &error));
    }

    DesignerDocument m_document{ReportDataDescription::invoiceDefault()};
};

// Each call here would change nothing, so each must return false and leave the undo stack empty.
// All calls share one document, so each also leaves it as it found it.
TEST_F(NoOps, ChangesThatChangeNothingPushNothing)
{
    m_document.setSelection({{title, 0}});
    const report::ReportObject object = *LayoutTree::object(m_document.layout(), {title, 0});
    EXPECT_FALSE(m_document.moveSelection(QPointF(0, 0), m_document.newGesture()));
    EXPECT_FALSE(m_document.setGeometry({{title, 0}}, {object.rect}, QStringLiteral("x")));
    EXPECT_FALSE(m_document.changeSelection(QStringLiteral("x"), [](report::ReportObject &o) {
        o.style.bold = true; // already bold
    }));
    EXPECT_FALSE(m_document.align(Alignment::Left)); // one object
    EXPECT_FALSE(m_document.setBandHeight(lines, 6.0));
    EXPECT_FALSE(m_document.setPage(m_document.layout().page, m_document.layout().name));
    EXPECT_FALSE(m_document.addBand(BandType::ReportTitle).has_value()); // there is one
    m_document.setSelection({{columnHeader, 8}});                        // drawn last already
    EXPECT_FALSE(m_document.bringToFront());
    m_document.setSelection({});
    EXPECT_FALSE(m_document.removeSelection(QStringLiteral("Sil")));
    EXPECT_FALSE(m_document.duplicateSelection(2));
    EXPECT_EQ(m_document.undoStack()->count(), 0);
    EXPECT_FALSE(m_document.isModified());
}

TEST_F(NoOps, NewBandsGoWhereTheyPrint)
{
    m_document.selectBand(lines);
    const auto header = m_document.addBand(BandType::DataHeader);
    ASSERT_TRUE(header);
    // With the lines band current, the new data header becomes that band's first child, at path
    // {3, 0}.
    EXPECT_EQ(*header, (BandPath{3, 0}));
    EXPECT_EQ(LayoutTree::band(m_document.layout(), *header)->type, BandType::DataHeader);
    EXPECT_FALSE(m_document.addBand(BandType::DataHeader)); // one per data band
    const auto data = m_document.addBand(BandType::Data);
    ASSERT_TRUE(data);
    EXPECT_EQ(*data, (BandPath{5})); // after the two data bands, before the summary
    // The new data band is expected to come with the dataset Fr_FA already set.
    EXPECT_EQ(LayoutTree::band(m_document.layout(), *data)->dataset, QStringLiteral("Fr_FA"));
    // The added band also becomes the current band.
    EXPECT_EQ(m_document.currentBand(), *data);
}

} // namespace
} // namespace kovra::designer
