#pragma once

// Qt's own dialogs and texts in Romanian: the file and folder choosers, the
// print dialog and preview, the buttons of message boxes, an edit field's
// menu, the errors Qt reports ("Existing file ... is not writable").

namespace kovara {

// Installs the Romanian texts in the application (idempotent); false when
// they could not be loaded.
bool InstallQtRomanian();

// Before the application is made: the dates Qt's own file chooser shows
// (its "Data modificarii" column) in Romanian, "13.12.2026 10:15" and not
// "13 Dec 2026", whatever language the desktop's session is in. The
// program's own dates keep their fixed form (shell/Formats.h). Nothing
// changes where the session already names a locale for everything
// (LC_ALL).
void UseRomanianDatesInQtDialogs();

} // namespace kovara
