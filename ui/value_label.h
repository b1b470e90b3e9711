#pragma once

#include <QLabel>

// A value label: shows a slider's position as a decimal number. A number wider than the
// label is drawn in a smaller pixel size, the largest at which every digit shows; the
// font the label was given comes back for a number that fits in it.
class TValueLabel final : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    void ShowText(const QString& text);
    // The font the label was given, whatever size a wide number is drawn in.
    const QFont& FullFont() const { return full_; }

signals:
    // Asks for the slider's value to be typed.
    void DoubleClicked();

protected:
    void changeEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QFont full_ = font();
    bool narrowing_ = false;
};
