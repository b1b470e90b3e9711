/*
 * Builds JSON text in one string as values are added. filled_ holds a flag per open object or
 * array; BeforeValue puts a comma before every value after the first, and afterKey_ lets a
 * member's value follow its key with no comma. Begin and End calls must pair, and Key belongs only
 * inside an object.
 */
#include "json_writer.h"

#include <cmath>
#include <cstdio>

void TJsonWriter::BeforeValue()
{
    // The comma of a member was written before its key.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // A value at the top level has no container and takes no comma.
    if (!filled_.empty()) {
        if (filled_.back())
            text_ += ',';
        filled_.back() = true;
    }
}

TJsonWriter& TJsonWriter::BeginObject()
{
    BeforeValue();
    text_ += '{';
    filled_.push_back(false);
    return *this;
}

TJsonWriter& TJsonWriter::EndObject()
{
    text_ += '}';
    // BeginObject, Key "a", Integer 1, Key "b", Bool true, EndObject gives {"a":1,"b":true}.
    filled_.pop_back();
    return *this;
}

TJsonWriter& TJsonWriter::BeginArray()
{
    BeforeValue();
    text_ += '[';
    filled_.push_back(false);
    return *this;
}

TJsonWriter& TJsonWriter::EndArray()
{
    text_ += ']';
    filled_.pop_back();
    return *this;
}

TJsonWriter& TJsonWriter::Key(std::string_view key)
{
    BeforeValue();
    Quoted(key);
    text_ += ':';
    afterKey_ = true;
    return *this;
}

TJsonWriter& TJsonWriter::String(std::string_view text)
{
    BeforeValue();
    Quoted(text);
    return *this;
}

TJsonWriter& TJsonWriter::Integer(int64_t value)
{
    BeforeValue();
    text_ += std::to_string(value);
    return *this;
}

TJsonWriter& TJsonWriter::Real(double value)
{
    BeforeValue();
    // JSON has no literal for NaN or infinity.
    if (!std::isfinite(value)) {
        text_ += "null";
        return *this;
    }
    // Seventeen digits give the double back exactly.
    char digits[32];
    // The shortest form is not sought: 0.1 is written as 0.10000000000000001.
    std::snprintf(digits, sizeof digits, "%.17g", value);
    text_ += digits;
    return *this;
}

TJsonWriter& TJsonWriter::Bool(bool value)
{
    BeforeValue();
    text_ += value ? "true" : "false";
    return *this;
}

TJsonWriter& TJsonWriter::Null()
{
    BeforeValue();
    text_ += "null";
    return *this;
}

void TJsonWriter::Quoted(std::string_view text)
{
    text_ += '"';
    for (const char c : text) {
        switch (c) {
        case '"': text_ += "\\\""; break;
        case '\\': text_ += "\\\\"; break;
        case '\n': text_ += "\\n"; break;
        case '\r': text_ += "\\r"; break;
        case '\t': text_ += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(static_cast<unsigned char>(c)));
                text_ += escaped;
            } else {
                text_ += c;
            }
        }
    }
    text_ += '"';
}
