#include "qt_german.h"

#include <QCoreApplication>
#include <QLibraryInfo>

TQtGerman::TQtGerman()
{
    // By its name, not by the locale, which follows the environment.
    loaded_ = translator_.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
              QCoreApplication::installTranslator(&translator_);
}

TQtGerman::~TQtGerman()
{
    if (loaded_)
        QCoreApplication::removeTranslator(&translator_);
}
