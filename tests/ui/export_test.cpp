// What the user takes away from the windows: the charts as pictures, SVG and the course's
// table, the figures copied for a spreadsheet, and the picture with its legend and the
// sliders' values for a handout. Each through its menu and its dialogs, as a user would.

#include "ui_test_support.h"

#include "chart_file.h"
#include "chart_menu.h"
#include "colour_legend.h"
#include "figure_copy.h"
#include "observe_window.h"
#include "reporters.h"
#include "rent_diagram.h"
#include "series_chart.h"
#include "session_menu.h"

#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>

namespace uitest {
namespace {

// What the program writes and prints for `--script` of `script`, run in `dir`.
std::string ScriptedRun(const QTemporaryDir& dir, const std::string& script)
{
    const std::string path = dir.filePath(QStringLiteral("script.txt")).toStdString();
    WriteText(path, script);
    QProcess program;
    program.setWorkingDirectory(dir.path());
    program.start(QStringLiteral(VIVORAZUV_BIN), {QStringLiteral("--script"), QString::fromStdString(path)});
    EXPECT_TRUE(program.waitForFinished(120000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    return program.readAllStandardOutput().toStdString();
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
        parts.push_back(text.substr(start, end - start));
    parts.push_back(text.substr(start));
    return parts;
}

class ExportTest : public WindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The file dialogs keep the folder they saw last in the user's settings, and open
        // there the next time; here they keep it in the test's folder.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        WindowTest::SetUp();
        QApplication::setActiveWindow(window.get());
        QTest::keyClick(window.get(), Qt::Key_F2);
        ASSERT_NE(Observe(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Observe()));
    }

    void TearDown() override
    {
        WindowTest::TearDown();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }

    TObserveWindow* Observe() const { return window->ObserveWindow(); }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Triggers `action` and answers the dialogs it opens in turn: a file dialog with the
    // next answer as the name, a choice with it as the item, a message by closing it,
    // its text kept in `told`; a dialog past the answers is cancelled. Each is closed once
    // the answer's turn is over, so that a dialog it opens in turn is answered too.
    void TriggerAnswering(QAction* action, QStringList answers)
    {
        auto left = std::make_shared<QStringList>(std::move(answers));
        auto answered = std::make_shared<QPointer<QWidget>>();
        QTimer answer;
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [this, left, answered] {
            QWidget* modal = QApplication::activeModalWidget();
            // Answered, it closes with the next turn of the event loop.
            if (!modal || modal == *answered)
                return;
            *answered = modal;
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                told = box->text().toStdString();
                QMetaObject::invokeMethod(box, &QDialog::accept, Qt::QueuedConnection);
            } else if (auto* files = qobject_cast<QFileDialog*>(modal); files && !left->isEmpty()) {
                // selectFile leaves a name entry that has the focus alone: the name goes
                // there itself.
                const QFileInfo name(left->takeFirst());
                files->setDirectory(name.absolutePath());
                if (auto* entry = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    entry->setText(name.fileName());
                else
                    files->selectFile(name.filePath());
                QMetaObject::invokeMethod(files, &QDialog::accept, Qt::QueuedConnection);
            } else if (auto* choice = qobject_cast<QInputDialog*>(modal); choice && !left->isEmpty()) {
                choice->setTextValue(left->takeFirst());
                QMetaObject::invokeMethod(choice, &QDialog::accept, Qt::QueuedConnection);
            } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                ADD_FAILURE() << "a dialog past the answers: " << dialog->windowTitle().toStdString();
                QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
            }
        });
        answer.start();
        action->trigger();
        EXPECT_TRUE(left->isEmpty()) << "unanswered: " << left->join(QStringLiteral(", ")).toStdString();
    }

    // Idle frames stop, so that the dialogs run none.
    void Pause()
    {
        QTest::mouseClick(W().ButtonPause, Qt::LeftButton);
        ASSERT_TRUE(World().Paused);
    }

    static TChartMenu* MenuOf(QChartView* chart) { return chart->findChild<TChartMenu*>(); }

    QTemporaryDir dir;
    std::string told;
};

TEST_F(ExportTest, EachChartsMenuSavesItAsPictureAndSvgTheCourseAsCsv)
{
    const struct {
        QChartView* Chart;
        QStringList Entries;
    } cases[] = {
        {Observe()->Series, {"Als PNG speichern…", "Als SVG speichern…", "Als CSV speichern…"}},
        {Observe()->RentDiagram, {"Als PNG speichern…", "Als SVG speichern…"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.Chart->contextMenuPolicy(), Qt::ActionsContextMenu);
        QStringList entries;
        for (const QAction* action : c.Chart->actions())
            entries.append(action->text());
        EXPECT_EQ(entries, c.Entries) << c.Chart->chart()->title().toStdString();
    }
}

// The mean difference of a channel between `small` and the blocks of `scale` × `scale`
// pixels of `large`, each block taken at its mean.
double MeanDifference(const QImage& small, const QImage& large, int scale)
{
    double sum = 0;
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x) {
            int r = 0, g = 0, b = 0;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx) {
                    const QRgb p = large.pixel(x * scale + dx, y * scale + dy);
                    r += qRed(p), g += qGreen(p), b += qBlue(p);
                }
            const QRgb p = small.pixel(x, y);
            const int blocks = scale * scale;
            sum += std::abs(r / blocks - qRed(p)) + std::abs(g / blocks - qGreen(p)) + std::abs(b / blocks - qBlue(p));
        }
    return sum / (3.0 * small.width() * small.height());
}

// Drawn anew at the scale, the picture is the chart as shown, that many times larger: at
// the size shown pixel for pixel what the window shows but for the turned axis titles,
// which Qt rasterizes a little otherwise from a kept drawing.
TEST_F(ExportTest, APictureOfAChartIsItAtTheScale)
{
    ClickImage(QPoint(300, 200));
    Frames(30);
    Observe()->Series->Redraw();
    Observe()->RentDiagram->ShowPlots(World());
    Pause();
    for (QChartView* chart : std::initializer_list<QChartView*>{Observe()->Series, Observe()->RentDiagram}) {
        const std::string title = chart->chart()->title().toStdString();
        const QImage shown = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), chart->size());
        for (int scale : {1, 2, 3}) {
            const QString path = dir.filePath(QStringLiteral("%1-%2.png").arg(chart->chart()->title()).arg(scale));
            TriggerAnswering(MenuOf(chart)->PictureAction, {path, QStringLiteral("%1 ×").arg(scale)});
            const QImage saved = QImage(path).convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(saved.size(), chart->size() * scale) << title << " at " << scale;
            if (scale == 1) {
                int differ = 0;
                for (int y = 0; y < saved.height(); ++y)
                    for (int x = 0; x < saved.width(); ++x)
                        differ += saved.pixel(x, y) != shown.pixel(x, y);
                EXPECT_LT(differ, saved.width() * saved.height() / 100) << title;
            }
            // Drawn at the size shown in a corner, it would differ by far more.
            EXPECT_LT(MeanDifference(shown, saved, scale), 6.0) << title << " at " << scale;
        }
    }
    EXPECT_EQ(told, "");
}

// The SVG parses as XML, is the chart's size, and opens in Qt SVG's renderer as the chart
// the window shows. (Qt SVG stands in for a browser, which the tests do not have.)
TEST_F(ExportTest, AnSvgOfAChartIsWellFormedAndOpens)
{
    ClickImage(QPoint(300, 200));
    Frames(30);
    Observe()->Series->Redraw();
    Observe()->RentDiagram->ShowPlots(World());
    Pause();
    for (QChartView* chart : std::initializer_list<QChartView*>{Observe()->Series, Observe()->RentDiagram}) {
        const std::string title = chart->chart()->title().toStdString();
        const QString path = dir.filePath(chart->chart()->title() + QStringLiteral(".svg"));
        TriggerAnswering(MenuOf(chart)->SvgAction, {path});
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << title;
        QXmlStreamReader xml(&file);
        ASSERT_TRUE(xml.readNextStartElement()) << title;
        EXPECT_EQ(xml.name(), QStringLiteral("svg"));
        const QSize size = chart->size();
        EXPECT_EQ(xml.attributes().value(QStringLiteral("viewBox")),
                  QStringLiteral("0 0 %1 %2").arg(size.width()).arg(size.height()));
        // A pixel at 96 dots per inch.
        for (const auto& [attribute, pixels] : {std::pair{QStringLiteral("width"), size.width()},
                                                std::pair{QStringLiteral("height"), size.height()}}) {
            const QString length = xml.attributes().value(attribute).toString();
            ASSERT_TRUE(length.endsWith(QStringLiteral("mm"))) << length.toStdString();
            EXPECT_NEAR(length.chopped(2).toDouble(), pixels * 25.4 / 96, 0.01) << length.toStdString();
        }
        int elements = 1;
        while (!xml.atEnd())
            elements += xml.readNext() == QXmlStreamReader::StartElement;
        EXPECT_FALSE(xml.hasError()) << title << ": " << xml.errorString().toStdString();
        EXPECT_GT(elements, 50) << title;

        QSvgRenderer renderer(path);
        ASSERT_TRUE(renderer.isValid()) << title;
        EXPECT_EQ(renderer.viewBox(), QRect(QPoint(0, 0), size));
        QImage rendered(size, QImage::Format_RGB32);
        rendered.fill(Qt::black);
        QPainter painter(&rendered);
        renderer.render(&painter);
        painter.end();
        const QImage shown = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_LT(MeanDifference(shown, rendered, 1), 6.0) << title;
    }
    EXPECT_EQ(told, "");
}

// The course's table is what a script's `series` writes for the same frames: those of the
// session the window recorded, which began with the course.
TEST_F(ExportTest, TheCoursesCsvIsTheSeriesOfTheSameRun)
{
    ClickImage(QPoint(300, 200));
    Frames(40);
    Hover(W().ImagePaint, QPoint(500, 100));
    Frames(25);
    Pause();
    const QString path = Path("verlauf.csv");
    TriggerAnswering(MenuOf(Observe()->Series)->TableAction, {path});
    EXPECT_EQ(told, "");
    const std::string csv = ReadText(path.toStdString());
    ScriptedRun(dir, "series series.csv\n" + W().Session().Text(""));
    const std::string series = ReadText(Path("series.csv").toStdString());
    EXPECT_EQ(std::count(series.begin(), series.end(), '\n'), 1 + W().FrameCount());
    EXPECT_GE(W().FrameCount(), 65);
    EXPECT_EQ(csv, series);
}

// What cannot be written is said, and nothing is left in its place.
TEST_F(ExportTest, AChartThatCannotBeWrittenIsSaid)
{
    const TChartDrawing drawn = DrawChart(*Observe()->RentDiagram);
    EXPECT_EQ(SaveChartSvg(drawn, "/proc/lagerrente.svg"), "No such file or directory");
    EXPECT_EQ(SaveChartPicture(drawn, "/proc/lagerrente.png", 2), "No such file or directory");
    EXPECT_EQ(SaveChartPicture(drawn, Path("lagerrente.svg").toStdString(), 1),
              "unknown picture suffix '.svg' (.png, .jpg, .bmp)");
    EXPECT_FALSE(QFile::exists(Path("lagerrente.svg")));
}

// The figures' panel and its shortcut copy the figures as two lines of tab-separated
// fields, the names and the values, which are those `stats` prints for the same frames.
TEST_F(ExportTest, TheFiguresAreCopiedAsATableForASpreadsheet)
{
    auto* copy = Observe()->findChild<TFigureCopy*>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Action->text(), QStringLiteral("Kennzahlen kopieren"));
    auto* panel = qobject_cast<QWidget*>(copy->parent());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("efficiency")), Observe()->FigureLabel(QStringLiteral("efficiency")));
    EXPECT_EQ(panel->contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_TRUE(panel->actions().contains(copy->Action));

    ClickImage(QPoint(300, 200));
    Frames(20);
    Pause();
    QGuiApplication::clipboard()->clear();
    QApplication::setActiveWindow(Observe());
    QTest::keyClick(Observe(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const std::string table = QGuiApplication::clipboard()->text().toStdString();
    ASSERT_TRUE(table.ends_with('\n')) << table;
    const std::vector<std::string> lines = Split(table.substr(0, table.size() - 1), '\n');
    ASSERT_EQ(lines.size(), 2u) << table;
    const std::vector<std::string> names = Split(lines[0], '\t');
    const std::vector<std::string> values = Split(lines[1], '\t');
    ASSERT_EQ(names.size(), Reporters().size());
    ASSERT_EQ(values.size(), Reporters().size());

    // "stats frame 21 a 845 …": the same names and values in pairs.
    std::string stats = ScriptedRun(dir, W().Session().Text("") + "stats\n");
    ASSERT_TRUE(stats.starts_with("stats ") && stats.ends_with('\n')) << stats;
    const std::vector<std::string> words = Split(stats.substr(6, stats.size() - 7), ' ');
    ASSERT_EQ(words.size(), 2 * names.size()) << stats;
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(names[i], words[2 * i]);
        EXPECT_EQ(values[i], words[2 * i + 1]) << names[i];
    }
    EXPECT_EQ(values[0], std::to_string(W().FrameCount()));
}

// Whether `image` below row `top` holds a strip of a legend of the colour: ten pixels of
// it one above the other, which no text has.
bool StripBelow(const QImage& image, int top, const std::function<bool(QRgb)>& colour)
{
    for (int x = 0; x < image.width(); ++x)
        for (int y = top, run = 0; y < image.height(); ++y) {
            const QRgb p = image.pixel(x, y);
            run = colour(p) && (run == 0 || p == image.pixel(x, y - 1)) ? run + 1 : 0;
            if (run == 10)
                return true;
        }
    return false;
}

// Whether `part` stands somewhere in `image` below row `top`, pixel for pixel.
bool HoldsBelow(const QImage& image, int top, const QImage& part)
{
    for (int y = top; y + part.height() <= image.height(); ++y)
        for (int x = 0; x + part.width() <= image.width(); ++x) {
            bool same = true;
            for (int py = 0; same && py < part.height(); ++py)
                for (int px = 0; same && px < part.width(); ++px)
                    same = image.pixel(x + px, y + py) == part.pixel(px, py);
            if (same)
                return true;
        }
    return false;
}

// The handout is the picture pixel for pixel, and below it the legend of the view shown.
TEST_F(ExportTest, TheHandoutIsThePictureWithItsLegendBelow)
{
    ClickImage(QPoint(300, 200));
    Frames(20);
    Pause();
    auto is = [](QRgb colour) { return [colour](QRgb p) { return (p & 0xFFFFFF) == (colour & 0xFFFFFF); }; };
    const struct {
        const char* View;
        QCheckBox* Box;
        bool Products;
    } cases[] = {{"land use", nullptr, true}, {"distance", W().CB_Distanz, false}};
    for (const auto& c : cases) {
        if (c.Box) {
            ClickCheckBox(c.Box);
            W().Step();
        }
        const QImage picture = W().ImagePaint->Picture().convertToFormat(QImage::Format_RGB32);
        const QString path = dir.filePath(QStringLiteral("handout-%1.png").arg(QString::fromLatin1(c.View)));
        TriggerAnswering(W().SessionMenu->HandoutAction, {path});
        EXPECT_EQ(told, "");
        const QImage handout = QImage(path).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(handout.width(), picture.width()) << c.View;
        ASSERT_GT(handout.height(), picture.height() + 150) << c.View;
        EXPECT_EQ(handout.copy(QRect(QPoint(0, 0), picture.size())), picture) << c.View;
        // The land-use legend's strips end in each product's full colour, the distance's
        // has neither. Both show the market.
        const int top = picture.height();
        EXPECT_EQ(StripBelow(handout, top, is(qRgb(255, 255, 0))), c.Products) << c.View;
        EXPECT_EQ(StripBelow(handout, top, is(qRgb(10, 255, 10))), c.Products) << c.View;
        EXPECT_TRUE(StripBelow(handout, top, is(qRgb(255, 0, 0)))) << c.View;
        // The legend as the companion window shows it, whole, somewhere below the picture.
        const QImage legend = Observe()->Legend->grab(QRect(QPoint(0, 0), Observe()->Legend->sizeHint()))
                                  .toImage()
                                  .convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(HoldsBelow(handout, top, legend)) << c.View;
    }
}

} // namespace
} // namespace uitest
