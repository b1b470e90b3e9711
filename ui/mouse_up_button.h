#pragma once

#include <QPushButton>

// A push button that also reports the release of any mouse button it receives; the
// keyboard never releases a mouse button, so activating it by key reports nothing.
class TMouseUpButton final : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

signals:
    void MouseUp(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
