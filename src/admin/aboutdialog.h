#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <utility>

class QAction;

namespace kovra::admin {

// "Hakkında": the product's name and version and the maker's contact data, in a white window
// without border or title bar, with a thin frame, under the maker's logo. "&Kapat" has the
// focus and closes the window; Escape closes it wherever the focus is; nothing else acts.
//
// Controls, by object name: Lbl_Logo, the values Lbl_<n> (0 to 5, in the order of the rows),
// Btn_Kapat.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget *parent = nullptr);

    QAction *closeCommand() const { return m_close; }

    // The rows as shown: caption and value.
    static QList<std::pair<QString, QString>> rows();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QAction *m_close;
};

} // namespace kovra::admin
