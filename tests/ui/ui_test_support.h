#pragma once

// Shared by the UI tests: a fixture that builds the real window from the program's start
// seed, and small helpers to find its controls, run idle calls, replay the random source
// and read colours off its pictures.

#include "main_window.h"
#include "image_paint.h"
#include "mouse_up_button.h"
#include "numeric.h"
#include "raster_canvas.h"
#include "session_menu.h"
#include "slider.h"
#include "state_dump.h"
#include "../world_replay.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace uitest {

// What `dump` would print of the window now.
inline std::string DumpOf(const TVivoRazuv& window)
{
    std::ostringstream out;
    WriteDump(window.Simulation(), out);
    return out.str();
}

// The event loop, with the idle calls it makes, for `ms` milliseconds or until `until`
// holds; returns whether it held.
inline bool Spin(int ms, const std::function<bool()>& until = {})
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (until && until())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return until && until();
}

// The event loop until the session opened in `window` has played, `ms` at most.
inline bool PlayToTheEnd(const TVivoRazuv& window, int ms = 60000)
{
    return Spin(ms, [&window] { return !window.Replaying(); });
}

inline std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

constexpr TColor Yellow = 0x00FFFF;
constexpr TColor White = 0xFFFFFF;

// A QRgb (0xAARRGGBB) as the model's 0x00BBGGRR.
inline TColor FromQRgb(QRgb p)
{
    return TColor(qRed(p)) | TColor(qGreen(p)) << 8 | TColor(qBlue(p)) << 16;
}

// The grey of level v, written out rather than taken from the model.
inline TColor GreyOf(int32_t v)
{
    return TColor(v) * 0x010101u;
}

// Nearest integer of n / 2 for n ≥ 0, ties to even.
inline int32_t HalfRoundedEven(int32_t n)
{
    const int32_t q = n / 2;
    return (n % 2 != 0 && q % 2 != 0) ? q + 1 : q;
}

inline std::string Hex(TColor c)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", c);
    return text;
}

// Every test starts where the program starts: a fresh window, its world at seed 0, shown as
// the program shows it (off-screen here). The event loop is not spun unless a test does
// it, so no idle frame runs behind a test's back.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<TVivoRazuv>();
        window->show();
    }

    void TearDown() override
    {
        window.reset();
    }

    TVivoRazuv& W() { return *window; }
    const TWorld& World() const { return window->World(); }

    template <typename T>
    T* Find(const QString& name) const
    {
        T* child = window->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << "no control named " << name.toStdString();
        return child;
    }
    TSlider* Slider(const QString& name) const { return Find<TSlider>(name); }
    QLabel* Label(const QString& name) const { return Find<QLabel>(name); }
    std::string Text(const QString& labelName) const
    {
        QLabel* label = Label(labelName);
        return label ? label->text().toStdString() : std::string("<missing>");
    }

    // One idle call with done true on entry, as the application makes it; returns done.
    bool Idle()
    {
        bool done = true;
        window->ApplicationEvents1Idle(done);
        return done;
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Idle();
    }

    // The pointer arriving at `pos` of `widget` with no button held. QTest::mouseMove does
    // that through QCursor::setPos and processEvents, which would spin the event loop and
    // with it the window's idle frames; this sends the same move event straight to the
    // widget, as QTest does for every other mouse action.
    static void Hover(QWidget* widget, QPoint pos)
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(pos), QPointF(widget->mapToGlobal(pos)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

    // A market where the user puts one: the mouse moves there, then a left click.
    void ClickImage(QPoint pos)
    {
        Hover(window->ImagePaint, pos);
        QTest::mouseClick(window->ImagePaint, Qt::LeftButton, Qt::NoModifier, pos);
    }

    // The window becomes the active one and `widget` takes the keyboard focus, so that
    // keys go where a user's would.
    void FocusOn(QWidget* widget)
    {
        QApplication::setActiveWindow(window.get());
        widget->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), widget) << widget->objectName().toStdString();
    }

    // Clicks a check box on its indicator.
    static void ClickCheckBox(QCheckBox* box)
    {
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
    }

    TColor DisplayPixel(int32_t x, int32_t y) const { return FromQRgb(window->ImagePaint->Picture().pixel(x, y)); }

    // Whether the pixel lies in the box of some market's disc.
    bool UnderMarket(int32_t x, int32_t y) const
    {
        for (const auto& m : World().MarktList)
            if (x >= m->X - m->Radius && x <= m->X + m->Radius && y >= m->Y - m->Radius && y <= m->Y + m->Radius)
                return true;
        return false;
    }

    std::unique_ptr<TVivoRazuv> window;
};

// The window shown and active, as a user has it, with a folder for the sessions it opens.
class ShownWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Opens `text` as the session file `name` in the folder.
    void OpenSession(const char* name, const std::string& text)
    {
        const std::string path = dir.filePath(QString::fromLatin1(name)).toStdString();
        std::ofstream(path, std::ios::binary) << text;
        ASSERT_EQ(W().SessionMenu->OpenSessionFrom(path), "");
    }

    QTemporaryDir dir;
};

} // namespace uitest
