#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// JSON written as it goes, for the page: commas and nesting kept here, strings escaped as
// JSON wants them (UTF-8 passes as it is). A number that is not finite is written as null.
class TJsonWriter final {
public:
    TJsonWriter& BeginObject();
    TJsonWriter& EndObject();
    TJsonWriter& BeginArray();
    TJsonWriter& EndArray();
    // The name of the object's next member.
    TJsonWriter& Key(std::string_view key);
    TJsonWriter& String(std::string_view text);
    TJsonWriter& Integer(int64_t value);
    TJsonWriter& Real(double value);
    TJsonWriter& Bool(bool value);
    TJsonWriter& Null();

    // A member at once: Key, then its value.
    template <typename T>
    TJsonWriter& Member(std::string_view key, const T& value);

    const std::string& Text() const { return text_; }

private:
    void BeforeValue();
    void Quoted(std::string_view text);

    std::string text_;
    // Per open object or array, whether it holds a value yet.
    std::vector<bool> filled_;
    bool afterKey_ = false;
};

template <typename T>
TJsonWriter& TJsonWriter::Member(std::string_view key, const T& value)
{
    Key(key);
    if constexpr (std::is_same_v<T, bool>)
        return Bool(value);
    else if constexpr (std::is_integral_v<T>)
        return Integer(int64_t(value));
    else if constexpr (std::is_floating_point_v<T>)
        return Real(double(value));
    else
        return String(value);
}
