#pragma once

#include "invoice/mainwindow.h"
#include "messages/recordingpresenter.h"
#include "store/companystore.h"
#include "support/temporarycompanystore.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace kovra::windowtest {

// The main window over a company store of its own holding one committed invoice (ID 7, one line
// of 1 × 100 at 20 %), shown offscreen and active. The windows it opens are recorded by name
// instead of being shown; message boxes are recorded by a RecordingPresenter.
class WindowFixture : public ::testing::Test
{
protected:
    using Command = invoice::MainWindow::Command;

    WindowFixture();
    ~WindowFixture() override;

    invoice::MainWindow &window() { return *m_window; }
    // A new window over the store opened afresh, with the recording openers or the ones given.
    void reopen();
    void reopen(invoice::WindowOpeners openers);
    // Openers that record the name of the window instead of opening it.
    invoice::WindowOpeners recordingOpeners();
    data::Dataset &header() { return module.invoiceHeaders(); }
    data::Dataset &lines() { return module.lines(); }

    // Presses a key in whatever has the focus.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void typeInto(QWidget *widget, const QString &text);
    // What has the focus: a column name, the object name of a button's action, "lines grid" or
    // "vat grid".
    QString focused() const;
    QStringList messageTexts() const;

    testsupport::TemporaryCompanyStore store;
    store::CompanyStore module;
    messages::RecordingPresenter presenter;
    QStringList opened;
    QStringList previewed;

private:
    std::unique_ptr<invoice::MainWindow> m_window;
};

} // namespace kovra::windowtest
