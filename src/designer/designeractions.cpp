/*
 * Builds every designer command as a QAction owned by one object. All of them go through make(),
 * which sets a window-wide shortcut and derives the tool tip and status tip from the text without
 * mnemonic and ellipsis. make() also records each action in m_all. Tools and grid steps each form
 * an exclusive checkable group, starting with Select and 1 mm checked; the grid actions carry
 * their step in data(). nameButtons() only reaches widgets already associated with an action, so
 * it is useful only after the tool bars have made their buttons.
 */
#include "designer/designeractions.h"

#include "designer/designericons.h"

#include <QLocale>
#include <QWidget>

namespace kovra::designer {

namespace {

using Glyph = DesignerIcons::Glyph;

// Shorthand for the designer's icon set.
QIcon icon(Glyph glyph)
{
    return DesignerIcons::icon(glyph);
}

} // namespace

QAction *DesignerActions::make(const QString &text, const QKeySequence &shortcut,
                               const QIcon &actionIcon)
{
    // The action is parented to this object, which owns it.
    auto *action = new QAction(actionIcon, text, this);
    action->setShortcut(shortcut);
    // With window context, the shortcut is live while a widget the action has been added to is in
    // the active window.
    action->setShortcutContext(Qt::WindowShortcut);
    // For example, "&Farklı Kaydet..." becomes "Farklı Kaydet", and with Ctrl+Shift+S its tool tip
    // is that text followed by the shortcut in parentheses, in the platform's native form.
    const QString plain = QString(text).remove(QLatin1Char('&')).remove(QStringLiteral("..."));
    action->setToolTip(
        shortcut.isEmpty()
            ? plain
            : QStringLiteral("%1 (%2)").arg(plain, shortcut.toString(QKeySequence::NativeText)));
    action->setStatusTip(plain);
    // Every action passes through here, so m_all lists them all in creation order for all() and
    // nameButtons().
    m_all.append(action);
    return action;
}

DesignerActions::DesignerActions(QObject *parent) : QObject(parent)
{
    save = make(QStringLiteral("&Kaydet"), QKeySequence::Save, icon(Glyph::Save));
    saveAs = make(QStringLiteral("&Farklı Kaydet..."),
                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), icon(Glyph::SaveAs));
    preview =
        make(QStringLiteral("Ö&nizleme"), QKeySequence(Qt::CTRL | Qt::Key_P), icon(Glyph::Preview));
    close = make(QStringLiteral("Ka&pat"), QKeySequence(Qt::CTRL | Qt::Key_W));

    undo = make(QStringLiteral("&Geri Al"), QKeySequence::Undo, icon(Glyph::Undo));
    redo = make(QStringLiteral("&Yinele"), QKeySequence(Qt::CTRL | Qt::Key_Y), icon(Glyph::Redo));
    // setShortcuts() replaces the single shortcut make() set, so Ctrl+Y is listed again beside
    // Ctrl+Shift+Z; the tool tip, built earlier, names only Ctrl+Y.
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    cut = make(QStringLiteral("&Kes"), QKeySequence::Cut, icon(Glyph::Cut));
    copy = make(QStringLiteral("K&opyala"), QKeySequence::Copy, icon(Glyph::Copy));
    paste = make(QStringLiteral("&Yapıştır"), QKeySequence::Paste, icon(Glyph::Paste));
    duplicate =
        make(QStringLiteral("Ç&oğalt"), QKeySequence(Qt::CTRL | Qt::Key_D), icon(Glyph::Duplicate));
    remove = make(QStringLiteral("&Sil"), QKeySequence::Delete, icon(Glyph::Delete));
    selectAll = make(QStringLiteral("Bantta &Tümünü Seç"), QKeySequence::SelectAll);
    nextObject = make(QStringLiteral("So&nraki Nesne"), QKeySequence(Qt::ALT | Qt::Key_Right));
    previousObject = make(QStringLiteral("Ö&nceki Nesne"), QKeySequence(Qt::ALT | Qt::Key_Left));
    nextBand = make(QStringLiteral("Sonraki &Bant"), QKeySequence(Qt::ALT | Qt::Key_Down));
    previousBand = make(QStringLiteral("Önceki B&ant"), QKeySequence(Qt::ALT | Qt::Key_Up));

    // Exclusive: checking one tool unchecks the one before, so once selectTool is checked below
    // exactly one tool is checked.
    tools = new QActionGroup(this);
    tools->setExclusive(true);
    // Tools take Ctrl with a digit, from Ctrl+1 for selection through Ctrl+6 for barcode.
    auto tool = [&](const QString &text, Qt::Key key, Glyph glyph) {
        QAction *action = make(text, QKeySequence(Qt::CTRL | key), icon(glyph));
        action->setCheckable(true);
        tools->addAction(action);
        return action;
    };
    selectTool = tool(QStringLiteral("&Seçim"), Qt::Key_1, Glyph::Select);
    textTool = tool(QStringLiteral("&Metin"), Qt::Key_2, Glyph::Text);
    lineTool = tool(QStringLiteral("Çi&zgi"), Qt::Key_3, Glyph::Line);
    rectangleTool = tool(QStringLiteral("&Dikdörtgen"), Qt::Key_4, Glyph::Rectangle);
    pictureTool = tool(QStringLiteral("&Resim"), Qt::Key_5, Glyph::Picture);
    barcodeTool = tool(QStringLiteral("&Barkod"), Qt::Key_6, Glyph::Barcode);
    selectTool->setChecked(true);

    // Band commands share the band icon and take Shift with a function key, from F1 to F12 in menu
    // order.
    auto band = [&](const QString &text, QKeySequence shortcut) {
        return make(text, shortcut, icon(Glyph::Band));
    };
    addReportTitle = band(QStringLiteral("&Rapor Başlığı"), QKeySequence(Qt::SHIFT | Qt::Key_F1));
    addPageHeader = band(QStringLiteral("&Sayfa Başlığı"), QKeySequence(Qt::SHIFT | Qt::Key_F2));
    addColumnHeader = band(QStringLiteral("S&ütun Başlığı"), QKeySequence(Qt::SHIFT | Qt::Key_F3));
    addData = band(QStringLiteral("&Veri Bandı"), QKeySequence(Qt::SHIFT | Qt::Key_F4));
    addDetailData = band(QStringLiteral("&Detay Veri Bandı"), QKeySequence(Qt::SHIFT | Qt::Key_F5));
    addDataHeader = band(QStringLiteral("Veri &Başlığı"), QKeySequence(Qt::SHIFT | Qt::Key_F6));
    addDataFooter = band(QStringLiteral("Veri &Altlığı"), QKeySequence(Qt::SHIFT | Qt::Key_F7));
    addGroup = band(QStringLiteral("&Grup"), QKeySequence(Qt::SHIFT | Qt::Key_F8));
    addGroupFooter = band(QStringLiteral("Grup A&ltlığı"), QKeySequence(Qt::SHIFT | Qt::Key_F9));
    addChild = band(QStringLiteral("Al&t Bant"), QKeySequence(Qt::SHIFT | Qt::Key_F10));
    addSummary = band(QStringLiteral("Rapor &Özeti"), QKeySequence(Qt::SHIFT | Qt::Key_F11));
    addPageFooter = band(QStringLiteral("Sayfa A&ltlığı"), QKeySequence(Qt::SHIFT | Qt::Key_F12));
    removeBand =
        make(QStringLiteral("Bandı S&il"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete));

    // Aligning, sizing, distributing and stacking take Ctrl+Shift with an arrow or a letter, as in
    // Ctrl+Shift+Left for aligning left.
    alignLeft = make(QStringLiteral("&Sola Hizala"),
                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Left), icon(Glyph::AlignLeft));
    alignHorizontalCentre =
        make(QStringLiteral("&Yatay Ortala"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
             icon(Glyph::AlignHorizontalCentre));
    alignRight = make(QStringLiteral("S&ağa Hizala"),
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Right), icon(Glyph::AlignRight));
    alignTop = make(QStringLiteral("&Üste Hizala"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up),
                    icon(Glyph::AlignTop));
    alignVerticalCentre =
        make(QStringLiteral("&Dikey Ortala"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M),
             icon(Glyph::AlignVerticalCentre));
    alignBottom = make(QStringLiteral("A&lta Hizala"),
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down), icon(Glyph::AlignBottom));
    sameWidth = make(QStringLiteral("Aynı &Genişlik"),
                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W), icon(Glyph::SameWidth));
    sameHeight = make(QStringLiteral("Aynı Yü&kseklik"),
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H), icon(Glyph::SameHeight));
    distributeHorizontally =
        make(QStringLiteral("Yatay &Dağıt"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D),
             icon(Glyph::DistributeHorizontally));
    distributeVertically =
        make(QStringLiteral("Dikey Da&ğıt"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U),
             icon(Glyph::DistributeVertically));
    bringToFront = make(QStringLiteral("Ö&ne Getir"),
                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), icon(Glyph::BringToFront));
    sendToBack = make(QStringLiteral("&Arkaya Gönder"),
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B), icon(Glyph::SendToBack));

    zoomIn = make(QStringLiteral("&Yakınlaştır"), QKeySequence(Qt::CTRL | Qt::Key_Plus),
                  icon(Glyph::ZoomIn));
    // Ctrl+= zooms in as well as Ctrl++; the tool tip made earlier names only Ctrl++.
    zoomIn->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    zoomOut = make(QStringLiteral("&Uzaklaştır"), QKeySequence(Qt::CTRL | Qt::Key_Minus),
                   icon(Glyph::ZoomOut));
    zoomOriginal = make(QStringLiteral("&Gerçek Boyut"), QKeySequence(Qt::CTRL | Qt::Key_0),
                        icon(Glyph::ZoomOriginal));
    zoomFitPage = make(QStringLiteral("&Tam Sayfa"), QKeySequence(Qt::CTRL | Qt::Key_9),
                       icon(Glyph::ZoomFit));
    zoomFitWidth = make(QStringLiteral("Sayfa &Genişliği"), QKeySequence(Qt::CTRL | Qt::Key_8));
    // Snapping is a checkable toggle that starts on.
    snap = make(QStringLiteral("Izgaraya ve Kenarlara &Yasla"), QKeySequence(Qt::CTRL | Qt::Key_G),
                icon(Glyph::Grid));
    snap->setCheckable(true);
    snap->setChecked(true);
    gridSteps = new QActionGroup(this);
    gridSteps->setExclusive(true);
    // Grid steps are in mm, each on Ctrl with F5 to F9; the label prints the step in the default
    // locale, so 2.5 reads as 2,5 where the comma is the decimal separator.
    const struct
    {
        double step;
        Qt::Key key;
    } steps[] = {{0.5, Qt::Key_F5},
                 {1.0, Qt::Key_F6},
                 {2.0, Qt::Key_F7},
                 {2.5, Qt::Key_F8},
                 {5.0, Qt::Key_F9}};
    for (const auto &[step, key] : steps) {
        QAction *action = make(QStringLiteral("Izgara %1 mm").arg(QLocale().toString(step)),
                               QKeySequence(Qt::CTRL | key));
        action->setCheckable(true);
        // The step is kept in data(), so a handler can read it from the checked action.
        action->setData(step);
        action->setChecked(step == 1.0);
        gridSteps->addAction(action);
    }
    showForm = make(QStringLiteral("&Form Arka Planını Göster"),
                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G), icon(Glyph::FormBackground));
    showForm->setCheckable(true);
    showForm->setChecked(true);
    loadForm = make(QStringLiteral("Form Arka &Planı Yükle..."),
                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), icon(Glyph::FormBackground));
    removeForm = make(QStringLiteral("Form Arka Planını &Kaldır"),
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    pageProperties =
        make(QStringLiteral("Sayfa &Ayarları"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
}

void DesignerActions::nameButtons() const
{
    for (QAction *action : m_all) {
        // Strips the mnemonic and ellipsis the same way make() does, so "Ka&pat" gives "Kapat".
        const QString name =
            QString(action->text()).remove(QLatin1Char('&')).remove(QStringLiteral("..."));
        // associatedObjects() holds only the widgets the action has been added to so far, so
        // buttons made later stay unnamed; the description reuses the tool tip, shortcut included.
        for (QObject *object : action->associatedObjects()) {
            if (auto *widget = qobject_cast<QWidget *>(object)) {
                widget->setAccessibleName(name);
                widget->setAccessibleDescription(action->toolTip());
            }
        }
    }
}

} // namespace kovra::designer
