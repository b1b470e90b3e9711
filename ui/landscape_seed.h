#pragma once

#include <QObject>

#include <cstdint>

// The seed that "Neue Landschaft" throws the landscape from, which the companion window's
// "Startwert" shows and sets. It starts as a fresh one, so that the first new landscape is
// new, and stays until the user changes it: the same seed gives the same landscape again.
class TLandscapeSeed final : public QObject {
    Q_OBJECT

public:
    explicit TLandscapeSeed(QObject* parent);

    uint32_t Value() const { return value_; }
    void Set(uint32_t value);
    // A fresh seed from the system's source of randomness; the model's draws stay untouched.
    void DrawFresh();

signals:
    void Changed(uint32_t value);

private:
    uint32_t value_ = 0;
};
