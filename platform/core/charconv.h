// std::from_chars for integers and floating point, also where the standard library has it only for
// integers (the browser build's): FromChars reads a number exactly as std::from_chars does — no
// leading space or '+', no "0x" prefix, "inf" and "nan" taken — and says where it stopped.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace engine {

// The floating-point reading with strtod (in the "C" locale the game runs in), to std::from_chars'
// rules.
template <class T>
std::from_chars_result FromCharsByStrtod(const char* first, const char* last, T& value) {
  const std::from_chars_result fail{first, std::errc::invalid_argument};
  if (first == last || *first == '+' || *first == ' ' || (*first >= '\t' && *first <= '\r'))
    return fail;
  const char* digits = *first == '-' ? first + 1 : first;
  if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    value = digits == first ? T(0) : -T(0);  // std::from_chars reads the "0" and stops at the 'x'
    return {digits + 1, std::errc()};
  }
  const std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  T read;
  if constexpr (std::is_same_v<T, float>) read = std::strtof(text.c_str(), &end);
  else if constexpr (std::is_same_v<T, double>) read = std::strtod(text.c_str(), &end);
  else read = std::strtold(text.c_str(), &end);
  if (end == text.c_str()) return fail;
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = read;
  return {stop, std::errc()};
}

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
  if constexpr (std::is_floating_point_v<T>) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
    return FromCharsByStrtod(first, last, value);
#else
    return std::from_chars(first, last, value);
#endif
  } else {
    return std::from_chars(first, last, value);
  }
}

}  // namespace engine
