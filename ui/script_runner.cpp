#include "script_runner.h"

#include "facsSteer.h"
#include "image_paint.h"
#include "output_file.h"
#include "script_lines.h"
#include "script_parser.h"
#include "script_text.h"
#include "slider.h"
#include "state_dump.h"

#include <QBuffer>
#include <QCheckBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>

#include <fstream>

namespace {

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

void LeftClick(QWidget* widget, QPoint at)
{
    SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

QString Name(const std::string& name)
{
    return QString::fromStdString(name);
}

// Returns the exit status of a command that cannot complete, or 0.
int Execute(TVivoRazuv& window, const TScriptCommand& command, std::ostream& out, std::ostream& err)
{
    switch (command.Verb) {
    case TScriptVerb::Frames:
        for (int32_t i = 0; i < command.A; ++i) {
            bool done = true;
            window.ApplicationEvents1Idle(done);
        }
        break;
    case TScriptVerb::Mouse:
        SendMouse(window.ImagePaint, QEvent::MouseMove, QPoint(command.A, command.B), Qt::NoButton, Qt::NoButton);
        break;
    case TScriptVerb::Click:
        SendMouse(window.ImagePaint, QEvent::MouseMove, QPoint(command.A, command.B), Qt::NoButton, Qt::NoButton);
        LeftClick(window.ImagePaint, QPoint(command.A, command.B));
        break;
    case TScriptVerb::Slider:
        window.findChild<TSlider*>(Name(command.Name))->SetPosition(command.A);
        break;
    case TScriptVerb::Check:
        window.findChild<QCheckBox*>(Name(command.Name))->setChecked(command.A != 0);
        break;
    case TScriptVerb::Press: {
        auto* button = window.findChild<QPushButton*>(Name(command.Name));
        LeftClick(button, button->rect().center());
        break;
    }
    // Each finished block goes out at once, so that a run cut short keeps it whole.
    case TScriptVerb::Dump:
        WriteDump(window, out);
        out.flush();
        break;
    case TScriptVerb::Cells:
        WriteCells(window, out);
        out.flush();
        break;
    case TScriptVerb::Png: {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        window.ImagePaint->Picture().save(&buffer, "PNG");
        if (const std::string error = WriteOutputFile(command.Name, std::string_view(png.constData(), size_t(png.size())));
            !error.empty()) {
            err << "vivorazuv: cannot write " << ShownScriptText(command.Name) << ": " << error << '\n';
            return 1;
        }
        break;
    }
    }
    return 0;
}

// A dump that never reached its reader is a failed run, not a finished one.
int OutputLost(std::ostream& err)
{
    err << "vivorazuv: cannot write standard output\n";
    return 1;
}

} // namespace

int RunScript(TVivoRazuv& window, const std::string& path, std::ostream& out, std::ostream& err)
{
    std::ifstream script(path, std::ios::binary);
    if (!script) {
        err << "vivorazuv: " << path << ": cannot read the script\n";
        return 2;
    }
    TScriptLines lines(script);
    std::string line;
    while (lines.Next(line)) {
        const TParsedLine parsed = ParseScriptLine(line);
        if (!parsed.Error.empty()) {
            out.flush();
            err << "vivorazuv: " << path << ':' << lines.Number() << ": " << parsed.Error << '\n';
            return 2;
        }
        if (!parsed.Command)
            continue;
        if (const int status = Execute(window, *parsed.Command, out, err); status != 0)
            return status;
        if (!out)
            return OutputLost(err);
    }
    if (lines.Failed()) {
        err << "vivorazuv: " << path << ": cannot read the script\n";
        return 2;
    }
    out.flush();
    return out ? 0 : OutputLost(err);
}
