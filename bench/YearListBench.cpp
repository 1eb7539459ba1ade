// One year's list of one kind, as a whole process, beside the same list read
// by `ogrinfo` (GDAL's reader of dBase files, Debian's gdal-bin) in the same
// run, alternated: wall time and peak memory of each process, and that both
// give the same number of requests. The table is the county's one (800,000
// requests over 21 years up to this one; KOVARA_BENCH_ROWS sets another
// size). Targets: <= 150 ms and <= 64 MB for the year list.

#include "SyntheticCereri.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace kovara;

namespace {

struct Run
{
    double ms = 0;
    double peakMb = 0;
    long lines = 0;
};

// Runs a program with its output read and counted; its wall time and peak
// memory from the system's own account of the child.
Run run(const std::vector<std::string> &argv, const char *countPrefix)
{
    int out[2];
    if (::pipe(out) != 0)
        std::exit(1);
    QElapsedTimer t;
    t.start();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        std::vector<char *> args;
        for (const std::string &a : argv)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(out[1]);
    Run r;
    std::string pending;
    char buffer[65536];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
        pending.append(buffer, size_t(n));
        for (size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1))
            r.lines += pending.compare(0, std::char_traits<char>::length(countPrefix), countPrefix) == 0;
    }
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    r.ms = t.nsecsElapsed() / 1e6;
    r.peakMb = usage.ru_maxrss / 1024.0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", argv[0].c_str());
        std::exit(1);
    }
    return r;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main()
{
    if (QStandardPaths::findExecutable(QStringLiteral("ogrinfo")).isEmpty()) {
        std::fprintf(stderr, "ogrinfo missing: install gdal-bin (scripts/bench installs it)\n");
        return 1;
    }
    const int env = qEnvironmentVariableIntValue("KOVARA_BENCH_ROWS");
    const int requests = env > 0 ? env : 800000;
    const int thisYear = QDate::currentDate().year();
    const QString folder = QDir::temp().filePath(QStringLiteral("kovara-bench/yearlist"));
    QDir().mkpath(folder + QStringLiteral("/Data"));
    const QString table = folder + QStringLiteral("/Data/Cereri.dbf");
    const QString source = bench::cachedSyntheticCereri(requests, 0, thisYear - 2006 + 1);
    if (QFileInfo(table).size() != QFileInfo(source).size()) {
        QFile::remove(table);
        QFile::remove(table + QStringLiteral(".kovara-index"));
        QFile::copy(source, table);
    }

    // Last year's requests of the state allowance, in the order of the list.
    const int year = thisYear - 1;
    const std::string kinds = "TIP IN ('A','AS','AI')";
    const std::string ours = "SELECT * FROM Cereri WHERE DINDATA >= '" + std::to_string(year) +
                             "-01-01' AND DINDATA < '" + std::to_string(year + 1) + "-01-01' AND " + kinds +
                             " ORDER BY IDCERERE";
    const std::string where = "DINDATA >= '" + std::to_string(year) + "/01/01' AND DINDATA < '" +
                              std::to_string(year + 1) + "/01/01' AND " + kinds;
    const std::vector<std::string> kovara{KOVARA_CLI, "--data", (folder + QStringLiteral("/Data")).toStdString(),
                                          "sql", ours};
    const std::vector<std::string> ogr{"ogrinfo", "-ro", "-al", "-q", "-where", where, table.toStdString()};

    const Run first = run(kovara, "");
    std::vector<double> ourMs, ourMb, peerMs, peerMb;
    long ourRows = 0, peerRows = 0;
    for (int i = 0; i < 3; ++i) {
        const Run a = run(kovara, "");
        const Run b = run(ogr, "OGRFeature");
        ourMs.push_back(a.ms), ourMb.push_back(a.peakMb), ourRows = a.lines - 1; // the header line
        peerMs.push_back(b.ms), peerMb.push_back(b.peakMb), peerRows = b.lines;
    }
    std::printf("%d requests; the list of %d, one kind: %ld rows (ogrinfo %ld)\n", requests, year, ourRows,
                peerRows);
    std::printf("kovara-cli sql: first %.0f ms (the index cache built when missing), then median %.0f ms, "
                "peak %.0f MB; ogrinfo: median %.0f ms, peak %.0f MB; ratio %.3f\n",
                first.ms, median(ourMs), median(ourMb), median(peerMs), median(peerMb),
                median(ourMs) / median(peerMs));
    return ourRows == peerRows ? 0 : 1;
}
