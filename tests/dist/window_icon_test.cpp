// The window's icon comes from the compiled-in resource, at every size the desktop's icon
// theme is given, and shows the red market in its middle.
#include "window_icon.h"

#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSize>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The usual sizes of the hicolor theme.
const QList<int> IconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

TEST(WindowIcon, HasEverySizeOfTheIconTheme)
{
    const QIcon icon = WindowIcon();
    ASSERT_FALSE(icon.isNull());
    QList<int> sizes;
    for (const QSize& size : icon.availableSizes()) {
        EXPECT_EQ(size.width(), size.height());
        sizes.append(size.width());
    }
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, IconSizes);
}

TEST(WindowIcon, EachSizeIsDrawnForItsSize)
{
    const QIcon icon = WindowIcon();
    for (const int pixels : IconSizes) {
        SCOPED_TRACE(pixels);
        const QImage image = icon.pixmap(QSize(pixels, pixels)).toImage();
        ASSERT_EQ(image.size(), QSize(pixels, pixels));
        // The market, red, in the middle; the tile's rounded corners let the desktop show
        // through.
        const QColor middle = image.pixelColor(pixels / 2, pixels / 2);
        EXPECT_GT(middle.red(), 180);
        EXPECT_LT(middle.green(), 80);
        EXPECT_LT(middle.blue(), 80);
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
        EXPECT_EQ(image.pixelColor(pixels - 1, pixels - 1).alpha(), 0);
    }
}

TEST(WindowIcon, NamesTheMenuEntryThatIsInstalled)
{
    // Desktops find the entry by this name; a renamed file would leave the window without it.
    EXPECT_TRUE(QFile::exists(QStringLiteral(VIVO_DIST_DIR "/") + DesktopEntryName() + QStringLiteral(".desktop")))
        << DesktopEntryName().toStdString();
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
