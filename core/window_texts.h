#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The fixed words of the main window and its companion, for every view that shows them:
// titles, captions of boxes and buttons, the paces, the menu's entries and what a
// session's playback says in the title. In UTF-8.

namespace window_text {
inline constexpr std::string_view Title = "VivoRazuv";
inline constexpr std::string_view MarketCount = "Anzahl Märkte:";
inline constexpr std::string_view MoveMarkets = "Märkte bewegen";
inline constexpr std::string_view ShowDistances = "Distanzen anzeigen";
inline constexpr std::string_view ShowRent = "pos. Lagerente anzeigen";
inline constexpr std::string_view Pause = "Pause";
inline constexpr std::string_view DeleteMarkets = "Märkte löschen";
inline constexpr std::string_view AttractRepel = "Attract/Repel";
} // namespace window_text

namespace observe_text {
inline constexpr std::string_view Title = "VivoRazuv – Beobachtung";
inline constexpr std::string_view Pace = "Tempo";
inline constexpr std::string_view Step = "Schritt";
inline constexpr std::string_view StepHint = "Ein Bild weiter; läuft die Simulation, hält sie vorher an";
inline constexpr std::string_view FramesPerSecond = "Bilder pro Sekunde:";
inline constexpr std::string_view Figures = "Kennzahlen";
inline constexpr std::string_view Legend = "Farben im Bild";
inline constexpr std::string_view Landscape = "Landschaft";
inline constexpr std::string_view Seed = "Startwert:";
inline constexpr std::string_view SeedHint =
    "Neue Landschaft (Strg+N) würfelt die Landschaft aus diesem Startwert: derselbe Startwert, dieselbe Landschaft";
inline constexpr std::string_view FreshSeed = "Zufällig";
inline constexpr std::string_view FreshSeedHint = "Ein neuer Startwert aus dem Zufall des Rechners";
// "unbegrenzt", "30 Bilder/s"; 0 is unlimited.
std::string PaceName(int32_t fps);
// The frame counter, %1 the frames in German digits: "Bild: 1.234".
inline constexpr std::string_view FrameCounterPattern = "Bild: %1";
std::string FrameCounter(int64_t frames);
} // namespace observe_text

// The entries of the windows' menus, without their shortcuts.
namespace menu_text {
inline constexpr std::string_view Observe = "Beobachtungsfenster";
inline constexpr std::string_view SaveSession = "Sitzung speichern…";
inline constexpr std::string_view OpenSession = "Sitzung öffnen…";
inline constexpr std::string_view LastSession = "Letzte Sitzung öffnen";
inline constexpr std::string_view SavePicture = "Bild speichern…";
inline constexpr std::string_view SaveHandout = "Bild mit Legende speichern…";
inline constexpr std::string_view NewLandscape = "Neue Landschaft";
inline constexpr std::string_view SkipPlayback = "Wiedergabe zum Ende";
inline constexpr std::string_view Help = "Hilfe";
// The names the save dialogs offer.
inline constexpr std::string_view SessionFile = "sitzung.txt";
inline constexpr std::string_view PictureFile = "bild.png";
} // namespace menu_text

// The title while a session plays: "VivoRazuv – Wiedergabe: name – 42 % – Esc: zum Ende".
namespace playback_text {
inline constexpr std::string_view Playing = "Esc: zum Ende";
inline constexpr std::string_view Held = "angehalten, Esc: zum Ende";
inline constexpr std::string_view Skipping = "läuft zum Ende";
// Told when a session has played whose output commands were passed over, %1 how many.
inline constexpr std::string_view SkippedOutputs =
    "Die Sitzung ist abgespielt. %1 Ausgabebefehle darin (dump, cells, png, series, stats) wurden übersprungen: "
    "eine geöffnete Sitzung schreibt nichts.";
// After the lesson's waiting state.
inline constexpr std::string_view WaitingSuffix = ", Esc: zum Ende";
// The file's name, and how many output commands it skips where there are any.
std::string Heading(std::string_view name, int64_t skippedOutputs);
std::string Title(std::string_view heading, int32_t percent, std::string_view state);
} // namespace playback_text
