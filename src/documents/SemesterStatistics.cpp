/*
 * Counts the layette requests granted in one half-year and turns the figures into the statistics
 * template's placeholders. CountSemester selects the granted rows through GrantedInPeriod, sums
 * the amounts in ten-thousandths, and counts the children by the sex their codes give.
 * CurrencyText formats that sum, and StatisticsValues pairs the figures with the municipality
 * constants.
 */
#include "documents/SemesterStatistics.h"
#include "base/FileNames.h"

#include "base/Paths.h"
#include "data/RequestKinds.h"
#include "data/RequestTable.h"
#include "engines/dbf/Query.h"
#include "engines/dbf/SqlEngine.h"
#include "shell/CNP.h"

#include <QDir>
#include <cmath>

namespace kovara {

Semester SemesterBounds(int semester, int year)
{
    // Any semester other than 2 gives the first half, 1 January to 30 June.
    if (semester == 2)
        return {QDate(year, 7, 1), QDate(year, 12, 31)};
    return {QDate(year, 1, 1), QDate(year, 6, 30)};
}

QString CurrencyText(qint64 tenThousandths)
{
    const bool negative = tenThousandths < 0;
    // The sign is set aside so that the integer division and remainder work on a non-negative
    // value.
    const quint64 magnitude = negative ? quint64(-tenThousandths) : quint64(tenThousandths);
    QString text = QString::number(magnitude / 10000);
    if (const quint64 fraction = magnitude % 10000) {
        // The fraction is padded to four digits and its trailing zeros dropped. For example,
        // -12345600 gives 1234 and 5600, then "56", then "-1234.56"; 50000 gives "5" with no
        // point.
        QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return negative ? QLatin1Char('-') + text : text;
}

SemesterFigures CountSemester(const Workspace &ws, int semester, int year)
{
    const Semester s = SemesterBounds(semester, year);
    const RequestCondition granted = GrantedInPeriod(LayetteTip(), s.from, s.to);
    Query q(ws.database());
    q.open(QStringLiteral("SELECT CNP1, CNP2, CNP3, CUANTUM, NRCOPII FROM %1 WHERE %2")
               .arg(ws.requestTable(), granted.sql),
           granted.values);
    SemesterFigures f;
    for (q.first(); !q.eof(); q.next()) {
        // Each amount is rounded to whole ten-thousandths before it is added, so the sum is kept
        // in integers instead of adding floating-point amounts.
        f.totalTenThousandths += std::llround(q.amount(QStringLiteral("CUANTUM")) * 10000.0);
        const int children = CountedChildren(q.integer(QStringLiteral("NRCOPII")));
        f.children += children;
        for (int child = 1; child <= children; ++child) {
            const QString code = q.text(QStringLiteral("CNP%1").arg(child)).trimmed();
            // A code that Corect rejects, or whose sex is Unknown, is counted in withoutCode
            // instead of as a boy or a girl.
            const CnpSex sex = Corect(code) ? SexOf(code) : CnpSex::Unknown;
            if (sex == CnpSex::Male)
                ++f.boys;
            else if (sex == CnpSex::Female)
                ++f.girls;
            else
                ++f.withoutCode;
        }
    }
    return f;
}

PlaceholderValues StatisticsValues(const MunicipalityConstants &c, int semester, int year,
                                   const SemesterFigures &f)
{
    // Unlike the disposition values, these go in as stored, without capitals.
    return {
        {QStringLiteral("[LOCALITATE]"), c.PRIMARIA},
        {QStringLiteral("[SEMESTRU]"), QString::number(semester)},
        {QStringLiteral("[ANUL]"), QString::number(year)},
        {QStringLiteral("[NRCOPII]"), QString::number(f.children)},
        {QStringLiteral("[TOTAL]"), CurrencyText(f.totalTenThousandths)},
        {QStringLiteral("[MASC]"), QString::number(f.boys)},
        {QStringLiteral("[FEM]"), QString::number(f.girls)},
        {QStringLiteral("[FARACNP]"), QString::number(f.withoutCode)},
        {QStringLiteral("[PRIMAR]"), c.PRIMAR},
        {QStringLiteral("[INTOCMIT]"), c.INTOCMIT},
    };
}

QString StatisticsTitle()
{
    return QStringLiteral("Statistica");
}

QString StatisticsNoFreeNameText(const QString &programDir)
{
    return QStringLiteral("Nu pot scrie in ") + QDir::toNativeSeparators(programDir) +
           QStringLiteral("!\rSalvati, dezinstalati si reinstalati programul in alta parte!");
}

} // namespace kovara
