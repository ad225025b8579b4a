// How long the designer takes to open a layout of 500 objects until its page is painted, over
// the engine's own load of that file. Prints "BENCH designer_open_500 <ratio> goal 3": the
// document reads and checks the file and a new design view paints it; the median of nine runs'
// ratios after one run that warms fonts and styles up. The lines starting with "#" give the
// times, and the time of the whole window with its menus, tool bars and panels, which does not
// depend on the layout.

#include "largelayout.h"

#include "designer/designerwindow.h"
#include "designer/designview.h"

#include "report/layoutreader.h"
#include "report/layoutwriter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kovra;

namespace {

constexpr int objectCount = 500;
constexpr int runs = 9;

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
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("buyuk.fr3"));
    QString error;
    if (!report::LayoutWriter::writeFile(designer::largeLayout(objectCount), path, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    // Each run loads the file with the engine's reader, then opens it in the designer: the
    // document reads and checks it and a new design view paints it. Taking the two in turn
    // keeps a busy machine from favouring either.
    std::vector<double> loads;
    std::vector<double> opens;
    std::vector<double> ratios;
    for (int run = 0; run <= runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        report::LayoutReader reader;
        if (!reader.readFile(path)) {
            std::fprintf(stderr, "%s\n", qPrintable(reader.errorMessage()));
            return 1;
        }
        const double load = double(timer.nsecsElapsed());
        timer.restart();
        designer::DesignerDocument document(designer::ReportDataDescription::invoiceDefault());
        if (!document.open(path, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        designer::DesignView view(document);
        bool painted = false;
        QObject::connect(&view, &designer::DesignView::pagePainted, [&] { painted = true; });
        view.resize(1000, 800);
        view.show();
        while (!painted)
            QApplication::processEvents();
        const double open = double(timer.nsecsElapsed());
        if (run > 0) {
            loads.push_back(load);
            opens.push_back(open);
            ratios.push_back(open / load);
        }
    }

    // The whole window around it, with its menus, tool bars, data tree and property panel.
    std::vector<double> windows;
    for (int run = 0; run <= runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        designer::DesignerWindow window(designer::ReportDataDescription::invoiceDefault());
        bool painted = false;
        QObject::connect(window.view(), &designer::DesignView::pagePainted,
                         [&] { painted = true; });
        if (!window.open(path, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        window.resize(1400, 900);
        window.show();
        while (!painted)
            QApplication::processEvents();
        if (run > 0)
            windows.push_back(double(timer.nsecsElapsed()));
    }

    std::printf("# %d objects: the engine loads the layout in %.1f ms, the design view shows it "
                "painted after %.1f ms\n",
                objectCount, milliseconds(median(loads)), milliseconds(median(opens)));
    std::printf("# the whole designer window, built and shown with the layout painted: %.1f ms\n",
                milliseconds(median(windows)));
    std::printf("BENCH designer_open_500 %.2f goal 3\n", median(ratios));
    return 0;
}
