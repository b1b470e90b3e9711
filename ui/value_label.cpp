/*
 * Fits a number into its label by shrinking the font one pixel at a time, and keeps the font the
 * label was given in full_. narrowing_ tells changeEvent that a font change comes from the
 * shrinking and must not replace full_.
 */
#include "value_label.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>

namespace {

// Below this a digit is no longer read.
constexpr int SmallestPixelSize = 6;

} // namespace

void TValueLabel::ShowText(const QString& text)
{
    // Each try starts from full_, so a number that fits again gets the given size back.
    QFont font = full_;
    for (int size = QFontInfo(full_).pixelSize();
         QFontMetrics(font).horizontalAdvance(text) > width() && size > SmallestPixelSize;)
        font.setPixelSize(--size);
    // Set only when it differs, which avoids a font change event on every number.
    if (font != this->font()) {
        narrowing_ = true;
        setFont(font);
        narrowing_ = false;
    }
    setText(text);
}

void TValueLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange && !narrowing_)
        full_ = font();
    QLabel::changeEvent(event);
}

void TValueLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit DoubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}
