#pragma once

#include <QIcon>
#include <QString>

// The program's icon at every size it is rendered in, from the compiled-in resource.
QIcon WindowIcon();

// The name of the installed menu entry, without ".desktop": desktops that match windows to
// entries by it then show the entry's name and icon for the window.
QString DesktopEntryName();
