#pragma once

#include "product_names.h"

#include <cstdint>
#include <string>
#include <string_view>

// The words of the companion window's two charts: titles, axes with their units, the names
// of the lines and what each chart shows, for every view that draws them.

// Each product's rent against the distance to the nearest market.
namespace rent_diagram_text {
inline constexpr std::string_view Title = "Lagerrente nach Distanz";
inline constexpr std::string_view DistanceAxis = "Distanz zum nächsten Markt, Pixel";
inline constexpr std::string_view RentAxis = "Lagerrente, GE";
inline constexpr std::string_view RingLimit = "Ringgrenze, Pixel";
inline constexpr std::string_view Explanation =
    "Die Lagerrente jedes Produkts über der Distanz zum nächsten Markt, aus den Reglern, wie sie "
    "stehen: (Marktpreis − Erzeugungskosten) × Anbauertrag − Distanz × Anbauertrag × "
    "Transportkosten, in Geldeinheiten (GE) je Parzelle.\n"
    "Dick gezeichnet ist, welches Produkt in der Distanz am meisten bietet, rot gepunktet die "
    "Ringgrenzen, wo das wechselt; die Punkte sind die Parzellen des letzten Bildes auf der Linie "
    "ihres Produkts.";
// "Lagerrente Gelb, GE": a product's whole line.
std::string LineName(int32_t product);
// Where the product bids most, drawn over its line.
std::string EnvelopeName(int32_t product);
// The product's plots of the last frame.
std::string PlotsName(int32_t product);
} // namespace rent_diagram_text

// Ring order, efficiency and swaps over the last frames. The lines' names are their figures'
// captions cut short, and the shares' axis has no title, so that the chart stays narrow
// enough for the companion window beside a small screen's main window.
namespace course_text {
inline constexpr std::string_view Title = "Verlauf";
inline constexpr std::string_view FrameAxis = "Bild";
inline constexpr std::string_view SwapsAxis = "Tausche";
inline constexpr std::string_view RingsLine = "Ringordnung";
inline constexpr std::string_view EfficiencyLine = "Effizienz";
inline constexpr std::string_view SwapsLine = "Tausche";
inline constexpr std::string_view Explanation =
    "Ringordnung und Effizienz (links, als Anteil) und die Tausche (rechts) über die letzten "
    "10.000 Bilder der Landschaft; eine neue Landschaft und eine geöffnete Sitzung beginnen ihn "
    "von vorn.\n"
    "Die Ringordnung ist 1, wenn jedes Produkt seinen Ring füllt, so weit seine Parzellen reichen; "
    "die Effizienz ist 1 erst in der besten Verteilung.";
} // namespace course_text
