/*
 * Dialog that edits a copy of a page setup: paper size, orientation and four margins, with an
 * extra group for a per-printer offset when a PrinterCalibration is given. Choosing a printer
 * loads its stored offset into the two boxes. The calibration button prints a one-page report
 * built from the settings and offset as entered. accept saves a changed offset before closing, and
 * pageSetup() reads the widgets back into the setup it was given.
 */
#include "reportpreview/pagesetupdialog.h"

#include "messages/messages.h"
#include "reportpreview/calibrationpage.h"
#include "reportpreview/pageprinter.h"
#include "reportpreview/printercalibration.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kovra::reportpreview {

namespace {

QDoubleSpinBox *millimetres(double value, double maximum)
{
    // A spin box in millimetres from 0 to maximum in 1 mm steps, shown to one decimal. The range
    // is set before the value, so the value is not clamped to the spin box's default range.
    auto *box = new QDoubleSpinBox;
    box->setRange(0, maximum);
    box->setDecimals(1);
    box->setSingleStep(1);
    box->setSuffix(QStringLiteral(" mm"));
    box->setValue(value);
    return box;
}

QSizeF standardSize(report::PaperSize paper)
{
    // A default setup with only the paper changed, whose size() gives that paper's dimensions.
    report::PageSetup setup;
    setup.paper = paper;
    return setup.size();
}

} // namespace

PageSetupDialog::PageSetupDialog(const report::PageSetup &setup, QWidget *parent,
                                 PrinterCalibration *calibration, const QStringList &printerNames)
    : QDialog(parent), m_calibration(calibration), m_setup(setup)
{
    setWindowTitle(QStringLiteral("Sayfa Düzeni"));

    m_paper = new QComboBox;
    m_paper->addItem(QStringLiteral("A4 (210 × 297 mm)"), int(report::PaperSize::A4));
    m_paper->addItem(QStringLiteral("A5 (148 × 210 mm)"), int(report::PaperSize::A5));
    m_paper->addItem(QStringLiteral("Özel"), int(report::PaperSize::Custom));
    // findData gives -1 for a paper that is not listed, which leaves no item chosen.
    m_paper->setCurrentIndex(m_paper->findData(int(setup.paper)));
    // The size boxes start at the custom size, or at the standard paper's size, so switching to
    // Özel keeps the dimensions already shown.
    const QSizeF custom =
        setup.paper == report::PaperSize::Custom ? setup.customSize : standardSize(setup.paper);
    m_width = millimetres(custom.width(), 2000);
    m_height = millimetres(custom.height(), 2000);
    // Set after the value, so the boxes never go below 10 mm; a smaller stored size is raised to
    // 10.
    m_width->setMinimum(10);
    m_height->setMinimum(10);

    auto *paperBox = new QGroupBox(QStringLiteral("Kağıt"));
    auto *paperForm = new QFormLayout(paperBox);
    paperForm->addRow(QStringLiteral("&Boyut:"), m_paper);
    paperForm->addRow(QStringLiteral("&Genişlik:"), m_width);
    paperForm->addRow(QStringLiteral("&Yükseklik:"), m_height);

    m_portrait = new QRadioButton(QStringLiteral("&Dikey"));
    m_landscape = new QRadioButton(QStringLiteral("Ya&tay"));
    (setup.orientation == report::Orientation::Portrait ? m_portrait : m_landscape)
        ->setChecked(true);
    auto *orientationBox = new QGroupBox(QStringLiteral("Yön"));
    auto *orientationLayout = new QHBoxLayout(orientationBox);
    orientationLayout->addWidget(m_portrait);
    orientationLayout->addWidget(m_landscape);

    m_left = millimetres(setup.marginLeft, 100);
    m_top = millimetres(setup.marginTop, 100);
    m_right = millimetres(setup.marginRight, 100);
    m_bottom = millimetres(setup.marginBottom, 100);
    auto *marginBox = new QGroupBox(QStringLiteral("Kenar Boşlukları"));
    auto *marginForm = new QFormLayout(marginBox);
    marginForm->addRow(QStringLiteral("&Sol:"), m_left);
    marginForm->addRow(QStringLiteral("&Üst:"), m_top);
    marginForm->addRow(QStringLiteral("Sa&ğ:"), m_right);
    marginForm->addRow(QStringLiteral("&Alt:"), m_bottom);

    QGroupBox *offsetBox = nullptr;
    if (m_calibration) {
        m_printer = new QComboBox;
        m_printer->addItems(printerNames);
        // Offsets run from -limit to +limit in half-millimetre steps; showOffset fills in the
        // stored values below.
        m_offsetX = millimetres(0, PrinterCalibration::limit);
        m_offsetY = millimetres(0, PrinterCalibration::limit);
        for (QDoubleSpinBox *box : {m_offsetX, m_offsetY}) {
            box->setMinimum(-PrinterCalibration::limit);
            box->setSingleStep(0.5);
        }
        auto *calibrationButton = new QPushButton(QStringLiteral("Ayar Sayfası Yazdı&r"));
        calibrationButton->setToolTip(
            QStringLiteral("Milimetre ızgaralı ayar sayfasını seçilen yazıcıya gönderir"));
        connect(calibrationButton, &QPushButton::clicked, this,
                &PageSetupDialog::printCalibrationPage);
        offsetBox = new QGroupBox(QStringLiteral("Yazıcı Kaydırma (matbu form)"));
        auto *offsetForm = new QFormLayout(offsetBox);
        offsetForm->addRow(QStringLiteral("Ya&zıcı:"), m_printer);
        offsetForm->addRow(QStringLiteral("&X (sağa):"), m_offsetX);
        offsetForm->addRow(QStringLiteral("Y (a&şağı):"), m_offsetY);
        offsetForm->addRow(calibrationButton);
        // Counted before the placeholder is added, so the placeholder is never taken as a printer.
        // With no printers the whole group is disabled and printerName() returns empty.
        const bool printers = m_printer->count() > 0;
        if (!printers)
            m_printer->addItem(QStringLiteral("(yazıcı yok)"));
        for (QWidget *widget :
             std::initializer_list<QWidget *>{m_printer, m_offsetX, m_offsetY, calibrationButton})
            widget->setEnabled(printers);
        // Each printer choice reloads that printer's stored offset, replacing any unsaved value
        // typed for the previous printer.
        connect(m_printer, &QComboBox::currentIndexChanged, this, &PageSetupDialog::showOffset);
        showOffset();
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Vazgeç"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(paperBox);
    layout->addWidget(orientationBox);
    layout->addWidget(marginBox);
    if (offsetBox)
        layout->addWidget(offsetBox);
    layout->addWidget(buttons);

    connect(m_paper, &QComboBox::currentIndexChanged, this,
            [this] { showPaper(report::PaperSize(m_paper->currentData().toInt())); });
    // Called once by hand because the signal fires only on later changes; for a standard paper it
    // fills in its size and disables the size boxes.
    showPaper(setup.paper);
}

// A standard paper shows its own size; only "Özel" takes a typed one.
void PageSetupDialog::showPaper(report::PaperSize paper)
{
    const bool custom = paper == report::PaperSize::Custom;
    if (!custom) {
        const QSizeF size = standardSize(paper);
        m_width->setValue(size.width());
        m_height->setValue(size.height());
    }
    m_width->setEnabled(custom);
    m_height->setEnabled(custom);
}

QString PageSetupDialog::printerName() const
{
    // A disabled box shows the placeholder, whose text is not a printer name.
    return m_printer && m_printer->isEnabled() ? m_printer->currentText() : QString();
}

QPointF PageSetupDialog::offset() const
{
    // Without a calibration the offset boxes were never made, so the offset is (0, 0).
    return m_offsetX ? QPointF(m_offsetX->value(), m_offsetY->value()) : QPointF();
}

void PageSetupDialog::showOffset()
{
    // Only connected and called when m_calibration is set, so it is not null here.
    const QPointF offset = m_calibration->offset(printerName());
    m_offsetX->setValue(offset.x());
    m_offsetY->setValue(offset.y());
}

void PageSetupDialog::printCalibrationPage()
{
    // With no printer there is nothing to print on.
    if (printerName().isEmpty())
        return;
    // Uses the settings as currently entered, before the dialog is accepted.
    const QSizeF paper = pageSetup().size();
    report::PreparedReport calibration;
    calibration.pages << CalibrationPage::page(paper, printerName(), offset());
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(printerName());
    printer.setDocName(QStringLiteral("Yazıcı Ayar Sayfası"));
    printer.setPageLayout(PagePrinter::pageLayout(paper));
    // The hook may redirect the printer, for instance to a file.
    if (m_printerSetup)
        m_printerSetup(printer);
    PagePrinter::print(calibration, 0, printer, offset());
}

void PageSetupDialog::accept()
{
    const QString printer = printerName();
    // Writes only when the offset differs from the stored one, so a dialog closed without changes
    // never touches the file.
    if (m_calibration && !printer.isEmpty() && m_calibration->offset(printer) != offset()) {
        QString error;
        // On failure the dialog stays open with the reason, so the value can be corrected or the
        // dialog cancelled.
        if (!m_calibration->setOffset(printer, offset(), &error)) {
            messages::Messages::showError(this, error);
            return;
        }
    }
    QDialog::accept();
}

report::PageSetup PageSetupDialog::pageSetup() const
{
    // Starts from the given setup, so fields this dialog does not show are kept.
    report::PageSetup setup = m_setup;
    setup.paper = report::PaperSize(m_paper->currentData().toInt());
    // A standard paper leaves the old customSize as it was.
    if (setup.paper == report::PaperSize::Custom)
        setup.customSize = QSizeF(m_width->value(), m_height->value());
    setup.orientation =
        m_portrait->isChecked() ? report::Orientation::Portrait : report::Orientation::Landscape;
    setup.marginLeft = m_left->value();
    setup.marginTop = m_top->value();
    setup.marginRight = m_right->value();
    setup.marginBottom = m_bottom->value();
    return setup;
}

} // namespace kovra::reportpreview
