#pragma once

#include "edocument/unitmappings.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kovra::settings {

// The page "Birim Kodları" of the general settings: the company's own units with the UN/ECE code
// each stands for in e-documents (edocument::UnitMappings). "Kaydet" maps the typed unit to the
// chosen or typed code, replacing its earlier code; "Sil" drops the selected mapping after asking.
// Unlike the rest of the settings each change is stored at once, so the next e-document takes it.
class UnitCodesPage : public QWidget
{
    Q_OBJECT

public:
    explicit UnitCodesPage(data::Connection &connection, QWidget *parent = nullptr);

    QTableWidget *table() const { return m_table; }
    QLineEdit *unitEdit() const { return m_unit; }
    // Editable: a shipped code ("BX - KUTU") or any code the rules accept, typed.
    QComboBox *codeEdit() const { return m_code; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *removeButton() const { return m_remove; }

    // Reads the mappings again. Errors reach the user as a message.
    void reload();

private:
    void save();
    void removeSelected();

    edocument::UnitMappings m_mappings;
    QTableWidget *m_table;
    QLineEdit *m_unit;
    QComboBox *m_code;
    QPushButton *m_save;
    QPushButton *m_remove;
};

} // namespace kovra::settings
