#include "colour_legend.h"

#include "paint.h"
#include "product_colours.h"

#include <QPainter>

#include <array>
#include <functional>

namespace {

constexpr int RowHeight = 34;
constexpr int StripLeft = 110;
constexpr int StripWidth = 200;
constexpr int StripHeight = 12;

// One row of the legend: a caption, and the colour at each point of a scale from `from`
// to `to`, drawn as a strip with the two ends named below it.
struct TScaleRow {
    QString Caption;
    int32_t From;
    int32_t To;
    std::function<TColor(int32_t)> Colour;
    QString FromText;
    QString ToText;
};

std::vector<TScaleRow> Rows(TView view)
{
    switch (view) {
    case TView::Distance:
        return {{QStringLiteral("Distanz"), 0, 510, [](int32_t d) { return DistanceViewColor(d); },
                 QStringLiteral("0, am Markt"), QStringLiteral("ab 510")}};
    case TView::Rent:
        return {{QStringLiteral("pos. Lagerente\nminus Distanz"), 0, 255,
                 [](int32_t v) { return RentViewColor(v, 0); }, QStringLiteral("bis 0"),
                 QStringLiteral("ab 255")}};
    case TView::LandUse:
        break;
    }
    static const std::array<QString, ProductCount> names = {
        QStringLiteral("A – Gelb"), QStringLiteral("B – Grün"), QStringLiteral("C – Weiss")};
    std::vector<TScaleRow> rows;
    for (int32_t p = 0; p < ProductCount; ++p)
        rows.push_back({names[size_t(p)], 110, 255, [p](int32_t r) { return LandUseColor(p, r); },
                        QStringLiteral("bis 110, auch Verlust"), QStringLiteral("ab 255")});
    return rows;
}

} // namespace

TColourLegend::TColourLegend(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Legende"));
}

void TColourLegend::SetView(TView view)
{
    if (view == view_)
        return;
    view_ = view;
    updateGeometry();
    update();
}

QSize TColourLegend::sizeHint() const
{
    return {StripLeft + StripWidth + 10, RowHeight * 5 + 10};
}

// The rows are drawn at their places, whatever the size: smaller would cut them.
QSize TColourLegend::minimumSizeHint() const
{
    return sizeHint();
}

void TColourLegend::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.setPen(Qt::white);
    QFont small = font();
    small.setPixelSize(10);
    int top = 4;
    for (const TScaleRow& row : Rows(view_)) {
        painter.setFont(font());
        painter.drawText(QRect(4, top, StripLeft - 8, RowHeight), Qt::AlignLeft | Qt::AlignTop, row.Caption);
        for (int x = 0; x < StripWidth; ++x) {
            const int32_t v = row.From + (row.To - row.From) * x / (StripWidth - 1);
            painter.fillRect(StripLeft + x, top + 2, 1, StripHeight, ToQColor(row.Colour(v)));
        }
        painter.setFont(small);
        const QRect below(StripLeft, top + StripHeight + 3, StripWidth, RowHeight - StripHeight - 3);
        painter.drawText(below, Qt::AlignLeft | Qt::AlignTop, row.FromText);
        painter.drawText(below, Qt::AlignRight | Qt::AlignTop, row.ToText);
        top += RowHeight;
    }
    painter.setFont(font());
    if (view_ == TView::LandUse) {
        painter.setPen(Qt::darkGray);
        painter.setBrush(Qt::black);
        painter.drawRect(StripLeft, top + 2, 20, StripHeight);
        painter.setPen(Qt::white);
        painter.drawText(QRect(4, top, StripLeft - 8, 18), Qt::AlignLeft, QStringLiteral("ohne Anbau"));
        top += 20;
    }
    painter.setPen(Qt::black);
    painter.setBrush(Qt::red);
    painter.drawEllipse(StripLeft + 4, top + 2, 12, 12);
    painter.setPen(Qt::white);
    painter.drawText(QRect(4, top, StripLeft - 8, 18), Qt::AlignLeft, QStringLiteral("Markt"));
}
