#pragma once

#include <bit>
#include <type_traits>

// std::bit_cast, also where the C++ library lacks it (the libc++ of the web build): there
// the compiler's builtin, which the libraries that have it are built on, does the same.
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>)
constexpr To BitCast(const From& from) noexcept
{
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}
