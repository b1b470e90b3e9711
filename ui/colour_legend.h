#pragma once

#include "settings.h"

#include <QWidget>

// What the colours of the main picture mean in the view it shows: for land use each
// product's shades from a loss to a good rent, the unplanted plots and the markets; for
// the distance and rent views their grey scales.
class TColourLegend final : public QWidget {
    Q_OBJECT

public:
    explicit TColourLegend(QWidget* parent);

    void SetView(TView view);
    TView View() const { return view_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TView view_ = TView::LandUse;
};
