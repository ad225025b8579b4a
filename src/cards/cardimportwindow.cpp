/*
 * Lets the user map each card field to a sheet column, choose the first and last rows, preview the
 * chosen file's top cells, and run CardImport under a cancellable progress window. The field boxes
 * are built in the order of CardImport::fields(), so m_columns[i] belongs to field i, and
 * runImport passes their values in that order. The file comes either from "Dosya Seç...", which
 * also fills the preview, or from a file question at import time when none was chosen. A finished
 * import shows a notice and accepts the dialog, while a failure or a cancel keeps it open with a
 * message.
 */
#include "cards/cardimportwindow.h"

#include "messages/messages.h"
#include "spreadsheet/sheetfile.h"
#include "widgets/captions.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovra::cards {

namespace {

using spreadsheet::SheetImport;

// The preview shows a block of 12 rows by 8 columns from the sheet's top-left corner.
constexpr int kPreviewRows = 12;
constexpr int kPreviewColumns = 8;
// A column field without a lowest value still takes no column before this one.
constexpr int kNoLowest = -99;
// The highest column and row numbers the fields accept.
constexpr int kLastColumn = 16384;
constexpr int kLastRow = 1048576;

// Every number field in the window is an 80-pixel, right-aligned spin box made here.
QSpinBox *numberField(int lowest, int highest, int value, QWidget *parent)
{
    auto *field = new QSpinBox(parent);
    field->setRange(lowest, highest);
    field->setValue(value);
    field->setFixedWidth(80);
    field->setAlignment(Qt::AlignRight);
    return field;
}

// The value of a whole-number field; 0 while it is left empty.
int valueOf(const QSpinBox *field)
{
    // An emptied spin box keeps reporting its last value, so its text is checked instead: an
    // emptied first-row field gives 0, not 1.
    return field->cleanText().trimmed().isEmpty() ? 0 : field->value();
}

} // namespace

CardImportWindow::CardImportWindow(store::CompanyStore &store, CardImport::Kind kind,
                                   QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_import(store, kind)
{
    setWindowTitle(QStringLiteral("Excel'den Veri Al"));
    setModal(true);

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(6);
    int row = 0;
    // Places the caption in grid column 0 and the field in column 1 of the current row, then moves
    // to the next row. The caption is the field's buddy, so its mnemonic focuses the field.
    const auto addField = [&](const QString &label, QSpinBox *field) {
        auto *caption = new QLabel(label, this);
        caption->setBuddy(field);
        fields->addWidget(caption, row, 0);
        fields->addWidget(field, row++, 1);
        widgets::Captions::nameField(field, QString(label).replace(u'\n', u' '));
    };
    for (const SheetImport::Field &field : m_import.fields()) {
        // A positive lowest column becomes the minimum; any other field gets kNoLowest. For
        // example, lowest 1 gives the range 1 to 16384, and lowest 0 gives -99 to 16384.
        QSpinBox *number = numberField(field.lowest > 0 ? field.lowest : kNoLowest, kLastColumn,
                                       field.defaultColumn, this);
        m_columns.append(number);
        addField(SheetImport::label(field), number);
    }
    m_firstRow = numberField(1, kLastRow, 1, this);
    m_lastRow = numberField(1, kLastRow, 1, this);
    addField(QStringLiteral("Aktarıma Başlanacak \nSatır No"), m_firstRow);
    addField(QStringLiteral("Aktarım Yapılacak\nKayıt Sayısı :"), m_lastRow);
    // The stretch below the last row keeps the fields packed at the top.
    fields->setRowStretch(row, 1);

    m_importButton = new QPushButton(QStringLiteral("Excel'den Aktar"), this);
    auto *close = new QPushButton(QStringLiteral("Kapat"), this);
    connect(m_importButton, &QPushButton::clicked, this, &CardImportWindow::runImport);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_importButton);
    buttons->addWidget(close);

    auto *left = new QVBoxLayout;
    left->addLayout(fields, 1);
    left->addLayout(buttons);

    auto *choose = new QPushButton(QStringLiteral("Dosya Seç..."), this);
    // Tab focus only, so clicking the button does not take focus from the field being typed in.
    choose->setFocusPolicy(Qt::TabFocus);
    connect(choose, &QPushButton::clicked, this, [this] {
        const QString path = askForFile();
        if (!path.isEmpty())
            chooseFile(path);
    });
    m_file =
        new QLabel(QStringLiteral("Dosya seçilmedi: \"Excel'den Aktar\" dosyayı sorar."), this);
    m_file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_file->setWordWrap(true);
    m_preview = new QTableWidget(kPreviewRows, kPreviewColumns, this);
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The preview never takes focus, so Tab moves only through the fields and buttons.
    m_preview->setFocusPolicy(Qt::NoFocus);
    m_preview->horizontalHeader()->setDefaultSectionSize(90);
    m_preview->verticalHeader()->setDefaultSectionSize(20);
    m_preview->setAccessibleName(QStringLiteral("Dosyanın ilk satırları"));
    // Headers 1 to 8 match the column numbers typed into the fields, which count from 1.
    QStringList numbers;
    for (int column = 1; column <= kPreviewColumns; ++column)
        numbers.append(QString::number(column));
    m_preview->setHorizontalHeaderLabels(numbers);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(choose);
    fileRow->addWidget(m_file, 1);
    auto *right = new QVBoxLayout;
    right->addLayout(fileRow);
    right->addWidget(m_preview, 1);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addSpacing(8);
    layout->addLayout(right, 1);

    setFixedSize(860, 420);
    // Centred over the parent's top-level window when a parent is given; without a parent the
    // window system places it.
    if (parent) {
        const QRect over = parent->window()->geometry();
        move(over.center() - rect().center());
    }
    // This needs fields() to be non-empty, since m_columns holds exactly one box per field.
    m_columns.constFirst()->setFocus(Qt::OtherFocusReason);
}

QSpinBox *CardImportWindow::columnField(const QString &column) const
{
    // A linear search by column name, returning nullptr for a column that is not among the fields.
    for (qsizetype i = 0; i < m_import.fields().size(); ++i) {
        if (m_import.fields()[i].column == column)
            return m_columns[i];
    }
    return nullptr;
}

QString CardImportWindow::askForFile()
{
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(spreadsheet::SheetFile::openFilters());
    dialog.setDefaultSuffix(QStringLiteral("xls"));
    // A cancel or an empty selection gives an empty path, which the callers treat as no file.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void CardImportWindow::chooseFile(const QString &path)
{
    m_path = path;
    m_file->setText(QFileInfo(path).fileName());
    m_file->setToolTip(QDir::toNativeSeparators(path));
    showPreview();
}

void CardImportWindow::showPreview()
{
    // Cells from an earlier file are cleared first, so a smaller sheet leaves no old text behind.
    m_preview->clearContents();
    QString error;
    const std::unique_ptr<spreadsheet::SheetReader> reader =
        spreadsheet::SheetFile::open(m_path, &error);
    if (reader) {
        const bool read = reader->readRows(
            0, 0, kPreviewRows - 1, kPreviewColumns,
            [this](int row, const QVector<spreadsheet::CellValue> &cells) {
                for (qsizetype column = 0; column < cells.size(); ++column)
                    m_preview->setItem(row, int(column),
                                       new QTableWidgetItem(cells[column].displayText()));
                return true;
            });
        if (!read)
            error = reader->errorString();
    }
    // An open failure and a read failure both end in one error message. m_path is already set, so
    // the import still uses this file.
    if (!error.isEmpty())
        messages::Messages::showError(this, error);
}

void CardImportWindow::runImport()
{
    // The row count is checked before any file is asked for, so a missing count ends here without
    // a file question.
    const int lastRow = valueOf(m_lastRow);
    if (!SheetImport::isCountChosen(lastRow)) {
        messages::Message message;
        message.parent = this;
        message.kind = messages::MessageKind::WarningNotice;
        message.icon = messages::MessageIcon::Warning;
        message.text = SheetImport::missingCountMessage;
        messages::Messages::present(message);
        return;
    }
    // Without a chosen file the user is asked now; cancelling that question ends the command
    // quietly.
    const QString path = m_path.isEmpty() ? askForFile() : m_path;
    if (path.isEmpty())
        return;

    QString error;
    const std::unique_ptr<spreadsheet::SheetReader> reader =
        spreadsheet::SheetFile::open(path, &error);
    if (!reader) {
        messages::Messages::showError(this, error);
        return;
    }
    QVector<int> columns;
    // The column numbers follow the field order, and an emptied field passes 0.
    for (const QSpinBox *field : std::as_const(m_columns))
        columns.append(valueOf(field));

    QProgressDialog progress(QStringLiteral("Kartlar aktarılıyor..."), QStringLiteral("İptal"), 0,
                             100, this);
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    // The progress window appears only when the import runs longer than 700 ms.
    progress.setMinimumDuration(700);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SheetImport::Result result =
        m_import.run(*reader, columns, valueOf(m_firstRow), lastRow, [&](int done, int total) {
            // A modal progress window handles the events (its cancel button) as its value is set.
            if (total > 0 && done % 128 == 0)
                progress.setValue(int(qint64(done) * 100 / total));
            return !progress.wasCanceled();
        });
    // The progress window is closed before any message box opens over this window.
    progress.reset();
    QApplication::restoreOverrideCursor();

    switch (result) {
    case SheetImport::Result::Done:
        messages::Messages::showNotice(this, messages::NoticeTitle::Information,
                                       SheetImport::doneMessage);
        // Accepted only after a complete import; a failed or cancelled one leaves the window open
        // for another try.
        accept();
        break;
    case SheetImport::Result::Failed:
        messages::Messages::showError(this, m_import.errorString());
        break;
    case SheetImport::Result::Cancelled:
        // Reports how many cards were posted before the cancel; they wait in the card window's
        // pending changes.
        messages::Messages::showNotice(
            this, messages::NoticeTitle::Warning,
            QStringLiteral("Aktarım yarıda bırakıldı. Aktarılan %1 kart, kart penceresinde "
                           "\"Kaydet\" ile saklanır, \"Vazgeç\" ile geri alınır.")
                .arg(m_import.importedCards()));
        break;
    }
}

} // namespace kovra::cards
