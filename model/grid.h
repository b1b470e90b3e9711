#pragma once

#include "canvas.h"
#include "settings.h"
#include "world.h"

// A new landscape: one draw per cell for its land use from the live shares, every cell
// drawn once (black), then the twelve product parameters copied in.
void CreateCells(TWorld& world, const TSettings& settings, TCanvas& canvas);

// Copies one live product parameter into every cell.
void CopyProductParam(TWorld& world, const TSettings& settings, TProductParam param, int32_t product);

inline void SetAnbauErtr(TWorld& w, const TSettings& s, int32_t p) { CopyProductParam(w, s, TProductParam::AnbauErtr, p); }
inline void SetErzeugKost(TWorld& w, const TSettings& s, int32_t p) { CopyProductParam(w, s, TProductParam::ErzeugKost, p); }
inline void SetMarktPr(TWorld& w, const TSettings& s, int32_t p) { CopyProductParam(w, s, TProductParam::MarktPr, p); }
inline void SetTranspKost(TWorld& w, const TSettings& s, int32_t p) { CopyProductParam(w, s, TProductParam::TranspKost, p); }

void FreeCells(TWorld& world);
