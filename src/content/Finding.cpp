/*
 * Formats findings and collects them without repeats; the printed line doubles as a finding's
 * identity, so two that print alike count as one.
 */
#include "content/Finding.h"

#include <algorithm>
#include <utility>

namespace kagi {

std::string Finding::Line() const {
    std::string line;
    // The separator goes in only before a later part, so file "Data/Hint" with just a message "x"
    // gives "Data/Hint: x".
    for (const std::string* part : {&file, &object, &field, &message}) {
        if (part->empty()) continue;
        if (!line.empty()) line += ": ";
        line += *part;
    }
    return line;
}

void Findings::Add(Finding finding) {
    const std::string line = finding.Line();
    if (std::any_of(all_.begin(), all_.end(), [&](const Finding& f) { return f.Line() == line; })) return;
    all_.push_back(std::move(finding));
}

void Findings::Add(std::string file, std::string object, std::string field, std::string message) {
    Add(Finding{std::move(file), std::move(object), std::move(field), std::move(message)});
}

}  // namespace kagi
