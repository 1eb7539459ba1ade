#pragma once

// Connects "De rezolvat" (the journal area's pending panel) to the windows
// that resolve each item: the request list's numbering, the ministry
// report's month dialog, the semester statistics dialog and the backup
// window. The panel shows itself once the startup work has run when
// something is pending.

namespace kovara {

class AccessState;
class MainWindow;
class PendingPanel;
class RequestListWindow;
class StartupWindow;
struct SelectionDialogSet;

// Creates the panel over the program's workspace and today's date, installs
// it on the main window's "De rezolvat" and after the startup. A window
// that changes data opens only with access granted: while the program is
// locked the administrator login runs first.
PendingPanel *installPending(MainWindow *mainWindow, AccessState *access, RequestListWindow *requestList,
                             const SelectionDialogSet &selection, StartupWindow *startup);

} // namespace kovara
