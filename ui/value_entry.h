#pragma once

#include <QLineEdit>

class TSlider;
class TValueLabel;

// A slider's exact value, typed where dragging is too coarse: a small field over its value
// label, the position in it selected. Return sets the slider to the number typed, clamped
// to its range, as a key of the user's would: its change handler runs, and with it all that
// follows from the user's change. Esc, or a click elsewhere, leaves the slider as it was.
// The field is a popup of its own, so nothing of the layout moves, and it goes when closed.
class TValueEntry final : public QLineEdit {
    Q_OBJECT

public:
    static void Open(TValueLabel& label, TSlider& slider);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TValueEntry(TValueLabel& label, TSlider& slider);

    TSlider& slider_;
};
