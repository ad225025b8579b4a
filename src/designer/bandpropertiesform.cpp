/*
 * Edits the current band's options through a form in which each widget calls edit with a small
 * setter. edit copies the band, applies the setter and passes the copy to the document. refresh
 * writes the band's values back into the widgets, shows only the rows and checkboxes that apply to
 * the band's type, and shows the document's problem text. Setting widget values fires their change
 * signals, so refresh raises m_refreshing, and edit and the height handler do nothing while it is
 * set. Group options are read from and written to the enclosing Group band when a group header or
 * footer is selected.
 */
#include "designer/bandpropertiesform.h"

#include "designer/bandcaption.h"
#include "designer/layouttree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kovra::designer {

using report::Band;
using report::BandType;

namespace {

// Covers every band type except page headers and footers, report titles, column headers and Group
// containers. It decides which bands are offered the bottom and new-page options.
bool isBody(BandType type)
{
    return type != BandType::PageHeader && type != BandType::PageFooter &&
           type != BandType::ReportTitle && type != BandType::ColumnHeader &&
           type != BandType::Group;
}

} // namespace

BandPropertiesForm::BandPropertiesForm(DesignerDocument &document, QWidget *parent)
    : QWidget(parent), m_document(document)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("panelTitle"));
    layout->addWidget(m_title);
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("problem"));
    m_problem->setWordWrap(true);
    layout->addWidget(m_problem);

    auto *group = new QGroupBox(QStringLiteral("Bant"), this);
    m_form = new QFormLayout(group);
    m_form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_name = new QLineEdit(group);
    m_name->setAccessibleName(QStringLiteral("Bant adı"));
    m_form->addRow(QStringLiteral("Ad:"), m_name);
    // The name is trimmed, and an empty name is stored; title then falls back to the type name.
    connect(m_name, &QLineEdit::editingFinished, this, [this] {
        const QString name = m_name->text().trimmed();
        edit([name](Band &band) { band.name = name; });
    });
    m_height = new QDoubleSpinBox(group);
    m_height->setRange(0, 5000);
    m_height->setDecimals(2);
    m_height->setSingleStep(0.5);
    m_height->setSuffix(QStringLiteral(" mm"));
    // Without keyboard tracking, a typed value sends one valueChanged when editing ends, not one
    // per keystroke.
    m_height->setKeyboardTracking(false);
    m_height->setAccessibleName(QStringLiteral("Bant yüksekliği"));
    m_form->addRow(QStringLiteral("Yükseklik:"), m_height);
    connect(m_height, &QDoubleSpinBox::valueChanged, this, [this](double height) {
        if (m_refreshing)
            return;
        // Steps typed or clicked in a row on one band merge; another command in between ends it.
        if (m_gesture == 0 || m_gestureBand != m_document.currentBand()) {
            m_gesture = m_document.newGesture();
            m_gestureBand = m_document.currentBand();
        }
        m_document.setBandHeight(m_document.currentBand(), height, m_gesture);
    });
    m_dataset = new QComboBox(group);
    m_dataset->setEditable(true);
    m_dataset->setAccessibleName(QStringLiteral("Veri kümesi"));
    for (const DatasetDescription &dataset : document.data().datasets)
        m_dataset->addItem(QStringLiteral("%1").arg(dataset.name), dataset.name);
    m_form->addRow(QStringLiteral("Veri kümesi:"), m_dataset);
    connect(m_dataset, &QComboBox::textActivated, this, [this](const QString &name) {
        // A blank entry is ignored, so a data band cannot lose its dataset here.
        if (!name.trimmed().isEmpty())
            edit([name](Band &band) { band.dataset = name.trimmed(); });
    });
    m_condition = new QLineEdit(group);
    m_condition->setAccessibleName(QStringLiteral("Grup koşulu"));
    m_condition->setToolTip(
        QStringLiteral("Değeri değiştiğinde yeni grup başlar, örneğin: Fr_FA.KDV_ORANI"));
    m_form->addRow(QStringLiteral("Grup koşulu:"), m_condition);
    connect(m_condition, &QLineEdit::editingFinished, this, [this] {
        const QString condition = m_condition->text().trimmed();
        // A blank group condition is not stored. The field keeps the blank text until the next
        // refresh.
        if (!condition.isEmpty())
            edit([condition](Band &band) { band.condition = condition; }, true);
    });
    m_printWhen = new QLineEdit(group);
    m_printWhen->setAccessibleName(QStringLiteral("Yazdırma koşulu"));
    m_printWhen->setPlaceholderText(QStringLiteral("her zaman"));
    m_form->addRow(QStringLiteral("Yazdırma koşulu:"), m_printWhen);
    connect(m_printWhen, &QLineEdit::editingFinished, this, [this] {
        const QString condition = m_printWhen->text().trimmed();
        // Unlike the group condition, an empty print condition is stored, which clears it.
        edit([condition](Band &band) { band.printWhen = condition; });
    });
    layout->addWidget(group);

    auto *options = new QGroupBox(QStringLiteral("Seçenekler"), this);
    auto *optionsLayout = new QVBoxLayout(options);
    // Each flag pairs its checkbox with a test on the band type, which refresh uses to show or
    // hide it.
    auto flag = [&](const QString &label, bool Band::*member, std::function<bool(BandType)> applies,
                    bool onGroup = false) {
        QCheckBox *box = addFlag(label, member, onGroup);
        optionsLayout->addWidget(box);
        m_flags.append({box, std::move(applies)});
    };
    flag(QStringLiteral("İlk sayfada yazdır"), &Band::printOnFirstPage, [](BandType type) {
        return type == BandType::PageHeader || type == BandType::PageFooter ||
               type == BandType::ColumnHeader;
    });
    flag(QStringLiteral("Son sayfada yazdır"), &Band::printOnLastPage,
         [](BandType type) { return type == BandType::PageFooter; });
    flag(QStringLiteral("Sayfanın altına yazdır"), &Band::printAtBottom, isBody);
    flag(QStringLiteral("Yeni sayfada başlat"), &Band::startNewPage, isBody);
    flag(QStringLiteral("Her sayfada yinele"), &Band::reprintOnEachPage, [](BandType type) {
        return type == BandType::DataHeader || type == BandType::GroupHeader;
    });
    flag(QStringLiteral("Satırları bir arada tut"), &Band::keepTogether,
         [](BandType type) { return type == BandType::Data; });
    // keepTogether is offered twice. On a data band it is the band's own flag; on a group, group
    // header or group footer it is the group's flag, reached through onGroup.
    flag(
        QStringLiteral("Grubu bir arada tut"), &Band::keepTogether,
        [](BandType type) {
            return type == BandType::GroupHeader || type == BandType::GroupFooter ||
                   type == BandType::Group;
        },
        true);
    flag(QStringLiteral("Büyüyebilir"), &Band::canGrow,
         [](BandType type) { return type != BandType::Group; });
    flag(QStringLiteral("Küçülebilir"), &Band::canShrink,
         [](BandType type) { return type != BandType::Group; });
    layout->addWidget(options);
    layout->addStretch();
}

BandPath BandPropertiesForm::groupPath() const
{
    // A Group gives its own path. A group header or footer gives its parent by dropping the last
    // index, so {2,1,0} gives {2,1}. Any other band, or a path with no band, gives an empty path.
    const BandPath path = m_document.currentBand();
    const Band *band = LayoutTree::band(m_document.layout(), path);
    if (band && band->type == BandType::Group)
        return path;
    if (!band || (band->type != BandType::GroupHeader && band->type != BandType::GroupFooter))
        return {};
    return path.mid(0, path.size() - 1);
}

void BandPropertiesForm::edit(const Setter &set, bool onGroup)
{
    if (m_refreshing)
        return;
    const BandPath path = onGroup ? groupPath() : m_document.currentBand();
    const Band *band = LayoutTree::band(m_document.layout(), path);
    // Nothing changes when no band, or no group for a group option, is found.
    if (!band)
        return;
    // The setter works on a copy, and the whole changed band goes to the document.
    Band changed = *band;
    set(changed);
    // Taken before the change, so a group edit can restore it afterwards.
    const BandPath selected = m_document.currentBand();
    m_document.setBandProperties(path, changed);
    // A change of the group keeps its header or footer selected.
    if (onGroup)
        m_document.selectBand(selected);
}

QCheckBox *BandPropertiesForm::addFlag(const QString &label, bool Band::*member, bool onGroup)
{
    auto *box = new QCheckBox(label, this);
    box->setAccessibleName(label);
    // clicked fires only on user action, not on setChecked, so refreshing never sends edits
    // through here.
    connect(box, &QCheckBox::clicked, this, [this, member, onGroup](bool checked) {
        edit([member, checked](Band &band) { band.*member = checked; }, onGroup);
    });
    // Each box records how refresh reads its value back, from the band or from its group.
    m_refreshers.append([this, box, member, onGroup] {
        const BandPath path = onGroup ? groupPath() : m_document.currentBand();
        if (const Band *band = LayoutTree::band(m_document.layout(), path))
            box->setChecked(band->*member);
    });
    return box;
}

void BandPropertiesForm::refresh()
{
    const Band *band = LayoutTree::band(m_document.layout(), m_document.currentBand());
    // With no current band, the form keeps its previous values.
    if (!band)
        return;
    m_refreshing = true;
    m_title->setText(BandCaption::typeName(band->type) + QStringLiteral(" bandı"));
    m_name->setText(band->name);
    m_height->setValue(band->height);
    // Group containers hide the height and print condition rows.
    m_form->setRowVisible(m_height, band->type != BandType::Group);
    m_form->setRowVisible(m_printWhen, band->type != BandType::Group);
    const bool data = band->type == BandType::Data;
    m_form->setRowVisible(m_dataset, data);
    if (data)
        m_dataset->setEditText(band->dataset);
    const BandPath group = groupPath();
    // The condition row shows for a group, its header or its footer, and always holds the group's
    // condition.
    m_form->setRowVisible(m_condition, !group.isEmpty());
    if (!group.isEmpty())
        m_condition->setText(LayoutTree::band(m_document.layout(), group)->condition);
    m_printWhen->setText(band->printWhen);
    for (const auto &[box, applies] : m_flags)
        box->setVisible(applies(band->type));
    for (const auto &refresher : m_refreshers)
        refresher();
    QString problem = m_document.problemOf({m_document.currentBand(), -1});
    // The band's own problem wins. The group's problem is shown only when the band has none, and
    // the label hides when both are empty.
    if (problem.isEmpty() && !group.isEmpty())
        problem = m_document.problemOf({group, -1});
    m_problem->setText(problem);
    m_problem->setVisible(!problem.isEmpty());
    m_refreshing = false;
}

} // namespace kovra::designer
