#pragma once
// Simple hot-spot behaviours for rooms laid out in scene data: opening a view
// and showing lines in the text window when a hot spot is touched. Each sits
// beside an EventObject and listens to its touches. They stand in for the
// configurable events (with conditions, done flags and effects) that later
// stages use.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "screen/BaseView.h"

namespace kagi {

/// Opens `target` (with its transition) when the hot spot is touched.
class ViewLink : public Component {
public:
    Handle<BaseView> target;
    bool transitionEffect = true;

    void Start() override;
    static void Describe(TypeBuilder<ViewLink>& t);
};

/// Shows `pages` in the text window when the hot spot is touched.
class TextLink : public Component {
public:
    std::vector<std::string> pages;  ///< one entry per page; "\n" breaks a line

    void Start() override;
    static void Describe(TypeBuilder<TextLink>& t);
};

}  // namespace kagi
