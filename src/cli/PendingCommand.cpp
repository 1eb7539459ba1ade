// kovara-cli pending: what is still to be done in the office, one line each
// with its count and the window that resolves it; the exit code tells a
// scheduled run whether anything is pending.

#include "base/Dates.h"
#include "base/Error.h"
#include "cli/Commands.h"
#include "journal/Pending.h"

namespace kovara::cli {

int pendingCommand(const Context &ctx)
{
    QDate today = QDate::currentDate();
    QStringList words = ctx.args;
    while (!words.isEmpty()) {
        const QString word = words.takeFirst();
        if (word == QLatin1String("--today") && !words.isEmpty()) {
            today = ParseTypedDate(words.takeFirst());
            if (!today.isValid()) {
                ctx.err << "Data zilei nu este o data valida (ZZ.LL.AAAA).\n";
                return 2;
            }
        } else {
            ctx.err << "Folosire: kovara-cli pending [--today ZZ.LL.AAAA]\n";
            return 2;
        }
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
