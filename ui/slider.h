#pragma once

#include <QScrollBar>

// A horizontal slider after the desktop scroll bar: its change handler (valueChanged)
// runs synchronously, nested if need be, and only when the clamped position changes.
// A page size above 1 keeps the dragged thumb at most at maximum − (page size − 1),
// while arrows, page clicks and keys still reach the maximum.
class TSlider final : public QScrollBar {
    Q_OBJECT

public:
    TSlider(QWidget* parent, int minimum, int maximum, int position, int pageStep, int pageSize);

    int Position() const { return value(); }
    void SetPosition(int position) { setValue(position); }

private:
    int pageSize_;
};
