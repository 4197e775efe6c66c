/*
 * Saves the scene path of the player's main view and finds that view again when a game continues.
 * Remember writes the path, and Find resolves it in the loaded world, then accepts it only if
 * Reachable gets there from the initial view by a breadth-first walk.
 */
#include "screen/ViewResume.h"

#include <algorithm>
#include <vector>

#include "data/SettingsCsv.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "screen/IViewLink.h"

namespace kagi {

MainView* ViewResume::MainViewOf(BaseView& view) {
    // A chain of close-ups is short; the bound only guards a loop in bad data.
    constexpr int MAX_DEPTH = 64;
    BaseView* at = &view;
    // For close-up C opened from B, itself opened from main view A, the steps are C, B, A, and A
    // is returned at depth 2.
    for (int depth = 0; at != nullptr && depth < MAX_DEPTH; ++depth) {
        if (auto* main = dynamic_cast<MainView*>(at)) return main;
        at = at->PreviousView.Get();
    }
    return nullptr;
}

void ViewResume::Remember(BaseView& view) {
    const MainView* main = MainViewOf(view);
    if (main == nullptr) return;
    SettingsCsv& table = SettingsCsv::GetCsv();
    const std::string path = main->gameObject().Path();
    // Returning from a close-up to the same main view gives the same path, so no save is queued.
    if (table.Settings().LastView == path) return;
    table.Settings().LastView = path;
    table.SaveQueued();
}

MainView* ViewResume::Find(const World& world, BaseView& initial) {
    const std::string& path = SettingsCsv::GetCsv().Settings().LastView;
    if (path.empty()) return nullptr;
    GameObject* object = world.FindPath(path);
    MainView* saved = object ? object->GetComponent<MainView>() : nullptr;
    if (saved == nullptr) {
        Log::Info("ViewResume: the saved view " + path + " is not in this stage; starting at the first view");
        return nullptr;
    }
    // Start has already opened the initial view, so there is nothing to switch to.
    if (saved == &initial) return nullptr;
    if (!Reachable(initial, *saved)) {
        Log::Info("ViewResume: the saved view " + path + " cannot be reached yet; starting at the first view");
        return nullptr;
    }
    return saved;
}

bool ViewResume::Reachable(BaseView& from, const BaseView& target) {
    std::vector<BaseView*> seen{&from};
    // The list is both queue and visited set. It grows during the loop, so it is walked by index;
    // iterators could be invalidated by push_back.
    for (std::size_t next = 0; next < seen.size(); ++next) {
        BaseView& view = *seen[next];
        if (&view == &target) return true;
        std::vector<BaseView*> links;
        if (auto* main = dynamic_cast<MainView*>(&view)) {
            links = {main->LinkedLeftView.Get(), main->LinkedRightView.Get(), main->LinkedBackView.Get()};
        }
        for (const IViewLink* link : view.gameObject().GetComponentsInChildren<IViewLink>(Inactive::Include)) {
            if (link->IsOpen()) links.push_back(link->LinkedView());
        }
        for (BaseView* linked : links) {
            // Adding each view once ends the walk even when views link back to each other.
            if (linked != nullptr && std::find(seen.begin(), seen.end(), linked) == seen.end()) seen.push_back(linked);
        }
    }
    return false;
}

}  // namespace kagi
