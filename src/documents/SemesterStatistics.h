#pragma once

// The semester statistics of the layettes: how many children, boys and
// girls, and the total amount of the layettes granted by dispositions dated
// in a semester, filled into the template Statistic.rtf of the data folder.

#include "documents/Dispositions.h"

#include <QDate>
#include <QString>

namespace kovara {

// First semester 1 January to 30 June, second 1 July to 31 December.
struct Semester
{
    QDate from;
    QDate to;
};
Semester SemesterBounds(int semester, int year);

struct SemesterFigures
{
    qint64 children = 0;
    qint64 totalTenThousandths = 0; // the amounts added as currency (4 decimals)
    int boys = 0;
    int girls = 0;
    int withoutCode = 0; // children whose code is missing or fails the check
};

// An amount in ten-thousandths as the document writes it: no thousands
// separator, "." before the decimals, decimals only when there are any
// ("300", "300.5").
QString CurrencyText(qint64 tenThousandths);

// Counts the layettes granted by dispositions dated in the semester
// (GrantedInPeriod): total the sum of CUANTUM; children the children each
// request counts (CountedChildren of NRCOPII: CNP1, then CNP2, CNP3 only as
// far as NRCOPII goes, never a code left in a later column). Each such child
// is a boy or a girl by the code's sex (SexOf) when the code passes the
// check, otherwise it counts among those without a valid code, so that
// boys + girls + withoutCode = children.
SemesterFigures CountSemester(const Workspace &ws, int semester, int year);

// The placeholders of Statistic.rtf, in order; [FARACNP] the children
// without a valid code, [PRIMAR] and [INTOCMIT] the names under the
// signatures.
PlaceholderValues StatisticsValues(const MunicipalityConstants &c, int semester, int year,
                                   const SemesterFigures &f);

QString StatisticsTitle(); // "Statistica"
QString StatisticsNoFreeNameText(const QString &programDir);

struct StatisticsRun
{
    int semester = 1;
    int year = 0;
    QString output;      // the document; empty: the first free of 0.rtf .. 99.rtf of the program folder
    Workspace workspace; // the requests, the template, the program folder and PRIMARIA
};

// Counts and writes the document; returns its path. A data folder without
// the template gets it first (StatisticsTemplateIn); a broken template and
// no free output name stop with DocumentRefusal, before anything is written.
QString WriteStatistics(const StatisticsRun &run);

} // namespace kovara
