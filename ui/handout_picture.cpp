/*
 * Builds the handout image in one pass. A legend widget is made only to be rendered, the slider
 * summary supplies the text groups, and their heights fix the image's size before anything is
 * painted. The first group sits beside the legend; each later group gets an equal column in the
 * row below.
 */
#include "handout_picture.h"

#include "colour_legend.h"
#include "controls.h"
#include "slider_summary.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int Margin = 10;

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// The group's caption, bold, over its lines.
void DrawGroup(QPainter& painter, const TSliderGroup& group, QPoint at)
{
    // Lines advance by the font's height; drawText takes a baseline, so the ascent is added to
    // reach each line's top.
    const int line = QFontMetrics(painter.font()).height();
    int y = at.y();
    if (!group.Caption.empty()) {
        QFont bold = painter.font();
        bold.setBold(true);
        // The plain font is kept so that the lines after the caption are drawn without bold.
        const QFont plain = painter.font();
        painter.setFont(bold);
        painter.drawText(QPoint(at.x(), y + QFontMetrics(bold).ascent()), Text(group.Caption));
        painter.setFont(plain);
        y += line;
    }
    for (const std::string& text : group.Lines) {
        painter.drawText(QPoint(at.x(), y + QFontMetrics(painter.font()).ascent()), Text(text));
        y += line;
    }
}

int GroupHeight(const QFont& font, const TSliderGroup& group)
{
    // A caption with three lines takes four font heights; without the caption it takes three.
    return QFontMetrics(font).height() * int(group.Lines.size() + (group.Caption.empty() ? 0 : 1));
}

} // namespace

QImage HandoutPicture(const QImage& picture, const TControls& controls)
{
    // Never shown: the widget exists only to be laid out and painted into the image.
    TColourLegend legend(nullptr);
    legend.Show(controls);
    legend.resize(legend.sizeHint());
    const std::vector<TSliderGroup> groups = SliderSummary(controls);
    const QFont font = legend.font();

    // The landscape's sliders beside the legend, the products' boxes in a row below.
    const int besideLegend = std::max(legend.height(), GroupHeight(font, groups.front()) + 2 * Margin);
    int products = 0;
    for (size_t i = 1; i < groups.size(); ++i)
        products = std::max(products, GroupHeight(font, groups[i]));
    const int width = picture.width();
    QImage handout(width, picture.height() + besideLegend + products + 2 * Margin, QImage::Format_RGB32);
    handout.fill(Qt::black);

    QPainter painter(&handout);
    painter.drawImage(0, 0, picture);
    int top = picture.height();
    legend.render(&painter, QPoint(0, top));
    painter.setPen(Qt::white);
    painter.setFont(font);
    DrawGroup(painter, groups.front(), QPoint(legend.width() + 2 * Margin, top + Margin));
    top += besideLegend + Margin;
    // The width less one margin is split evenly: 800 pixels and three product groups give 263
    // each.
    const int column = (width - Margin) / int(groups.size() - 1);
    for (size_t i = 1; i < groups.size(); ++i)
        DrawGroup(painter, groups[i], QPoint(Margin + column * int(i - 1), top));
    return handout;
}
