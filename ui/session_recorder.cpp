/*
 * Builds the session text one line per action as the actions come in. Frames are only counted, and
 * they are written as one `frames K` line just before the next action. The start and kind of the
 * last line let a following move or click drop the move before it. After every change, the changed
 * tail of the text is rewritten into the live file, if one is open, behind the header.
 */
#include "session_recorder.h"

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

void TSessionRecorder::Add(TKind kind, std::string_view line)
{
    size_t from = text_.size();
    if (pendingFrames_ > 0) {
        text_ += "frames " + Number(pendingFrames_) + "\n";
        pendingFrames_ = 0;
    } else if (kind == TKind::Mouse && last_ == TKind::Mouse) {
        // from moves back to the overwritten line's start, so the live file is rewritten from
        // there.
        from = lastStart_;
        text_.resize(lastStart_);
    }
    lastStart_ = text_.size();
    last_ = kind;
    text_ += line;
    WriteLive(from);
}

void TSessionRecorder::Clear()
{
    text_.clear();
    // Gives the memory back, which Bytes then reports.
    text_.shrink_to_fit();
    pendingFrames_ = 0;
    lastStart_ = 0;
    last_ = TKind::Other;
    WriteLive(0);
}

std::string TSessionRecorder::Text(std::string_view header) const
{
    std::string text(header);
    text += text_;
    if (pendingFrames_ > 0)
        text += "frames " + Number(pendingFrames_) + "\n";
    return text;
}

std::string TSessionRecorder::RecordTo(const std::string& path, std::string_view header)
{
    if (std::string error = live_.Open(path); !error.empty())
        return error;
    // The header's length is where the text starts in the live file; every later write is offset
    // by it.
    liveHeader_ = header.size();
    std::string error = live_.Replace(0, header);
    if (error.empty())
        error = live_.Replace(liveHeader_, text_);
    // A failed first write leaves no live file open.
    if (!error.empty())
        live_.Close();
    return error;
}

void TSessionRecorder::WriteLive(size_t from)
{
    if (!live_.IsOpen())
        return;
    const std::string error = live_.Replace(liveHeader_ + from, std::string_view(text_).substr(from));
    if (error.empty())
        return;
    // The path is taken before the file is closed.
    const std::string path = live_.Path();
    live_.Close();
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
