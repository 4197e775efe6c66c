/*
 * Provides components whose hooks append "label.Hook" lines to one journal, so that tests can
 * compare call order as a list of strings. Their fields and methods are also described to the type
 * registry, which lets scene data set and bind them by name. RegisterProbes has to run before such
 * data is built, while AddProbe attaches a labelled probe directly from code.
 */
#pragma once
// Test components that record their hooks into a shared journal.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"

namespace kagi::test {

// A static inside an inline function, so the source files that include this header share one list
// within a program.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Probe : public Component {
public:
    std::string label;
    int count = 0;
    float speed = 0.0f;
    bool flag = false;
    Handle<Probe> buddy;
    ObjectHandle target;
    std::vector<int> numbers;
    Color tint;

    void Awake() override { Journal().push_back(label + ".Awake"); }
    void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
    void Start() override { Journal().push_back(label + ".Start"); }
    void Update() override {
        Journal().push_back(label + ".Update");
        ++updates;
    }
    void LateUpdate() override { Journal().push_back(label + ".LateUpdate"); }
    void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
    void Poke() { Journal().push_back(label + ".Poke"); }
    // The number is joined to the hook name: label "child" with 4 gives "child.Poke4".
    void PokeWith(int n) { Journal().push_back(label + ".Poke" + std::to_string(n)); }

    // Survives a cleared journal. It is not described below, so scene data cannot set it.
    int updates = 0;

    static void Describe(TypeBuilder<Probe>& t) {
        t.Field("label", &Probe::label)
            .Field("count", &Probe::count)
            .Field("speed", &Probe::speed)
            .Field("flag", &Probe::flag)
            .Field("buddy", &Probe::buddy)
            .Field("target", &Probe::target)
            .Field("numbers", &Probe::numbers)
            .Field("tint", &Probe::tint)
            .Method("Poke", &Probe::Poke)
            .Method("PokeWith", &Probe::PokeWith);
    }
};

/// A derived probe, to check inherited fields.
class LoudProbe : public Probe {
public:
    int volume = 0;
    static void Describe(TypeBuilder<LoudProbe>& t) { t.Inherits<Probe>().Field("volume", &LoudProbe::volume); }
};

/// Holds method bindings like a button does.
class Caller : public Component {
public:
    std::vector<MethodCall> onClick;
    static void Describe(TypeBuilder<Caller>& t) { t.Field("onClick", &Caller::onClick); }
};

inline void RegisterProbes() {
    // Must precede LoudProbe, whose Describe inherits from it: a base not registered yet lends no
    // fields and logs an error.
    Registry::Get().Add<Probe>("Probe");
    Registry::Get().Add<LoudProbe>("LoudProbe");
    Registry::Get().Add<Caller>("Caller");
}

inline Probe& AddProbe(GameObject& object, std::string label) {
    auto& probe = object.AddComponent<Probe>();
    probe.label = std::move(label);
    return probe;
}

}  // namespace kagi::test
