#include "tahoma.h"

#include <QFontDatabase>

// Registers the Tahoma font file with the application's font database.
void LoadTahoma()
{
    QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
}
