#pragma once

#include <QTranslator>

// Qt's own texts in German, as the window's are: the buttons and labels of its file dialogs
// and message boxes, the menus of its text fields, the names of keys. Whatever language
// the environment asks for, since the program speaks German only. Installed in the
// application for as long as this object lives, so it is made after the application.
// Without Qt's German catalogue (Debian's qt6-translations-l10n) they stay in English.
class TQtGerman final {
public:
    TQtGerman();
    ~TQtGerman();
    TQtGerman(const TQtGerman&) = delete;
    TQtGerman& operator=(const TQtGerman&) = delete;

    bool Loaded() const { return loaded_; }

private:
    QTranslator translator_;
    bool loaded_ = false;
};
