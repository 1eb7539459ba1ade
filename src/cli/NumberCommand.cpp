// kovara-cli number: the numbering of dispositions ("Numerotare dispozitii"
// of the request list), run by the same core function, under the data
// folder's writer lock.

#include "base/Dates.h"
#include "base/Paths.h"
#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "data/RequestKinds.h"
#include "requests/Numbering.h"
#include "shell/TextHelpers.h"

namespace kovara::cli {
namespace {

// Usage text printed with most refusals; the seven words must come in exactly this order.
const char *const kNumberUsage =
    "Folosire: kovara-cli [--data DOSAR] number nn|trusou PRIMA ULTIMA DIN_DATA PRIMA_DISPOZITIE "
    "DATA_DISPOZITIILOR LUNA.AN [--renumber]\n"
    "  numeroteaza cererile cu numerele intre PRIMA si ULTIMA, din DIN_DATA incolo; datele ca zz.ll.aaaa,\n"
    "  luna ca iulie.2007; cererile care au deja numar de dispozitie il pastreaza, cu --renumber primesc\n"
    "  numere noi\n";

// Accepts zero and refuses negatives and non-numbers; the value is written even when the text is
// refused.
bool number(const QString &text, qint64 &value)
{
    bool ok = false;
    value = text.toLongLong(&ok);
    return ok && value >= 0;
}

} // namespace

int numberCommand(const Context &ctx)
{
    // No option takes a value and --renumber is the only flag; exactly seven words are required:
    // kind, first, last, from-date, first disposition, disposition date, month.
    Arguments a(ctx.args, {{}, {QStringLiteral("--renumber")}});
    if (!a.ok() || a.count() != 7) {
        if (!a.ok())
            ctx.err << a.problem() << "\n";
        ctx.err << kNumberUsage;
        return ExitRefused;
    }
    NumberingRange range;
    if (a.word(0) == QLatin1String("nn"))
        range.kind = KindNewborn;
    else if (a.word(0) == QLatin1String("trusou"))
        range.kind = KindLayette;
    else {
        ctx.err << "Tipul \"" << a.word(0) << "\" nu se numeroteaza; tipurile sunt nn si trusou.\n";
        return ExitRefused;
    }
    // Both dates are read before ok() is tested, so a bad date surfaces through the problem
    // printed below.
    range.fromDate = a.date(3);
    range.dispDate = a.date(5);
    if (!a.ok()) {
        ctx.err << a.problem() << "\n" << kNumberUsage;
        return ExitRefused;
    }
    // A bad number or month prints only the usage, without naming which word failed.
    if (!number(a.word(1), range.firstNr) || !number(a.word(2), range.lastNr) ||
        !number(a.word(4), range.firstDisp) || !ParseMonthPaid(a.word(6), range.month, range.year)) {
        ctx.err << kNumberUsage;
        return ExitRefused;
    }
    // The range is judged before the data folder is looked at, so an impossible range is refused
    // even without a folder.
    if (const NumberingProblem problem = NumberingRangeProblem(range);
        problem.field != NumberingProblem::None) {
        ctx.err << problem.text << "\n";
        return ExitRefused;
    }
    if (!dataFolderExists(ctx))
        return ExitReported;
    setDataDir(ctx.dataDir);
    // As the window's default answer: a request already numbered keeps its
    // number unless new numbers are asked for.
    range.keepNumbered = !a.has("--renumber");
    try {
        // Counted before NumberDispositions runs, so it reflects the requests already numbered
        // when numbering starts; with --renumber it stays 0 and no note is printed.
        const int kept = range.keepNumbered ? CountAlreadyNumbered(range) : 0;
        const int count = NumberDispositions(range);
        ctx.out << "Au fost numerotate " << count << " dispozitii!\n";
        if (kept > 0)
            ctx.out << kept
                    << " cereri din interval isi pastreaza numarul de dispozitie (--renumber le da "
                       "numere noi).\n";
        return ExitDone;
    } catch (const NumberingRefused &refused) {
        ctx.err << refused.message() << "\n";
        return ExitReported;
    }
}

} // namespace kovara::cli
