#include "platform/UrlPolicy.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace kagi {
namespace {

bool IsControlOrSpace(unsigned char c) { return c <= 0x20 || c == 0x7F; }

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

bool UrlPolicy::IsOpenable(std::string_view url) {
    if (std::any_of(url.begin(), url.end(), [](char c) { return IsControlOrSpace(static_cast<unsigned char>(c)); })) {
        return false;
    }
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (!StartsWithIgnoreCase(url, scheme)) continue;
        // A host must follow: "https:///path" names no server.
        return url.size() > scheme.size() && url[scheme.size()] != '/';
    }
    return false;
}

std::string UrlPolicy::Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F && byte != '\\') {
            out.push_back(c);
            continue;
        }
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
        out += escaped;
    }
    return out;
}

}  // namespace kagi
