// The plan of a restore's swap: written, read back, checked against the
// files it names, carried through or undone.
#include "engines/archive/ArchivePlan.h"

#include "base/CrashPoint.h"
#include "base/Error.h"
#include "base/NativePath.h"
#include "base/Platform.h"
#include "engines/archive/ArchiveFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <filesystem>
#include <system_error>
#include <zlib.h>

namespace kovara::archive {
namespace {

// Name of the plan file inside the data folder. It begins with ".kovara-restore-", the same prefix
// planNameProblem demands of a stage folder.
constexpr char kPlanName[] = ".kovara-restore-plan";
// First line of every plan. readPlan treats any file whose first line differs, even slightly, as
// Foreign.
constexpr char kHeader[] = "KOVARA-RESTORE 2";

// symlink_status does not follow a link, so a dangling link counts as present. A path whose status
// cannot be read comes back as not present. applyPlan and undoPlan use this to tell which moves
// are already done.
bool present(const QString &path)
{
    std::error_code ec;
    return std::filesystem::exists(
        std::filesystem::symlink_status(std::filesystem::path(path.toStdU16String()), ec));
}

// The move refuses to replace an existing target, so a second attempt at a finished step fails
// instead of overwriting. crashPoint runs after every move, whether or not it succeeded.
bool rename(const QString &from, const QString &to)
{
    const bool moved =
        platform::renameFile(from, to, platform::Rename::KeepExisting); // never replace anything
    crashPoint("restore");
    return moved;
}

// Percent-encoding keeps every name a single word with no space or newline, because readPlan
// splits lines on '\n' and words on ' '. For example, "a b.txt" becomes "a%20b.txt".
QByteArray pct(const QString &s)
{
    return QUrl::toPercentEncoding(s);
}

// This is the Adler-32 of the whole buffer, seeded with zlib's initial value from adler32(0,
// nullptr, 0).
quint32 adlerOf(const QByteArray &bytes)
{
    return quint32(::adler32(::adler32(0, nullptr, 0), reinterpret_cast<const Bytef *>(bytes.constData()),
                             uInt(bytes.size())));
}

// What is wrong with a name of a plan: every one must be a plain file name
// inside the data folder (no separator, no "..", not a link), the scratch
// folder one of the program's own. Empty when sound.
QString planNameProblem(const QString &dataDir, const QString &name, bool stage)
{
    // The checks run in order and only the first problem found is kept. First the general name
    // rules, then, for the stage only, the program's own prefix, and last the link test.
    QString problem = nameProblem(name);
    if (problem.isEmpty() && stage && !name.startsWith(QStringLiteral(".kovara-restore-")))
        problem = QStringLiteral("\"%1\" nu este un dosar de lucru al programului").arg(name);
    // The path is tested as an entry in the data folder. A name that is a link is refused, so
    // every move touches a plain entry.
    if (problem.isEmpty() && QFileInfo(dataDir + QLatin1Char('/') + name).isSymLink())
        problem = QStringLiteral("\"%1\" este o legatura").arg(name);
    return problem;
}

// The file matches what the plan says of it.
bool matches(const QString &path, qint64 size, const quint32 *adler)
{
    // A match needs a regular file that is not a link and has exactly the planned size. With no
    // checksum given (old files), size alone decides.
    const QFileInfo fi(path);
    if (!fi.isFile() || fi.isSymLink() || fi.size() != size)
        return false;
    if (!adler)
        return true;
    qint64 n = 0;
    quint32 sum = 0;
    // n is compared again because the file can grow or shrink between the QFileInfo size and the
    // read.
    return fileChecksum(path, n, sum) && n == size && sum == *adler;
}

} // namespace

QString planPath(const QString &dataDir)
{
    return dataDir + QLatin1Char('/') + QLatin1String(kPlanName);
}

// size is reset to 0 first and grows block by block, so after a read error it holds only the bytes
// counted so far. An empty file gives size 0 and the initial Adler value.
bool fileChecksum(const QString &path, qint64 &size, quint32 &adler)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    uLong sum = ::adler32(0, nullptr, 0);
    size = 0;
    QByteArray buffer(int(kBufferSize), Qt::Uninitialized);
    for (;;) {
        const qint64 n = f.read(buffer.data(), buffer.size());
        if (n < 0)
            return false;
        if (n == 0)
            break;
        sum = ::adler32(sum, reinterpret_cast<const Bytef *>(buffer.constData()), uInt(n));
        size += n;
    }
    adler = quint32(sum);
    return true;
}

// The text is one line each for the header, "archive <path> <size>" and "stage <name>", then "old
// <name> <size>" per old file, then "new <staged> <name> <size> <adler>" per target, then "end".
// The last line, "sum <n>", closes it. QSaveFile with commitReplacement replaces the plan whole or
// leaves the previous one.
void writePlan(const QString &dataDir, const Plan &plan)
{
    QByteArray text = QByteArray(kHeader) + "\narchive " + pct(plan.archive) + ' ' +
                      QByteArray::number(plan.archiveSize) + "\nstage " + pct(plan.stage) + '\n';
    for (const PlanOld &o : plan.old)
        text += "old " + pct(o.name) + ' ' + QByteArray::number(o.size) + '\n';
    for (const StagedFile &t : plan.targets)
        text += "new " + pct(t.staged) + ' ' + pct(t.name) + ' ' + QByteArray::number(t.size) + ' ' +
                QByteArray::number(t.adler) + '\n';
    text += "end\n";
    // The sum covers every byte up to and including "end\n". readPlan recomputes it over exactly
    // that span.
    text += "sum " + QByteArray::number(adlerOf(text)) + '\n';
    QSaveFile out(planPath(dataDir));
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() ||
        !platform::commitReplacement(out))
        throw Error(
            QStringLiteral("In dosarul de date %1 nu se poate scrie. Dosarul de date a ramas neschimbat.")
                .arg(NativePath(dataDir)));
}

PlanRead readPlan(const QString &dataDir, Plan &plan, QString &problem)
{
    QFile f(planPath(dataDir));
    if (!f.exists())
        return PlanRead::Absent;
    if (!f.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("nu poate fi citit");
        return PlanRead::Foreign;
    }
    // At most 16 MiB is read. A longer file loses its sum line or gets a wrong sum, and is
    // reported as Foreign.
    const QByteArray all = f.read(16 << 20);
    // The last "\nsum " splits body from sum, and body keeps its final newline so it ends in
    // "\nend\n". With no sum line the body is empty and the endsWith test fails, whatever the rest
    // says.
    const qsizetype sumAt = all.lastIndexOf("\nsum ");
    const QByteArray body = sumAt < 0 ? QByteArray() : all.left(sumAt + 1);
    const bool sound = all.startsWith(QByteArray(kHeader) + '\n') && body.endsWith("\nend\n") &&
                       all.mid(sumAt + 5).trimmed() == QByteArray::number(adlerOf(body));
    if (!sound) {
        problem =
            QStringLiteral("nu este un plan scris de program (forma sau suma de control nu se potrivesc)");
        return PlanRead::Foreign;
    }
    QStringList problems;
    // Lines whose first word or word count does not fit one of the four forms are skipped, which
    // covers the header, "end" and the empty last piece. plan is appended to, so a fresh Plan must
    // be passed in. A number that does not parse becomes 0 through toLongLong.
    for (const QByteArray &line : body.split('\n')) {
        const QList<QByteArray> w = line.split(' ');
        const auto text = [&](int i) { return i < w.size() ? QUrl::fromPercentEncoding(w[i]) : QString(); };
        const auto number = [&](int i) { return i < w.size() ? w[i].toLongLong() : -1; };
        if (w.first() == "archive" && w.size() == 3) {
            plan.archive = text(1);
            plan.archiveSize = number(2);
        } else if (w.first() == "stage" && w.size() == 2) {
            plan.stage = text(1);
        } else if (w.first() == "old" && w.size() == 3) {
            plan.old.append({text(1), number(2)});
        } else if (w.first() == "new" && w.size() == 5) {
            // The word order on disk is staged name, then target name. StagedFile takes the target
            // name first, as restoreInto builds it.
            plan.targets.append({text(2), text(1), number(3), quint32(w[4].toULongLong())});
        }
    }
    // Every problem is collected and joined with "; ", so one report names all bad names. The
    // stage's own name check is skipped when it is empty, so it is not reported twice.
    if (plan.stage.isEmpty())
        problems << QStringLiteral("nu numeste dosarul de lucru");
    if (const QString p = planNameProblem(dataDir, plan.stage, true); !plan.stage.isEmpty() && !p.isEmpty())
        problems << p;
    for (const PlanOld &o : std::as_const(plan.old))
        if (const QString p = planNameProblem(dataDir, o.name, false); !p.isEmpty())
            problems << p;
    for (const StagedFile &t : std::as_const(plan.targets))
        for (const QString &name : {t.name, t.staged})
            if (const QString p = planNameProblem(dataDir, name, false); !p.isEmpty())
                problems << p;
    if (!problems.isEmpty()) {
        problem = problems.join(QStringLiteral("; "));
        return PlanRead::Foreign;
    }
    return PlanRead::Sound;
}

// Each named file must be at one of its two possible places, checked stage first. Old files are
// matched by size only, and targets also by checksum. Anything found nowhere goes into the
// returned text, and empty means the plan can be applied.
QString verifyPlan(const QString &dataDir, const Plan &plan)
{
    const QString stage = dataDir + QLatin1Char('/') + plan.stage;
    if (!QFileInfo(stage).isDir())
        return QStringLiteral("dosarul de lucru %1 lipseste").arg(plan.stage);
    QStringList problems;
    for (const PlanOld &o : plan.old) {
        if (!matches(stage + QStringLiteral("/old/") + o.name, o.size, nullptr) &&
            !matches(dataDir + QLatin1Char('/') + o.name, o.size, nullptr))
            problems << QStringLiteral("fisierul vechi %1 nu este nici la locul lui, nici pus deoparte")
                            .arg(o.name);
    }
    for (const StagedFile &t : plan.targets) {
        if (!matches(stage + QLatin1Char('/') + t.staged, t.size, &t.adler) &&
            !matches(dataDir + QLatin1Char('/') + t.name, t.size, &t.adler))
            problems << QStringLiteral("fisierul %1 din arhiva nu se afla in dosarul de lucru").arg(t.name);
    }
    return problems.join(QStringLiteral("; "));
}

// Only targets are looked at, in the data folder, with size and checksum. A plan with no targets
// counts as done.
bool planDone(const QString &dataDir, const Plan &plan)
{
    for (const StagedFile &t : plan.targets)
        if (!matches(dataDir + QLatin1Char('/') + t.name, t.size, &t.adler))
            return false;
    return true;
}

// Old files move aside before any target moves in, because a rename never replaces and the target
// names must be free. An old file already in old/ or already gone is skipped, and so is a staged
// file no longer in the stage. A rerun therefore only does what is left. The first failure returns
// at once and leaves a partial swap for undoPlan.
QString applyPlan(const QString &dataDir, const Plan &plan)
{
    const QString stage = dataDir + QLatin1Char('/') + plan.stage;
    const QString old = stage + QStringLiteral("/old");
    if (!QFileInfo(old).isDir() && !QDir().mkdir(old))
        return QStringLiteral("In dosarul de date %1 nu se poate scrie.").arg(NativePath(dataDir));
    for (const PlanOld &o : plan.old) {
        const QString from = dataDir + QLatin1Char('/') + o.name;
        if (!present(old + QLatin1Char('/') + o.name) && present(from) &&
            !rename(from, old + QLatin1Char('/') + o.name))
            return QStringLiteral("Fisierul %1 nu poate fi inlocuit (este deschis in alt program?).")
                .arg(NativePath(from));
    }
    for (const StagedFile &t : plan.targets) {
        const QString from = stage + QLatin1Char('/') + t.staged;
        const QString to = dataDir + QLatin1Char('/') + t.name;
        if (present(from) && !rename(from, to))
            return QStringLiteral("Fisierul %1 nu poate fi pus in dosarul de date.").arg(NativePath(to));
    }
    platform::syncFolder(dataDir);
    return {};
}

// The steps are undone in reverse order. Targets go back to the stage only when the stage copy is
// missing and the target exists; then every old file still aside goes back.
bool undoPlan(const QString &dataDir, const Plan &plan)
{
    const QString stage = dataDir + QLatin1Char('/') + plan.stage;
    const QString old = stage + QStringLiteral("/old");
    bool ok = true;
    for (qsizetype i = plan.targets.size() - 1; i >= 0; --i) {
        const QString staged = stage + QLatin1Char('/') + plan.targets[i].staged;
        const QString placed = dataDir + QLatin1Char('/') + plan.targets[i].name;
        if (!present(staged) && present(placed))
            ok = rename(placed, staged) && ok;
    }
    for (qsizetype i = plan.old.size() - 1; i >= 0; --i) {
        const QString aside = old + QLatin1Char('/') + plan.old[i].name;
        if (present(aside))
            ok = rename(aside, dataDir + QLatin1Char('/') + plan.old[i].name) && ok;
    }
    platform::syncFolder(dataDir);
    return ok;
}

} // namespace kovara::archive
