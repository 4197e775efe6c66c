#pragma once
// The stage the game plays, and the assets made from it. A stage is a folder
// under Stages/ of the resource folder ("Stages/houkago", the bundled
// 「放課後の鍵」) holding its stage file "stage.json"; its pictures and
// sounds are the resource folder's (Sprites/..., Audio/...). The game screen
// around a stage is the frames in Frames/ ("Frames/MainScene.json": the main
// scene with an empty view area; the title and ending scenes).
//
// Installed as the resources' maker (Resources::SetMaker), it makes, from the
// selected stage file and the frames:
//   "Scenes/MainScene", "Scenes/TitleScene", "Scenes/EndingScene",
//   "Prefabs/Items/<id>" for each item, and the texts "Data/Event", "Data/Hint".
// The main scene carries the author's overlay while it is on (DevOverlay).
// A file of the same name in the resource folder wins over a made asset.
// The stage file is read once per selection; its faults are logged once.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/resources/AssetMaker.h"

namespace kagi {

class StageBuilder;

class StageAssets : public AssetMaker {
public:
    static constexpr const char* STAGES = "Stages";                   ///< folder of the stages, in the resource folder
    static constexpr const char* STAGE_FILE = "stage.json";           ///< the stage file in a stage's folder
    static constexpr const char* FRAMES = "Frames";                   ///< folder of the frames, in the resource folder
    static constexpr const char* DEFAULT_STAGE = "houkago";           ///< played when none is selected and it exists
    static constexpr std::size_t MAX_STAGE_BYTES = 16 * 1024 * 1024;  ///< a larger stage file is not read

    /// Sets the resources' maker to the stages (once; later calls keep it).
    static void Install();
    /// Selects the stage to play: a name under Stages/, or a folder holding a
    /// stage file (a path with a "/", or one that is a folder); "" selects
    /// the default (DEFAULT_STAGE, else the first stage; none in a resource
    /// folder without stages). Clears the resources' caches. False, with the
    /// reason in `why`, when there is no such stage (the selection is kept).
    static bool Select(const std::string& stage, std::string& why);
    /// Selects `stage` as Select does and keeps its saves apart: a stage
    /// other than DEFAULT_STAGE saves in "stages/<name>" of the data folder in
    /// use at the first call, the default stage in that folder itself; the
    /// tables loaded so far are dropped. False, with `why`, as Select.
    static bool Play(const std::string& stage, std::string& why);
    /// The stage's name as selected ("houkago", or the folder's name).
    static std::string Selected();
    /// Names of the stages under Stages/ of the resource folder, sorted.
    static std::vector<std::string> List();
    /// Makes the main scene open at view `roomAndView` ("Classroom2/Front")
    /// instead of the stage file's start, for every stage from now on (a
    /// close-up opens over its wall, StageBuilder::WallOf, in the first
    /// frame: StartView); "" goes back to the file's start. Clears the
    /// resources' caches.
    static void StartAt(const std::string& roomAndView);
    /// The selected stage's file on disk; empty when there is no stage.
    static std::filesystem::path CurrentFile();
    /// Drops the builder read from the stage file and the resources' caches:
    /// the next look at the stage reads its file again.
    static void Reread();
    /// The builder of the selected stage, its file read now if it was not;
    /// null when there is no stage in the resource folder.
    static std::shared_ptr<const StageBuilder> Current();

    /// Writes every asset made from the selected stage into `folder` as the
    /// files the resource folder would hold ("Scenes/MainScene.json",
    /// "Prefabs/Items/i1001.json", "Data/Event", ...): to look at what the
    /// game builds, or to start a resource folder that edits the built scene.
    /// False, with the reason in `why`, when one cannot be written.
    static bool WriteTo(const std::filesystem::path& folder, std::string& why);

    std::vector<std::string> Names() override;
    std::optional<nlohmann::json> MakeJson(std::string_view path) override;
    std::optional<std::string> MakeText(std::string_view path) override;
};

}  // namespace kagi
