#pragma once
// Builds what the game loads from a stage file (one stage is one folder under
// Stages/, holding stage.json): the main scene's rooms, views, hot spots,
// riddles, states and event points laid into the game screen, the close-up
// template of every item, the shipped event and hint tables, and the title
// and ending texts. Where the file is wrong, the fault is told (StageProblems,
// logged as warnings) and the builder goes on without the faulty part.
//
//   StageBuilder stage(text, "Stages/houkago/stage.json");
//   nlohmann::json scene = stage.MainScene(*Resources::LoadJson("Frames/MainScene"));

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenes/StageProblems.h"

namespace kagi {

class StageBuilder {
public:
    /// Path of the object the rooms go under, in the main scene's frame.
    static constexpr const char* VIEW_AREA = "Canvas/Game/ViewArea";
    /// Size of a wall's picture (it scrolls) and of a close-up's, picture units.
    static constexpr int MAIN_WIDTH = 2700;
    static constexpr int CLOSEUP_WIDTH = 1080;
    static constexpr int VIEW_HEIGHT = 1300;

    /// The path of view `roomAndView` ("Classroom1/Front") in the main scene.
    static std::string ViewPath(const std::string& roomAndView);

    /// Reads and checks stage file `text`; `file` (its resource path) names it in the problems.
    StageBuilder(std::string_view text, std::string file);

    /// True when the file could be read at all (else every asset falls back to its frame).
    bool Readable() const { return stage_.is_object(); }
    /// Every fault found in the file, already logged.
    const StageProblems& Problems() const { return problems_; }
    /// The stage file as read and checked: what was wrong is left out (null when it could not be read).
    const nlohmann::json& Stage() const { return stage_; }

    /// The main scene: `frame` (the game screen with an empty view area) with
    /// the rooms laid into the view area, the event points appended, the
    /// first view (`startView` as room/view, else the file's `start`) and the music set.
    nlohmann::json MainScene(const nlohmann::json& frame, const std::string& startView = "") const;
    /// The title scene `frame` with the stage's name, subtitle and notice.
    nlohmann::json TitleScene(const nlohmann::json& frame) const;
    /// The ending scene `frame` with the stage's headline and message.
    nlohmann::json EndingScene(const nlohmann::json& frame) const;
    /// Ids of the stage's items, in file order.
    std::vector<std::string> ItemIds() const;
    /// The name of item `id` in the file ("" when it has none).
    std::string ItemName(std::string_view id) const;
    /// Ids of the stage's events, in file order, each once.
    std::vector<std::string> EventIds() const;
    /// Every view as room/view ("Classroom1/Front"), in file order.
    std::vector<std::string> ViewNames() const;
    /// The views of kind "main" (the walls), as ViewNames.
    std::vector<std::string> MainViewNames() const;
    /// The wall view `roomAndView` belongs to: itself for a wall, the first
    /// wall of its room for a close-up; "" for no view or a room without walls.
    std::string WallOf(const std::string& roomAndView) const;
    /// The close-up template of item `id` (with an ItemInfo holding its
    /// description when it has one); nullopt when the stage has none.
    std::optional<nlohmann::json> ItemTemplate(std::string_view id) const;
    /// The shipped event table ("Id,IsDone,IsOpenHint,IsOpenHint2"), one row per event in file order.
    std::string EventTable() const;
    /// The shipped hint table, one row per event: "Id,Text", or "Id,Text,Text2"
    /// when any event has a second hint (hint2; empty where an event has none).
    std::string HintTable() const;

private:
    StageProblems problems_;
    nlohmann::json stage_;
    nlohmann::json rooms_;   ///< the built rooms (objects under the view area)
    nlohmann::json events_;  ///< the built "Events" object
};

}  // namespace kagi
