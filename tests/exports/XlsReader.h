#pragma once

// What an independent reader (Debian's python3-xlrd) sees in a workbook.

#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace kovara::test {

struct XlrdCell
{
    int type = 0; // 0 empty, 1 text, 2 number, 3 date, 4 boolean, 5 error, 6 blank
    QJsonValue value;
    int xf = -1;
    QString format;
    bool bold = false;
    QString font;
    QJsonArray border;
    bool shrink = false; // the text is drawn smaller to fit its cell
    bool wrap = false;
};

struct XlrdSheet
{
    QString name;
    int nrows = 0, ncols = 0;
    QJsonArray merged; // [first row, row after last, first column, column after last]
    QJsonObject heights;
    QHash<QPair<int, int>, XlrdCell> cells; // (row, column) from 0

    XlrdCell at(int row, int column) const { return cells.value({row, column}); }
};

inline bool xlrdAvailable()
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import xlrd")});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Fails the test (and returns no sheet) when xlrd cannot read the file.
inline QList<XlrdSheet> readWithXlrd(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {sourcePath(QStringLiteral("tests/exports/xls_dump.py")), path});
    const bool finished = p.waitForFinished(300000);
    const QByteArray out = p.readAllStandardOutput();
    EXPECT_TRUE(finished && p.exitCode() == 0) << p.readAllStandardError().toStdString();
    QList<XlrdSheet> sheets;
    for (const QJsonValue &sv : QJsonDocument::fromJson(out).array()) {
        const QJsonObject so = sv.toObject();
        XlrdSheet s;
        s.name = so["name"].toString();
        s.nrows = so["nrows"].toInt();
        s.ncols = so["ncols"].toInt();
        s.merged = so["merged"].toArray();
        s.heights = so["heights"].toObject();
        for (const QJsonValue &cv : so["cells"].toArray()) {
            const QJsonObject co = cv.toObject();
            s.cells.insert({co["r"].toInt(), co["c"].toInt()},
                           XlrdCell{co["type"].toInt(), co["value"], co["xf"].toInt(),
                                    co["format"].toString(), co["bold"].toBool(), co["font"].toString(),
                                    co["border"].toArray(), co["shrink"].toBool(), co["wrap"].toBool()});
        }
        sheets << s;
    }
    return sheets;
}

// How the workbook's sheets are laid out for printing (see xls_layout.py):
// per sheet "name", "widths" (column from 1 → characters), "titles" (the
// rows from 1 repeated on every page, [first, last]), "landscape",
// "fit_width". Fails the test when the file cannot be read.
inline QJsonArray layoutWithXlrd(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {sourcePath(QStringLiteral("tests/exports/xls_layout.py")), path});
    const bool finished = p.waitForFinished(300000);
    EXPECT_TRUE(finished && p.exitCode() == 0) << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
}

// What a program takes from the cells, every sheet (see xls_values.py):
// "SHEET R,C TYPE VALUE" lines.
inline QStringList valuesWithXlrd(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {sourcePath(QStringLiteral("tests/exports/xls_values.py")), path});
    const bool finished = p.waitForFinished(300000);
    EXPECT_TRUE(finished && p.exitCode() == 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A long request list export, sheet by sheet (see xls_list_rows.py).
inline QJsonArray listRowsWithXlrd(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {sourcePath(QStringLiteral("tests/exports/xls_list_rows.py")), path});
    const bool finished = p.waitForFinished(300000);
    EXPECT_TRUE(finished && p.exitCode() == 0) << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
}

// What a list of 70,000 requests (ListExportData::addMany) must give: the
// template's sheet full, 65,534 requests under its two heading rows, and the
// other 4,466 on "Lista (2)" under the same heading, numbered on; every
// request's number beside its position.
inline void expectSeventyThousandRows(const QJsonArray &sheets)
{
    ASSERT_EQ(sheets.size(), 2);
    const QJsonObject first = sheets[0].toObject(), second = sheets[1].toObject();
    EXPECT_EQ(first["name"].toString(), QStringLiteral("Lista"));
    EXPECT_EQ(first["nrows"].toInt(), 65536);
    EXPECT_EQ(first["rows"].toInt(), 65534);
    EXPECT_EQ(first["first"].toDouble(), 1);
    EXPECT_EQ(first["last"].toDouble(), 65534);
    EXPECT_TRUE(first["consecutive"].toBool());
    EXPECT_EQ(first["numbered"].toInt(), 65534);
    EXPECT_EQ(second["name"].toString(), QStringLiteral("Lista (2)"));
    EXPECT_EQ(second["nrows"].toInt(), 2 + 4466);
    EXPECT_EQ(second["rows"].toInt(), 4466);
    EXPECT_EQ(second["first"].toDouble(), 65535);
    EXPECT_EQ(second["last"].toDouble(), 70000);
    EXPECT_TRUE(second["consecutive"].toBool());
    EXPECT_EQ(second["numbered"].toInt(), 4466);
    EXPECT_EQ(second["heading"], first["heading"]);
    EXPECT_EQ(first["heading"].toArray().at(0).toArray().at(0).toString(), QStringLiteral("Nr. crt."));
}

} // namespace kovara::test
