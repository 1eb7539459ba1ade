// Saving a request in the editor over the synthetic tables of 200,000 and
// 800,000 requests: every check with both duplicate checks, each a lookup
// through the table's indexes (target <= 100 ms); the same in a process
// that reads the indexes from their cache first; the applicant lookup.

#include "SyntheticCereri.h"
#include "base/Paths.h"
#include "engines/dbf/SqlEngine.h"
#include "requests/RequestChecks.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

using namespace kovara;

namespace {

// A data folder holding the synthetic table of `rows` requests.
void prepareData(int rows)
{
    static int prepared = 0;
    if (prepared == rows)
        return;
    Database::shared().detachAll();
    const QString program = QDir::temp().filePath(QStringLiteral("kovara-bench/requestsave-%1").arg(rows));
    QDir().mkpath(program + QStringLiteral("/Data"));
    setProgramDir(program);
    if (!QFile::exists(DataDir() + QStringLiteral("/Cereri.dbf")))
        QFile::copy(bench::cachedSyntheticCereri(rows), DataDir() + QStringLiteral("/Cereri.dbf"));
    prepared = rows;
}

QString cnp(const QString &first12)
{
    static const int key[12] = {2, 7, 9, 1, 4, 6, 3, 5, 8, 2, 7, 9};
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (first12.at(i).unicode() - '0') * key[i];
    const int check = sum % 11 == 10 ? 1 : sum % 11;
    return first12 + QString::number(check);
}

// A kind-1 request with three children.
RequestInput input()
{
    RequestInput in;
    in.CerereNr = QStringLiteral("123456");
    in.CerereData = QDate::currentDate();
    in.CNPSubsemnat = cnp(QStringLiteral("180010112345"));
    in.Subsemnat = QStringLiteral("POPESCU  ION");
    in.AdresaSubsemnat = QStringLiteral("Str. Lunga nr. 4");
    in.JudetSubsemnat = QStringLiteral("BRASOV");
    in.Alocatie = true;
    in.Copil1 = QStringLiteral("POPESCU ANA"), in.CNP1 = cnp(QStringLiteral("515010112301"));
    in.Copil2 = QStringLiteral("POPESCU DAN"), in.CNP2 = cnp(QStringLiteral("515010112302"));
    in.Copil3 = QStringLiteral("POPESCU EVA"), in.CNP3 = cnp(QStringLiteral("615010112303"));
    return in;
}

void saveChecks()
{
    RequestInput in = input();
    benchmark::DoNotOptimize(CheckCommon(in));
    benchmark::DoNotOptimize(DuplicateNumber(1, in.CerereNr, QDate::currentDate(), 0));
    benchmark::DoNotOptimize(CheckPage(1, in));
    benchmark::DoNotOptimize(ChildrenElsewhere(1, in, 0));
}

void BM_SaveChecks(benchmark::State &state)
{
    prepareData(int(state.range(0)));
    saveChecks();
    for (auto _ : state)
        saveChecks();
}
BENCHMARK(BM_SaveChecks)->Arg(200000)->Arg(800000)->Unit(benchmark::kMillisecond);

// The first save of a process: the table attached anew, its indexes read
// from their cache beside it.
void BM_FirstSaveChecks(benchmark::State &state)
{
    prepareData(int(state.range(0)));
    saveChecks(); // the cache written once
    for (auto _ : state) {
        Database::shared().detachAll();
        saveChecks();
    }
}
BENCHMARK(BM_FirstSaveChecks)->Arg(200000)->Arg(800000)->Unit(benchmark::kMillisecond);

// Leaving the applicant's code field: the applicant's latest request.
void BM_ApplicantLookup(benchmark::State &state)
{
    prepareData(int(state.range(0)));
    const QString code = cnp(QStringLiteral("180010112345"));
    for (auto _ : state)
        benchmark::DoNotOptimize(LatestRequestOf(code));
}
BENCHMARK(BM_ApplicantLookup)->Arg(200000)->Arg(800000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
