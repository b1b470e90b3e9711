#pragma once

#include <QAbstractNativeEventFilter>

class QWidget;

// Closes a window whose native window was destroyed under the program (by another
// client, as `xdotool windowclose` does), so that the program ends as on a normal close
// instead of running its frames on for no window. Qt itself does not notice: it goes on
// as if the window were merely hidden.
class TWindowDestroyedFilter final : public QAbstractNativeEventFilter {
public:
    explicit TWindowDestroyedFilter(QWidget& window);
    ~TWindowDestroyedFilter() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QWidget& window_;
};
