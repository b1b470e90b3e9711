// The window as it opens: the grid, the one market, the controls' positions and labels,
// the layout, the captions and the tab order.

#include "ui_test_support.h"

#include <array>

namespace uitest {
namespace {

using StartUp = WindowTest;

TEST_F(StartUp, GridIs45RowsBy77Columns)
{
    EXPECT_EQ(World().RowCount, 45);
    EXPECT_EQ(World().ColCount, 77);
    EXPECT_EQ(World().Cells.size(), size_t(45 * 77));
}

TEST_F(StartUp, OneMarketAt400_300MovingRight)
{
    ASSERT_EQ(World().MarktList.size(), 1u);
    const TAgent& m = *World().MarktList[0];
    EXPECT_EQ(m.X, 400);
    EXPECT_EQ(m.Y, 300);
    EXPECT_EQ(m.SpeedX, 1.0);
    EXPECT_EQ(m.SpeedY, 0.0);
    EXPECT_EQ(Text("Label2"), "1");
}

TEST_F(StartUp, LabelsShowTheStartPositions)
{
    EXPECT_EQ(Text("Label_Radius"), "60");
    EXPECT_EQ(Text("Lbl_TRad"), "40");
    EXPECT_EQ(Text("Lbl_AnzGelb"), "25");
    EXPECT_EQ(Text("Lbl_AnzGruen"), "25");
    EXPECT_EQ(Text("Lbl_AnzWeiss"), "25");

    struct Row {
        const char* Suffix;
        std::array<const char*, 4> Values; // AnbauErtr, ErzeugKost, MarktPr, TranspKost
    };
    const Row rows[] = {
        {"", {"2500", "10", "400", "5"}},
        {"2", {"500", "1", "900", "6"}},
        {"3", {"2000", "6", "400", "3"}},
    };
    const std::array<const char*, 4> params = {"AnbauErtr", "ErzeugKost", "MarktPr", "TranspKost"};
    for (const Row& row : rows) {
        for (size_t i = 0; i < params.size(); ++i) {
            const QString label = QStringLiteral("Lbl_") + QLatin1String(params[i]) + QLatin1String(row.Suffix);
            const QString slider = QStringLiteral("SB_") + QLatin1String(params[i]) + QLatin1String(row.Suffix);
            EXPECT_EQ(Text(label), row.Values[i]) << label.toStdString();
            if (TSlider* s = Slider(slider)) {
                EXPECT_EQ(QString::number(s->Position()).toStdString(), row.Values[i]) << slider.toStdString();
            }
        }
    }
}

TEST_F(StartUp, SlidersStandAtTheirStartPositions)
{
    EXPECT_EQ(W().ScrollBar1->Position(), 60);
    EXPECT_EQ(W().SB_TRad->Position(), 40);
    EXPECT_EQ(W().SB_AnzGelb->Position(), 25);
    EXPECT_EQ(W().SB_AnzGruen->Position(), 25);
    EXPECT_EQ(W().SB_AnzWeiss->Position(), 25);
    EXPECT_EQ(World().MouseRadius, 60);
}

TEST_F(StartUp, RunningOnBlackWithNoFrameYet)
{
    EXPECT_EQ(W().Simulation().Controls().Background(), 0u);
    EXPECT_FALSE(World().Paused);
    EXPECT_EQ(W().FrameCount(), 0);
    EXPECT_EQ(World().RepelSign, 1);
    EXPECT_FALSE(W().CB_moveMarkt->isChecked());
    EXPECT_FALSE(W().CB_Distanz->isChecked());
    EXPECT_FALSE(W().CB_Lagerente->isChecked());
}

// One grid (3465 draws) and one market (2 draws), and nothing else: a share slider's
// handler would have thrown another grid, so none ran.
TEST_F(StartUp, SeedAfterOneGridAndOneMarket)
{
    EXPECT_EQ(World().Rand.Seed, 1506002999u);
    EXPECT_EQ(World().Rand.Seed, SeedAfter(0, DrawsPerRebuild + DrawsPerMarket));
}

// Had any handler run while the start-up set the labels, the grid would not be the one
// drawn from the first 3465 numbers with 25/25/25.
TEST_F(StartUp, GridIsTheFirstOneDrawn)
{
    EXPECT_EQ(States(World()), GridFrom(0, 25, 25, 25));
}

TEST_F(StartUp, FirstRowAndLandUseCounts)
{
    const std::vector<int32_t> states = States(World());
    ASSERT_EQ(states.size(), size_t(CellCount));
    const std::vector<int32_t> firstTwelve(states.begin(), states.begin() + 12);
    EXPECT_EQ(firstTwelve, (std::vector<int32_t>{0, 0, 99, 0, 1, 2, 1, 0, 1, 1, 0, 1}));
    EXPECT_EQ(std::count(states.begin(), states.end(), 0), 845);
    EXPECT_EQ(std::count(states.begin(), states.end(), 1), 877);
    EXPECT_EQ(std::count(states.begin(), states.end(), 2), 895);
    EXPECT_EQ(std::count(states.begin(), states.end(), 99), 848);
}

TEST_F(StartUp, CellsCarryTheProductParameters)
{
    for (const TCell& c : World().Cells) {
        ASSERT_EQ((std::array<int32_t, 3>{c.AnbauErtr[0], c.AnbauErtr[1], c.AnbauErtr[2]}),
                  (std::array<int32_t, 3>{2500, 500, 2000}));
        ASSERT_EQ((std::array<int32_t, 3>{c.ErzeugKost[0], c.ErzeugKost[1], c.ErzeugKost[2]}),
                  (std::array<int32_t, 3>{10, 1, 6}));
        ASSERT_EQ((std::array<int32_t, 3>{c.MarktPr[0], c.MarktPr[1], c.MarktPr[2]}),
                  (std::array<int32_t, 3>{400, 900, 400}));
        ASSERT_EQ((std::array<int32_t, 3>{c.TranspKost[0], c.TranspKost[1], c.TranspKost[2]}),
                  (std::array<int32_t, 3>{5, 6, 3}));
    }
}

// The start market is drawn onto the display image at once, in its first drawing: black
// fill, green outline.
TEST_F(StartUp, DisplayShowsTheStartMarket)
{
    const QImage picture = W().ImagePaint->Picture();
    EXPECT_EQ(picture.size(), QSize(769, 450));
    EXPECT_EQ(Hex(DisplayPixel(400, 300)), Hex(0x000000));
    EXPECT_EQ(Hex(DisplayPixel(397, 300)), Hex(0x008000));
    EXPECT_EQ(Hex(DisplayPixel(402, 300)), Hex(0x008000));
}

TEST_F(StartUp, Layout)
{
    EXPECT_EQ(W().windowTitle(), QStringLiteral("VivoRazuv"));

    auto* groupBox1 = Find<QGroupBox>(QStringLiteral("GroupBox1"));
    ASSERT_NE(groupBox1, nullptr);
    EXPECT_EQ(groupBox1->pos(), QPoint(6, 0));
    EXPECT_EQ(W().ImagePaint->parentWidget(), groupBox1);
    EXPECT_EQ(W().ImagePaint->geometry(), QRect(8, 11, 769, 450));
    EXPECT_EQ(W().ImagePaint, Find<TImagePaint>(QStringLiteral("ImagePaint")));

    TSlider* tRad = Slider(QStringLiteral("SB_TRad"));
    ASSERT_EQ(tRad, W().SB_TRad);
    EXPECT_EQ(tRad->geometry(), QRect(144, 490, 97, 15));
    EXPECT_EQ(tRad->minimum(), 1);
    EXPECT_EQ(tRad->maximum(), 200);
    EXPECT_EQ(tRad->orientation(), Qt::Horizontal);

    TSlider* radius = Slider(QStringLiteral("ScrollBar1"));
    ASSERT_EQ(radius, W().ScrollBar1);
    EXPECT_EQ(radius->minimum(), 0);
    EXPECT_EQ(radius->maximum(), 200);
    EXPECT_EQ(radius->pageStep(), 1);
}

TEST_F(StartUp, EverySliderButTheMouseRadiusPagesByTen)
{
    const char* names[] = {
        "SB_AnbauErtr",  "SB_ErzeugKost",  "SB_MarktPr",  "SB_TranspKost", "SB_AnbauErtr2", "SB_ErzeugKost2",
        "SB_MarktPr2",   "SB_TranspKost2", "SB_AnbauErtr3", "SB_ErzeugKost3", "SB_MarktPr3", "SB_TranspKost3",
        "SB_TRad",       "SB_AnzGelb",     "SB_AnzGruen", "SB_AnzWeiss",
    };
    for (const char* name : names)
        if (TSlider* s = Slider(QLatin1String(name))) {
            EXPECT_EQ(s->pageStep(), 10) << name;
        }
    EXPECT_EQ(W().findChildren<TSlider*>().size(), 17);
}

// The captions are German, umlauts included; the expected texts are spelled in code
// points so that they do not depend on how this file is read.
TEST_F(StartUp, GermanCaptions)
{
    EXPECT_EQ(W().B_delMarkt, Find<QPushButton>(QStringLiteral("B_delMarkt")));
    EXPECT_EQ(W().B_delMarkt->text(), QString::fromUtf16(u"M\u00e4rkte l\u00f6schen"));
    EXPECT_EQ(W().CB_moveMarkt->text(), QString::fromUtf16(u"M\u00e4rkte bewegen"));
    if (auto* box = Find<QGroupBox>(QStringLiteral("GroupBox3"))) {
        EXPECT_EQ(box->title(), QString::fromUtf16(u"Produkt B - Gr\u00fcn"));
    }
    if (auto* label = Label(QStringLiteral("Label1"))) {
        EXPECT_EQ(label->text(), QString::fromUtf16(u"Anzahl M\u00e4rkte:"));
    }
    if (auto* label = Label(QStringLiteral("Label16"))) {
        EXPECT_EQ(label->text(), QString::fromUtf16(u"Anzahl Gr\u00fcn in %:"));
    }
    EXPECT_EQ(W().ButtonPause->text(), QStringLiteral("Pause"));
    EXPECT_EQ(W().Button2->text(), QStringLiteral("Attract/Repel"));
}

// Every slider's caption label and every product box's title, as the layout lists them.
TEST_F(StartUp, CaptionsBesideTheSlidersAndOnTheProductBoxes)
{
    struct TCaption {
        const char* Name;
        const char16_t* Text;
    };
    const TCaption labels[] = {
        {"Label7", u"Tauschradius:"},      {"Label10", u"Anzahl Gelb in %:"},
        {"Label16", u"Anzahl Gr\u00fcn in %:"}, {"Label20", u"Anzahl Weiss in %:"},
        {"Label3", u"MausRadius:"},
        {"Label11", u"Anbauertrag:"},      {"Label4", u"Anbauertrag:"},       {"Label17", u"Anbauertrag:"},
        {"Label8", u"Erzeugungskosten:"},  {"Label9", u"Erzeugungskosten:"},  {"Label19", u"Erzeugungskosten:"},
        {"Label6", u"Marktpreis:"},        {"Label12", u"Marktpreis:"},       {"Label21", u"Marktpreis:"},
        {"Label14", u"Transportkosten:"},  {"Label15", u"Transportkosten:"},  {"Label23", u"Transportkosten:"},
    };
    for (const TCaption& c : labels) {
        QLabel* label = Label(QLatin1String(c.Name));
        ASSERT_NE(label, nullptr) << c.Name;
        EXPECT_EQ(label->text(), QString::fromUtf16(c.Text)) << c.Name;
    }
    const TCaption boxes[] = {
        {"GroupBox2", u"Produkt A - Gelb"}, {"GroupBox3", u"Produkt B - Gr\u00fcn"}, {"GroupBox4", u"Produkt C - Weiss"}};
    for (const TCaption& c : boxes) {
        auto* box = Find<QGroupBox>(QLatin1String(c.Name));
        ASSERT_NE(box, nullptr) << c.Name;
        EXPECT_EQ(box->title(), QString::fromUtf16(c.Text)) << c.Name;
    }
}

// Tab moves the focus as the user sees it: each Tab goes to the focus widget.
TEST_F(StartUp, TabOrderStartsAtTheMouseRadius)
{
    const std::vector<QWidget*> expected = {
        W().ScrollBar1, W().Button2,    W().CB_moveMarkt,
        W().ButtonPause, W().CB_Distanz, Slider(QStringLiteral("SB_AnbauErtr")),
    };
    FocusOn(expected[0]);
    for (size_t i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        ASSERT_EQ(now, expected[i]) << "Tab " << i << " went to "
                                    << (now ? now->objectName().toStdString() : std::string("nothing"));
    }
}

// The focus chain is not the tab order by itself: Qt 6 keeps a group box and its labels,
// which take no focus, in the chain ahead of the slider inside it. Of the widgets that
// take focus by Tab, though, the chain lists them in the tab order that Tab follows.
TEST_F(StartUp, FocusChainHoldsTheTabOrderAmongFocusTakers)
{
    const std::vector<QWidget*> expected = {
        W().ScrollBar1, W().Button2,    W().CB_moveMarkt,
        W().ButtonPause, W().CB_Distanz, Slider(QStringLiteral("SB_AnbauErtr")),
    };
    std::vector<QWidget*> takers;
    QWidget* w = expected[0];
    for (int steps = 0; takers.size() < expected.size() && steps < 200; ++steps, w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() && w->isVisibleTo(window.get()))
            takers.push_back(w);
    EXPECT_EQ(takers, expected);
}

} // namespace
} // namespace uitest
