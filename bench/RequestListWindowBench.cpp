// The request list window itself, as a clerk opens it, over a county's
// table (800,000 requests over 21 years up to this one; KOVARA_BENCH_ROWS
// sets another size). It prints figures:
//  - the first open after the start (the engine attaches the table and
//    loads, or builds, the index cache) and the opens after it: the
//    window's own preparation, shown and painted;
//  - beside them, in the same run, the core's open of the same list alone
//    (what the window adds is the difference);
//  - the process's peak memory while the window is open.
// Targets: the window's list open <= 300 ms, <= 100 MB with the list open.

#include "SyntheticCereri.h"
#include "base/Paths.h"
#include "engines/dbf/Query.h"
#include "engines/dbf/SqlEngine.h"
#include "requests/RequestList.h"
#include "requests/ui/CereriModel.h"
#include "requests/ui/RequestListWindow.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kovara;

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The process's peak resident memory since the last reset, in MB.
double peakMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// One open of the window: prepared, shown, painted.
double openWindow(RequestListWindow &w, int *rows)
{
    QElapsedTimer t;
    t.start();
    w.prepareOpen();
    w.show();
    QApplication::processEvents();
    w.requestGrid->viewport()->repaint();
    const double ms = t.nsecsElapsed() / 1e6;
    *rows = w.model()->rowCount();
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int env = qEnvironmentVariableIntValue("KOVARA_BENCH_ROWS");
    const int requests = env > 0 ? env : 800000;
    const int years = QDate::currentDate().year() - 2006 + 1; // up to this year

    QElapsedTimer t;
    t.start();
    const QString program = QDir::temp().filePath(QStringLiteral("kovara-bench/requestlistwindow"));
    QDir().mkpath(program + QStringLiteral("/Data"));
    setProgramDir(program);
    const QString table = DataDir() + QStringLiteral("/Cereri.dbf");
    const QString source = bench::cachedSyntheticCereri(requests, 0, years);
    if (QFileInfo(table).size() != QFileInfo(source).size()) {
        QFile::remove(table);
        QFile::remove(table + QStringLiteral(".kovara-index"));
        QFile::copy(source, table);
    }
    std::printf("%d requests over %d years, %.0f MB (ready in %.1f s)\n", requests, years,
                QFileInfo(table).size() / 1e6, t.nsecsElapsed() / 1e9);

    RequestListWindow window;
    int rows = 0;
    resetPeak();
    const double first = openWindow(window, &rows);
    const double firstPeak = peakMb();
    window.hide();

    std::vector<double> opens, core, yearsMs;
    resetPeak();
    for (int i = 0; i < 9; ++i) {
        opens.push_back(openWindow(window, &rows));
        window.hide();
        QElapsedTimer c;
        c.start();
        RequestYears(QDate::currentDate().year());
        yearsMs.push_back(c.nsecsElapsed() / 1e6);
        Query q;
        c.restart();
        OpenRequestList(q, QDate::currentDate().year(), 0);
        core.push_back(c.nsecsElapsed() / 1e6);
    }
    std::printf("the window on this year's %d requests: first open %.0f ms (peak %.0f MB); then median "
                "%.0f ms, worst %.0f ms (peak %.0f MB); the core alone: the years of the list %.0f ms, the "
                "list %.0f ms (medians)\n",
                rows, first, firstPeak, median(opens), *std::max_element(opens.begin(), opens.end()),
                peakMb(), median(yearsMs), median(core));
    return 0;
}
