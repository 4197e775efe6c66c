/*
 * Resolves a dotted path one word at a time against the live game. FindComponentByPath turns the
 * first word into a component, and ReadPath hands each later word to the step function that fits
 * what the current value refers to: a component, an object or plain JSON. The value one step
 * produces is where the next begins, so references are followed until the words run out. The first
 * failure ends the read and leaves its reason in an error string.
 */
#include "engine/script/PathReader.h"

#include <vector>

#include "engine/resources/JsonText.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

namespace kagi {
namespace {

// Empty parts are kept: "A..b" gives "A", "" and "b". The `<=` in the loop lets a trailing dot
// yield a last empty part, so "A." gives "A" and "" and fails later as an unknown step instead of
// passing as "A".
std::vector<std::string> SplitDots(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto dot = text.find('.', start);
        const auto end = dot == std::string_view::npos ? text.size() : dot;
        parts.emplace_back(text.substr(start, end - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts;
}

// Slots marked destroyed or without type info are passed over. IsA, not equality, lets the name of
// a base type find a derived component.
Component* FirstOfType(const GameObject& object, const TypeInfo& type) {
    for (const auto& c : object.ComponentSlots()) {
        if (!c->IsDestroyed() && c->Type() && c->Type()->IsA(type)) return c.get();
    }
    return nullptr;
}

// The fixed words are tested before the registry, so a registered type named like one of them
// cannot be reached through this step.
bool StepObject(GameObject& object, const std::string& step, FieldValue& out, std::string& error) {
    using nlohmann::json;
    if (step == "name") out = {json(object.name)};
    else if (step == "tag") out = {json(object.tag)};
    else if (step == "layer") out = {json(object.layer)};
    else if (step == "activeSelf") out = {json(object.ActiveSelf())};
    else if (step == "activeInHierarchy") out = {json(object.ActiveInHierarchy())};
    else if (step == "childCount") out = {json(object.ChildCount())};
    else if (step == "position") out = FieldCodec<Vec3>::Write(object.transform.Position());
    else if (step == "localPosition") out = FieldCodec<Vec3>::Write(object.transform.localPosition);
    else if (const TypeInfo* type = Registry::Get().Find(step)) {
        Component* c = FirstOfType(object, *type);
        if (!c) {
            error = "object \"" + object.Path() + "\" has no " + step;
            return false;
        }
        // Still a reference, so the next word is looked up on the component itself.
        out = WriteComponentRef(c);
    } else {
        error = "object \"" + object.Path() + "\" has no \"" + step + "\"";
        return false;
    }
    return true;
}

bool StepComponent(Component& component, const std::string& step, FieldValue& out, std::string& error) {
    if (step == "enabled") {
        out = {nlohmann::json(component.Enabled())};
        return true;
    }
    if (step == "gameObject") {
        // Read as a plain value this is the object's path; the object pointer sends a further word
        // to StepObject.
        out = {nlohmann::json(component.gameObject().Path()), nullptr, &component.gameObject(), true};
        return true;
    }
    const TypeInfo* type = component.Type();
    // A component without type info ends in the same error as an unknown field.
    const FieldInfo* field = type ? type->FindField(step) : nullptr;
    if (!field) {
        error = component.TypeName() + " has no field \"" + step + "\"";
        return false;
    }
    out = field->get(component);
    return true;
}

bool StepJson(const nlohmann::json& value, const std::string& step, FieldValue& out, std::string& error) {
    // This comes before the key lookup, so it hides an object's own "Count" key. Strings need
    // their own branch because size() of a JSON string value is 1; the number given is bytes, not
    // characters.
    if (step == "Count" && (value.is_array() || value.is_string() || value.is_object())) {
        out = {nlohmann::json(value.is_string() ? value.get<std::string>().size() : value.size())};
        return true;
    }
    if (value.is_object() && value.contains(step)) {
        out = {value[step]};
        return true;
    }
    // The digits-only test keeps words and signs such as "-1" away from stoul. In [10,20] the word
    // "1" gives 20, while "2" is past the end and falls through to the error.
    if (value.is_array() && !step.empty() && step.find_first_not_of("0123456789") == std::string::npos) {
        const std::size_t index = std::stoul(step);
        if (index < value.size()) {
            out = {value[index]};
            return true;
        }
    }
    error = "no \"" + JsonText::Cut(step) + "\" in " + JsonText::Short(value);
    return false;
}

}  // namespace

Component* FindComponentByPath(World& world, std::string_view head, std::string& error) {
    std::string objectName;
    std::string typeName(head);
    // "Title:Button" splits at the first colon. With nothing before the colon the name is empty
    // and the search runs as if no object had been named.
    if (const auto colon = head.find(':'); colon != std::string_view::npos) {
        objectName = std::string(head.substr(0, colon));
        typeName = std::string(head.substr(colon + 1));
    }
    const TypeInfo* type = Registry::Get().Find(typeName);
    if (!type) {
        error = "unknown type \"" + typeName + "\"";
        return nullptr;
    }
    if (!objectName.empty()) {
        // Several objects may share a name (a scene's "Title" and a dialog's):
        // take the one that carries the type, preferring active ones.
        std::vector<Component*> named;
        for (Component* c : world.FindAll<Component>(Inactive::Include)) {
            if (c->gameObject().name != objectName) continue;
            // Only the first match on an object counts, so two buttons on one object are no
            // ambiguity; the error below is about several objects.
            if (c->Type() && c->Type()->IsA(*type) && FirstOfType(c->gameObject(), *type) == c) named.push_back(c);
        }
        if (named.empty()) {
            error = world.FindObject(objectName, Inactive::Include) ? "\"" + objectName + "\" has no " + typeName
                                                                    : "no object named \"" + objectName + "\"";
            return nullptr;
        }
        if (named.size() == 1) return named.front();
        std::vector<Component*> active;
        for (Component* c : named) {
            if (c->gameObject().ActiveInHierarchy()) active.push_back(c);
        }
        if (active.size() == 1) return active.front();
        error = "more than one object \"" + objectName + "\" with a " + typeName;
        return nullptr;
    }
    std::vector<Component*> live;
    for (Component* c : world.FindAll<Component>(Inactive::Include)) {
        if (c->Type() && c->Type()->IsA(*type)) live.push_back(c);
    }
    // Activity only breaks ties: a single instance is returned even when inactive. Unlike the
    // named search, two matches on the same object both count here.
    if (live.size() > 1) {
        std::vector<Component*> active;
        for (Component* c : live) {
            if (c->gameObject().ActiveInHierarchy()) active.push_back(c);
        }
        if (active.size() == 1) return active.front();
        error = "more than one live " + typeName + "; name the object (object:" + typeName + ")";
        return nullptr;
    }
    if (live.empty()) {
        error = "no live " + typeName;
        return nullptr;
    }
    return live.front();
}

PathResult ReadPath(World& world, std::string_view path) {
    PathResult result;
    auto steps = SplitDots(path);
    if (steps.size() < 2) {
        result.error = "a path needs Class.field";
        return result;
    }
    Component* start = FindComponentByPath(world, steps[0], result.error);
    if (!start) return result;
    // Wrapping the start as a reference lets the loop treat the first step like the others.
    FieldValue current = WriteComponentRef(start);
    for (std::size_t i = 1; i < steps.size(); ++i) {
        FieldValue next;
        bool ok = false;
        // The order matters: a reference with neither pointer set is an empty one, and it must be
        // caught before StepJson would treat it as plain data.
        if (current.component) ok = StepComponent(*current.component, steps[i], next, result.error);
        else if (current.object) ok = StepObject(*current.object, steps[i], next, result.error);
        else if (current.isReference) result.error = "reference before \"" + steps[i] + "\" is empty";
        else ok = StepJson(current.json, steps[i], next, result.error);
        if (!ok) return result;
        current = std::move(next);
    }
    result.ok = true;
    result.value = std::move(current);
    return result;
}

}  // namespace kagi
