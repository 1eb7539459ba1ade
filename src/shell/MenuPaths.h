#pragma once

// The one table of the main window's commands as the clerk reaches them:
// the report menu's entries, the blank forms, and the paths of the windows
// that resolve what is pending. The main window builds its menus from it,
// the pending items name their windows from it; a path is written once.

#include <QList>
#include <QString>
#include <QStringList>

namespace kovara {

// Every leaf of "Rapoarte", with "Rapoarte" first.
const QList<QStringList> &ReportMenuPaths();
// Every entry of "Formulare", with "Formulare" first.
const QList<QStringList> &FormMenuPaths();

// The windows that resolve the pending items.
// "Cereri" › "Numerotare dispozitii": the request list's numbering.
const QStringList &NumberingPath();
// "Rapoarte" › "Alocatie pentru copii nou-nascuti" › "Raportare Ministerul Muncii".
const QStringList &MinistryReportPath();
// "Rapoarte" › "Trusou pentru nou-nascuti" › "Situatie statistica semestriala".
const QStringList &SemesterStatisticsPath();
// "Salvare" › "Salveaza baza de date".
const QStringList &BackupPath();

// A path as the clerk reads it: "Rapoarte › Trusou pentru nou-nascuti › ...".
QString MenuPathText(const QStringList &path);

} // namespace kovara
