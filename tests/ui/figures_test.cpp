// What a student reads in the companion window: every figure by its German caption with a
// tooltip that explains it, numbers grouped the German way, the charts in German with
// their units, and a legend that follows the view and the sliders.

#include "ui_test_support.h"

#include "colour_legend.h"
#include "figure_words.h"
#include "observe_window.h"
#include "rent_diagram.h"
#include "series_chart.h"

#include <QAbstractAxis>
#include <QChart>
#include <QGroupBox>
#include <QRegularExpression>

namespace uitest {
namespace {

class FiguresTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        W().ObserveAction->trigger();
        Frames(3);
        QTest::mouseClick(W().ButtonPause, Qt::LeftButton);
        frames = W().FrameCount();
        // The redraws come at their own pace: wait for the one that shows the last frame.
        Spin(10000, [&] { return Observe().FigureLabel(QStringLiteral("frame"))->text() == QString::number(frames); });
    }

    TObserveWindow& Observe() const { return *window->ObserveWindow(); }

    // Every text the window shows: labels, box titles, the charts' titles, axes and lines.
    QStringList Shown() const
    {
        QStringList texts;
        for (const QLabel* label : Observe().findChildren<QLabel*>())
            texts << label->text();
        for (const QGroupBox* box : Observe().findChildren<QGroupBox*>())
            texts << box->title();
        for (const QChart* chart : {Observe().Series->chart(), Observe().RentDiagram->chart()}) {
            texts << chart->title();
            for (const QAbstractAxis* axis : chart->axes())
                texts << axis->titleText();
            for (const QAbstractSeries* series : chart->series())
                texts << series->name();
        }
        return texts;
    }

    QLabel* CaptionOf(const TReporter& reporter) const
    {
        for (QLabel* label : Observe().findChildren<QLabel*>())
            if (label->text() == QString::fromStdString(CaptionWithUnit(reporter)))
                return label;
        return nullptr;
    }

    int64_t frames = 0;
};

// Worked out from the figures' meaning, not from the table: the captions a student reads.
TEST_F(FiguresTest, EveryFigureHasItsGermanCaptionAndTooltip)
{
    const QStringList shown = Shown();
    for (const char* caption :
         {"Bild", "Parzellen Gelb", "Parzellen Grün", "Parzellen Weiss", "Parzellen ohne Anbau",
          "Tausche im letzten Bild", "Lagerrente gesamt, GE", "Parzellen mit Gewinn", "Ringordnung",
          "Lagerrente im Optimum, GE", "Lagerrente zufällig verteilt, GE", "Effizienz (Anteil des Optimums)",
          "mittlere Distanz Gelb, Pixel", "mittlere Distanz Grün, Pixel", "mittlere Distanz Weiss, Pixel"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(caption))) << caption;
    for (const TReporter& reporter : Reporters()) {
        const QString name = QString::fromUtf8(reporter.Name.data(), qsizetype(reporter.Name.size()));
        EXPECT_FALSE(shown.contains(name)) << "the code name " << reporter.Name << " is shown";
        QLabel* caption = CaptionOf(reporter);
        ASSERT_NE(caption, nullptr) << reporter.Name;
        QLabel* value = Observe().FigureLabel(name);
        ASSERT_NE(value, nullptr) << reporter.Name;
        // Two sentences at least, each ending in a full stop.
        const QString tip = caption->toolTip();
        EXPECT_GE(tip.count(QRegularExpression(QStringLiteral("\\.(\\s|$)"))), 2) << reporter.Name;
        EXPECT_EQ(value->toolTip(), tip) << reporter.Name;
    }
    // "Optimum" is German too; the other code names are not.
    const QString all = shown.join(QLatin1Char('\n'));
    for (const char* english : {"rings", "efficiency", "swaps", "frame", "empty", "random", "positive", "dist_"})
        EXPECT_FALSE(all.contains(QString::fromLatin1(english), Qt::CaseInsensitive)) << english;
    // Umlauts as German writes them, never spelt out.
    EXPECT_TRUE(all.contains(QStringLiteral("nächsten Markt")));
    for (const char* spelt : {"Gruen", "naechst", "Maerkt", "hoech"})
        EXPECT_FALSE(all.contains(QString::fromLatin1(spelt))) << spelt;
    for (QWidget* chart : std::initializer_list<QWidget*>{Observe().Series, Observe().RentDiagram, Observe().Legend})
        EXPECT_GE(chart->toolTip().size(), 80) << chart->objectName().toStdString();
}

// The numbers as the figures hold them, read back by hand: points between groups of three,
// a decimal comma, U+2212 for a minus, a dash where a figure does not hold.
TEST_F(FiguresTest, TheNumbersAreGroupedTheGermanWay)
{
    const TLandscapeFigures& figures = W().Simulation().Statistics();
    ASSERT_TRUE(figures.Rent.has_value());
    ASSERT_LT(*figures.Rent, -1000000) << "the start's landscape loses far out";
    const QString rent = Observe().FigureLabel(QStringLiteral("rent"))->text();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\u2212\\d{1,3}(\\.\\d{3})+$")).match(rent).hasMatch()) << rent.toStdString();
    QString plain = rent;
    plain.remove(QLatin1Char('.')).replace(QChar(0x2212), QLatin1Char('-'));
    EXPECT_EQ(plain.toStdString(), std::to_string(*figures.Rent));

    const QString efficiency = Observe().FigureLabel(QStringLiteral("efficiency"))->text();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\u2212?\\d,\\d{6}$")).match(efficiency).hasMatch())
        << efficiency.toStdString();
    const QString distance = Observe().FigureLabel(QStringLiteral("dist_b"))->text();
    ASSERT_TRUE(QRegularExpression(QStringLiteral("^\\d+,\\d{2}$")).match(distance).hasMatch()) << distance.toStdString();
    const TFraction& mean = *figures.MeanDistance[1];
    EXPECT_NEAR(QString(distance).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), mean.Real(), 0.005);
    EXPECT_EQ(Observe().FigureLabel(QStringLiteral("a"))->text(), QString::number(figures.Count[0]));

    // Without a market nothing of a distance holds.
    QTest::mouseClick(W().B_delMarkt, Qt::LeftButton);
    W().Step();
    Spin(10000, [&] { return Observe().FigureLabel(QStringLiteral("frame"))->text() == QString::number(frames + 1); });
    EXPECT_EQ(Observe().FigureLabel(QStringLiteral("rent"))->text(), QStringLiteral("\u2013"));
    EXPECT_EQ(Observe().FigureLabel(QStringLiteral("dist_a"))->text(), QStringLiteral("\u2013"));
}

TEST_F(FiguresTest, TheChartsSpeakGermanWithUnits)
{
    QStringList rentAxes;
    for (const QAbstractAxis* axis : Observe().RentDiagram->chart()->axes())
        rentAxes << axis->titleText();
    EXPECT_EQ(rentAxes, (QStringList{QStringLiteral("Distanz zum nächsten Markt, Pixel"),
                                     QStringLiteral("Lagerrente, GE")}));
    QStringList lines;
    for (const QAbstractSeries* series : Observe().Series->chart()->series())
        lines << series->name();
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Ringordnung"), QStringLiteral("Effizienz"), QStringLiteral("Tausche")}));
    EXPECT_TRUE(Observe().RentDiagram->toolTip().contains(QStringLiteral("Ringgrenzen")));
}

// The legend says what the picture shows now: the view chosen, and the distances at which
// each product is bright and dim with the sliders as they stand.
TEST_F(FiguresTest, TheLegendFollowsTheViewAndTheSliders)
{
    const TColourLegend& legend = *Observe().Legend;
    ASSERT_EQ(legend.Shown().Scales.size(), 3u);
    // (400 − 10) × 2500 − d × 2500 × 5 is 12,500 at 77 and 0 at 78.
    EXPECT_EQ(legend.Shown().Scales[0].Note, "hell bis Distanz 77, dunkel ab 78 Pixel");
    // Transport cost 10: 975,000 − d × 25,000 is 25,000 at 38 and 0 at 39.
    Slider(QStringLiteral("SB_TranspKost"))->SetPosition(10);
    EXPECT_EQ(legend.Shown().Scales[0].Note, "hell bis Distanz 38, dunkel ab 39 Pixel");
    EXPECT_TRUE(legend.toolTip().contains(QStringLiteral("Lagerrente")));

    ClickCheckBox(W().CB_Distanz);
    ASSERT_EQ(legend.Shown().Scales.size(), 1u);
    EXPECT_EQ(legend.Shown().Scales[0].ToText, "ab 510 Pixel");
    ClickCheckBox(W().CB_Lagerente);
    ASSERT_EQ(legend.Shown().Scales.size(), 1u);
    EXPECT_NE(legend.Shown().Rule.find("positive Lagerrente, auf 255 GE begrenzt, minus Distanz"), std::string::npos);
    EXPECT_GE(legend.height(), legend.sizeHint().height());
}

} // namespace
} // namespace uitest
