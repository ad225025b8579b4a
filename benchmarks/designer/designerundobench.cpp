// Undoing 1,000 moves against making them, on a layout of 500 objects shown in the designer.
// Prints "BENCH designer_undo_1000 <ratio> goal 1.5": each move is its own gesture, so none
// merge; the view takes every change as it would on screen. The median of five runs' ratios.

#include "largelayout.h"

#include "designer/designerwindow.h"
#include "designer/designview.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kovra;

namespace {

constexpr int moves = 1000;
// Run 0 only warms up and is discarded, so six windows are built and five runs count.
constexpr int runs = 5;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double milliseconds(double nanoseconds)
{
    return nanoseconds / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    std::vector<double> applying;
    std::vector<double> undoing;
    std::vector<double> ratios;
    for (int run = 0; run <= runs; ++run) {
        designer::DesignerWindow window(designer::ReportDataDescription::invoiceDefault());
        window.document().setLayout(designer::largeLayout(500), QString());
        window.resize(1400, 900);
        window.show();
        QApplication::processEvents();
        designer::DesignerDocument &document = window.document();
        // The same selection stays in place for every timed move.
        document.setSelection({{{0}, 0}, {{0}, 1}});

        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < moves; ++i) {
            // The steps alternate +0.5 and −0.25, so after 1000 moves the selection has drifted
            // 500 × 0.25 = 125 on each axis.
            const double step = i % 2 == 0 ? 0.5 : -0.25;
            // A new gesture for each move keeps the undo stack from merging moves; the count check
            // below relies on this.
            document.moveSelection(QPointF(step, step), document.newGesture());
        }
        const double applied = double(timer.nsecsElapsed());
        if (document.undoStack()->count() != moves) {
            std::fprintf(stderr, "moves merged: %d on the stack\n", document.undoStack()->count());
            return 1;
        }
        timer.restart();
        for (int i = 0; i < moves; ++i)
            document.undoStack()->undo();
        const double undone = double(timer.nsecsElapsed());
        // Undoing all the moves must bring the document back to unmodified, or the benchmark
        // fails.
        if (document.isModified()) {
            std::fprintf(stderr, "undo did not come back to the opened layout\n");
            return 1;
        }
        if (run > 0) {
            applying.push_back(applied);
            undoing.push_back(undone);
            ratios.push_back(undone / applied);
        }
    }
    std::printf("# %d moves on 500 objects: made in %.1f ms, undone in %.1f ms\n", moves,
                milliseconds(median(applying)), milliseconds(median(undoing)));
    std::printf("BENCH designer_undo_1000 %.2f goal 1.5\n", median(ratios));
    return 0;
}
