#pragma once

#include <QPushButton>

#include <array>

// A push button that also reports mouse releases: the release of a left press made on it,
// wherever that release is, and the release of a right or middle press made anywhere in
// the application, when it is over the button. Qt hands every release to the widget that
// took the press; the right and middle ones are therefore watched application-wide, and
// the button judges them by where they are. The keyboard never releases a mouse button,
// so activating the button by key reports nothing.
class TMouseUpButton final : public QPushButton {
    Q_OBJECT

public:
    explicit TMouseUpButton(const QString& text, QWidget* parent);
    ~TMouseUpButton() override;

signals:
    void MouseUp(Qt::MouseButton button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool IsOver(QPointF globalPosition) const;

    // Whether a press of the right, of the middle button waits for its release. A release
    // passes the filter once for each object that it is handed on to; only the first counts.
    std::array<bool, 2> pressed_{};
};
