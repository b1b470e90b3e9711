#include "value_entry.h"

#include "slider.h"
#include "value_label.h"
#include "window_texts.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <cassert>

void TValueEntry::Open(TValueLabel& label, TSlider& slider)
{
    auto* entry = new TValueEntry(label, slider);
    entry->show();
    entry->setFocus(Qt::PopupFocusReason);
}

TValueEntry::TValueEntry(TValueLabel& label, TSlider& slider) : QLineEdit(&label), slider_(slider)
{
    setWindowFlags(Qt::Popup);
    setAttribute(Qt::WA_DeleteOnClose);
    setFrame(false);
    setFont(label.FullFont());
    // Only digits, no more than the largest value has; no slider goes below 0.
    assert(slider.minimum() >= 0);
    const QString largest = QString::number(slider.maximum());
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(largest.size())), this));
    setToolTip(QString::fromUtf8(window_text::ValueRange).arg(slider.minimum()).arg(largest));
    setText(QString::number(slider.Position()));
    selectAll();
    // Over the label, as wide as the largest value needs; as high as a line of the font.
    const QFontMetrics metrics(font());
    const int width = std::max(label.width(), metrics.horizontalAdvance(largest) + 2 * metrics.averageCharWidth());
    const int height = metrics.height() + 2;
    const QPoint at = label.mapToGlobal(QPoint(0, (label.height() - height) / 2));
    setGeometry(at.x(), at.y(), width, height);
}

void TValueEntry::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const QString typed = text();
        // Closed first, so that the field is gone when the change shows.
        close();
        if (!typed.isEmpty())
            slider_.SetPosition(typed.toInt());
        return;
    }
    case Qt::Key_Escape:
        close();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

// A popup is told of every press, also of those outside it, which close it.
void TValueEntry::mousePressEvent(QMouseEvent* event)
{
    if (!rect().contains(event->position().toPoint())) {
        close();
        return;
    }
    QLineEdit::mousePressEvent(event);
}
