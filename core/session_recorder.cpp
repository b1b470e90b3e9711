/*
 * Turns the user's actions into script lines kept in text_, while frames only raise a count that
 * becomes one `frames K` line just before the next action or at Settle. The last line can still be
 * rewritten while it is a mouse move. WriteLive therefore sends the live files everything new
 * except such a move, and RecordTo starts a file from that same settled prefix. Clear settles the
 * session, then hands each live file on to the file its Next names.
 */
#include "session_recorder.h"

#include <utility>

namespace {

std::string Number(int64_t n)
{
    return std::to_string(n);
}

} // namespace

void TSessionRecorder::Step()
{
    Add(TKind::Other, "step\n");
}

void TSessionRecorder::Mouse(int32_t x, int32_t y)
{
    Add(TKind::Mouse, "mouse " + Number(x) + " " + Number(y) + "\n");
}

void TSessionRecorder::Click(int32_t x, int32_t y)
{
    // A click moves the mouse there first, which makes a move just before it needless.
    if (pendingFrames_ == 0 && last_ == TKind::Mouse) {
        // Only with no frame since the move: with frames pending, the move lies before them and
        // stays.
        text_.resize(lastStart_);
        last_ = TKind::Other;
    }
    Add(TKind::Other, "click " + Number(x) + " " + Number(y) + "\n");
}

void TSessionRecorder::Slider(std::string_view name, int32_t position)
{
    Add(TKind::Other, "slider " + std::string(name) + " " + Number(position) + "\n");
}

void TSessionRecorder::Check(std::string_view name, bool checked)
{
    Add(TKind::Other, "check " + std::string(name) + (checked ? " 1\n" : " 0\n"));
}

void TSessionRecorder::Press(std::string_view name)
{
    Add(TKind::Other, "press " + std::string(name) + "\n");
}

void TSessionRecorder::Seed(uint32_t seed)
{
    Add(TKind::Other, "seed " + Number(seed) + "\n");
}

void TSessionRecorder::Landscape(uint32_t seed)
{
    Add(TKind::Other, "landscape " + Number(seed) + "\n");
}

void TSessionRecorder::Add(TKind kind, std::string_view line)
{
    // Pending frames go out before the action, which also shields a move made before those frames
    // from being replaced.
    if (pendingFrames_ > 0) {
        text_ += "frames " + Number(pendingFrames_) + "\n";
        pendingFrames_ = 0;
    } else if (kind == TKind::Mouse && last_ == TKind::Mouse) {
        // A move right after a move: the earlier line is cut and this one takes its place.
        // WriteLive never sent it, since it stops at lastStart_ while the last line is a move.
        text_.resize(lastStart_);
    }
    lastStart_ = text_.size();
    last_ = kind;
    text_ += line;
    acted_ = true;
    WriteLive();
}

void TSessionRecorder::Settle()
{
    if (pendingFrames_ > 0)
        text_ += "frames " + Number(pendingFrames_) + "\n";
    pendingFrames_ = 0;
    // No longer a move, so the last line cannot be cut, and WriteLive now sends it.
    last_ = TKind::Other;
    WriteLive();
}

TSessionRecorder::~TSessionRecorder()
{
    OnLiveFileFailed = nullptr;
    Settle();
}

void TSessionRecorder::Clear()
{
    Settle();
    // A session of frames alone leaves nothing to keep: the next one takes its file.
    const bool keep = acted_;
    acted_ = false;
    // Taken out of live_, so RecordTo below fills a fresh list. With text_ and written_ already
    // reset, a reopened file receives only its header.
    std::vector<TLive> ended = std::move(live_);
    live_.clear();
    text_.clear();
    text_.shrink_to_fit();
    lastStart_ = 0;
    written_ = 0;
    for (TLive& live : ended) {
        const std::string path = live.File->Path();
        live.File->Close();
        if (!live.Next)
            continue;
        // A session of frames alone reuses the same path without asking Next; an empty name ends
        // that file's line of successors.
        if (const std::string next = keep ? live.Next(path) : path; !next.empty())
            if (const std::string error = RecordTo(next, live.Header, std::move(live.Next)); !error.empty())
                Failed(next, error);
    }
}

std::string TSessionRecorder::Text(std::string_view header) const
{
    std::string text(header);
    text += text_;
    // Counted frames are shown without settling them, so Text stays const.
    if (pendingFrames_ > 0)
        text += "frames " + Number(pendingFrames_) + "\n";
    return text;
}

std::string TSessionRecorder::RecordTo(const std::string& path, std::string_view header, TNextFile next)
{
    auto file = std::make_unique<TLiveFile>();
    std::string error = file->Open(path);
    if (error.empty())
        error = file->Append(std::string(header) + text_.substr(0, written_));
    if (error.empty())
        live_.push_back({std::move(file), std::string(header), std::move(next)});
    return error;
}

bool TSessionRecorder::RecordsTo(const std::string& path) const
{
    for (const TLive& live : live_)
        if (live.File->IsNamed(path))
            return true;
    return false;
}

void TSessionRecorder::WriteLive()
{
    // Example: text_ is 30 bytes, a move starts at 18, and written_ is 10. Then bytes 10 to 18 are
    // appended and the move is held back.
    const size_t settled = last_ == TKind::Mouse ? lastStart_ : text_.size();
    if (settled == written_)
        return;
    const std::string_view bytes = std::string_view(text_).substr(written_, settled - written_);
    written_ = settled;
    std::vector<std::pair<std::string, std::string>> failed;
    for (size_t i = 0; i < live_.size();) {
        if (std::string error = live_[i].File->Append(bytes); !error.empty()) {
            failed.emplace_back(live_[i].File->Path(), std::move(error));
            live_.erase(live_.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    // Reported only after the loop, so a callback that opens or drops live files cannot disturb
    // the iteration.
    for (const auto& [path, error] : failed)
        Failed(path, error);
}

void TSessionRecorder::Failed(const std::string& path, const std::string& error)
{
    if (OnLiveFileFailed)
        OnLiveFileFailed(path, error);
}

std::string SessionHeader(std::string_view version, std::string_view date)
{
    std::string header = "# A VivoRazuv session: the actions made in the window and the frames between them.\n"
                         "# Play it with 'vivorazuv --script FILE', or open it in the window to go on from there.\n";
    header += "# vivorazuv ";
    header += version;
    header += "\n# ";
    header += date;
    header += "\n";
    return header;
}
