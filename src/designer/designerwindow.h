#pragma once

#include "designer/boundtext.h"
#include "designer/designerdocument.h"
#include "designer/reportdatadescription.h"

#include "report/reportlayout.h"

#include <QMainWindow>

#include <functional>

class QComboBox;
class QLabel;
class QMenu;

namespace kovra::designer {

class DataTree;
class DesignView;
class DesignerActions;
class PropertyPanel;

// The layout designer: the page in the middle, the data tree on the left, the properties on
// the right, every command in the menus, tool bars and shortcuts.
//
//     DesignerWindow designer(ReportDataDescription::invoiceDefault(), mainWindow);
//     designer.setPreviewHandler([&](const report::ReportLayout &layout, QWidget *parent) {
//         // the print preparation, then the preview of `layout` with the bound data
//     });
//     QString error;
//     if (!designer.open(path, &error))
//         Messages::showError(mainWindow, error);
//     else
//         designer.exec();
//
// Ctrl+S writes the file the designer was opened on; a layout without a file, and "Farklı
// Kaydet", ask for one. Closing with unsaved changes asks whether to save them.
class DesignerWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Shows the layout as it stands in the designer, with whatever data the caller binds; the
    // layout handed over is a copy and may be kept.
    using PreviewHandler = std::function<void(const report::ReportLayout &layout, QWidget *parent)>;
    // Asks where to save; an empty name cancels. The default is the system's save dialog.
    using FileNameChooser = std::function<QString(const QString &suggestion)>;

    explicit DesignerWindow(ReportDataDescription data, QWidget *parent = nullptr);
    ~DesignerWindow() override;

    // Opens a layout file; an empty path or a missing file gives an empty layout (see
    // DesignerDocument::open). False, with the reader's message, for a file it cannot read.
    bool open(const QString &path, QString *error);
    // Without a handler the preview shows the layout without data.
    void setPreviewHandler(PreviewHandler handler) { m_preview = std::move(handler); }
    void setFileNameChooser(FileNameChooser chooser) { m_chooseFileName = std::move(chooser); }

    // Shows the window modally and returns when it has closed.
    void exec();

    // Saves to the opened file, or asks for one; false when not saved (an error is shown).
    bool save();
    bool saveAs();

    DesignerDocument &document() { return m_document; }
    DesignView *view() const { return m_view; }
    DataTree *dataTree() const { return m_dataTree; }
    PropertyPanel *properties() const { return m_properties; }
    DesignerActions &actions() const { return *m_actions; }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createMenus();
    void createToolBars();
    void connectActions();
    void updateTitle();
    void updateStatus();
    void showPreview();
    void copySelection();
    void pasteClipboard();
    void addBand(report::BandType type, bool detail = false);
    void insertBound(const BoundText &text);
    void tell(const QString &message);

    DesignerDocument m_document;
    DesignerActions *m_actions;
    DesignView *m_view;
    DataTree *m_dataTree;
    PropertyPanel *m_properties;
    QComboBox *m_zoomBox;
    QLabel *m_position;
    QLabel *m_status;
    QMenu *m_objectMenu;
    QMenu *m_bandMenu;
    PreviewHandler m_preview;
    FileNameChooser m_chooseFileName;
};

} // namespace kovra::designer
