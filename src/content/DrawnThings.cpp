#include "content/DrawnThings.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenes/StageBuilder.h"
#include "scenes/StageValues.h"

namespace kagi {
namespace {

using json = nlohmann::json;
using V = StageValues;

/// A thing of the stage file, where it lies.
struct Placed {
    const json* thing = nullptr;
    std::string view;     ///< room/view
    std::string pointer;  ///< its JSON path
};

std::vector<Placed> ThingsOf(const json& stage) {
    std::vector<Placed> things;
    const json& rooms = V::List(stage, "rooms");
    for (std::size_t r = 0; r < rooms.size(); ++r) {
        const json& views = V::List(rooms[r], "views");
        for (std::size_t v = 0; v < views.size(); ++v) {
            const json& list = V::List(views[v], "things");
            for (std::size_t t = 0; t < list.size(); ++t) {
                things.push_back(
                    {&list[t], V::Text(rooms[r], "name") + "/" + V::Text(views[v], "name"),
                     "/rooms/" + std::to_string(r) + "/views/" + std::to_string(v) + "/things/" + std::to_string(t)});
            }
        }
    }
    return things;
}

std::string Joined(const json& names, const char* separator = ", ") {
    std::string out;
    for (const json& name : names) out += (out.empty() ? "" : separator) + name.get<std::string>();
    return out;
}

void CheckChanges(const json& stage, const std::vector<Placed>& things, StageProblems& problems) {
    std::set<std::string> views;
    for (const json& room : V::List(stage, "rooms")) {
        for (const json& view : V::List(room, "views"))
            views.insert(V::Text(room, "name") + "/" + V::Text(view, "name"));
    }
    std::map<std::string, std::set<std::string>> followed;  // view -> the events things there follow
    for (const Placed& p : things) {
        if (p.thing->contains("follows")) followed[p.view].insert(V::Text(*p.thing, "follows"));
    }
    for (const Placed& p : things) {
        const std::string event = V::Text(*p.thing, "follows");
        if (event.empty()) continue;
        for (const json& other : V::List(*p.thing, "drawnIn")) {
            const std::string view = other.get<std::string>();
            // A view that is not there, or its own, the stage reader has told.
            if (view == p.view || !views.contains(view) || followed[view].contains(event)) continue;
            problems.Add({p.pointer, V::Text(*p.thing, "name"), "drawnIn",
                          view + " draws it too, but nothing there changes once " + event +
                              " is done (no thing there follows it)"});
        }
    }
}

/// Whether a touch on one of `event`'s spots needs an item selected.
bool NeedsItem(const json& event) {
    const std::string type = V::Text(event, "type", "Tap");
    return type == "UseItem" || (type == "Original" && event.contains("uses"));
}

/// Whether `event` answers every touch on its spots: it takes any touch, or
/// refuses the ones it does not take (a UseItem point refuses those before
/// its required events too; a stage script only those with another item).
bool AnswersEveryTouch(const json& event) {
    const bool refuses = event.contains("refused");
    const bool beforeRequired = !event.contains("requires") || (refuses && V::Text(event, "type") == "UseItem");
    return beforeRequired && (refuses || !NeedsItem(event));
}

/// Whether a Tap `event` still answers a touch on `thing` once it is done:
/// its refusal does, or the thing is hidden then.
bool AnswersOnceDone(const json& event, const json& thing) {
    if (V::Text(event, "type", "Tap") != "Tap" || event.contains("refused")) return true;
    return V::Text(thing, "follows") == V::Text(event, "id") && V::Text(thing, "onDone") == "Hide";
}

/// "with i1006 selected and after e1010 (e1011)": when `event` takes a touch.
std::string WhenItTakes(const json& event) {
    std::string when;
    if (NeedsItem(event)) when = "with " + V::Text(event, "uses") + " selected";
    if (event.contains("requires"))
        when += (when.empty() ? "" : " and ") + std::string("after ") + Joined(V::List(event, "requires"));
    return when + " (" + V::Text(event, "id") + ")";
}

/// Things a riddle or state takes touches on, or lays a riddle inside.
std::set<std::string> PartsOfGroups(const json& stage) {
    std::set<std::string> parts;
    for (const json& riddle : V::List(stage, "riddles")) {
        for (const json& dial : V::List(riddle, "dials")) parts.insert(dial.get<std::string>());
        if (riddle.contains("inside")) parts.insert(V::Text(riddle, "inside"));
    }
    for (const json& state : V::List(stage, "states")) {
        for (const char* field : {"members", "EventObjects"}) {
            for (const json& member : V::List(state, field)) parts.insert(member.get<std::string>());
        }
    }
    return parts;
}

void CheckAnswers(const json& stage, const std::vector<Placed>& things, StageProblems& problems) {
    const std::set<std::string> parts = PartsOfGroups(stage);
    std::map<std::string, std::vector<const json*>> eventsOn;  // thing -> the events taking its touches
    for (const json& event : V::List(stage, "events")) {
        for (const json& spot : V::List(event, "spots")) eventsOn[spot.get<std::string>()].push_back(&event);
    }
    for (const Placed& p : things) {
        const json& thing = *p.thing;
        const std::string name = V::Text(thing, "name");
        if (!V::HasSpot(thing) || thing.contains("opens") || parts.contains(name)) continue;
        if (thing.contains("says") && !thing.contains("saysWith")) continue;
        const std::vector<const json*>& events = eventsOn[name];
        auto answers = [&](const json* e) { return AnswersEveryTouch(*e) && AnswersOnceDone(*e, thing); };
        if (std::any_of(events.begin(), events.end(), answers)) continue;
        std::string message = "a touch on it answers nothing";
        const auto tap = std::find_if(events.begin(), events.end(),
                                      [](const json* e) { return AnswersEveryTouch(*e); });
        if (tap != events.end()) {
            message += " once " + V::Text(**tap, "id") +
                       " is done: its Tap event shows its text once (refused: the pages of a later touch)";
        } else if (!events.empty()) {
            std::string when;
            for (const json* e : events) when += (when.empty() ? "" : "; or ") + WhenItTakes(*e);
            message += " but " + when + ": none of its events refuses the others (refused)";
        }
        message += thing.contains("saysWith")
                       ? ", and it says something only with " + V::Text(thing, "saysWith") + " selected"
                       : ", and it says nothing (says)";
        if (events.empty()) message += ", opens no view and no event takes its touch";
        problems.Add({p.pointer, name, "says", message});
    }
}

}  // namespace

void CheckDrawnThings(const StageBuilder& stage) {
    if (!stage.Readable()) return;
    StageProblems problems = stage.Problems();  // the file's name and its lines
    const std::vector<Placed> things = ThingsOf(stage.Stage());
    CheckChanges(stage.Stage(), things, problems);
    CheckAnswers(stage.Stage(), things, problems);
}

}  // namespace kagi
