#include "screen_zoom.h"

#include "screen_fit.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QString>

#include <optional>

std::string ZoomToScreen(const std::string& zoom, char* programName)
{
    const double wanted = QString::fromStdString(zoom).toDouble();
    std::optional<double> lowered;
    QSize available;
    if (wanted > 1) {
        // Only the platform knows the screen, and only once it runs: an application of its
        // own asks it, at Qt's own scale, before the one with the zoom starts.
        qunsetenv("QT_SCALE_FACTOR");
        int argc = 1;
        char* argv[] = {programName, nullptr};
        const QGuiApplication probe(argc, argv);
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            available = screen->availableGeometry().size();
        if (!available.isEmpty())
            lowered = LoweredZoom(wanted, MainClientSize, FrameAllowance, available);
    }
    const QByteArray factor = lowered ? QByteArray::number(*lowered) : QByteArray(zoom.c_str());
    qputenv("QT_SCALE_FACTOR", factor);
    if (!lowered)
        return {};
    return "--zoom " + zoom + " does not fit the screen's " + std::to_string(available.width()) + "x" +
           std::to_string(available.height()) + " pixels; the window is drawn " + factor.toStdString() +
           " times larger";
}
