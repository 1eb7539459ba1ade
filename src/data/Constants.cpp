/*
 * Keeps the municipality constants from the CONSTANTE section of the settings file in one
 * process-wide MunicipalityConstants. LoadConstants fills it through ReadConstants, and
 * SaveConstants writes it back through WriteSettings. When reading, the two day terms are checked
 * against their bounds and fall back to their defaults, and the county is kept only when it is one
 * of the fixed list. Before saving, SaveConstants reads the file again, so the directorate keys
 * and day terms are written only when they differ from what the file already gives.
 */
#include "data/IniFile.h"
#include "data/Settings.h"

namespace kovara {
namespace {

// Every key read or written here lives under this one section.
const QString kSection = QStringLiteral("CONSTANTE");

// The term's effective value in this file: absent, non-numeric or out-of-range text gives
// term.fallback through DaysTermValue.
int termOf(const IniFile &ini, const DaysTerm &term)
{
    return DaysTermValue(term, ini.value(kSection, QLatin1String(term.key)));
}

} // namespace

// For example, a stored " 30 " within the bounds gives 30, while "abc", "" or a number outside
// [min, max] gives term.fallback.
int DaysTermValue(const DaysTerm &term, const QString &stored)
{
    return DaysTermAccepts(term, stored) ? stored.trimmed().toInt() : term.fallback;
}

bool DaysTermAccepts(const DaysTerm &term, const QString &typed)
{
    const QString text = typed.trimmed();
    // Only digits are allowed after trimming, so "+5" and "-3" are refused even though toInt would
    // take them. Empty text passes this loop but fails toInt below.
    for (QChar ch : text)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    bool ok = false;
    const int days = text.toInt(&ok);
    // toInt also fails on overflow, so a text such as "99999999999" is refused rather than
    // wrapped.
    return ok && days >= term.min && days <= term.max;
}

// Pointers to members let ReadConstants and SaveConstants each handle the four directorate fields
// in one loop.
const std::array<ConstantKey, 4> &DirectorateKeys()
{
    static const std::array<ConstantKey, 4> keys{{{"CODDG", &MunicipalityConstants::CODDG},
                                                  {"DENUMDG", &MunicipalityConstants::DENUMDG},
                                                  {"CODDM", &MunicipalityConstants::CODDM},
                                                  {"DENUMDM", &MunicipalityConstants::DENUMDM}}};
    return keys;
}

MunicipalityConstants &Constants()
{
    // Built on first use and shared by the whole program; LoadConstants replaces it as a whole.
    static MunicipalityConstants constants;
    return constants;
}

// Order matters: CountyCode returns position plus one, so these 42 names give codes 1 to 42.
const QStringList &Counties()
{
    static const QStringList counties{
        "ALBA",     "ARAD",      "ARGES",     "BACAU",     "BIHOR",         "BISTRITA-NASAUD",
        "BOTOSANI", "BRASOV",    "BRAILA",    "BUZAU",     "CARAS-SEVERIN", "CALARASI",
        "CLUJ",     "CONSTANTA", "COVASNA",   "DAMBOVITA", "DOLJ",          "GALATI",
        "GIURGIU",  "GORJ",      "HARGHITA",  "HUNEDOARA", "IALOMITA",      "IASI",
        "ILFOV",    "MARAMURES", "MEHEDINTI", "MURES",     "NEAMT",         "OLT",
        "PRAHOVA",  "SATU-MARE", "SALAJ",     "SIBIU",     "SUCEAVA",       "TELEORMAN",
        "TIMIS",    "TULCEA",    "VASLUI",    "VALCEA",    "VRANCEA",       "BUCURESTI"};
    return counties;
}

// Matched trimmed and without regard to case: "alba " gives 1 and "bucuresti" gives 42. An unknown
// or empty name gives 0.
int CountyCode(const QString &county)
{
    const QStringList &counties = Counties();
    const QString wanted = county.trimmed();
    for (qsizetype i = 0; i < counties.size(); ++i) {
        if (counties[i].compare(wanted, Qt::CaseInsensitive) == 0)
            return int(i) + 1;
    }
    return 0;
}

// A missing settings file is not an error: IniFile::load gives an empty file, so every text
// becomes empty and both terms take their fallbacks.
void LoadConstants()
{
    // One reading of the file; the constants in memory change only when it
    // succeeds.
    Constants() = ReadConstants(SettingsPath());
}

MunicipalityConstants ReadConstants(const QString &settingsFile)
{
    const IniFile ini = IniFile::load(settingsFile);
    MunicipalityConstants c;
    c.PRIMARIA = ini.value(kSection, QStringLiteral("PRIMARIA"));
    c.LOCALIT = ini.value(kSection, QStringLiteral("LOCALIT"));
    // Uppercased and then matched exactly against the list: "cluj" is stored as "CLUJ", and any
    // name not in the list leaves JUDET empty.
    const QString county = ini.value(kSection, QStringLiteral("JUDET")).toUpper();
    c.JUDET = Counties().contains(county) ? county : QString();
    c.PRIMAR = ini.value(kSection, QStringLiteral("PRIMAR"));
    c.SECRETAR = ini.value(kSection, QStringLiteral("SECRETAR"));
    c.DIRECTOR = ini.value(kSection, QStringLiteral("DIRECTOR"));
    c.INTOCMIT = ini.value(kSection, QStringLiteral("INTOCMIT"));
    c.AVIZAT = ini.value(kSection, QStringLiteral("AVIZAT"));
    c.CF = ini.value(kSection, QStringLiteral("CF"));
    for (const ConstantKey &k : DirectorateKeys())
        c.*k.value = ini.value(kSection, QLatin1String(k.key));
    c.ZILEDISP = termOf(ini, kRequestDaysTerm);
    c.ZILESALV = termOf(ini, kBackupDaysTerm);
    return c;
}

void SaveConstants()
{
    const MunicipalityConstants &c = Constants();
    // These nine fields are always written, whatever the file held.
    QList<std::pair<QString, QString>> values{{QStringLiteral("PRIMARIA"), c.PRIMARIA},
                                              {QStringLiteral("LOCALIT"), c.LOCALIT},
                                              {QStringLiteral("JUDET"), c.JUDET},
                                              {QStringLiteral("PRIMAR"), c.PRIMAR},
                                              {QStringLiteral("SECRETAR"), c.SECRETAR},
                                              {QStringLiteral("DIRECTOR"), c.DIRECTOR},
                                              {QStringLiteral("INTOCMIT"), c.INTOCMIT},
                                              {QStringLiteral("AVIZAT"), c.AVIZAT},
                                              {QStringLiteral("CF"), c.CF}};
    // The terms and the directorates only when they change what the file
    // gives: a settings file without them keeps reading as before and stays
    // as it was.
    const IniFile stored = IniFile::load(SettingsPath());
    // Raw stored text is compared with the field, so an absent key and an empty field count as
    // equal and nothing is added.
    for (const ConstantKey &k : DirectorateKeys())
        if (stored.value(kSection, QLatin1String(k.key)) != c.*k.value)
            values.append({QLatin1String(k.key), c.*k.value});
    for (const auto &[term, days] :
         {std::pair{kRequestDaysTerm, c.ZILEDISP}, std::pair{kBackupDaysTerm, c.ZILESALV}})
        if (termOf(stored, term) != days)
            values.append({QLatin1String(term.key), QString::number(days)});
    WriteSettings(kSection, values);
}

} // namespace kovara
