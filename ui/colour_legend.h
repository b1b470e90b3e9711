#pragma once

#include "picture_legend.h"
#include "settings.h"

#include <QWidget>

// What the colours of the main picture mean in the view it shows, in the words the core
// gives: for land use each product's shades from a loss to a good rent and the distances
// where it shows them, the unplanted plots and the markets; for the distance and rent
// views their grey scales.
class TColourLegend final : public QWidget {
    Q_OBJECT

public:
    explicit TColourLegend(QWidget* parent);

    // The legend of the view the settings choose, with the sliders as they stand.
    void Show(const TSettings& settings);
    const TPictureLegend& Shown() const { return legend_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Lays the legend out from its top, drawing it where a painter is given.
    int Lay(QPainter* painter) const;

    TPictureLegend legend_;
};
