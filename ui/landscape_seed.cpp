/*
 * Holds the seed and announces it; a repeated value is ignored, so Changed fires only on a real
 * change.
 */
#include "landscape_seed.h"

#include <QRandomGenerator>

TLandscapeSeed::TLandscapeSeed(QObject* parent) : QObject(parent), value_(QRandomGenerator::system()->generate()) {}

void TLandscapeSeed::Set(uint32_t value)
{
    if (value == value_)
        return;
    value_ = value;
    emit Changed(value_);
}

void TLandscapeSeed::DrawFresh()
{
    Set(QRandomGenerator::system()->generate());
}
