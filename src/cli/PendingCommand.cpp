// kovara-cli pending: what is still to be done in the office, one line each
// with its count and the window that resolves it; the exit code tells a
// scheduled run whether anything is pending.

#include "base/Dates.h"
#include "base/Error.h"
#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "journal/Pending.h"

namespace kovara::cli {

int pendingCommand(const Context &ctx)
{
    Arguments args(ctx.args, {{QStringLiteral("--today")}, {}});
    if (args.ok() && args.count() > 0)
        args.refuse(QStringLiteral("Cuvant neasteptat: %1").arg(args.word(0)));
    const QDate today =
        args.has("--today") ? args.optionDate(QStringLiteral("--today")) : QDate::currentDate();
    if (!args.ok()) {
        ctx.err << args.problem() << "\nFolosire: kovara-cli pending [--today ZZ.LL.AAAA]\n";
        return ExitRefused;
    }
    const std::optional<Workspace> ws = openDataFolder(ctx);
    if (!ws)
        return 2;
    QList<PendingItem> items;
    try {
        items = FindPending(*ws, today);
    } catch (const Error &e) {
        ctx.err << e.message() << "\n";
        return 2;
    }
    if (items.isEmpty()) {
        ctx.out << "Nimic de rezolvat la " << FormatDate(today) << ".\n";
        return 0;
    }
    for (const PendingItem &item : items)
        ctx.out << item.text << " (se rezolva din " << item.where << ")\n";
    return 1;
}

} // namespace kovara::cli
