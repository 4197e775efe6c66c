/*
 * Collects findings and lays them out as text. Two findings count as the same when their joined
 * lines match, and the printout is rebuilt from the list at each call, so printing changes
 * nothing.
 */
#include "content/Finding.h"

#include <algorithm>
#include <utility>

namespace kagi {

std::string Finding::Line() const {
    std::string line;
    for (const std::string* part : {&file, &object, &field, &message}) {
        if (part->empty()) continue;
        if (!line.empty()) line += ": ";
        line += *part;
    }
    return line;
}

void Findings::Add(Finding finding) {
    const std::string line = finding.Line();
    // Role and ids are not compared: of two findings that read alike the first stays, with its own
    // role and ids.
    if (std::any_of(all_.begin(), all_.end(), [&](const Finding& f) { return f.Line() == line; })) return;
    all_.push_back(std::move(finding));
}

std::vector<std::string> Findings::Lines() const {
    std::vector<std::string> lines;
    std::vector<bool> printed(all_.size(), false);
    auto explains = [](const Finding& fault, const Finding& consequence) {
        return std::any_of(fault.about.begin(), fault.about.end(), [&](const std::string& id) {
            return std::find(consequence.about.begin(), consequence.about.end(), id) != consequence.about.end();
        });
    };
    for (const Finding& fault : all_) {
        if (fault.role != FindingRole::Fault) continue;
        lines.push_back(fault.Line());
        for (std::size_t i = 0; i < all_.size(); ++i) {
            // A consequence about e1 and e2 goes under whichever fault naming one of them was
            // added first, and is not repeated under the other.
            if (printed[i] || all_[i].role != FindingRole::Consequence || !explains(fault, all_[i])) continue;
            printed[i] = true;
            lines.push_back("    " + all_[i].Line());
        }
    }
    // A consequence without ids matches no fault, so it comes out here.
    for (std::size_t i = 0; i < all_.size(); ++i) {
        if (all_[i].role == FindingRole::Consequence && !printed[i]) lines.push_back(all_[i].Line());
    }
    return lines;
}

void Findings::Add(std::string file, std::string object, std::string field, std::string message) {
    Add(Finding{std::move(file), std::move(object), std::move(field), std::move(message), FindingRole::Fault, {}});
}

}  // namespace kagi
