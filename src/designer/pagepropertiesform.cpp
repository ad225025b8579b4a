/*
 * Builds the page panel and turns each widget edit into a complete new page setup or form
 * background for the document. Page controls go through editPage, which copies the layout's page
 * and name, applies one change, rejects margins that leave no room, and calls setPage. Form
 * controls go through editForm, which copies the background, applies the change and calls
 * setFormBackground. refresh writes the document's values back into the widgets while m_refreshing
 * is set, so the change signals this raises are dropped instead of becoming new edits.
 */
#include "designer/pagepropertiesform.h"

#include "messages/messages.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace kovra::designer {

using report::FormBackground;
using report::PageSetup;
using report::PaperSize;

PagePropertiesForm::PagePropertiesForm(DesignerDocument &document, QWidget *parent)
    : QWidget(parent), m_document(document)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(QStringLiteral("Sayfa"), this);
    title->setObjectName(QStringLiteral("panelTitle"));
    layout->addWidget(title);

    auto *page = new QGroupBox(QStringLiteral("Kâğıt"), this);
    m_pageForm = new QFormLayout(page);
    m_pageForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_pageForm->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_name = new QLineEdit(page);
    m_name->setAccessibleName(QStringLiteral("Tasarımın adı"));
    m_pageForm->addRow(QStringLiteral("Tasarım adı:"), m_name);
    // editingFinished fires on Return or when focus leaves, so a typed name becomes one edit, not
    // one edit per keystroke.
    connect(m_name, &QLineEdit::editingFinished, this, [this] {
        const QString name = m_name->text();
        editPage([name](PageSetup &, QString &layoutName) { layoutName = name; });
    });
    m_paper = new QComboBox(page);
    m_paper->setAccessibleName(QStringLiteral("Kâğıt boyutu"));
    m_paper->addItem(QStringLiteral("A4 (210 × 297 mm)"), int(PaperSize::A4));
    m_paper->addItem(QStringLiteral("A5 (148 × 210 mm)"), int(PaperSize::A5));
    m_paper->addItem(QStringLiteral("Özel"), int(PaperSize::Custom));
    m_pageForm->addRow(QStringLiteral("Boyut:"), m_paper);
    // activated fires only when the user makes a choice, not on the setCurrentIndex calls in
    // refresh, so refreshing never issues a paper edit.
    connect(m_paper, &QComboBox::activated, this, [this](int index) {
        const auto paper = PaperSize(m_paper->itemData(index).toInt());
        editPage([paper](PageSetup &setup, QString &) {
            // setup.size() is read before paper is reassigned. So the first switch to Custom seeds
            // the custom size with the size of the paper just left, and a custom size set earlier
            // is kept.
            if (paper == PaperSize::Custom && setup.customSize.isEmpty())
                setup.customSize = setup.size();
            setup.paper = paper;
        });
    });
    // Custom sizes run from 10 to 5000 mm, and refresh shows these boxes only when the paper is
    // Custom.
    m_width = number(QStringLiteral("Kâğıt genişliği"), QStringLiteral(" mm"), 10, 5000);
    m_height = number(QStringLiteral("Kâğıt yüksekliği"), QStringLiteral(" mm"), 10, 5000);
    m_pageForm->addRow(QStringLiteral("Genişlik:"), m_width);
    m_pageForm->addRow(QStringLiteral("Yükseklik:"), m_height);
    // Either box commits both current values, so the custom size always pairs the width and height
    // on screen.
    auto customSize = [this] {
        const QSizeF size(m_width->value(), m_height->value());
        editPage([size](PageSetup &setup, QString &) { setup.customSize = size; });
    };
    connect(m_width, &QDoubleSpinBox::valueChanged, this, customSize);
    connect(m_height, &QDoubleSpinBox::valueChanged, this, customSize);
    m_orientation = new QComboBox(page);
    m_orientation->setAccessibleName(QStringLiteral("Kâğıt yönü"));
    m_orientation->addItem(QStringLiteral("Dikey"), int(report::Orientation::Portrait));
    m_orientation->addItem(QStringLiteral("Yatay"), int(report::Orientation::Landscape));
    m_pageForm->addRow(QStringLiteral("Yön:"), m_orientation);
    connect(m_orientation, &QComboBox::activated, this, [this](int index) {
        const auto orientation = report::Orientation(m_orientation->itemData(index).toInt());
        editPage([orientation](PageSetup &setup, QString &) { setup.orientation = orientation; });
    });
    // Names and member pointers share one order (left, top, right, bottom), and refresh uses the
    // same order to fill m_margins.
    const char *marginNames[] = {"Sol boşluk", "Üst boşluk", "Sağ boşluk", "Alt boşluk"};
    double PageSetup::*members[] = {&PageSetup::marginLeft, &PageSetup::marginTop,
                                    &PageSetup::marginRight, &PageSetup::marginBottom};
    for (int i = 0; i < 4; ++i) {
        const QString name = QString::fromUtf8(marginNames[i]);
        m_margins[i] = number(name, QStringLiteral(" mm"), 0, 500);
        m_pageForm->addRow(name + QLatin1Char(':'), m_margins[i]);
        // Each box's lambda captures its own pointer to member, so one loop body writes the right
        // margin into the copied setup.
        double PageSetup::*member = members[i];
        connect(m_margins[i], &QDoubleSpinBox::valueChanged, this, [this, member](double value) {
            editPage([member, value](PageSetup &setup, QString &) { setup.*member = value; });
        });
    }
    layout->addWidget(page);

    auto *form = new QGroupBox(QStringLiteral("Form Arka Planı"), this);
    auto *formLayout = new QVBoxLayout(form);
    auto *hint = new QLabel(
        QStringLiteral("Matbu formun taranmış resmi yalnız ekranda gösterilir, yazdırılmaz."),
        form);
    hint->setWordWrap(true);
    hint->setObjectName(QStringLiteral("hint"));
    formLayout->addWidget(hint);
    auto *buttons = new QHBoxLayout;
    auto *load = new QPushButton(QStringLiteral("Resim Yükle..."), form);
    connect(load, &QPushButton::clicked, this, &PagePropertiesForm::choosePicture);
    m_remove = new QPushButton(QStringLiteral("Kaldır"), form);
    // Removal sets a default-built background directly instead of editing the current one.
    connect(m_remove, &QPushButton::clicked, this,
            [this] { m_document.setFormBackground(FormBackground()); });
    buttons->addWidget(load);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    formLayout->addLayout(buttons);
    m_formInfo = new QLabel(form);
    m_formInfo->setWordWrap(true);
    formLayout->addWidget(m_formInfo);

    m_formDetails = new QWidget(form);
    auto *details = new QGridLayout(m_formDetails);
    details->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    details->addWidget(new QLabel(QStringLiteral("Görünürlük:"), m_formDetails), row, 0);
    m_opacity = new QSlider(Qt::Horizontal, m_formDetails);
    // Opacity runs from 5 to 100 percent, so the scan can be faded to 0.05 but never hidden
    // completely.
    m_opacity->setRange(5, 100);
    m_opacity->setAccessibleName(QStringLiteral("Form arka planının görünürlüğü"));
    details->addWidget(m_opacity, row, 1, 1, 3);
    m_opacityText = new QLabel(m_formDetails);
    details->addWidget(m_opacityText, row++, 4);
    auto applyOpacity = [this] {
        const double opacity = m_opacity->value() / 100.0;
        editForm([opacity](FormBackground &form) { form.opacity = opacity; });
    };
    // During a drag, valueChanged only updates the percentage label, and the release commits a
    // single edit for the whole drag.
    connect(m_opacity, &QSlider::sliderReleased, this, applyOpacity);
    connect(m_opacity, &QSlider::valueChanged, this, [this, applyOpacity](int value) {
        m_opacityText->setText(QStringLiteral("%%1").arg(value));
        // Keyboard, wheel or page-step clicks change the value while the slider is not down, so
        // they commit at once.
        if (!m_opacity->isSliderDown())
            applyOpacity();
    });
    details->addWidget(new QLabel(QStringLiteral("Kâğıttaki genişliği:"), m_formDetails), row, 0, 1,
                       2);
    m_formWidth =
        number(QStringLiteral("Form resminin kâğıttaki genişliği"), QStringLiteral(" mm"), 1, 5000);
    details->addWidget(m_formWidth, row++, 2, 1, 3);
    connect(m_formWidth, &QDoubleSpinBox::valueChanged, this, [this](double width) {
        // A new width scales the picture about the first reference point.
        editForm([width](FormBackground &form) {
            // The current width on paper is pixels times scale, the same product refresh shows. A
            // 2000 px picture at scale 0.1 is 200 mm, and typing 150 gives a factor of 0.75.
            const double current = form.image.width() * form.scale();
            // A null picture or a zero scale gives no width to divide by, so the background is
            // left unchanged.
            if (current <= 0)
                return;
            const double factor = width / current;
            // Only the second paper point moves, along its line from the first, so their distance
            // scales by the factor. With points at (10, 10) and (110, 10) and a factor of 0.75,
            // the second point goes to (85, 10).
            form.paperPoints[1] =
                form.paperPoints[0] + (form.paperPoints[1] - form.paperPoints[0]) * factor;
        });
    });
    // Reference points 0 and 1 are labelled 1 and 2. Each gets a heading, a pick button, and
    // picture and paper coordinates.
    for (int which = 0; which < 2; ++which) {
        auto *heading =
            new QLabel(QStringLiteral("<b>%1. başvuru noktası</b>").arg(which + 1), m_formDetails);
        details->addWidget(heading, row, 0, 1, 3);
        auto *pick = new QPushButton(QStringLiteral("Resimde Seç"), m_formDetails);
        pick->setAccessibleName(QStringLiteral("%1. başvuru noktasını resimde seç").arg(which + 1));
        pick->setToolTip(QStringLiteral("Sonra sayfada, resmin bu noktasına tıklayın."));
        connect(pick, &QPushButton::clicked, this, [this, which] { emit pickRequested(which); });
        details->addWidget(pick, row++, 3, 1, 2);
        const char *axes[] = {"X", "Y"};
        for (int axis = 0; axis < 2; ++axis) {
            const QString axisName = QString::fromLatin1(axes[axis]);
            // Picture coordinates are pixels from -100000 to 100000 with one decimal. Paper
            // coordinates are mm from -5000 to 5000 with two decimals, since number picks the
            // decimals by suffix.
            m_picture[which][axis] = number(
                QStringLiteral("%1. noktanın resimdeki %2 konumu").arg(which + 1).arg(axisName),
                QStringLiteral(" px"), -100000, 100000);
            m_paperPoint[which][axis] = number(
                QStringLiteral("%1. noktanın kâğıttaki %2 konumu").arg(which + 1).arg(axisName),
                QStringLiteral(" mm"), -5000, 5000);
            // The ternary yields a reference to x or y, so one lambda writes either coordinate of
            // the captured point.
            connect(m_picture[which][axis], &QDoubleSpinBox::valueChanged, this,
                    [this, which, axis](double value) {
                        editForm([=](FormBackground &form) {
                            (axis == 0 ? form.picturePoints[which].rx()
                                       : form.picturePoints[which].ry()) = value;
                        });
                    });
            connect(m_paperPoint[which][axis], &QDoubleSpinBox::valueChanged, this,
                    [this, which, axis](double value) {
                        editForm([=](FormBackground &form) {
                            (axis == 0 ? form.paperPoints[which].rx()
                                       : form.paperPoints[which].ry()) = value;
                        });
                    });
        }
        details->addWidget(new QLabel(QStringLiteral("Resimde:"), m_formDetails), row, 0);
        details->addWidget(m_picture[which][0], row, 1, 1, 2);
        details->addWidget(m_picture[which][1], row++, 3, 1, 2);
        details->addWidget(new QLabel(QStringLiteral("Kâğıtta:"), m_formDetails), row, 0);
        details->addWidget(m_paperPoint[which][0], row, 1, 1, 2);
        details->addWidget(m_paperPoint[which][1], row++, 3, 1, 2);
    }
    auto *fit = new QPushButton(QStringLiteral("Kâğıda Sığdır"), m_formDetails);
    fit->setToolTip(QStringLiteral("Resmi sol üst köşeden kâğıdın genişliğine yerleştirir."));
    connect(fit, &QPushButton::clicked, this, [this] {
        // The paper width is read at the moment of the click, so fitting follows the page setup as
        // it is then.
        const double width = m_document.layout().page.size().width();
        editForm([width](FormBackground &form) { form.fitToWidth(form.image.size(), width); });
    });
    details->addWidget(fit, row++, 0, 1, 5);
    formLayout->addWidget(m_formDetails);
    layout->addWidget(form);
    layout->addStretch();
}

// Every numeric box is made here with keyboard tracking off. valueChanged therefore fires once a
// typed value is finished rather than on each digit, and each finished value becomes one edit.
QDoubleSpinBox *PagePropertiesForm::number(const QString &accessibleName, const QString &suffix,
                                           double minimum, double maximum)
{
    auto *box = new QDoubleSpinBox(this);
    box->setRange(minimum, maximum);
    box->setDecimals(suffix == QLatin1String(" px") ? 1 : 2);
    box->setSuffix(suffix);
    box->setKeyboardTracking(false);
    box->setAccessibleName(accessibleName);
    return box;
}

void PagePropertiesForm::editPage(const std::function<void(PageSetup &, QString &)> &change)
{
    // refresh sets widget values, which emit change signals. Without this guard, each refresh
    // would send the shown values back as new edits.
    if (m_refreshing)
        return;
    // The whole page and name are copied so the document receives a complete setup, not a single
    // field.
    PageSetup page = m_document.layout().page;
    QString name = m_document.layout().name;
    change(page, name);
    // The paper must keep room inside its margins, as the layout reader demands.
    const QSizeF size = page.size();
    // Equal sums are rejected too: on paper 148 mm wide, a left margin of 80 and a right margin of
    // 68 add up to 148 and are refused.
    if (page.marginLeft + page.marginRight >= size.width() ||
        page.marginTop + page.marginBottom >= size.height()) {
        messages::Messages::showNotice(this, messages::NoticeTitle::Warning,
                                       QStringLiteral("Kenar boşlukları kâğıttan büyük olamaz."));
        // refresh puts the document's unchanged values back into the widgets, so the rejected
        // entry disappears from the form.
        refresh();
        return;
    }
    m_document.setPage(page, name);
}

void PagePropertiesForm::editForm(const std::function<void(FormBackground &)> &change)
{
    // Form edits are also dropped while the layout has no background; a background comes from
    // loading a picture.
    if (m_refreshing || m_document.layout().form.isEmpty())
        return;
    FormBackground form = m_document.layout().form;
    change(form);
    m_document.setFormBackground(form);
}

// This goes through editForm, so a point set with no background present, or during refresh, is
// dropped. which is 0 or 1, as the pick buttons send it.
void PagePropertiesForm::setPicturePoint(int which, QPointF picturePoint)
{
    editForm([=](FormBackground &form) { form.picturePoints[which] = picturePoint; });
}

// error is written on each failure, so callers must pass a valid pointer. On success it is left
// untouched.
bool PagePropertiesForm::loadFormPicture(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Resim dosyası açılamadı: %1").arg(path);
        return false;
    }
    FormBackground form;
    form.data = file.readAll();
    form.image = QImage::fromData(form.data);
    if (form.image.isNull()) {
        *error = QStringLiteral("Dosya okunabilen bir resim değil: %1").arg(path);
        return false;
    }
    // A picture beside the layout is named; one from elsewhere goes into the layout, which
    // then needs nothing outside its folder.
    const QString layoutPath = m_document.filePath();
    if (!layoutPath.isEmpty()) {
        const QDir folder = QFileInfo(layoutPath).absoluteDir();
        const QString relative = folder.relativeFilePath(QFileInfo(path).absoluteFilePath());
        // A path that leads out of the folder starts with "..", and one on another drive stays
        // absolute; both stay unnamed. A picture in a subfolder scans of the layout's folder is
        // named scans/ followed by its file name.
        if (!relative.startsWith(QLatin1String("..")) && !QDir::isAbsolutePath(relative))
            form.file = relative;
    }
    // A replacement picture keeps the current opacity, while a first picture starts at half, 0.5.
    form.opacity = m_document.layout().form.isEmpty() ? 0.5 : m_document.layout().form.opacity;
    form.fitToWidth(form.image.size(), m_document.layout().page.size().width());
    m_document.setFormBackground(form);
    return true;
}

void PagePropertiesForm::choosePicture()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Form Resmi Seçin"),
        m_document.filePath().isEmpty() ? QString() : QFileInfo(m_document.filePath()).path(),
        QStringLiteral("Resimler (*.png *.jpg *.jpeg *.bmp *.tif *.tiff)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!loadFormPicture(path, &error))
        messages::Messages::showError(this, error);
}

void PagePropertiesForm::refresh()
{
    // Every setter below emits change signals. m_refreshing, cleared only at the end, makes
    // editPage and editForm ignore them.
    m_refreshing = true;
    const report::ReportLayout &layout = m_document.layout();
    const PageSetup &page = layout.page;
    m_name->setText(layout.name);
    m_paper->setCurrentIndex(m_paper->findData(int(page.paper)));
    m_orientation->setCurrentIndex(m_orientation->findData(int(page.orientation)));
    const bool custom = page.paper == PaperSize::Custom;
    // The width and height rows show only for Custom paper, but their values are always loaded so
    // they are current when shown.
    m_pageForm->setRowVisible(m_width, custom);
    m_pageForm->setRowVisible(m_height, custom);
    m_width->setValue(page.customSize.width());
    m_height->setValue(page.customSize.height());
    const double margins[] = {page.marginLeft, page.marginTop, page.marginRight, page.marginBottom};
    for (int i = 0; i < 4; ++i)
        m_margins[i]->setValue(margins[i]);

    const FormBackground &form = layout.form;
    const bool hasForm = !form.isEmpty();
    m_remove->setVisible(hasForm);
    m_formDetails->setVisible(hasForm);
    if (!hasForm) {
        m_formInfo->setText(QStringLiteral("Form resmi yok."));
    } else if (form.image.isNull()) {
        m_formInfo->setText(QStringLiteral("\"%1\" bulunamadı.").arg(form.file));
    } else {
        m_formInfo->setText(
            QStringLiteral("%1, %2 × %3 piksel")
                .arg(form.file.isEmpty() ? QStringLiteral("Tasarımın içinde") : form.file)
                .arg(form.image.width())
                .arg(form.image.height()));
    }
    // Opacity 0.4 shows as 40. A value below the slider's range is clamped by the slider, so 0.02
    // shows as 5, and with refreshing set the document is not changed.
    m_opacity->setValue(qRound(form.opacity * 100));
    m_opacityText->setText(QStringLiteral("%%1").arg(m_opacity->value()));
    m_formWidth->setValue(form.image.width() * form.scale());
    for (int which = 0; which < 2; ++which) {
        m_picture[which][0]->setValue(form.picturePoints[which].x());
        m_picture[which][1]->setValue(form.picturePoints[which].y());
        m_paperPoint[which][0]->setValue(form.paperPoints[which].x());
        m_paperPoint[which][1]->setValue(form.paperPoints[which].y());
    }
    m_refreshing = false;
}

} // namespace kovra::designer
