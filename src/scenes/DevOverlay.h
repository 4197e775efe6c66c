#pragma once
// The author's overlay over the main scene (`kagi --dev`): every hot spot
// of the current view outlined with its name and the events listening to
// it, each with its state (done; needs the events it requires; needs the
// item it uses; ready), the current view's name, the interface locks and
// who holds player input off; and a panel of its own buttons that jumps to
// any view, gives any item, marks any event done or not done, and resets
// the stage. F2 (or its "DEV" button) shows and hides it. The status and
// the controls lie under the top bar; a list (of views, items or events)
// opens over the item bar only while its button is on.
//
// It takes no touch meant for the game: only its buttons are touch targets.
// Marking an event or resetting saves the tables and builds the main scene
// again at the wall in play (Reload), so every event point shows the new state.
//
// Reload while playing: the stage file and the pictures shown are watched
// (StageWatch). A picture saved again is drawn anew; a stage file saved
// again is read, and when it has no problem the main scene is built again
// from it at the wall in play, keeping the events done (a row per event of
// the new file) and the items held. A file with a problem keeps the running
// stage and shows its problems on screen (file and line, JSON path, record,
// field and what is wrong) until a saved file is sound.
//
// With the overlay switched on (SetEnabled), the stage's main scene carries
// it (StageAssets adds the object DEV_OBJECT).

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Registry.h"
#include "engine/ui/KeyCommand.h"
#include "scenes/StageWatch.h"

namespace kagi {

class BaseView;
class EventObject;
class Text;

class DevOverlay : public Component, public IKeyCommandHandler {
public:
    static constexpr const char* DEV_OBJECT = "DevOverlay";  ///< its object in the main scene
    static constexpr int SORTING_ORDER = 1000;               ///< its canvas lies over every other
    static constexpr int COLUMNS = 4;                        ///< buttons a row in the panel's list
    static constexpr int ROWS = 6;                           ///< rows of the list a page

    /// The panel's lists.
    enum class Page { Views, Items, Events };

    /// Switches the overlay on or off for main scenes built from now on.
    static void SetEnabled(bool on);
    /// Whether main scenes carry the overlay.
    static bool Enabled();
    /// The overlay's object for a main scene (a canvas over the game screen).
    static nlohmann::json SceneObject();
    /// True once after a Reload: the main scene built again should skip what
    /// only an entry from the title does (advertisement, loading indicator).
    static bool TakeReload();

    /// Whether the overlay is shown now (it starts shown).
    bool Shown() const { return shown_; }
    /// Shows or hides the overlay (its "DEV" button stays).
    void Toggle();
    /// Opens the list of `page` from its first entry over the item bar;
    /// closes it when it shows that page already.
    void ShowPage(Page page);
    /// Shows the next entries of the open list (the first again after the last).
    void NextEntries();
    /// Opens view `roomAndView` ("Classroom1/Front"), a wall at once, a close-up
    /// with its effect, and closes the list.
    void JumpTo(const std::string& roomAndView);
    /// Gives item `id` (into the bar and the saved table).
    void GiveItem(const std::string& id);
    /// Marks event `id` done when it is not, not done when it is, and reloads.
    void ToggleEvent(const std::string& id);
    /// Clears every event and item and reloads at the stage's start.
    void ResetStage();
    /// Saves the tables and builds the main scene again, at the wall in play.
    void Reload();
    /// Reads the stage file again: Reload when it is sound, else its problems shown.
    void ReloadStageFile();
    /// The problems shown of the last stage file read; "" when it was sound.
    const std::string& ErrorText() const { return error_; }
    /// The line each hot spot of the current view is labelled with, by spot
    /// name ("Board: e1001 needs e1017"), in scene order.
    std::vector<std::string> SpotLabels() const;
    /// The status text: view, interface locks, player input.
    std::string StatusText() const;

    /// F2 (KeyCommand::Developer): Toggle().
    bool OnKeyCommand(KeyCommand command) override;
    /// Builds the overlay's elements.
    void Start() override;
    /// Keeps the marks and the status in step with the game.
    void Update() override;

    static void Describe(TypeBuilder<DevOverlay>& t);

private:
    struct Mark {
        const EventObject* spot = nullptr;
        Rect rect;          ///< canvas units
        std::string label;  ///< spot name and its events' states
        Color color;
    };
    std::vector<Mark> Marks() const;
    void DrawMarks(const std::vector<Mark>& marks);
    void FillList();
    GameObject* AddButton(GameObject& parent, const std::string& name, Rect rect, const std::string& label,
                          Color color);
    /// The wall in play: the current view, or the wall a close-up was opened from.
    std::string WallInPlay() const;
    /// Saves the event, item and settings tables and waits for the writes.
    static void SaveTables();
    /// Saves the tables and builds the main scene again at `wall` ("" the stage's start).
    void RebuildAt(const std::string& wall);
    /// Shows `text` in the error box (hidden when "").
    void ShowError(const std::string& text);

    bool shown_ = true;
    bool listOpen_ = false;  ///< the list of page_ shows
    Page page_ = Page::Views;
    int first_ = 0;         ///< index of the page's first entry shown
    std::string marksKey_;  ///< what the marks were drawn for
    ObjectHandle layer_;    ///< shown or hidden by Toggle
    ObjectHandle marks_;
    ObjectHandle list_;
    Handle<Text> status_;
    Handle<Text> errorText_;
    ObjectHandle errorBox_;
    std::string error_;
    StageWatch watch_;
};

}  // namespace kagi
