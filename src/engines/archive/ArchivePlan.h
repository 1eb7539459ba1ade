#pragma once

// The plan of a restore's swap, written to disk before the first rename so
// that a restore cut short (a crash, a kill) is finished by the next process
// that writes: the old files go into <stage>/old, then each staged file
// becomes its target. Every step can be told done or not from what exists,
// so applying or undoing a plan twice does no harm.
//
// The plan is bound to what it moves: the archive (path and size), each
// staged file with its size and Adler-32 (the archive's checksums), each
// old file with its size, and a checksum of the plan's own text. A plan is
// followed only when all of it is found as written (verifyPlan), before
// anything moves.

#include "engines/archive/Archive.h"

#include <QString>
#include <QStringList>

namespace kovara::archive {

struct PlanOld
{
    QString name;
    qint64 size = 0;
};

struct Plan
{
    QString archive;
    qint64 archiveSize = 0;
    QString stage; // folder name inside the data folder
    QList<PlanOld> old;
    QList<StagedFile> targets; // name: the target in the data folder
};

QString planPath(const QString &dataDir);

// Writes the plan whole (or throws, nothing written).
void writePlan(const QString &dataDir, const Plan &plan);

enum class PlanRead {
    Absent, // no plan file
    Sound,  // a plan of this program, every name inside the data folder
    Foreign // a file that is no plan the restore wrote; `problem` says why
};
PlanRead readPlan(const QString &dataDir, Plan &plan, QString &problem);

// Whether every file the plan names is where it can be: each staged file
// in the stage or already at its target, each old file in the data folder
// or already aside, with its size and checksum. Empty when so.
QString verifyPlan(const QString &dataDir, const Plan &plan);

// Whether every staged file is already at its target, as the plan names it
// (the swap is done; only the scratch folder and the plan are left).
bool planDone(const QString &dataDir, const Plan &plan);

// Carries the plan through; returns the failure, or an empty text.
QString applyPlan(const QString &dataDir, const Plan &plan);
// Puts the old files back; true when every one is back.
bool undoPlan(const QString &dataDir, const Plan &plan);

// Size and Adler-32 of a file's bytes; false when it cannot be read.
bool fileChecksum(const QString &path, qint64 &size, quint32 &adler);

} // namespace kovara::archive
