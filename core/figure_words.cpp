/*
 * Words a reporter's figure for a reader. The tool tip gains the note on the dash only when the
 * reporter gives no value for default-constructed figures, as before a landscape's first frame.
 */
#include "figure_words.h"

#include <variant>

std::string CaptionWithUnit(const TReporter& reporter)
{
    std::string text(reporter.Caption);
    if (!reporter.Unit.empty()) {
        text += ", ";
        text += reporter.Unit;
    }
    return text;
}

std::string FigureToolTip(const TReporter& reporter)
{
    std::string tip(reporter.Explanation);
    // Before the first frame only the figures that always hold are there.
    if (std::holds_alternative<std::monostate>(reporter.Value(TLandscapeFigures{})))
        tip += "\n\n„–“: gilt gerade nicht, etwa vor dem ersten Bild einer neuen Landschaft oder ohne "
               "Markt bei allem, was von einer Distanz abhängt.";
    return tip;
}
