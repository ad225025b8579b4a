#include "linesfixture.h"

#include "widgets/gridview.h"

#include "typing.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace kovra::widgets {
namespace {

// Like an owner that recomputes a line and re-reads every row after each written value, and
// appends a row by re-reading them too.
class RereadingModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        const bool written = QStandardItemModel::setData(index, value, role);
        reread();
        return written;
    }

    void appendQuietly(int id)
    {
        blockSignals(true);
        appendRow({new QStandardItem(QString::number(id)), new QStandardItem, new QStandardItem,
                   new QStandardItem, new QStandardItem, new QStandardItem, new QStandardItem});
        blockSignals(false);
        reread();
    }

private:
    void reread()
    {
        beginResetModel();
        endResetModel();
    }
};

struct Entry
{
    QString text; // typed into whatever has the focus, before the key
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int row; // the current cell after the key
    const char *column;
};

class GridRereading : public testing::Test
{
protected:
    GridRereading()
    {
        for (int row = 0; row < lines.model.rowCount(); ++row) {
            QList<QStandardItem *> items;
            for (int field = 0; field < LinesFixture::FieldCount; ++field)
                items.append(lines.model.item(row, field)->clone());
            model.appendRow(items);
        }
        lines.grid->setModel(&model);
        QObject::disconnect(lines.grid.get(), &DataGrid::appendRequested, nullptr, nullptr);
        QObject::connect(lines.grid.get(), &DataGrid::appendRequested, lines.grid.get(),
                         [this] { model.appendQuietly(model.rowCount() + 1); });
        lines.grid->setAlwaysShowEditor(true);
    }

    // Keys go where the system sends them: to the focused widget, the cell's editor included.
    void enter(const QList<Entry> &entries)
    {
        for (const Entry &entry : entries) {
            SCOPED_TRACE(entry.text.toStdString() + " then key " + std::to_string(entry.key));
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            if (!entry.text.isEmpty())
                typeText(QApplication::focusWidget(), entry.text);
            QTest::keyClick(QApplication::focusWidget(), entry.key, entry.modifiers);
            EXPECT_EQ(lines.currentCell(), std::make_pair(entry.row, QString(entry.column)));
        }
    }

    QVariant value(int row, int field) const { return model.item(row, field)->data(Qt::EditRole); }

    RereadingModel model{0, LinesFixture::FieldCount}; // outlives the grid showing it
    LinesFixture lines;
};

TEST_F(GridRereading, TabAndEnterMoveOnAfterAValueThatRereadsEveryRow)
{
    lines.grid->setCurrentCell(2, "STOK_KODU");
    enter({{"STK-1", Qt::Key_Tab, Qt::NoModifier, 2, "STOK_ADI"},
           {"Kalem", Qt::Key_Return, Qt::NoModifier, 2, "MIKTAR"},
           {"3", Qt::Key_Tab, Qt::NoModifier, 2, "KDV_DURUM"},
           {"", Qt::Key_Tab, Qt::ShiftModifier, 2, "MIKTAR"},
           {"4", Qt::Key_Backtab, Qt::NoModifier, 2, "STOK_ADI"},
           {"Kalem 2", Qt::Key_Enter, Qt::KeypadModifier, 2, "MIKTAR"},
           {"", Qt::Key_Tab, Qt::NoModifier, 2, "KDV_DURUM"},
           {"", Qt::Key_Down, Qt::NoModifier, 2, "KDV_DURUM"},
           {"", Qt::Key_Tab, Qt::NoModifier, 2, "TARIH"},
           {"", Qt::Key_Tab, Qt::NoModifier, 3, "STOK_KODU"}});
    EXPECT_EQ(value(2, LinesFixture::Code), QVariant("STK-1"));
    EXPECT_EQ(value(2, LinesFixture::Name), QVariant("Kalem 2"));
    EXPECT_EQ(value(2, LinesFixture::Quantity).toDouble(), 4.0);
    EXPECT_EQ(value(2, LinesFixture::Status).toInt(), 2) << "Down chose Dahil";
    EXPECT_EQ(value(3, LinesFixture::Code), QVariant("D4")) << "the next line is untouched";
}

// A value in the last cell of the last line, then Tab: the new line, added by re-reading all
// rows, gets the cursor in its first cell and the next text typed.
TEST_F(GridRereading, TabFromTheLastCellAddsALineAndTypingGoesIntoItsCode)
{
    lines.grid->setCurrentCell(3, "KDV_DURUM");
    enter({{"", Qt::Key_Down, Qt::NoModifier, 3, "KDV_DURUM"},
           {"", Qt::Key_Tab, Qt::NoModifier, 3, "TARIH"},
           {"", Qt::Key_Tab, Qt::NoModifier, 4, "STOK_KODU"},
           {"STK-9", Qt::Key_Tab, Qt::NoModifier, 4, "STOK_ADI"}});
    ASSERT_EQ(model.rowCount(), 5);
    EXPECT_EQ(value(4, LinesFixture::Code), QVariant("STK-9"));
}

// The code cell's editor, with its button inside, holds the focus and selects its text, so that
// what is typed replaces the value; Tab then leaves the cell.
TEST_F(GridRereading, TheCodeCellsEditorTakesTheKeysAndTabLeavesIt)
{
    lines.grid->setCurrentCell(0, "STOK_KODU");
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->selectedText(), "A1");
    enter({{"B7", Qt::Key_Tab, Qt::NoModifier, 0, "STOK_ADI"}});
    EXPECT_EQ(value(0, LinesFixture::Code), QVariant("B7"));
    EXPECT_EQ(value(0, LinesFixture::Name), QVariant("İSTANBUL"));
}

} // namespace
} // namespace kovra::widgets
