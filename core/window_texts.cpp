/*
 * Builds the German texts that change with a value: the pace's name, the frame counter with German
 * digit grouping, and the playback heading and title, each assembled from the fixed words and
 * patterns declared in window_texts.h.
 */
#include "window_texts.h"

#include "german_number.h"

std::string observe_text::PaceName(int32_t fps)
{
    return fps == 0 ? std::string("unbegrenzt") : std::to_string(fps) + " Bilder/s";
}

std::string observe_text::FrameCounter(int64_t frames)
{
    std::string counter(FrameCounterPattern);
    return counter.replace(counter.find("%1"), 2, GermanNumber(frames));
}

std::string playback_text::Heading(std::string_view name, int64_t skippedOutputs)
{
    std::string heading = "VivoRazuv – Wiedergabe: ";
    heading += name;
    // Without skipped output commands the heading is only the fixed words and the session's name.
    if (skippedOutputs > 0)
        heading += " (" + std::to_string(skippedOutputs) + " Ausgabebefehle übersprungen)";
    return heading;
}

std::string playback_text::Title(std::string_view heading, int32_t percent, std::string_view state)
{
    std::string title(heading);
    title += " – " + std::to_string(percent) + " % – ";
    title += state;
    return title;
}
