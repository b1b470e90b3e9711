/*
 * Draws the legend that PictureLegend builds for the chosen view, as white text on a black ground.
 * The rule comes on top, then one row per scale with its caption, colour strip, end texts and
 * note, and last one line for unplanted plots and markets. Lay does the layout both for measuring,
 * without a painter, and for drawing, so the size hint and the picture agree. Show replaces the
 * legend and asks for both again.
 */
#include "colour_legend.h"

#include "product_colours.h"
#include "simulation.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace {

constexpr int Margin = 4;
constexpr int StripLeft = 100;
constexpr int StripWidth = 177;
// Fixed at 100 + 177 + 2 × 4 = 285 pixels; only the height follows the texts.
constexpr int Width = StripLeft + StripWidth + 2 * Margin;
constexpr int StripHeight = 12;
constexpr int RowGap = 5;

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

QFont Small(const QFont& font)
{
    QFont small = font;
    small.setPixelSize(10);
    return small;
}

// The height of `text` wrapped into `width` in `font`; none for no text.
int TextHeight(const QFont& font, int width, const QString& text)
{
    if (text.isEmpty())
        return 0;
    // A box 10000 pixels high lets the wrapped text take all the lines it needs.
    return QFontMetrics(font).boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, text).height();
}

} // namespace

TColourLegend::TColourLegend(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Legende"));
}

void TColourLegend::Show(const TSettings& settings)
{
    legend_ = PictureLegend(settings, int32_t(std::floor(TSimulation::LargestDistance())));
    setToolTip(Text(legend_.Explanation));
    // The height follows the new texts, so the layout is told before the repaint.
    updateGeometry();
    update();
}

QSize TColourLegend::sizeHint() const
{
    return {Width, Lay(nullptr)};
}

// The rows are drawn at their places, whatever the size: smaller would cut them.
QSize TColourLegend::minimumSizeHint() const
{
    return sizeHint();
}

int TColourLegend::Lay(QPainter* painter) const
{
    const QFont normal = font();
    const QFont small = Small(normal);
    const auto text = [&](const QFont& f, const QRect& box, int flags, const QString& s) {
        if (painter) {
            painter->setFont(f);
            painter->drawText(box, flags | Qt::TextWordWrap, s);
        }
    };
    int top = Margin;
    const QString rule = Text(legend_.Rule);
    const int ruleHeight = TextHeight(normal, Width - 2 * Margin, rule);
    text(normal, QRect(Margin, top, Width - 2 * Margin, ruleHeight), Qt::AlignLeft | Qt::AlignTop, rule);
    top += ruleHeight + RowGap;
    for (const TLegendScale& scale : legend_.Scales) {
        const QString caption = Text(scale.Caption);
        const QString note = Text(scale.Note);
        const int endsHeight = QFontMetrics(small).height();
        // The note runs under the caption too, which one line leaves room for.
        const int noteHeight = TextHeight(small, Width - 2 * Margin, note);
        // A row is as high as its wrapped caption, or as its strip with two pixels above and three
        // below plus end texts and note, whichever is higher.
        const int height = std::max(TextHeight(normal, StripLeft - 2 * Margin, caption),
                                    2 + StripHeight + 3 + endsHeight + noteHeight);
        text(normal, QRect(Margin, top, StripLeft - 2 * Margin, height), Qt::AlignLeft | Qt::AlignTop, caption);
        if (painter)
            for (int x = 0; x < StripWidth; ++x) {
                // Spreads From to To over the 177 columns with integer division: with From 0 and
                // To 100, column 0 gets 0, column 88 gets 8800 / 176 = 50 and column 176 gets 100.
                const int32_t v = scale.From + (scale.To - scale.From) * x / (StripWidth - 1);
                painter->fillRect(StripLeft + x, top + 2, 1, StripHeight, ToQColor(scale.Colour(v)));
            }
        const QRect ends(StripLeft, top + 2 + StripHeight + 3, StripWidth, endsHeight);
        text(small, ends, Qt::AlignLeft | Qt::AlignTop, Text(scale.FromText));
        text(small, ends, Qt::AlignRight | Qt::AlignTop, Text(scale.ToText));
        text(small, QRect(Margin, ends.bottom() + 1, Width - 2 * Margin, noteHeight), Qt::AlignLeft | Qt::AlignTop,
             note);
        top += height + RowGap;
    }
    // The markets, and the plots without a product where the view tells them apart, share a line.
    const int line = std::max(QFontMetrics(normal).height(), 16);
    int left = Margin;
    if (legend_.ShowsUnplanted) {
        if (painter) {
            painter->setPen(Qt::darkGray);
            painter->setBrush(Qt::black);
            painter->drawRect(StripLeft, top + 2, 20, StripHeight);
            // White again for the caption drawn after the shape.
            painter->setPen(Qt::white);
        }
        text(normal, QRect(Margin, top, StripLeft - 2 * Margin, line), Qt::AlignLeft,
             QString::fromUtf8(UnplantedCaption));
        // The markets' caption then starts at 150, 50 pixels right of the strip, and its disc 50
        // further, at 200.
        left = StripLeft + 50;
    }
    if (painter) {
        // As the markets are drawn: a red disc with a green outline.
        painter->setPen(ToQColor(clGreen));
        painter->setBrush(ToQColor(clRed));
        painter->drawEllipse(left + 50, top + 2, 12, 12);
        painter->setPen(Qt::white);
    }
    text(normal, QRect(left, top, 46, line), Qt::AlignLeft, QString::fromUtf8(MarketCaption));
    // The total height, which sizeHint reports.
    return top + line + Margin;
}

void TColourLegend::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The black ground and the white pen are what Lay's texts draw on and with.
    painter.fillRect(rect(), Qt::black);
    painter.setPen(Qt::white);
    Lay(&painter);
}
