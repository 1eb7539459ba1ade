// backup, verify and restore: the archive commands of kovara-cli.
#include "admin/AdminJournal.h"
#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "data/TableBackup.h"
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

} // namespace

int backupCommand(const Context &ctx)
{
    const QString archive = archiveArgument(ctx, "backup");
    if (archive.isEmpty())
        return ExitRefused;
    QStringList links;
    // Each table is saved whole: a running change is waited for.
    const QStringList files = WithoutTableJournals(listDataFiles(ctx.dataDir, archive, &links));
    CompressFiles(files, archive, {}, TableReadHold([&ctx](const QString &path) {
                      ctx.err << WaitingForTableText(path) << "\n";
                      ctx.err.flush();
                  }));
    const int count = int(files.size());
    const QString unrecorded =
        count ? RecordBackup(Database::shared(), ctx.dataDir, QFileInfo(archive).absoluteFilePath(), count)
              : QString();
    for (const QString &name : std::as_const(links))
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
    const QList<ArchiveEntry> entries = restoreDataDir(archive, ctx.dataDir);
    ctx.out << "Restaurare incheiata cu succes: " << entries.size() << " fisiere in "
            << QDir::toNativeSeparators(ctx.dataDir) << ".\n";
    const QString unrecorded = RecordRestore(Database::shared(), ctx.dataDir,
                                             QFileInfo(archive).absoluteFilePath(), int(entries.size()));
    if (!unrecorded.isEmpty())
        ctx.err << unrecorded << "\n";
    return 0;
}

} // namespace kovara::cli
