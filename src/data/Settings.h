#pragma once

// The settings file Kovara.ini of the data folder and the program's
// registry values. No cache: every call goes to the file or the store.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <utility>

namespace kovara {

// Path of the settings file: DataDir() + "/Kovara.ini"; an existing file
// whose name differs only in letter case (KOVARA.INI) is used as it is.
QString SettingsPath();

// An absent file, section or key reads as the empty text.
QString ReadSetting(const QString &section, const QString &key);
// Creates the file, section and key as needed; on disk when it returns.
// Fails with kovara::Error when the file cannot be written.
void WriteSetting(const QString &section, const QString &key, const QString &value);
// Several keys of one section, in the given order, in one replacement of the
// file: either all of them are on disk or none.
void WriteSettings(const QString &section, const QList<std::pair<QString, QString>> &values);

// The registry key "Software\Sorvent\24" (on Linux a per-user store that
// survives a restart). An absent value reads as the empty text.
QString ReadRegValue(const QString &name);
// Fails with kovara::Error when the key cannot be opened or written.
void WriteRegValue(const QString &name, const QString &value);
// Tests and tools keep the values in this INI file instead (empty: the
// program's own store again).
void setRegistryPath(const QString &iniFile);

// The terms of what is still pending, in whole days (section CONSTANTE,
// keys ZILEDISP and ZILESALV). An absent key, or a stored text that is not
// a whole number within its range, reads as the default; a term is written
// to the settings file only when it differs from what the file gives.
struct DaysTerm
{
    const char *key;
    int fallback, min, max;
};
// A newborn or layette request without a disposition number is pending
// once it is older than this many days.
inline constexpr DaysTerm kRequestDaysTerm{"ZILEDISP", 30, 1, 365};
// The last backup is pending once it is older than this many days.
inline constexpr DaysTerm kBackupDaysTerm{"ZILESALV", 7, 1, 90};
// The term's value of a stored text (the default when it does not fit).
int DaysTermValue(const DaysTerm &term, const QString &stored);
// A typed text accepted for the term: a whole number within its range.
bool DaysTermAccepts(const DaysTerm &term, const QString &typed);

struct MunicipalityConstants
{
    QString PRIMARIA, LOCALIT, JUDET, PRIMAR, SECRETAR, DIRECTOR, INTOCMIT, AVIZAT, CF;
    // The two county directorates annex 3 of the treasury names: the general
    // directorate of social assistance and child protection (DG) and the
    // directorate of labour and social protection (DM), code and name.
    QString CODDG, DENUMDG, CODDM, DENUMDM;
    int ZILEDISP = kRequestDaysTerm.fallback;
    int ZILESALV = kBackupDaysTerm.fallback;
};

// A text constant's key in the section CONSTANTE and its member.
struct ConstantKey
{
    const char *key;
    QString MunicipalityConstants::*value;
};
// The directorates' keys CODDG, DENUMDG, CODDM, DENUMDM, written to the
// settings file only once they differ from what it holds.
const std::array<ConstantKey, 4> &DirectorateKeys();

// The constants held in memory for the whole run.
MunicipalityConstants &Constants();
void LoadConstants();
// The constants as stored in a given settings file (absent keys empty).
MunicipalityConstants ReadConstants(const QString &settingsFile);
void SaveConstants();

// The 42 counties in their official order; the code is position + 1.
const QStringList &Counties();
int CountyCode(const QString &county); // 0 when not in the list

} // namespace kovara
