/*
 * Measures and formats report text. ReportFont builds the drawing font at a pixel size of ten per
 * point, without hinting, shaping or kerning. metricsOf keeps one Metrics per rounded size and
 * boldness, and TextWidth sums that entry's cached per-character advances, so the repeated
 * measuring inside WrapText stays cheap. NumberText, FixedNumberText and DisplayText turn values
 * into the text the listings show.
 */
#include "engines/report/ReportText.h"

#include <QDate>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <cmath>
#include <map>
#include <memory>

namespace kovara::report {
namespace {

// Text is drawn without shaping and kerning, so that a text's width is the
// sum of its characters' advances: measured once per character and font.
struct Metrics
{
    QFontMetricsF metrics;
    // lineHeight and ascent are in millimetres, converted from painting units with kUnitsPerMm.
    double lineHeight;
    double ascent;
    QHash<char16_t, double> advances; // mm

    // A character is measured the first time it is asked for; later calls are a hash lookup.
    double advance(QChar c)
    {
        auto it = advances.constFind(c.unicode());
        if (it == advances.constEnd())
            it = advances.insert(c.unicode(), metrics.horizontalAdvance(c) / kUnitsPerMm);
        return *it;
    }
};

Metrics &metricsOf(const FontSpec &style)
{
    // The program measures from the user-interface thread only.
    static std::map<std::pair<int, bool>, std::unique_ptr<Metrics>> cache;
    // The key is the size in tenths of a point, rounded as ReportFont rounds its pixel size, so
    // 10.0 pt and 10.04 pt both give 100 and share one entry.
    const auto key = std::make_pair(int(std::lround(style.points * 10)), style.bold);
    auto it = cache.find(key);
    if (it == cache.end()) {
        const QFontMetricsF fm(ReportFont(style));
        // Line height is ascent plus descent, with no leading added.
        auto m = std::make_unique<Metrics>(
            Metrics{fm, (fm.ascent() + fm.descent()) / kUnitsPerMm, fm.ascent() / kUnitsPerMm, {}});
        it = cache.emplace(key, std::move(m)).first;
    }
    return *it->second;
}

} // namespace

QString ReportFontFamily()
{
    // Chosen once per process from the families the font database lists.
    static const QString family = QFontDatabase::families().contains(QStringLiteral("Arial"))
                                      ? QStringLiteral("Arial")
                                      : QStringLiteral("Liberation Sans");
    return family;
}

QFont ReportFont(const FontSpec &style)
{
    QFont font(ReportFontFamily());
    // Painting units are 1/720 inch, ten per point, so 10 pt becomes a pixel size of 100.
    font.setPixelSize(int(std::lround(style.points * 10)));
    font.setBold(style.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::ForceOutline | QFont::PreferNoShaping));
    font.setKerning(false);
    return font;
}

double TextWidth(const FontSpec &style, const QString &text)
{
    Metrics &m = metricsOf(style);
    double width = 0;
    for (const QChar c : text)
        width += m.advance(c);
    return width;
}

double LineHeight(const FontSpec &style)
{
    return metricsOf(style).lineHeight;
}

double Ascent(const FontSpec &style)
{
    return metricsOf(style).ascent;
}

QStringList WrapText(const FontSpec &style, const QString &text, double width)
{
    QStringList lines;
    // A text that already fits is returned whole, blanks included; only a longer text is split at
    // spaces, where runs of blanks collapse to one.
    if (TextWidth(style, text) <= width)
        return lines << text;
    QString line;
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    for (QString word : words) {
        const QString joined = line.isEmpty() ? word : line + u' ' + word;
        if (TextWidth(style, joined) <= width) {
            line = joined;
            continue;
        }
        if (!line.isEmpty())
            lines << line;
        // A word wider than the whole line is cut between characters.
        while (TextWidth(style, word) > width && word.size() > 1) {
            qsizetype n = word.size() - 1;
            while (n > 1 && TextWidth(style, word.left(n)) > width)
                --n;
            lines << word.left(n);
            word = word.mid(n);
        }
        line = word;
    }
    // An all-blank text that does not fit yields one empty line, which keeps the result non-empty.
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

QString NumberText(double value)
{
    if (!std::isfinite(value))
        return QString();
    // Whole values below 1e15 print through qint64, so 204.0 gives "204".
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    const double magnitude = std::fabs(value);
    // Digits before the point, so the decimals fill 15 significant digits: 33.333… has 2 and gets
    // 13 decimals, 0.5 gets 15, and the trailing zeros are then dropped.
    const int whole = magnitude >= 1 ? int(std::floor(std::log10(magnitude))) + 1 : 0;
    QString s = QString::number(value, 'f', qBound(0, 15 - whole, 15));
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    // A tiny negative value such as -1e-20 prints as "-0.000000000000000" and trims to "-0".
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

QString FixedNumberText(double value, int decimals)
{
    if (decimals < 0 || !std::isfinite(value))
        return NumberText(value);
    const double scale = std::pow(10.0, decimals);
    // Rounds the scaled value with std::round: 33.3333 with 2 decimals scales to 3333.33, rounds
    // to 3333 and prints "33.33".
    const double rounded = std::round(value * scale) / scale;
    QString s = QString::number(rounded, 'f', decimals);
    // A small negative value that rounds to zero would print "-0.00"; the sign is dropped.
    if (rounded == 0 && s.startsWith(u'-'))
        s.remove(0, 1);
    return s;
}

QString DisplayText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::Double:
    case QMetaType::Float:
        return NumberText(value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(value.toLongLong());
    default:
        break;
    }
    // Every other type goes through toString; only trailing blanks are removed, and leading blanks
    // stay.
    QString s = value.toString();
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    s.truncate(n);
    return s;
}

} // namespace kovara::report
