/*
 * Runs arbitrary bytes through the game's readers inside a private scratch folder. Where a target
 * tests a file, it writes the input to the place the reader looks in, drops caches that may hold
 * the former input, and loads it, in several cases playing a few frames in a World local to the
 * call. Folder, caches, log and type registry are shared by the whole process, so caches have to
 * be cleared before a load and the log after it. Rejected input still returns 0.
 */
#include "fuzz/FuzzTargets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <stdlib.h>

#include "data/CsvCache.h"
#include "data/EventCsv.h"
#include "data/ItemCsv.h"
#include "data/SettingsCsv.h"
#include "engine/log/Log.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"
#include "engine/script/Driver.h"
#include "engine/storage/Storage.h"
#include "engine/ui/UiTypes.h"
#include "inventory/ResourcesLoader.h"
#include "scenes/GameTypes.h"
#include "scenes/StageBuilder.h"

namespace kagi::fuzz {
namespace {

// One private folder per process (on tmpfs when there is one: saves sync),
// with a data folder and a resource folder holding the shipped tables.
const std::filesystem::path& Scratch() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm"
                                                                               : std::filesystem::temp_directory_path();
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a mutable string.
        std::string pattern = (base / "kagi-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        std::filesystem::path made = pattern;
        // Made before the copy below, which needs its parent folder, and before the targets write
        // here: WriteFile creates no folders.
        std::filesystem::create_directories(made / "assets" / "Scenes");
        std::filesystem::create_directories(made / "assets" / "Prefabs" / "Items");
        std::filesystem::copy(std::filesystem::path(KAGI_SOURCE_DIR) / "assets" / "Data", made / "assets" / "Data",
                              std::filesystem::copy_options::recursive);
        Log::SetEcho(false);
        Resources::SetRoot(made / "assets");
        Storage::SetDataFolder(made / "data");
        return made;
    }();
    return folder;
}

// Passing the size keeps zero bytes in the input. The temporary stream closes at the end of the
// statement, so the file is complete before the caller loads it.
void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Removes what the former input left, backups included. With the error code, a failed removal does
// not throw.
void EmptyDataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(Scratch() / "data", ec);
    Storage::SetDataFolder(Scratch() / "data");
}

// Keeps the in-memory log from growing over millions of inputs.
void ForgetLog() { Log::Clear(); }

// Lets the driver run without a game: asked for frames, it only counts them, so a line wanting
// millions costs nothing and the world does not advance.
class StandInHost : public DriverHost {
public:
    World& GetWorld() override { return world_; }
    void RunFrames(int count) override { frames_ += count; }
    float FrameSeconds() const override { return 1.0f / 60.0f; }

private:
    World world_;
    // Wider than the int it adds up: two requests of 2147483647 already pass int's range.
    long long frames_ = 0;
};

// The game's component types: the templates and the stage's components are
// the game's, so their own code wakes up and runs.
void RegisterGameOnce() {
    static const bool registered = [] {
        // Goes first, so the resource root and data folder are set before the game's types are
        // registered.
        Scratch();
        RegisterGameTypes();
        return true;
    }();
    (void)registered;
}

// A few frames of `world`: starts, updates, routines and their waits.
void RunFrames(World& world) {
    for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60.0f);
}

// The stage's component types: every type the events and stage folders
// register (the registry's own list, as `kagi --list-types stage` prints it).
bool IsStageType(const std::string& type) {
    // A name the registry does not know gives null and counts as no stage type.
    const TypeInfo* info = Registry::Get().Find(type);
    return info != nullptr && IsStageFolder(info->folder);
}

}  // namespace

bool IsStageFolder(std::string_view folder) {
    return std::find(std::begin(STAGE_FOLDERS), std::end(STAGE_FOLDERS), folder) != std::end(STAGE_FOLDERS);
}

int FuzzTableParser(const std::uint8_t* data, std::size_t size) {
    Scratch();
    EmptyDataFolder();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The same bytes as each saved table, and as a damaged one with a sound backup.
    WriteFile(Scratch() / "data" / "Event", bytes);
    WriteFile(Scratch() / "data" / "Item", bytes);
    WriteFile(Scratch() / "data" / "Settings", bytes);
    // Only Item gets a backup, so the other two tables have to manage without one.
    WriteFile(Scratch() / "data" / "Item.bak", "\xEF\xBB\xBFId,Name,State\ni1,a,0");
    // Without this, tables cached for the former input could answer in place of the new files.
    CsvCache::Reset();
    EventCsv::GetCsv().GetNotYetEvent();
    ItemCsv::GetCsv().ConvertToText();
    SettingsCsv::GetCsv().Settings();
    CsvCache::Reset();
    ForgetLog();
    return 0;
}

int FuzzSceneLoader(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        Scratch();
        // The engine's own types: the loader and its value codecs are under
        // test, not the game's components waking up.
        RegisterEngineTypes();
        RegisterUiTypes();
        return true;
    }();
    (void)registered;
    WriteFile(Scratch() / "assets" / "Scenes" / "Fuzz.json",
              std::string_view(reinterpret_cast<const char*>(data), size));
    // The scene name is the same for each input, so a cached copy would hide the file just
    // written.
    Resources::ClearCache();
    {
        // The block ends the world before the log is cleared, so lines logged during its teardown
        // go too.
        World world;
        SceneBuilder::BuildScene(world, "Fuzz");
    }
    ForgetLog();
    return 0;
}

int FuzzDriverLine(const std::uint8_t* data, std::size_t size) {
    Scratch();
    // Host and driver live on across inputs. The host is declared first because the driver is
    // built on it, and is therefore destroyed last.
    static StandInHost host;
    static Driver driver(host);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // For "a\nb" the first pass runs "a" and leaves "b"; the second finds no newline, and substr
    // with npos takes the whole rest. "a\n" runs one line, with no empty second.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        driver.RunLine(text.substr(0, end));
        // npos + 1 wraps to 0, so without this exit the last line would run forever.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    ForgetLog();
    return 0;
}

int FuzzItemTemplate(const std::uint8_t* data, std::size_t size) {
    RegisterGameOnce();
    WriteFile(Scratch() / "assets" / "Prefabs" / "Items" / "i9999.json",
              std::string_view(reinterpret_cast<const char*>(data), size));
    Resources::ClearCache();
    ResourcesLoader::Reset();
    // Bytes that give no template skip the rest. The pointer holds the prefab until the world made
    // from it is gone.
    if (std::shared_ptr<Prefab> prefab = ResourcesLoader::LoadItemPrefabs("i9999")) {
        World world;
        GameObject& container = world.CreateObject("Container");
        prefab->Instantiate(world, &container);
        RunFrames(world);
    }
    ResourcesLoader::Reset();
    ForgetLog();
    return 0;
}

int FuzzStageRecords(const std::uint8_t* data, std::size_t size) {
    RegisterGameOnce();
    std::string error;
    const auto component = JsonText::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    // The checks go from the outside in: the lookup needs an object, and get<std::string> would
    // throw on a type that is no string.
    if (!component || !component->is_object()) return 0;
    const auto type = component->find("type");
    if (type == component->end() || !type->is_string() || !IsStageType(type->get<std::string>())) return 0;
    // The component on an object "e1001" (an event point's id), with three
    // hot spots under it that its references may name ("e1001/Spot0").
    nlohmann::json spot = {{"components",
                            {{{"type", "RectTransform"}},
                             {{"type", "Image"}},
                             {{"type", "EventObject"}, {"Key", "Tap"}},
                             {{"type", "BoxCollider2D"}}}}};
    nlohmann::json scene = {{"objects", nlohmann::json::array()}};
    nlohmann::json point = {{"name", "e1001"},
                            {"components", nlohmann::json::array({*component})},
                            {"children", nlohmann::json::array()}};
    for (int i = 0; i < 3; ++i) {
        // One object is renamed each round; push_back stores a copy, giving Spot0, Spot1 and
        // Spot2.
        spot["name"] = "Spot" + std::to_string(i);
        point["children"].push_back(spot);
    }
    scene["objects"].push_back(point);
    WriteFile(Scratch() / "assets" / "Scenes" / "Stage.json", scene.dump());
    Resources::ClearCache();
    CsvCache::Reset();
    EmptyDataFolder();
    {
        World world;
        if (SceneBuilder::BuildScene(world, "Stage")) RunFrames(world);
    }
    CsvCache::Reset();
    ForgetLog();
    return 0;
}

int FuzzStageFile(const std::uint8_t* data, std::size_t size) {
    RegisterGameOnce();
    // Parsed once and only read afterwards. It comes from the source tree because the scratch
    // folder receives a copy of the data tables alone.
    static const nlohmann::json frame = nlohmann::json::parse(
        std::ifstream(std::filesystem::path(KAGI_SOURCE_DIR) / "assets" / "Frames" / "MainScene.json"));
    const StageBuilder stage(std::string_view(reinterpret_cast<const char*>(data), size), "Stages/fuzz/stage.json");
    // Kept, since it is built into a world below; the builder calls after it are run for their own
    // sake and their results dropped.
    const nlohmann::json scene = stage.MainScene(frame);
    stage.TitleScene(frame);
    stage.EndingScene(frame);
    for (const std::string& id : stage.ItemIds()) stage.ItemTemplate(id);
    stage.EventTable();
    stage.HintTable();
    WriteFile(Scratch() / "assets" / "Scenes" / "FuzzStage.json", scene.dump());
    Resources::ClearCache();
    {
        World world;
        SceneBuilder::BuildScene(world, "FuzzStage");
        RunFrames(world);
    }
    ForgetLog();
    return 0;
}

}  // namespace kagi::fuzz
