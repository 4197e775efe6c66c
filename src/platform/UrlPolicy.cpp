#include "platform/UrlPolicy.h"

#include <algorithm>
#include <cctype>

namespace kagi {
namespace {

// The characters of RFC 3986 (unreserved, reserved, and % of an escape).
bool IsUrlCharacter(unsigned char c) {
    if (std::isalnum(c) != 0 && c < 0x80) return true;
    return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Only URL characters, and every "%" starts an escape of two hex digits.
bool IsWellFormed(std::string_view url) {
    for (std::size_t i = 0; i < url.size(); ++i) {
        if (!IsUrlCharacter(static_cast<unsigned char>(url[i]))) return false;
        if (url[i] == '%' && (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2]))) return false;
    }
    return true;
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

bool UrlPolicy::IsOpenable(std::string_view url) {
    if (!IsWellFormed(url)) return false;
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (!StartsWithIgnoreCase(url, scheme)) continue;
        // A host must follow: "https:///path" names no server.
        return url.size() > scheme.size() && url[scheme.size()] != '/';
    }
    return false;
}

}  // namespace kagi
