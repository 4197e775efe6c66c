#pragma once
// The persistent hub of the application frame: the player-input switch that
// every button and touch handler consults, how the main scene was entered,
// the store information, scene changes (behind a screen fade, or with a
// progress label while the next scene loads in the background), and the
// share, review and other-apps actions.
//
// Player input is held off by locks, as interface views are (GameController):
// whoever turns input off takes a lock under a fresh random key and releases
// it with that key, and EnablePlayerInput is true exactly while no lock is
// held. So one holder's release never gives input back while another still
// holds it: an event completed from inside another's completion, or one that
// ends during a scene change's fades. A scene change holds its lock from its
// start until its fade-in has ended.

#include <map>
#include <string>
#include <vector>

#include "app/AppInfo.h"
#include "app/LoadType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/TypeBuilderFwd.h"

namespace kagi {

class GameManager : public Component, public SingleInstance<GameManager> {
public:
    static constexpr float LABEL_FADE_SECONDS = 1.0f;  ///< fades of the labelled load
    static constexpr float LABEL_HOLD_SECONDS = 0.5f;  ///< "Loading...99%" stays this long
    static constexpr const char* SHARE_TITLE = "脱出ゲームで遊ぼう！";

    /// While false, handlers ignore the player. Written by every lock change:
    /// true exactly while no player-input lock is held (a direct write, as
    /// tests make, lasts until the next lock change).
    bool EnablePlayerInput = true;
    kagi::LoadType LoadType = kagi::LoadType::New;  ///< how the main scene was last entered
    kagi::AppInfo AppInfo;                          ///< store links (scene data)

    /// Changes to `sceneName` behind a fade-out and a fade-in (seconds); input
    /// is off from now until the fade-in has ended.
    void LoadScene(const std::string& sceneName, float fadeoutDuration, float fadeinDuration);
    /// Changes to `sceneName` with a 1 s fade-out, a progress label while the
    /// scene loads in the background, and a 1 s fade-in.
    void LoadSceneAsyncWithLabel(const std::string& sceneName);
    /// Builds the background-load routine of LoadSceneAsyncWithLabel (does not
    /// start it); input is held off from its start until its fade-in has ended.
    Routine LoadScene(std::string sceneName);
    /// Opens the share sheet with the invitation and the platform's store link.
    void Share();
    /// Opens AppInfo.Android_ReviewUrl.
    void OpenReviewPage();
    /// Opens AppInfo.Android_OtherApps.
    void OtherApps();
    /// Writes the log line "Android"; nothing else.
    void Review();
    /// Applies the frame settings (vertical sync, 60 frames per second).
    void Init();

    /// Turns player input off until the lock is released, and returns its key
    /// (the only handle to it). `holder` names who holds it, for messages
    /// (PlayerInputHolders).
    std::string AddPlayerInputLock(const std::string& holder);
    /// Releases the lock `key` (a key not held changes nothing); input comes
    /// back on when no lock is left.
    void RemovePlayerInputLock(const std::string& key);
    /// Who holds player input off now, one entry per lock, in key order.
    std::vector<std::string> PlayerInputHolders() const;

    /// Whether the player may act now: the live instance's EnablePlayerInput.
    /// Without an instance (a scene run on its own) input is on, the switch's
    /// value on creation: only a game manager ever switches it off. Every
    /// button and touch handler asks this before it acts.
    static bool PlayerInputOn();

    /// The label text for a load progress p (0 to 1): "Loading..." + p*100 rounded + "%".
    static std::string ProgressLabel(float progress);

    void Awake() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<GameManager>& t);

private:
    /// Writes EnablePlayerInput from the lock set.
    void ApplyPlayerInputLocks();

    std::map<std::string, std::string> playerInputLocks_;  ///< key → holder; empty on creation
};

}  // namespace kagi
