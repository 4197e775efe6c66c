// Web build only, forced in by tools/web/Web.cmake: the libc++ of the web
// build's clang 14 has no floating-point std::from_chars/std::to_chars. Until
// number text has one portable home, these stand in for them at their call
// sites (the names are redirected below; integer forms go to the real ones).
#pragma once
#ifdef __cplusplus
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

namespace std {

template <class T, class... A>
inline auto kagi_web_from_chars(const char* first, const char* last, T& value, A... a)
    -> enable_if_t<is_integral_v<T>, from_chars_result> {
    return from_chars(first, last, value, a...);
}

template <class T>
inline auto kagi_web_from_chars(const char* first, const char* last, T& value, chars_format = chars_format::general)
    -> enable_if_t<is_floating_point_v<T>, from_chars_result> {
    // from_chars takes no leading space or plus sign.
    if (first == last || *first == ' ' || *first == '+' || *first == '\t' || *first == '\n')
        return {first, errc::invalid_argument};
    const string text(first, last);
    char* end = nullptr;
    errno = 0;
    const long double parsed = strtold(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* ptr = first + (end - text.c_str());
    if (errno == ERANGE) return {ptr, errc::result_out_of_range};
    value = static_cast<T>(parsed);
    return {ptr, errc()};
}

template <class T, class... A>
inline auto kagi_web_to_chars(char* first, char* last, T value, A... a) -> enable_if_t<is_integral_v<T>, to_chars_result> {
    return to_chars(first, last, value, a...);
}

template <class T>
inline to_chars_result kagi_web_float_text(char* first, char* last, int precision, T value) {
    const int n = snprintf(first, static_cast<size_t>(last - first), "%.*g", precision, static_cast<double>(value));
    if (n < 0 || n >= last - first) return {last, errc::value_too_large};
    return {first + n, errc()};
}

template <class T>
inline auto kagi_web_to_chars(char* first, char* last, T value) -> enable_if_t<is_floating_point_v<T>, to_chars_result> {
    // The shortest text that reads back as the same value.
    for (int precision = 1; precision <= 17; ++precision) {
        to_chars_result r = kagi_web_float_text(first, last, precision, value);
        if (r.ec != errc()) return r;
        if (static_cast<T>(strtod(string(first, r.ptr).c_str(), nullptr)) == value) return r;
    }
    return kagi_web_float_text(first, last, 17, value);
}

template <class T>
inline auto kagi_web_to_chars(char* first, char* last, T value, chars_format, int precision)
    -> enable_if_t<is_floating_point_v<T>, to_chars_result> {
    return kagi_web_float_text(first, last, precision, value);
}

}  // namespace std

#define from_chars kagi_web_from_chars
#define to_chars kagi_web_to_chars
#endif
