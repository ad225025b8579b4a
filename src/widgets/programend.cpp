#include "widgets/programend.h"

#include <QApplication>
#include <QMetaObject>
#include <QThread>
#include <QWidget>

namespace kovra::widgets {

namespace {

// Enough for any depth of windows the program opens, few enough to end within a moment.
const int maxSteps = 200;

} // namespace

void ProgramEnd::request()
{
    step(maxSteps);
}

void ProgramEnd::step(int stepsLeft)
{
    auto again = [stepsLeft] {
        QMetaObject::invokeMethod(
            qApp, [stepsLeft] { step(stepsLeft - 1); }, Qt::QueuedConnection);
    };
    if (stepsLeft > 0) {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            popup->close();
            again();
            return;
        }
        if (QWidget *modal = QApplication::activeModalWidget()) {
            if (!modal->close())
                modal->hide();
            again();
            return;
        }
        // The command that ran a closed window's loop has not returned yet.
        if (QThread::currentThread()->loopLevel() > 1) {
            again();
            return;
        }
    }
    QApplication::closeAllWindows();
}

} // namespace kovra::widgets
