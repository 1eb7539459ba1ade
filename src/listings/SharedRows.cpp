#include "listings/SharedRows.h"

#include "data/RequestKinds.h"
#include "engines/dbf/SqlEngine.h"
#include "shell/TextHelpers.h"

namespace kovara {

CentralizerRows::CentralizerRows(Database &db, const QString &requests, const QString &workPath,
                                 WorkTable::AtEnd atEnd, const QDate &from, const QDate &to)
    : m_work(db, workPath,
             QStringLiteral("SUBSEMN CHAR(32), CNP CHAR(13), ADRESA CHAR(60), COPIL CHAR(32), CNPC CHAR(13), "
                            "NRDISP DECIMAL(9,0), CUANTUM DECIMAL(6,0), NRCOPII DECIMAL(6,0), "
                            "SUMA DECIMAL(12,2), IDCERERE DECIMAL(10,0), NRCOPIL DECIMAL(1,0), "
                            "DATADISP DATE"),
             atEnd)
    , m_rows(db)
{
    const QString table = m_work.table();
    const RequestCondition granted = GrantedInPeriod(LayetteTip(), from, to);
    // The request's amount in cents, split among the children it counts in
    // whole cents: every child but the last takes the quotient, the last one
    // the rest, so that the shares add up to the amount granted (100 among
    // 3: 33.33, 33.33, 33.34).
    const QString amount = QStringLiteral("CAST(ROUND(CUANTUM * 100) AS INTEGER)");
    const QString children = CountedChildrenSql();
    const QString share =
        QStringLiteral("(CASE WHEN %3 = %2 THEN %1 - (%1 / %2) * (%2 - 1) ELSE %1 / %2 END) / 100.0")
            .arg(amount, children);
    for (int child = 1; child <= 3; ++child) {
        db.exec(
            QStringLiteral("INSERT INTO %1\n(SUBSEMN, CNP, ADRESA, NRDISP, CUANTUM, NRCOPII, COPIL, CNPC, "
                           "SUMA, IDCERERE, NRCOPIL, DATADISP)\n"
                           "SELECT SUBSEMN, CNP, ADRESA, NRDISP, CUANTUM, NRCOPII,\nCOPIL%3, CNP%3, %5, "
                           "IDCERERE, %3, DATADISP\nFROM %2\nWHERE %4 AND %6 >= %3")
                .arg(table, requests, QString::number(child), granted.sql, share.arg(child), children),
            granted.values);
    }
    // Each request's children together, in the request's order, the
    // requests by disposition number (and, for numbers that begin again in
    // another year, by date and identifier).
    m_rows.open(QStringLiteral("SELECT SUBSEMN, CNP, ADRESA, NRDISP, SUMA, COPIL, CNPC FROM %1\n"
                               "ORDER BY NRDISP, DATADISP, IDCERERE, NRCOPIL")
                    .arg(table));
}

void CentralizerRows::finish()
{
    m_rows.close();
    m_work.finish();
}

void OpenMinistryRows(Query &rows, const QString &requests, int month, int year)
{
    rows.open(
        QStringLiteral("SELECT NR AS CERENR, DINDATA AS CEREDATA, SUBSEMN, CNP, ADRESA,\n"
                       "TRIM(COALESCE(BISERIA, '') || ' ' || COALESCE(BINR, '')) AS BI, COPIL1,\n"
                       "CNP1, NRDISP, DATADISP, CUANTUM, ALCATE\nFROM %1\nWHERE TIP = ? AND PTLUNA = ?\n"
                       "ORDER BY NRDISP")
            .arg(requests),
        {NewbornTip(), MonthPaidText(month, year)});
}

} // namespace kovara
