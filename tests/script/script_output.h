#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The 17 sliders in the order of the state dump, and their value labels at the same index.
inline constexpr std::array<std::string_view, 17> DumpSliderOrder = {
    "SB_AnbauErtr",  "SB_ErzeugKost",  "SB_MarktPr",  "SB_TranspKost",
    "SB_AnbauErtr2", "SB_ErzeugKost2", "SB_MarktPr2", "SB_TranspKost2",
    "SB_AnbauErtr3", "SB_ErzeugKost3", "SB_MarktPr3", "SB_TranspKost3",
    "SB_TRad",       "SB_AnzGelb",     "SB_AnzGruen", "SB_AnzWeiss",
    "ScrollBar1",
};
inline constexpr std::array<std::string_view, 17> DumpLabelOrder = {
    "Lbl_AnbauErtr",  "Lbl_ErzeugKost",  "Lbl_MarktPr",  "Lbl_TranspKost",
    "Lbl_AnbauErtr2", "Lbl_ErzeugKost2", "Lbl_MarktPr2", "Lbl_TranspKost2",
    "Lbl_AnbauErtr3", "Lbl_ErzeugKost3", "Lbl_MarktPr3", "Lbl_TranspKost3",
    "Lbl_TRad",       "Lbl_AnzGelb",     "Lbl_AnzGruen", "Lbl_AnzWeiss",
    "Label_Radius",
};

struct TMarketLine {
    int32_t X = 0;
    int32_t Y = 0;
    double SpeedX = 0;
    double SpeedY = 0;
    std::string Text; // the whole line
};

struct TDump {
    std::vector<std::string> Lines; // "frame …" to "end"
    int64_t Frame = 0;
    uint32_t Seed = 0;
    int32_t Paused = 0;
    std::string Background;
    int32_t Repel = 0;
    int32_t MouseX = 0;
    int32_t MouseY = 0;
    std::array<int32_t, 17> Sliders{};     // DumpSliderOrder
    std::array<std::string, 18> Labels{};  // DumpLabelOrder, then Label2
    std::vector<TMarketLine> Markets;
    int32_t Rows = 0;
    int32_t Cols = 0;
    std::vector<std::string> Grid;

    int32_t Slider(std::string_view name) const;
    // A slider's value label, by the slider's name.
    const std::string& LabelOf(std::string_view slider) const;
    const std::string& Label2() const { return Labels[17]; }
    // The grid's letters, row-major.
    std::string GridText() const;
};

struct TCellLine {
    int32_t R = 0;
    int32_t C = 0;
    int32_t State = 0;
    int32_t Near = 0;
    int32_t Distance = 0;
    int32_t Rent = 0;
    std::string Fill;
};

struct TCellTable {
    int32_t Rows = 0;
    int32_t Cols = 0;
    std::vector<TCellLine> Lines;
};

struct TScriptOutput {
    std::vector<TDump> Dumps;
    std::vector<TCellTable> Cells;
};

// Reads a run's standard output as a sequence of dump and cell blocks, checking their
// format strictly; a malformed output throws std::runtime_error naming the line.
TScriptOutput ParseOutput(const std::string& text);

// The state of a grid letter: A 0, B 1, C 2, . 99.
int32_t StateOfLetter(char letter);

// The 32-bit unsigned number at `at` of a file's bytes, most significant byte first, as
// PNG keeps them.
inline uint32_t BigEndian32(const std::string& bytes, size_t at)
{
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v = v << 8 | static_cast<unsigned char>(bytes.at(at + i));
    return v;
}
