// Qt's own dialogs in German whatever language the environment asks for: the buttons of
// message boxes, the file dialog as the session menu opens it, a text field's menu and the
// names of keys; and English again once the translation is gone.

#include "qt_german.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The program is German whatever the locale says; an English one must not matter.
class QtGerman : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(previous_); }

private:
    QLocale previous_;
};

// A text as it is read: without the marks of the keyboard shortcuts, which the translators
// place, and without the shortcut that a menu item shows after a tab.
QString Shown(QString text)
{
    return text.remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
}

template <typename T>
QStringList ShownTexts(const QList<T*>& items)
{
    QStringList texts;
    for (const T* item : items)
        texts.push_back(Shown(item->text()));
    return texts;
}

TEST_F(QtGerman, MessageBoxButtons)
{
    const struct {
        QMessageBox::StandardButton Button;
        const char* English;
        const char* German;
    } cases[] = {
        {QMessageBox::Cancel, "Cancel", "Abbrechen"},  {QMessageBox::Save, "Save", "Speichern"},
        {QMessageBox::Open, "Open", "Öffnen"},          {QMessageBox::Close, "Close", "Schließen"},
        {QMessageBox::Yes, "Yes", "Ja"},                {QMessageBox::No, "No", "Nein"},
        {QMessageBox::Discard, "Discard", "Verwerfen"},
    };
    const auto buttonText = [](QMessageBox::StandardButton button) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Titel"), QStringLiteral("Text"), button);
        return Shown(box.button(button)->text());
    };
    {
        const TQtGerman german;
        ASSERT_TRUE(german.Loaded());
        for (const auto& c : cases)
            EXPECT_EQ(buttonText(c.Button), QString::fromUtf8(c.German)) << c.English;
    }
    for (const auto& c : cases)
        EXPECT_EQ(buttonText(c.Button), QString::fromUtf8(c.English)) << "without the translation";
}

// Qt's own file dialog, the one the window gets where the desktop offers none.
TEST_F(QtGerman, FileDialog)
{
    const TQtGerman german;
    ASSERT_TRUE(german.Loaded());
    QFileDialog dialog(nullptr, QStringLiteral("Sitzung speichern"), QString(),
                       QStringLiteral("Sitzungen (*.txt);;Alle Dateien (*)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList labels = ShownTexts(dialog.findChildren<QLabel*>());
    for (const char* label : {"Suchen in:", "Dateiname:", "Dateien des Typs:"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(label))) << label << " in " << labels.join(" | ").toStdString();
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    const QStringList texts = ShownTexts(buttons->buttons());
    for (const char* button : {"Speichern", "Abbrechen"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(button))) << button << " in " << texts.join(" | ").toStdString();
    for (const QString& text : labels + texts)
        for (const char* english : {"Look in", "File name", "Files of type", "Save", "Cancel"})
            EXPECT_FALSE(text.contains(QLatin1String(english))) << text.toStdString();
}

TEST_F(QtGerman, TextFieldMenuAndKeyNames)
{
    const TQtGerman german;
    ASSERT_TRUE(german.Loaded());
    QLineEdit field;
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    const QStringList items = ShownTexts(menu->actions());
    for (const char* item : {"Rückgängig", "Ausschneiden", "Einfügen", "Alles auswählen"})
        EXPECT_TRUE(items.contains(QString::fromUtf8(item)))
            << item << " in " << items.join(" | ").toStdString();
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_S).toString(QKeySequence::NativeText), QStringLiteral("Strg+S"));
}

} // namespace
