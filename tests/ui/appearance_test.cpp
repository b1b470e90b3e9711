// What the window shows of its controls: every digit of a value label, the sliders' arrows.

#include "ui_test_support.h"

#include <QFontMetrics>
#include <QPalette>

#include <array>

namespace uitest {
namespace {

struct TValueRow {
    const char* Slider;
    const char* Label;
    int32_t Maximum;
    int LabelLeft; // within the label's parent, as the layout places it
};

// Every slider with its value label, its maximum and where the label starts.
const std::array<TValueRow, 17> ValueRows = {{
    {"SB_AnbauErtr", "Lbl_AnbauErtr", 10000, 104},
    {"SB_ErzeugKost", "Lbl_ErzeugKost", 1000, 104},
    {"SB_MarktPr", "Lbl_MarktPr", 1000, 104},
    {"SB_TranspKost", "Lbl_TranspKost", 500, 104},
    {"SB_AnbauErtr2", "Lbl_AnbauErtr2", 10000, 104},
    {"SB_ErzeugKost2", "Lbl_ErzeugKost2", 1000, 104},
    {"SB_MarktPr2", "Lbl_MarktPr2", 1000, 104},
    {"SB_TranspKost2", "Lbl_TranspKost2", 500, 104},
    {"SB_AnbauErtr3", "Lbl_AnbauErtr3", 10000, 112},
    {"SB_ErzeugKost3", "Lbl_ErzeugKost3", 1000, 112},
    {"SB_MarktPr3", "Lbl_MarktPr3", 1000, 112},
    {"SB_TranspKost3", "Lbl_TranspKost3", 500, 112},
    {"SB_TRad", "Lbl_TRad", 200, 216},
    {"SB_AnzGelb", "Lbl_AnzGelb", 100, 353},
    {"SB_AnzGruen", "Lbl_AnzGruen", 100, 353},
    {"SB_AnzWeiss", "Lbl_AnzWeiss", 100, 353},
    {"ScrollBar1", "Label_Radius", 200, 702},
}};

using ValueLabels = WindowTest;

// At its slider's maximum, and at the start value again, a label's number fits it by
// the label's own font; the label keeps its place and stays clear of its slider. Where the
// number fits in the labels' usual font (that of the caption labels) it is drawn in it,
// else in a smaller pixel size that is still read.
TEST_F(ValueLabels, ShowEveryDigitAtTheSlidersMaximum)
{
    const QFont usual = Label(QStringLiteral("Label1"))->font();
    for (const TValueRow& row : ValueRows) {
        TSlider* slider = Slider(QLatin1String(row.Slider));
        QLabel* label = Label(QLatin1String(row.Label));
        ASSERT_TRUE(slider != nullptr && label != nullptr);
        const int32_t start = slider->Position();
        for (const int32_t value : {row.Maximum, start}) {
            SCOPED_TRACE(std::string(row.Label) + " at " + std::to_string(value));
            // A share reaches 100 only while the other two are 0.
            for (TSlider* share : {W().SB_AnzGelb, W().SB_AnzGruen, W().SB_AnzWeiss})
                if (slider->maximum() == 100 && share != slider)
                    share->SetPosition(0);
            slider->SetPosition(value);
            ASSERT_EQ(slider->Position(), value);
            const QString text = QString::number(value);
            ASSERT_EQ(label->text(), text);
            EXPECT_LE(label->fontMetrics().horizontalAdvance(text), label->contentsRect().width())
                << "pixel size " << label->font().pixelSize() << ", label " << label->width() << " px wide";
            if (QFontMetrics(usual).horizontalAdvance(text) <= label->contentsRect().width()) {
                EXPECT_EQ(label->font(), usual);
            } else {
                EXPECT_EQ(label->font().family(), usual.family());
                EXPECT_LT(label->font().pixelSize(), usual.pixelSize());
                EXPECT_GE(label->font().pixelSize(), 7);
            }
        }
        EXPECT_EQ(label->x(), row.LabelLeft) << row.Label;
        EXPECT_EQ(label->height(), 13) << row.Label;
        const bool sameRow = label->parentWidget() == slider->parentWidget() &&
                             label->geometry().top() <= slider->geometry().bottom() &&
                             slider->geometry().top() <= label->geometry().bottom();
        if (sameRow) {
            EXPECT_LE(label->geometry().right(), slider->x() - 1) << row.Label << " runs into its slider";
        }
    }
}

using SliderArrows = WindowTest;

// The arrow buttons of a slider, as drawn: its two ends, each as high as it is.
std::array<QImage, 2> ArrowButtons(TSlider* slider)
{
    const QImage image = slider->grab().toImage();
    const int side = image.height();
    return {image.copy(0, 0, side, side), image.copy(image.width() - side, 0, side, side)};
}

// The twelve product sliders draw their arrows as the five others do: the white of the
// product boxes' captions stays with the captions.
TEST_F(SliderArrows, ProductSlidersLookLikeTheOthers)
{
    // Each slider off its ends, where a style could draw an arrow as unavailable.
    for (TSlider* slider : W().findChildren<TSlider*>())
        slider->SetPosition((slider->minimum() + slider->maximum()) / 2);
    const std::array<QImage, 2> reference = ArrowButtons(W().SB_TRad);
    for (const TValueRow& row : ValueRows) {
        SCOPED_TRACE(row.Slider);
        TSlider* slider = Slider(QLatin1String(row.Slider));
        ASSERT_NE(slider, nullptr);
        const std::array<QImage, 2> arrows = ArrowButtons(slider);
        EXPECT_TRUE(arrows[0] == reference[0]) << "left arrow differs";
        EXPECT_TRUE(arrows[1] == reference[1]) << "right arrow differs";
    }
    const QColor caption = QGuiApplication::palette().color(QPalette::Base);
    for (const char* box : {"GroupBox2", "GroupBox3", "GroupBox4"}) {
        auto* group = Find<QGroupBox>(QLatin1String(box));
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->palette().color(QPalette::WindowText), caption) << box;
    }
}

} // namespace
} // namespace uitest
