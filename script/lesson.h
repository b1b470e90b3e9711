#pragma once

#include <string>
#include <string_view>

// What a lesson played in the window shows: the caption of its last `say` and whether it
// holds at a `wait` until the user goes on. A session with neither is no lesson and shows
// none of it.
struct TLesson {
    bool Shown = false;
    // UTF-8, as the script has it.
    std::string Caption;
    bool Waiting = false;
};

// What a view of a lesson shows besides its caption, the same in every view.
struct TLessonTexts {
    std::string_view Heading;
    // The button that goes on; Page Down, as a presenter's remote sends it, does it too.
    std::string_view GoOn;
    std::string_view GoOnHint;
    // Told while the lesson holds, beside the heading and in the playback's title.
    std::string_view WaitingNote;
    std::string_view WaitingState;
};

inline constexpr TLessonTexts LessonTexts = {
    .Heading = "Lektion",
    .GoOn = "Weiter",
    .GoOnHint = "Die Lektion geht weiter (Bild ab)",
    .WaitingNote = "wartet: Weiter oder Bild ab",
    .WaitingState = "wartet",
};
