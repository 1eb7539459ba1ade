// backup, verify and restore: the archive commands of kovara-cli.
#include "admin/FolderArchive.h"
#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "engines/archive/Archive.h"
#include "engines/dbf/SqlEngine.h"

#include <QDir>

namespace kovara::cli {
namespace {

// The archive named on the command line, or an empty text after the usage
// message when it is missing.
QString archiveArgument(const Context &ctx, const char *command)
{
    const Arguments args(ctx.args, {});
    if (!args.ok() || args.count() != 1) {
        if (!args.ok())
            ctx.err << args.problem() << "\n";
        ctx.err << "Folosire: kovara-cli [--data DOSAR] " << command << " FISIER.kov\n";
        return {};
    }
    return QDir(args.word(0)).absolutePath();
}

// Says on err, at once, what the command waits for.
WaitingText waitingOn(const Context &ctx)
{
    return [&ctx](const QString &text) {
        ctx.err << text << "\n";
        ctx.err.flush();
    };
}

} // namespace

int backupCommand(const Context &ctx)
{
    const QString archive = archiveArgument(ctx, "backup");
    if (archive.isEmpty())
        return ExitRefused;
    // The folder is saved whole: a running change is waited for.
    const BackupResult saved = BackupDataFolder(Database::shared(), ctx.dataDir, archive, {}, waitingOn(ctx));
    const int count = saved.files;
    const QString &unrecorded = saved.unrecorded;
    for (const QString &name : std::as_const(saved.links))
        ctx.out << "Nu a fost salvat " << name << ": nu este un fisier obisnuit (legatura sau altceva).\n";
    if (count == 0)
        ctx.out << "Dosarul de date " << QDir::toNativeSeparators(ctx.dataDir)
                << " nu contine fisiere de salvat; nu s-a scris nicio arhiva.\n";
    else
        ctx.out << "Salvare incheiata cu succes: " << count << " fisiere in "
                << QDir::toNativeSeparators(archive) << ".\n";
    if (!unrecorded.isEmpty())
        ctx.err << unrecorded << "\n";
    return 0;
}

int verifyCommand(const Context &ctx)
{
    const QString archive = archiveArgument(ctx, "verify");
    if (archive.isEmpty())
        return ExitRefused;
    // Each entry is listed once found sound, so a damaged archive still
    // shows how far it reads.
    qint64 total = 0;
    const QList<ArchiveEntry> entries = VerifyArchive(archive, {}, [&](const ArchiveEntry &e) {
        ctx.out << "Data\\" << e.name << "\t" << e.size << "\n";
        ctx.out.flush();
        total += e.size;
    });
    ctx.out << "Arhiva este corecta: " << entries.size() << " fisiere, " << total << " octeti.\n";
    return 0;
}

int restoreCommand(const Context &ctx)
{
    const QString archive = archiveArgument(ctx, "restore");
    if (archive.isEmpty())
        return ExitRefused;
    // Another process's change is waited for; the restore's event comes
    // into the journal with the restored files.
    const RestoreResult restored = RestoreDataFolder(ctx.dataDir, archive, {}, waitingOn(ctx));
    ctx.out << "Restaurare incheiata cu succes: " << restored.files << " fisiere in "
            << QDir::toNativeSeparators(ctx.dataDir) << ".\n";
    return 0;
}

} // namespace kovara::cli
