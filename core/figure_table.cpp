/*
 * Walks Reporters once and puts a tab before every column but the first, which it finds by
 * comparing the entry's address with the array's start.
 */
#include "figure_table.h"

#include "reporters.h"

std::string FigureTable(const TLandscapeFigures& figures)
{
    std::string names;
    std::string values;
    for (const TReporter& r : Reporters()) {
        if (&r != Reporters().data()) {
            names += '\t';
            values += '\t';
        }
        names += r.Name;
        values += FormatStatValue(r.Value(figures), r.Decimals);
    }
    return names + '\n' + values + '\n';
}
