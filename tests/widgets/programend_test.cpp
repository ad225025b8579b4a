#include "widgets/programend.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

namespace kovra::widgets {
namespace {

// A window that records its close and, when told, runs a command opening a modal window and
// doing more once that window has closed, as the main window's commands do.
class RecordingWindow : public QWidget
{
public:
    explicit RecordingWindow(QStringList &events) : m_events(events) {}

    void runCommand()
    {
        QDialog dialog(this);
        QTimer::singleShot(0, &dialog, [this] {
            QMessageBox question(QMessageBox::Question, QStringLiteral("Uyarı"),
                                 QStringLiteral("Kaydetmek istiyor musunuz?"),
                                 QMessageBox::Yes | QMessageBox::No, this);
            QTimer::singleShot(0, [] { ProgramEnd::request(); });
            const int answer = question.exec();
            m_events.append(answer == QMessageBox::Yes ? QStringLiteral("question: yes")
                                                       : QStringLiteral("question: no"));
        });
        dialog.exec();
        m_events.append(QStringLiteral("command done"));
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        m_events.append(QStringLiteral("window closed"));
        event->accept();
    }

private:
    QStringList &m_events;
};

// The request closes the question (answered "No"), then the window the command opened, lets the
// command finish, and only then closes the main window by its close box; the event loop ends.
TEST(ProgramEnd, ClosesModalWindowsInnermostFirstThenTheMainWindow)
{
    QStringList events;
    RecordingWindow window(events);
    window.show();
    QTimer::singleShot(0, &window, [&window] { window.runCommand(); });
    // Only a guard against waiting for ever.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, &QApplication::quit);
    guard.start(20000);
    QApplication::exec();

    EXPECT_EQ(events, QStringList({"question: no", "command done", "window closed"}));
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace kovra::widgets
