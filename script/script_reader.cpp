/*
 * Reads lines through TScriptLines, lets the caller's hook claim a line before the parser sees it,
 * and stops at the first fault. That fault is kept in error_, so every later call returns none.
 */
#include "script_reader.h"

#include <utility>

TScriptReader::TScriptReader(std::istream& in, std::string file, std::string_view kind, TOwnLines own)
    : lines_(in), file_(std::move(file)), kind_(kind), own_(std::move(own))
{
    if (!in)
        Unreadable();
}

void TScriptReader::Unreadable()
{
    error_ = file_ + ": cannot read the " + std::string(kind_);
}

const TScriptLine* TScriptReader::BadLine(const std::string& error)
{
    error_ = file_ + ':' + std::to_string(lines_.Number()) + ": " + error;
    return nullptr;
}

const TScriptLine* TScriptReader::NextLine()
{
    if (!error_.empty())
        return nullptr;
    std::string text;
    while (lines_.Next(text)) {
        if (own_) {
            // An empty message means the line is the hook's and is sound, so it is skipped without
            // being parsed.
            if (const std::optional<std::string> error = own_(text)) {
                if (!error->empty())
                    return BadLine(*error);
                continue;
            }
        }
        TParsedLine parsed = ParseScriptLine(text);
        if (!parsed.Error.empty())
            return BadLine(parsed.Error);
        line_ = TScriptLine{lines_.Number(), std::move(text), std::move(parsed.Command)};
        return &line_;
    }
    // A passed limit is checked before a failed read, and the message names the line that passed
    // it.
    if (!lines_.LimitPassed().empty())
        return BadLine(lines_.LimitPassed());
    if (lines_.Failed())
        Unreadable();
    return nullptr;
}

const TScriptLine* TScriptReader::Next()
{
    const TScriptLine* line = NextLine();
    while (line != nullptr && !line->Command)
        line = NextLine();
    return line;
}
