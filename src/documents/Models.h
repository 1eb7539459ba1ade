#pragma once

// The document templates of the data folder and the models the program
// carries of them. A template missing from the data folder is written from
// its model; one already there, edited by the office or not, is never
// overwritten except by the administrator's restore command.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kovara {

// The four templates the program carries, in the order they are written:
// "Disp3", "Disp4", "Anx3", "Cerere".
const QStringList &ModelNames();

// The bytes of the model `model` ("CERERE", "Disp3", ...; any letter case).
// Fails with kovara::Error for an unknown name.
QByteArray ModelBytes(const QString &model);

// dataDir + "/" + name + ".rtf", found without regard to letter case.
QString TemplatePath(const QString &dataDir, const QString &name);

// Writes the model to `file` when that file does not exist; true when it
// wrote it. Fails with kovara::Error when the file cannot be written.
bool ExtractModel(const QString &model, const QString &file);

// Writes each of the four templates that is missing from the data folder.
void ExtractModels(const QString &dataDir);

// Brings the template `name` ("Disp3", "Disp4", "Anx3", "Statistic") of the
// data folder to the program's current model when it is, byte for byte, an
// older model the program wrote (a template the office edited is never
// touched). True when it replaced it. Fails with kovara::Error when the
// file cannot be written.
bool RefreshUnchangedTemplate(const QString &dataDir, const QString &name);

// The semester statistics template Statistic.rtf of the data folder: the
// office's own when there is one, otherwise written there first from the
// copy the program carries of the one the installation supplies (so that
// every data folder has it, not only the program's own). Fails with
// kovara::Error when it cannot be written.
QString StatisticsTemplateIn(const QString &dataDir);

// The startup upgrade's refresh of the templates (see UpgradeData).
void InstallTemplateRefresh();

} // namespace kovara
