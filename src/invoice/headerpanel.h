#pragma once

#include <QGroupBox>
#include <QHash>
#include <QString>

class QMenu;

namespace kovra::invoice {

class CurrentRowBinding;
class MainWindowActions;

// The header of the current invoice in the main window: customer title and address, tax office
// and number, the two free fields (left column), series and number, issue date and time, waybill
// number and date (right column), each bound to its column. Between the columns stand the
// buttons of the header's commands, none reached by Tab; a right click on "Fatura Yazdır" opens
// the print menu, also while its own command is disabled.
class HeaderPanel : public QGroupBox
{
    Q_OBJECT

public:
    HeaderPanel(CurrentRowBinding &binding, const MainWindowActions &actions, QMenu *printMenu,
                QWidget *parent = nullptr);

    // The fields by column name (UNVANI, ..., SEVK_TARIHI).
    const QHash<QString, QWidget *> &fields() const { return m_fields; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHash<QString, QWidget *> m_fields;
    QWidget *m_printButton = nullptr;
    QMenu *m_printMenu;
};

} // namespace kovra::invoice
