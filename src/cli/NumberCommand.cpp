// kovara-cli number: the numbering of dispositions ("Numerotare dispozitii"
// of the request list), run by the same core function, under the data
// folder's writer lock.

#include "base/Dates.h"
#include "base/Paths.h"
#include "cli/Commands.h"
#include "data/RequestKinds.h"
#include "requests/Numbering.h"
#include "shell/TextHelpers.h"

namespace kovara::cli {
namespace {

const char *const kNumberUsage =
    "Folosire: kovara-cli [--data DOSAR] number nn|trusou PRIMA ULTIMA DIN_DATA PRIMA_DISPOZITIE "
    "DATA_DISPOZITIILOR LUNA.AN\n"
    "  numeroteaza cererile cu numerele intre PRIMA si ULTIMA, din DIN_DATA incolo; datele ca zz.ll.aaaa,\n"
    "  luna ca iulie.2007\n";

bool number(const QString &text, qint64 &value)
{
    bool ok = false;
    value = text.toLongLong(&ok);
    return ok && value >= 0;
}

} // namespace

int numberCommand(const Context &ctx)
{
    const QStringList &a = ctx.args;
    if (a.size() != 7) {
        ctx.err << kNumberUsage;
        return 2;
    }
    NumberingRange range;
    if (a[0] == QLatin1String("nn"))
        range.kind = KindNewborn;
    else if (a[0] == QLatin1String("trusou"))
        range.kind = KindLayette;
    else {
        ctx.err << "Tipul \"" << a[0] << "\" nu se numeroteaza; tipurile sunt nn si trusou.\n";
        return 2;
    }
    range.fromDate = ParseDate(a[3]);
    range.dispDate = ParseDate(a[5]);
    if (!number(a[1], range.firstNr) || !number(a[2], range.lastNr) || !number(a[4], range.firstDisp) ||
        !range.fromDate.isValid() || !range.dispDate.isValid() ||
        !ParseMonthPaid(a[6], range.month, range.year)) {
        ctx.err << kNumberUsage;
        return 2;
    }
    if (const NumberingProblem problem = NumberingRangeProblem(range);
        problem.field != NumberingProblem::None) {
        ctx.err << problem.text << "\n";
        return 2;
    }
    if (!dataFolderExists(ctx))
        return 1;
    setDataDir(ctx.dataDir);
    try {
        const int count = NumberDispositions(range);
        ctx.out << "Au fost numerotate " << count << " dispozitii!\n";
        return 0;
    } catch (const NumberingRefused &refused) {
        ctx.err << refused.message() << "\n";
        return 1;
    }
}

} // namespace kovara::cli
