#pragma once

#include <QGroupBox>

class QLineEdit;
class QPushButton;
class TLandscapeSeed;

// The companion window's "Startwert": the seed of the next new landscape, typed as a whole
// number from 0 to 4294967295, or drawn afresh with "Zufällig". A number is taken as it is
// typed, so that Ctrl+N right after it uses it; a field left empty shows the seed again.
class TSeedField final : public QGroupBox {
    Q_OBJECT

public:
    TSeedField(TLandscapeSeed& seed, QWidget* parent);

    QLineEdit* Field = nullptr;
    QPushButton* FreshButton = nullptr;

private:
    void Show();

    TLandscapeSeed& seed_;
};
