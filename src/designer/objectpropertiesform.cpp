/*
 * Builds a panel of grouped editors for the selected report objects, most of them made by add*
 * helpers from a getter and a setter. Each helper connects its widget's commit signal to edit,
 * which hands the setter and value to the document's changeSelection. Each helper also appends a
 * refresher that loads the widget from the selection. refresh gathers the selected objects and
 * runs every refresher with m_refreshing set, so signals from widgets being loaded are not sent
 * back as edits. It then shows only the groups that suit every selected kind.
 */
#include "designer/objectpropertiesform.h"

#include "designer/colorbutton.h"
#include "designer/expressionedit.h"
#include "designer/layouttree.h"

#include "report/layoutnames.h"
#include "report/valuetext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kovra::designer {

using report::ObjectKind;
using report::ReportObject;

namespace {

// Limit, in mm, used both ways for the four position and size spin boxes.
constexpr double largestLength = 5000.0;

// Title for a single selected object; a kind not listed here gives an empty title.
QString kindName(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Text:
        return QStringLiteral("Metin");
    case ObjectKind::Line:
        return QStringLiteral("Çizgi");
    case ObjectKind::Rectangle:
        return QStringLiteral("Dikdörtgen");
    case ObjectKind::Picture:
        return QStringLiteral("Resim");
    case ObjectKind::Barcode:
        return QStringLiteral("Barkod");
    }
    return {};
}

// True only when the list is non-empty and every object's kind is one of kinds. An empty list
// gives false.
bool allOf(const QList<ReportObject> &objects, std::initializer_list<ObjectKind> kinds)
{
    for (const ReportObject &object : objects) {
        if (std::find(kinds.begin(), kinds.end(), object.kind) == kinds.end())
            return false;
    }
    return !objects.isEmpty();
}

// Compares each object's getter value with the first object's, calling get twice per object. True
// for a single object, and also for an empty list, which refresh never passes.
bool allSame(const QList<ReportObject> &objects,
             const std::function<QVariant(const ReportObject &)> &get)
{
    for (const ReportObject &object : objects) {
        if (get(object) != get(objects.first()))
            return false;
    }
    return true;
}

QFormLayout *formIn(QGroupBox *group)
{
    auto *form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setContentsMargins(8, 6, 8, 8);
    form->setVerticalSpacing(5);
    return form;
}

} // namespace

ObjectPropertiesForm::ObjectPropertiesForm(DesignerDocument &document, QWidget *parent)
    : QWidget(parent), m_document(document)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Shows one object when a single object is selected, or a count of the selected objects.
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("panelTitle"));
    layout->addWidget(m_title);
    // Holds the first selected object's expression error and is hidden when there is none; see
    // refresh.
    m_problem = new QLabel(this);
    m_problem->setWordWrap(true);
    m_problem->setObjectName(QStringLiteral("problem"));
    m_problem->setAccessibleName(QStringLiteral("İfade hatası"));
    layout->addWidget(m_problem);

    auto *geometry = new QGroupBox(QStringLiteral("Konum ve Boyut"), this);
    auto *geometryForm = formIn(geometry);
    const QString mm = QStringLiteral(" mm");
    // The Left and Top setters move the rect and keep its size. The Width and Height setters keep
    // its top-left corner, so resizing never moves the object.
    addNumber(
        geometryForm, QStringLiteral("Sol:"), mm, -largestLength, largestLength,
        [](const ReportObject &o) { return o.rect.x(); },
        [](ReportObject &o, const QVariant &v) { o.rect.moveLeft(v.toDouble()); });
    addNumber(
        geometryForm, QStringLiteral("Üst:"), mm, -largestLength, largestLength,
        [](const ReportObject &o) { return o.rect.y(); },
        [](ReportObject &o, const QVariant &v) { o.rect.moveTop(v.toDouble()); });
    addNumber(
        geometryForm, QStringLiteral("Genişlik:"), mm, -largestLength, largestLength,
        [](const ReportObject &o) { return o.rect.width(); },
        [](ReportObject &o, const QVariant &v) { o.rect.setWidth(v.toDouble()); });
    addNumber(
        geometryForm, QStringLiteral("Yükseklik:"), mm, -largestLength, largestLength,
        [](const ReportObject &o) { return o.rect.height(); },
        [](ReportObject &o, const QVariant &v) { o.rect.setHeight(v.toDouble()); });
    // The name has no merge key, so each committed name is its own undo step.
    addLine(
        geometryForm, QStringLiteral("Ad:"), [](const ReportObject &o) { return o.name; },
        [](ReportObject &o, const QVariant &v) { o.name = v.toString(); });
    layout->addWidget(geometry);

    m_textGroup = new QGroupBox(QStringLiteral("Metin"), this);
    auto *textLayout = new QVBoxLayout(m_textGroup);
    textLayout->setContentsMargins(8, 6, 8, 8);
    m_text = new ExpressionEdit(m_textGroup);
    m_text->setAccessibleName(QStringLiteral("Metin ve ifadeler"));
    m_text->setToolTip(QStringLiteral(
        "Köşeli ayraç içindeki ifadeler yazdırılırken değerleriyle değişir: [Fr_FU.UNVANI]. "
        "Ctrl+Enter ya da alandan çıkış metni uygular."));
    // The text editor commits through its own signal rather than an add* helper, so its edit and
    // its refresher are connected by hand.
    connect(m_text, &ExpressionEdit::committed, this, [this](const QString &text) {
        edit(
            QStringLiteral("Metin"),
            [](ReportObject &o, const QVariant &v) { o.text = v.toString(); }, text);
    });
    textLayout->addWidget(m_text);
    m_refreshers.append([this](const QList<ReportObject> &objects) {
        // When the texts differ, the editor shows no text, with a placeholder, instead of the
        // first object's text.
        const bool same = allSame(objects, [](const ReportObject &o) { return o.text; });
        m_text->showText(same ? objects.first().text : QString());
        m_text->setPlaceholderText(same ? QString() : QStringLiteral("(farklı metinler)"));
    });
    layout->addWidget(m_textGroup);

    m_fontGroup = new QGroupBox(QStringLiteral("Yazı"), this);
    auto *fontForm = formIn(m_fontGroup);
    auto *family = new QComboBox(m_fontGroup);
    family->setEditable(true);
    family->addItems(QFontDatabase::families());
    family->setAccessibleName(QStringLiteral("Yazı tipi"));
    fontForm->addRow(QStringLiteral("Yazı tipi:"), family);
    // An empty name is ignored, so clearing the field does not wipe the family of every selected
    // object.
    connect(family, &QComboBox::textActivated, this, [this](const QString &name) {
        if (!m_refreshing && !name.isEmpty())
            edit(
                QStringLiteral("Yazı Tipi"),
                [](ReportObject &o, const QVariant &v) { o.style.fontFamily = v.toString(); },
                name);
    });
    // Captures the combo box itself, because no member keeps it.
    m_refreshers.append([family](const QList<ReportObject> &objects) {
        const bool same =
            allSame(objects, [](const ReportObject &o) { return o.style.fontFamily; });
        family->setEditText(same ? objects.first().style.fontFamily : QString());
    });
    addNumber(
        fontForm, QStringLiteral("Boyut:"), QStringLiteral(" pt"), 1, 400,
        [](const ReportObject &o) { return o.style.fontSize; },
        [](ReportObject &o, const QVariant &v) { o.style.fontSize = v.toDouble(); });
    auto *styles = new QWidget(m_fontGroup);
    auto *stylesRow = new QHBoxLayout(styles);
    stylesRow->setContentsMargins(0, 0, 0, 0);
    stylesRow->addWidget(addFlag(
        QStringLiteral("Kalın"), [](const ReportObject &o) { return o.style.bold; },
        [](ReportObject &o, const QVariant &v) { o.style.bold = v.toBool(); }));
    stylesRow->addWidget(addFlag(
        QStringLiteral("İtalik"), [](const ReportObject &o) { return o.style.italic; },
        [](ReportObject &o, const QVariant &v) { o.style.italic = v.toBool(); }));
    stylesRow->addWidget(addFlag(
        QStringLiteral("Altı çizili"), [](const ReportObject &o) { return o.style.underline; },
        [](ReportObject &o, const QVariant &v) { o.style.underline = v.toBool(); }));
    fontForm->addRow(styles);
    addColor(
        fontForm, QStringLiteral("Renk:"), false,
        [](const ReportObject &o) { return o.style.color; },
        [](ReportObject &o, const QVariant &v) { o.style.color = v.value<QColor>(); });
    using report::HorizontalAlignment;
    using report::VerticalAlignment;
    addChoice(
        fontForm, QStringLiteral("Yatay hizalama:"),
        {{QStringLiteral("Sola"), int(HorizontalAlignment::Left)},
         {QStringLiteral("Ortaya"), int(HorizontalAlignment::Center)},
         {QStringLiteral("Sağa"), int(HorizontalAlignment::Right)},
         {QStringLiteral("İki yana"), int(HorizontalAlignment::Justify)}},
        [](const ReportObject &o) { return int(o.style.horizontalAlignment); },
        [](ReportObject &o, const QVariant &v) {
            o.style.horizontalAlignment = HorizontalAlignment(v.toInt());
        });
    addChoice(
        fontForm, QStringLiteral("Dikey hizalama:"),
        {{QStringLiteral("Üste"), int(VerticalAlignment::Top)},
         {QStringLiteral("Ortaya"), int(VerticalAlignment::Center)},
         {QStringLiteral("Alta"), int(VerticalAlignment::Bottom)}},
        [](const ReportObject &o) { return int(o.style.verticalAlignment); },
        [](ReportObject &o, const QVariant &v) {
            o.style.verticalAlignment = VerticalAlignment(v.toInt());
        });
    // Rotation is offered only as 0 or 90 degrees. Any other stored value leaves the box with no
    // current item, because findData returns -1.
    addChoice(
        fontForm, QStringLiteral("Yön:"),
        {{QStringLiteral("Yatay"), 0}, {QStringLiteral("Aşağıdan yukarı"), 90}},
        [](const ReportObject &o) { return o.style.rotation; },
        [](ReportObject &o, const QVariant &v) { o.style.rotation = v.toInt(); });
    addNumber(
        fontForm, QStringLiteral("İç boşluk:"), mm, 0, 50,
        [](const ReportObject &o) { return o.style.padding; },
        [](ReportObject &o, const QVariant &v) { o.style.padding = v.toDouble(); });
    auto *flow = new QWidget(m_fontGroup);
    auto *flowRow = new QHBoxLayout(flow);
    flowRow->setContentsMargins(0, 0, 0, 0);
    flowRow->addWidget(addFlag(
        QStringLiteral("Satır kaydır"), [](const ReportObject &o) { return o.style.wordWrap; },
        [](ReportObject &o, const QVariant &v) { o.style.wordWrap = v.toBool(); }));
    flowRow->addWidget(addFlag(
        QStringLiteral("Büyüyebilir"), [](const ReportObject &o) { return o.canGrow; },
        [](ReportObject &o, const QVariant &v) { o.canGrow = v.toBool(); }));
    flowRow->addWidget(addFlag(
        QStringLiteral("Küçülebilir"), [](const ReportObject &o) { return o.canShrink; },
        [](ReportObject &o, const QVariant &v) { o.canShrink = v.toBool(); }));
    fontForm->addRow(flow);
    layout->addWidget(m_fontGroup);

    m_frameGroup = new QGroupBox(QStringLiteral("Çerçeve ve Dolgu"), this);
    m_frameForm = formIn(m_frameGroup);
    m_frameSides = new QWidget(m_frameGroup);
    auto *sidesRow = new QHBoxLayout(m_frameSides);
    sidesRow->setContentsMargins(0, 0, 0, 0);
    sidesRow->addWidget(new QLabel(QStringLiteral("Kenarlar:"), m_frameSides));
    const std::pair<const char *, report::FrameSide> sides[] = {{"Sol", report::FrameLeft},
                                                                {"Üst", report::FrameTop},
                                                                {"Sağ", report::FrameRight},
                                                                {"Alt", report::FrameBottom}};
    for (const auto &[label, side] : sides) {
        // Each side's getter and setter capture only that side's bit. For example, with Left and
        // Top set, unticking Top clears only its bit and leaves Left set.
        const int bit = side;
        sidesRow->addWidget(addFlag(
            QString::fromUtf8(label), [bit](const ReportObject &o) { return bool(o.frame & bit); },
            [bit](ReportObject &o, const QVariant &v) {
                o.frame = v.toBool() ? (o.frame | bit) : (o.frame & ~bit);
            }));
    }
    m_frameForm->addRow(m_frameSides);
    addNumber(
        m_frameForm, QStringLiteral("Çizgi kalınlığı:"), mm, 0, 20,
        [](const ReportObject &o) { return o.lineWidth; },
        [](ReportObject &o, const QVariant &v) { o.lineWidth = v.toDouble(); });
    addColor(
        m_frameForm, QStringLiteral("Çizgi rengi:"), false,
        [](const ReportObject &o) { return o.lineColor; },
        [](ReportObject &o, const QVariant &v) { o.lineColor = v.value<QColor>(); });
    // Kept so refresh can hide the fill row for lines. Fill is the only colour here that allows no
    // colour at all.
    m_fillRow = addColor(
        m_frameForm, QStringLiteral("Dolgu:"), true, [](const ReportObject &o) { return o.fill; },
        [](ReportObject &o, const QVariant &v) { o.fill = v.value<QColor>(); });
    layout->addWidget(m_frameGroup);

    m_formatGroup = new QGroupBox(QStringLiteral("Biçim"), this);
    auto *formatForm = formIn(m_formatGroup);
    // Kept so showSample can read the pattern being typed.
    m_numberFormat = addPattern(
        formatForm, QStringLiteral("Sayı biçimi:"),
        {QString(), QStringLiteral(",0.00"), QStringLiteral(",0.##"), QStringLiteral(",0"),
         QStringLiteral("0.00"), QStringLiteral("0"), QStringLiteral(",0.00##")},
        [](const ReportObject &o) { return o.numberFormat; },
        [](ReportObject &o, const QVariant &v) { o.numberFormat = v.toString(); });
    m_sample = new QLabel(m_formatGroup);
    m_sample->setAccessibleName(QStringLiteral("Sayı biçimi örneği"));
    formatForm->addRow(QStringLiteral("Örnek:"), m_sample);
    // The sample follows every change to the text, before the pattern is applied to the objects.
    connect(m_numberFormat, &QComboBox::editTextChanged, this, &ObjectPropertiesForm::showSample);
    addPattern(
        formatForm, QStringLiteral("Tarih biçimi:"),
        {QString(), QStringLiteral("dd.MM.yyyy"), QStringLiteral("d MMMM yyyy"),
         QStringLiteral("dd/MM/yyyy"), QStringLiteral("yyyy-MM-dd")},
        [](const ReportObject &o) { return o.dateFormat; },
        [](ReportObject &o, const QVariant &v) { o.dateFormat = v.toString(); });
    formatForm->addRow(addFlag(
        QStringLiteral("Sıfırsa yazdırma"), [](const ReportObject &o) { return o.hideZero; },
        [](ReportObject &o, const QVariant &v) { o.hideZero = v.toBool(); }));
    layout->addWidget(m_formatGroup);

    m_pictureGroup = new QGroupBox(QStringLiteral("Resim"), this);
    auto *pictureForm = formIn(m_pictureGroup);
    m_pictureInfo = new QLabel(m_pictureGroup);
    m_pictureInfo->setWordWrap(true);
    pictureForm->addRow(QStringLiteral("Kaynak:"), m_pictureInfo);
    auto *load = new QPushButton(QStringLiteral("Resim Yükle..."), m_pictureGroup);
    connect(load, &QPushButton::clicked, this, &ObjectPropertiesForm::loadPicture);
    pictureForm->addRow(load);
    pictureForm->addRow(addFlag(
        QStringLiteral("En-boy oranını koru"), [](const ReportObject &o) { return o.keepAspect; },
        [](ReportObject &o, const QVariant &v) { o.keepAspect = v.toBool(); }));
    // Shows the first object's file when one is set. Otherwise it shows the size of the embedded
    // data in KB, rounded up: 1025 bytes gives (1025 + 1023) / 1024 = 2.
    m_refreshers.append([this](const QList<ReportObject> &objects) {
        const ReportObject &first = objects.first();
        m_pictureInfo->setText(!first.pictureFile.isEmpty() ? first.pictureFile
                               : first.pictureData.isEmpty()
                                   ? QStringLiteral("Resim yok")
                                   : QStringLiteral("Tasarımın içinde (%1 KB)")
                                         .arg((first.pictureData.size() + 1023) / 1024));
    });
    layout->addWidget(m_pictureGroup);

    m_barcodeGroup = new QGroupBox(QStringLiteral("Barkod"), this);
    auto *barcodeForm = formIn(m_barcodeGroup);
    using report::BarcodeType;
    addChoice(
        barcodeForm, QStringLiteral("Tür:"),
        {{QStringLiteral("Code 128"), int(BarcodeType::Code128)},
         {QStringLiteral("EAN-13"), int(BarcodeType::Ean13)},
         {QStringLiteral("QR kod"), int(BarcodeType::QrCode)}},
        [](const ReportObject &o) { return int(o.barcodeType); },
        [](ReportObject &o, const QVariant &v) { o.barcodeType = BarcodeType(v.toInt()); });
    barcodeForm->addRow(addFlag(
        QStringLiteral("Verisini altına yaz"),
        [](const ReportObject &o) { return o.showBarcodeText; },
        [](ReportObject &o, const QVariant &v) { o.showBarcodeText = v.toBool(); }));
    layout->addWidget(m_barcodeGroup);

    auto *printing = new QGroupBox(QStringLiteral("Yazdırma"), this);
    auto *printForm = formIn(printing);
    auto *condition = addLine(
        printForm, QStringLiteral("Koşul:"), [](const ReportObject &o) { return o.printWhen; },
        [](ReportObject &o, const QVariant &v) { o.printWhen = v.toString(); });
    condition->setPlaceholderText(QStringLiteral("her zaman"));
    condition->setToolTip(
        QStringLiteral("Doğru olduğunda yazdırılır, örneğin: Fr_FU.TEVKIFAT <> 0"));
    layout->addWidget(printing);
    // Pushes the groups to the top when the panel is taller than they need.
    layout->addStretch();
}

// Drops edits raised while refresh loads the widgets. Otherwise it binds the value to the setter
// and passes the result to changeSelection. The lambda captures set and value by reference, so it
// is valid only during this call. mergeKey stays 0 for every editor except spin boxes.
void ObjectPropertiesForm::edit(const QString &text, const Setter &set, const QVariant &value,
                                int mergeKey)
{
    if (m_refreshing)
        return;
    m_document.changeSelection(
        text, [&](ReportObject &object) { set(object, value); }, mergeKey);
}

QDoubleSpinBox *ObjectPropertiesForm::addNumber(QFormLayout *form, const QString &label,
                                                const QString &suffix, double minimum,
                                                double maximum, Getter get, Setter set)
{
    auto *box = new QDoubleSpinBox(this);
    box->setRange(minimum, maximum);
    box->setDecimals(2);
    box->setSingleStep(0.5);
    box->setSuffix(suffix);
    // With keyboard tracking off, typed digits send one valueChanged when typing ends, not one per
    // digit.
    box->setKeyboardTracking(false);
    box->setAccelerated(true);
    box->setAccessibleName(QString(label).remove(QLatin1Char(':')));
    form->addRow(label, box);
    // Each spin box gets its own key, counting up from 1000. Steps in one box can then merge,
    // while a step in another box does not join them.
    const int key = m_nextMergeKey++;
    const QString text = QString(label).remove(QLatin1Char(':'));
    connect(box, &QDoubleSpinBox::valueChanged, this,
            [this, set, text, key](double value) { edit(text, set, value, key); });
    m_refreshers.append([box, get](const QList<ReportObject> &objects) {
        // Loads only the first object's value, even when the objects differ. The valueChanged this
        // may emit is dropped by edit, because m_refreshing is set.
        box->setValue(get(objects.first()).toDouble());
    });
    return box;
}

QCheckBox *ObjectPropertiesForm::addFlag(const QString &label, Getter get, Setter set)
{
    auto *box = new QCheckBox(label, this);
    box->setAccessibleName(label);
    connect(box, &QCheckBox::clicked, this, [this, box, set, label] {
        // A click takes the box out of tristate mode, so until the next refresh it moves only
        // between checked and unchecked.
        box->setTristate(false);
        // The checked state after the click becomes the value for every selected object.
        edit(label, set, box->isChecked());
    });
    m_refreshers.append([box, get](const QList<ReportObject> &objects) {
        // Differing values make the box tristate and partially checked. For example, two texts
        // with one bold show a partial bold box.
        const bool same = allSame(objects, get);
        box->setTristate(!same);
        box->setCheckState(!same                           ? Qt::PartiallyChecked
                           : get(objects.first()).toBool() ? Qt::Checked
                                                           : Qt::Unchecked);
    });
    return box;
}

QComboBox *ObjectPropertiesForm::addChoice(QFormLayout *form, const QString &label,
                                           const QList<std::pair<QString, QVariant>> &choices,
                                           Getter get, Setter set)
{
    auto *box = new QComboBox(this);
    for (const auto &[text, value] : choices)
        box->addItem(text, value);
    box->setAccessibleName(QString(label).remove(QLatin1Char(':')));
    form->addRow(label, box);
    const QString text = QString(label).remove(QLatin1Char(':'));
    // activated comes only from the user, not from the setCurrentIndex call in refresh.
    connect(box, &QComboBox::activated, this,
            [this, box, set, text](int index) { edit(text, set, box->itemData(index)); });
    m_refreshers.append([box, get](const QList<ReportObject> &objects) {
        // Differing values, or a value not among the choices, leave the box with no current item
        // (index -1).
        box->setCurrentIndex(allSame(objects, get) ? box->findData(get(objects.first())) : -1);
    });
    return box;
}

QLineEdit *ObjectPropertiesForm::addLine(QFormLayout *form, const QString &label, Getter get,
                                         Setter set)
{
    auto *line = new QLineEdit(this);
    line->setAccessibleName(QString(label).remove(QLatin1Char(':')));
    form->addRow(label, line);
    const QString text = QString(label).remove(QLatin1Char(':'));
    // The text is applied once, when editing finishes, not on every keystroke.
    connect(line, &QLineEdit::editingFinished, this,
            [this, line, set, text] { edit(text, set, line->text()); });
    m_refreshers.append([line, get](const QList<ReportObject> &objects) {
        const bool same = allSame(objects, get);
        line->setText(same ? get(objects.first()).toString() : QString());
        // When the objects differ, the field is emptied and the placeholder says so.
        line->setPlaceholderText(same ? QString() : QStringLiteral("(farklı)"));
    });
    return line;
}

ColorButton *ObjectPropertiesForm::addColor(QFormLayout *form, const QString &label,
                                            bool noneAllowed, Getter get, Setter set)
{
    const QString text = QString(label).remove(QLatin1Char(':'));
    auto *button = new ColorButton(text, noneAllowed, this);
    form->addRow(label, button);
    connect(button, &ColorButton::colorChosen, this,
            [this, set, text](const QColor &color) { edit(text, set, color); });
    m_refreshers.append([button, get](const QList<ReportObject> &objects) {
        // Shows the first object's colour, even if the other objects differ.
        button->setColor(get(objects.first()).value<QColor>());
    });
    return button;
}

QComboBox *ObjectPropertiesForm::addPattern(QFormLayout *form, const QString &label,
                                            const QStringList &patterns, Getter get, Setter set)
{
    auto *box = new QComboBox(this);
    box->setEditable(true);
    box->addItems(patterns);
    box->setItemText(0, QString());
    // An empty pattern shows this placeholder and stands for the default format.
    box->lineEdit()->setPlaceholderText(QStringLiteral("varsayılan"));
    box->setAccessibleName(QString(label).remove(QLatin1Char(':')));
    form->addRow(label, box);
    const QString text = QString(label).remove(QLatin1Char(':'));
    // A pattern picked from the list and a pattern typed by hand both store the combo's current
    // text.
    auto apply = [this, box, set, text] { edit(text, set, box->currentText()); };
    connect(box, &QComboBox::textActivated, this, apply);
    connect(box->lineEdit(), &QLineEdit::editingFinished, this, apply);
    m_refreshers.append([box, get](const QList<ReportObject> &objects) {
        // When the patterns differ, the field is emptied instead of showing the first object's
        // pattern.
        box->setEditText(allSame(objects, get) ? get(objects.first()).toString() : QString());
    });
    return box;
}

// Formats one positive number with a fraction and one negative number below one, setting only the
// number pattern. The other ValueFormat fields keep their defaults, so the user sees grouping,
// decimals and sign side by side.
void ObjectPropertiesForm::showSample()
{
    report::ValueFormat format;
    format.numberPattern = m_numberFormat->currentText();
    m_sample->setText(report::valueText(1234.5, format) + QStringLiteral("   ") +
                      report::valueText(-0.25, format));
}

// Reads the chosen file whole and embeds its bytes in every selected object, clearing any file
// reference. The format comes from the suffix alone: anything other than svg is stored as Png. A
// cancelled dialog or a file that fails to open changes nothing.
void ObjectPropertiesForm::loadPicture()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Resim Seçin"), QString(), QStringLiteral("Resimler (*.png *.svg)"));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray data = file.readAll();
    const bool svg =
        QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0;
    // data and svg are captured by reference, so the lambda is valid only during this call.
    m_document.changeSelection(QStringLiteral("Resim"), [&](ReportObject &object) {
        object.pictureFile.clear();
        object.pictureData = data;
        object.pictureFormat = svg ? report::PictureFormat::Svg : report::PictureFormat::Png;
    });
}

// Does nothing when the text group is hidden, for example when a picture is selected.
void ObjectPropertiesForm::focusText()
{
    if (m_textGroup->isVisible()) {
        m_text->setFocus();
        m_text->selectAll();
    }
}

void ObjectPropertiesForm::refresh()
{
    QList<ReportObject> objects;
    for (const ObjectAddress &address : m_document.selection())
        objects.append(*LayoutTree::object(m_document.layout(), address));
    // With nothing selected, the widgets keep their last values. Every refresher reads
    // objects.first(), so none may run on an empty list.
    if (objects.isEmpty())
        return;
    // Set before the refreshers run, so the widget signals they trigger do not become edits. It is
    // cleared only at the very end.
    m_refreshing = true;
    for (const auto &refresher : m_refreshers)
        refresher(objects);
    // The panel title and the text group's title follow the first object's kind only.
    const ObjectKind kind = objects.first().kind;
    m_title->setText(objects.size() == 1 ? kindName(kind)
                                         : QStringLiteral("%1 nesne seçili").arg(objects.size()));
    m_textGroup->setVisible(allOf(objects, {ObjectKind::Text, ObjectKind::Barcode}));
    m_textGroup->setTitle(kind == ObjectKind::Barcode ? QStringLiteral("Barkod Verisi")
                                                      : QStringLiteral("Metin"));
    m_fontGroup->setVisible(allOf(objects, {ObjectKind::Text}));
    m_formatGroup->setVisible(allOf(objects, {ObjectKind::Text}));
    m_frameGroup->setVisible(
        allOf(objects, {ObjectKind::Text, ObjectKind::Rectangle, ObjectKind::Line}));
    // The frame rows are narrower than the frame group. Sides appear only when every object is
    // text, and fill appears for text and rectangles, so lines get only width and colour.
    m_frameForm->setRowVisible(m_frameSides, allOf(objects, {ObjectKind::Text}));
    m_frameForm->setRowVisible(m_fillRow,
                               allOf(objects, {ObjectKind::Text, ObjectKind::Rectangle}));
    m_pictureGroup->setVisible(allOf(objects, {ObjectKind::Picture}));
    m_barcodeGroup->setVisible(allOf(objects, {ObjectKind::Barcode}));
    // Only the first selected object's problem is shown.
    const QString problem = m_document.problemOf(m_document.selection().first());
    m_problem->setText(problem);
    m_problem->setVisible(!problem.isEmpty());
    // Updates the sample for the pattern just loaded, even when the edit text did not change and
    // so emitted no signal.
    showSample();
    m_refreshing = false;
}

} // namespace kovra::designer
