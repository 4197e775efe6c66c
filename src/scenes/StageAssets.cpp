/*
 * Turns the selected stage into the scenes, item templates and tables that the resources ask for
 * by path. Select, Play and StartAt change one shared selection and clear the resources' caches;
 * the next request reaches MakeJson or MakeText, which get the builder from Current and combine it
 * with a frame where a scene is wanted. Current reads the stage file on first need and keeps the
 * builder until the selection changes or Reread drops it. WriteTo runs the same makers and puts
 * their results on disk.
 */
#include "scenes/StageAssets.h"

#include <algorithm>
#include <cstdio>

#include "data/CsvCache.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Storage.h"
#include "scenes/DevOverlay.h"
#include "scenes/StageBuilder.h"

namespace kagi {
namespace {

namespace fs = std::filesystem;

// The state shared by the static functions and the maker. Its fields are read and written under
// `lock`, which is not recursive: code holding it must not call another function here that takes
// it. `builder` belongs to `cachedFile`, so the two are set and cleared together.
struct Selection {
    std::mutex lock;
    std::string stage;    ///< as given to Select; "" for the default
    fs::path cachedFile;  ///< the stage file `builder` was read from
    std::shared_ptr<const StageBuilder> builder;
    std::string startView;  ///< StartAt's view; "" for the file's start
    bool installed = false;
};

Selection& TheSelection() {
    static Selection selection;
    return selection;
}

// A slash means a path. Without one, a stage under Stages/ wins over a folder of the same name in
// the working directory: if both have "houkago", the name means the one under Stages/.
bool IsFolderPath(const std::string& stage) {
    std::error_code ec;
    return stage.find('/') != std::string::npos ||
           (stage != "." && stage != ".." && fs::is_directory(stage, ec) &&
            !fs::is_directory(Resources::Root() / StageAssets::STAGES / stage, ec));
}

/// The selected stage's file, and its name in messages ("Stages/houkago/stage.json"); empty when none.
std::pair<fs::path, std::string> StageFile(const std::string& stage) {
    if (!stage.empty() && IsFolderPath(stage)) {
        const fs::path file = fs::path(stage) / StageAssets::STAGE_FILE;
        return {file, file.generic_string()};
    }
    std::string name = stage;
    // The default is looked up on disk at each call. Stages "a" and "houkago" give "houkago"; "a"
    // and "b" give "a", as List is sorted.
    if (name.empty()) {
        const std::vector<std::string> stages = StageAssets::List();
        if (stages.empty()) return {};
        name = std::find(stages.begin(), stages.end(), StageAssets::DEFAULT_STAGE) != stages.end()
                   ? StageAssets::DEFAULT_STAGE
                   : stages.front();
    }
    const std::string relative = std::string(StageAssets::STAGES) + "/" + name + "/" + StageAssets::STAGE_FILE;
    return {Resources::Root() / relative, relative};
}

const nlohmann::json* Frame(std::string_view scene) {
    const std::string path = std::string(StageAssets::FRAMES) + "/" + std::string(scene);
    return Resources::HasJson(path) ? Resources::LoadJson(path) : nullptr;
}

}  // namespace

void StageAssets::Install() {
    Selection& s = TheSelection();
    {
        std::lock_guard<std::mutex> guard(s.lock);
        if (s.installed) return;
        // Set under the same lock as the test, so of two threads calling at once just one goes on
        // to set the maker.
        s.installed = true;
    }
    Resources::SetMaker(std::make_shared<StageAssets>());
}

bool StageAssets::Select(const std::string& stage, std::string& why) {
    const auto [file, name] = StageFile(stage);
    std::error_code ec;
    if (stage.empty() && file.empty()) return true;  // a resource folder without stages plays its own scenes
    // The file is checked before the selection is touched, which is how a failed Select leaves the
    // current stage in place.
    if (file.empty() || !fs::is_regular_file(file, ec)) {
        why = stage.empty()
                  ? "no stage in " + (Resources::Root() / STAGES).string()
                  : "no stage " + stage + " (no " + (file.empty() ? std::string(STAGE_FILE) : file.string()) + ")";
        return false;
    }
    {
        Selection& s = TheSelection();
        std::lock_guard<std::mutex> guard(s.lock);
        s.stage = stage;
        s.builder.reset();
        s.cachedFile.clear();
    }
    // Assets made from the previous stage are cached under the same paths, such as
    // "Scenes/MainScene", and would be served again without this.
    Resources::ClearCache();
    return true;
}

bool StageAssets::Play(const std::string& stage, std::string& why) {
    // Taken once, because SetDataFolder below changes what DataFolder returns. Playing "a" and
    // then "b" must give base/stages/b, not a folder inside the one for "a".
    static const fs::path base = Storage::DataFolder();  // the player's own folder, before any stage's
    if (!Select(stage, why)) return false;
    const std::string name = Selected();
    // Flushed before the folder changes, so that pending writes go to the saves of the stage being
    // left.
    Storage::Flush();
    Storage::SetDataFolder(name.empty() || name == DEFAULT_STAGE ? base : base / "stages" / name);
    CsvCache::Reset();
    return true;
}

// The view is just stored here; MakeJson looks up its wall when the main scene is next made.
void StageAssets::StartAt(const std::string& roomAndView) {
    {
        Selection& s = TheSelection();
        std::lock_guard<std::mutex> guard(s.lock);
        s.startView = roomAndView;
    }
    Resources::ClearCache();
}

fs::path StageAssets::CurrentFile() {
    Selection& s = TheSelection();
    std::string stage;
    {
        std::lock_guard<std::mutex> guard(s.lock);
        stage = s.stage;
    }
    return StageFile(stage).first;
}

// Keeps the selected stage and the start view. It is needed after an edit of the stage file
// because Current compares the file's path, not its content.
void StageAssets::Reread() {
    {
        Selection& s = TheSelection();
        std::lock_guard<std::mutex> guard(s.lock);
        s.builder.reset();
        s.cachedFile.clear();
    }
    Resources::ClearCache();
}

std::string StageAssets::Selected() {
    Selection& s = TheSelection();
    std::string stage;
    {
        std::lock_guard<std::mutex> guard(s.lock);
        stage = s.stage;
    }
    const auto [file, name] = StageFile(stage);
    return file.empty() ? "" : file.parent_path().filename().string();
}

std::vector<std::string> StageAssets::List() {
    std::vector<std::string> names;
    std::error_code ec;
    // Errors go to `ec` instead of being thrown, so a resource folder without Stages/ gives an
    // empty list. The order of directory entries is unspecified, hence the sort below.
    for (fs::directory_iterator it(Resources::Root() / STAGES, ec), end; !ec && it != end; it.increment(ec)) {
        if (fs::is_regular_file(it->path() / STAGE_FILE, ec)) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::shared_ptr<const StageBuilder> StageAssets::Current() {
    Selection& s = TheSelection();
    std::string stage;
    {
        std::lock_guard<std::mutex> guard(s.lock);
        stage = s.stage;
    }
    const auto [file, name] = StageFile(stage);
    if (file.empty()) return nullptr;
    // Held through reading and building, so that threads asking together share one builder and the
    // file's faults are logged once. The result is a shared pointer: a caller can go on using its
    // builder after Select or Reread has dropped it here.
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.builder && s.cachedFile == file) return s.builder;
    std::string error;
    const std::optional<std::string> text = ReadRegularFile(file, MAX_STAGE_BYTES, error);
    // A failed read is not remembered, so the next call tries the file again.
    if (!text) {
        if (!error.empty()) Log::Error(name + ": " + error);
        return nullptr;
    }
    s.builder = std::make_shared<const StageBuilder>(*text, name);
    s.cachedFile = file;
    return s.builder;
}

bool StageAssets::WriteTo(const fs::path& folder, std::string& why) {
    if (!Current()) {
        why = "no stage in " + (Resources::Root() / STAGES).string();
        return false;
    }
    // Asked directly and not through Resources, where a file of the same name in the resource
    // folder would win over the made asset.
    StageAssets maker;
    auto write = [&](const std::string& relative, const std::string& bytes) {
        const fs::path file = folder / relative;
        // An error here is not reported by itself: without the folder the fopen below fails and
        // the write counts as failed.
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        std::FILE* out = std::fopen(file.c_str(), "wb");
        const bool written = out != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        // Buffered bytes may reach the disk at fclose, so a failure there counts as a failed
        // write.
        if (out != nullptr && std::fclose(out) != 0) return false;
        return written;
    };
    // Stops at the first asset that fails; files written before it stay in the folder.
    for (const std::string& name : maker.Names()) {
        const std::optional<nlohmann::json> made = maker.MakeJson(name);
        if (made && write(name + ".json", made->dump(1) + "\n")) continue;
        why = "cannot write " + (folder / (name + ".json")).string();
        return false;
    }
    for (const char* table : {"Data/Event", "Data/Hint"}) {
        const std::optional<std::string> made = maker.MakeText(table);
        if (made && write(table, *made)) continue;
        why = "cannot write " + (folder / table).string();
        return false;
    }
    return true;
}

std::vector<std::string> StageAssets::Names() {
    std::vector<std::string> names;
    const std::shared_ptr<const StageBuilder> stage = Current();
    if (!stage) return names;
    for (const char* scene : {"MainScene", "TitleScene", "EndingScene"}) {
        // A scene is offered if its frame exists, since MakeJson has nothing to build on without
        // one.
        if (Resources::Find(std::string(FRAMES) + "/" + scene, {".json"}))
            names.push_back(std::string("Scenes/") + scene);
    }
    for (const std::string& id : stage->ItemIds()) names.push_back("Prefabs/Items/" + id);
    std::sort(names.begin(), names.end());
    // Removes the repeats when the stage file lists an item id twice; unique compares neighbours,
    // so it relies on the sort.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::optional<nlohmann::json> StageAssets::MakeJson(std::string_view path) {
    constexpr std::string_view SCENES = "Scenes/", ITEMS = "Prefabs/Items/";
    // Other paths are refused before Current is called, so asking for an unrelated asset does not
    // read the stage file.
    if (!path.starts_with(SCENES) && !path.starts_with(ITEMS)) return std::nullopt;
    const std::shared_ptr<const StageBuilder> stage = Current();
    if (!stage) return std::nullopt;
    if (path.starts_with(ITEMS)) return stage->ItemTemplate(path.substr(ITEMS.size()));
    const std::string_view scene = path.substr(SCENES.size());
    const nlohmann::json* frame = Frame(scene);
    if (frame == nullptr) return std::nullopt;
    if (scene == "MainScene") {
        Selection& s = TheSelection();
        std::string startView;
        {
            std::lock_guard<std::mutex> guard(s.lock);
            startView = s.startView;
        }
        // A close-up is opened over its wall in the first frame.
        const std::string wall = startView.empty() ? "" : stage->WallOf(startView);
        nlohmann::json built = stage->MainScene(*frame, wall);
        // With no start view both strings are empty, and a wall is its own wall, so neither adds
        // anything. A close-up differs from its wall: the scene opens at the wall and this object
        // names the close-up.
        if (wall != startView) {
            built["objects"].push_back(
                {{"name", "StartView"},
                 {"components",
                  nlohmann::json::array({{{"type", "StartView"}, {"View", StageBuilder::ViewPath(startView)}}})}});
        }
        // Added after the stage's builder has resolved the references, so this object's paths must
        // already be written out.
        if (DevOverlay::Enabled()) built["objects"].push_back(DevOverlay::SceneObject());
        return built;
    }
    if (scene == "TitleScene") return stage->TitleScene(*frame);
    if (scene == "EndingScene") return stage->EndingScene(*frame);
    return std::nullopt;
}

std::optional<std::string> StageAssets::MakeText(std::string_view path) {
    if (path != "Data/Event" && path != "Data/Hint") return std::nullopt;
    const std::shared_ptr<const StageBuilder> stage = Current();
    if (!stage) return std::nullopt;
    return path == "Data/Event" ? stage->EventTable() : stage->HintTable();
}

}  // namespace kagi
