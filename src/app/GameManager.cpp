/*
 * Keeps the player-input switch and runs scene changes behind the ScreenManager's fades. Each
 * change takes an input lock first, fades out, loads while the screen is covered, and gives the
 * fade-in an action that releases the lock. The labelled load adds a routine between the two
 * fades, with a lock of its own. Steps that run later hold the manager by Handle and look up the
 * ScreenManager again, since either may have gone in the meantime. The store actions pass
 * AppInfo's links to the platform services.
 */
#include "app/GameManager.h"

#include <cmath>
#include <optional>

#include "app/ScreenManager.h"
#include "core/ActiveUtility.h"
#include "core/RandomGenerator.h"
#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/FrameSettings.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/PicturePrefetch.h"
#include "engine/ui/Text.h"
#include "sdk/share/ShareSheet.h"

namespace kagi {
namespace {

// Null while no engine is current, so callers test the result before use.
Services* PlatformServices() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetDevice().services : nullptr;
}

void OpenUrl(const std::string& url) {
    if (Services* services = PlatformServices()) services->OpenUrl(url);
}

void SetLabelShown(ScreenManager& screen, bool shown) {
    if (Text* label = screen.ScreenText.Get()) label->gameObject().SetActive(shown);
}

// Both locks of a labelled load carry this text, so PlayerInputHolders can list it twice during
// the handover.
std::string SceneChangeHolder(const std::string& sceneName) { return "the scene change to " + sceneName; }

// An action that releases the player-input lock `key` of the manager, if it is still there.
Action Releasing(const Handle<GameManager>& manager, std::string key) {
    return [manager, key = std::move(key)] {
        if (GameManager* m = manager.Get()) m->RemovePlayerInputLock(key);
    };
}

}  // namespace

void GameManager::Describe(TypeBuilder<GameManager>& t) {
    t.Field("EnablePlayerInput", &GameManager::EnablePlayerInput)
        .Field("LoadType", &GameManager::LoadType)
        .Field("AppInfo", &GameManager::AppInfo)
        .Property("PlayerInputHolders", [](GameManager& m) { return m.PlayerInputHolders(); })
        .Method("Share", &GameManager::Share)
        .Method("OpenReviewPage", &GameManager::OpenReviewPage)
        .Method("OtherApps", &GameManager::OtherApps)
        .Method("Review", &GameManager::Review);
}

void GameManager::Awake() {
    gameObject().MarkPersistent();
    // A manager that fails to claim the instance stops here and leaves the frame settings as they
    // are.
    if (!ClaimInstance(this)) return;
    Init();
}

void GameManager::OnDestroy() { ReleaseInstance(this); }

void GameManager::Init() {
    FrameSettings::vSyncCount = 1;
    FrameSettings::targetFrameRate = 60;
}

std::string GameManager::AddPlayerInputLock(const std::string& holder) {
    // The key is drawn against the current map, so the emplace below cannot meet an existing entry
    // and drop the new lock.
    std::string key = RandomGenerator::UnusedKey(playerInputLocks_);
    playerInputLocks_.emplace(key, holder);
    ApplyPlayerInputLocks();
    return key;
}

void GameManager::RemovePlayerInputLock(const std::string& key) {
    playerInputLocks_.erase(key);
    ApplyPlayerInputLocks();
}

std::vector<std::string> GameManager::PlayerInputHolders() const {
    std::vector<std::string> holders;
    holders.reserve(playerInputLocks_.size());
    for (const auto& [key, holder] : playerInputLocks_) holders.push_back(holder);
    return holders;
}

// Derived from the whole set instead of toggled: with two locks held, releasing one leaves one
// entry and input stays off; releasing the second empties the map and turns it on.
void GameManager::ApplyPlayerInputLocks() { EnablePlayerInput = playerInputLocks_.empty(); }

bool GameManager::PlayerInputOn() {
    const GameManager* manager = Instance();
    return manager == nullptr || manager->EnablePlayerInput;
}

// A progress of 0.125 is 12.5 percent and gives "Loading...13%". The value is not clamped, so
// callers keep it within 0 to 1.
std::string GameManager::ProgressLabel(float progress) {
    // Fixed point without decimals, halves away from zero.
    const long percent = std::lround(static_cast<double>(progress) * 100.0);
    return "Loading..." + std::to_string(percent) + "%";
}

void GameManager::LoadScene(const std::string& sceneName, float fadeoutDuration, float fadeinDuration) {
    std::string lock = AddPlayerInputLock(SceneChangeHolder(sceneName));
    ScreenManager* screen = ScreenManager::Instance();
    if (!screen) {
        Log::Error("GameManager.LoadScene: no ScreenManager");
        return;
    }
    // Its first pictures decode meanwhile.
    if (PicturePrefetch* prefetch = PicturePrefetch::Current()) prefetch->Scene(sceneName);
    // The action runs after the fade-out, when the caller's sceneName reference may be gone, so it
    // captures a copy of the name and a Handle in place of this.
    Handle<GameManager> self(this);
    screen->FadeOut(
        [self, sceneName, fadeinDuration, lock = std::move(lock)] {
            GameManager* manager = self.Get();
            ScreenManager* overlay = ScreenManager::Instance();
            if (!manager || !overlay) return;
            manager->world().LoadScene(sceneName);
            // The lock is released by the fade-in's completion, not here, so taps stay ignored
            // while the new scene is being uncovered.
            overlay->FadeIn(Releasing(self, lock), fadeinDuration);
        },
        fadeoutDuration);
}

void GameManager::LoadSceneAsyncWithLabel(const std::string& sceneName) {
    std::string lock = AddPlayerInputLock(SceneChangeHolder(sceneName));
    ScreenManager* screen = ScreenManager::Instance();
    if (!screen) {
        Log::Error("GameManager.LoadSceneAsyncWithLabel: no ScreenManager");
        return;
    }
    Handle<GameManager> self(this);
    screen->FadeOut(
        [self, sceneName, lock = std::move(lock)] {
            GameManager* manager = self.Get();
            if (!manager) return;
            // The routine holds input from its start: this lock hands over to it.
            manager->world().StartRoutine(manager->gameObject(), manager->LoadScene(sceneName));
            // Released only after the routine has been started. In the reverse order the set could
            // be empty for a moment, which would switch input on in the middle of the change.
            manager->RemovePlayerInputLock(lock);
        },
        LABEL_FADE_SECONDS);
}

// Takes the name by value: the coroutine outlives the call that creates it, and a reference
// parameter could dangle after the first suspension.
Routine GameManager::LoadScene(std::string sceneName) {
    const std::string lock = AddPlayerInputLock(SceneChangeHolder(sceneName));
    auto load = world().LoadSceneAsync(sceneName);
    // Holds the new scene back while the label counts up. That is why the loop below waits for 0.9
    // and not for 1, and why the flag is set again only after the label's hold.
    load->allowSceneActivation = false;
    ScreenManager* screen = ScreenManager::Instance();
    if (screen) SetLabelShown(*screen, true);
    while (load->progress < 0.9f) {
        // Looked up on every pass, because a frame goes by at each co_await and the overlay or its
        // label may be destroyed during it.
        if (ScreenManager* s = ScreenManager::Instance()) {
            if (Text* label = s->ScreenText.Get()) label->text = ProgressLabel(load->progress);
        }
        co_await NextFrame{};
    }
    if (ScreenManager* s = ScreenManager::Instance()) {
        // The loop leaves without showing the value that ended it, so the label may step straight
        // from a figure such as 85% to this fixed text.
        if (Text* label = s->ScreenText.Get()) label->text = "Loading...99%";
    }
    co_await WaitForSeconds{LABEL_HOLD_SECONDS};
    load->allowSceneActivation = true;
    ScreenManager* overlay = ScreenManager::Instance();
    if (!overlay) co_return;
    // The label has its own active flag, which the fade-in does not clear. Left on, it would show
    // again the next time the canvas is used.
    SetLabelShown(*overlay, false);
    overlay->FadeIn(Releasing(Handle<GameManager>(this), lock), LABEL_FADE_SECONDS);
}

void GameManager::Share() {
    Services* services = PlatformServices();
    // With no services the platform counts as Desktop, so the share sheet gets the title and app
    // name but no text.
    const PlatformKind platform = services ? services->Platform() : PlatformKind::Desktop;
    std::optional<std::string> text;  // no text on other platforms
    if (platform == PlatformKind::Android) text = AppInfo.Android_AppUrl;
    if (platform == PlatformKind::IPhone) text = AppInfo.iOS_AppUrl;
    sdk::ShareSheet::Open(SHARE_TITLE, AppInfo.AppName, text);
}

void GameManager::OpenReviewPage() { OpenUrl(AppInfo.Android_ReviewUrl); }

void GameManager::OtherApps() { OpenUrl(AppInfo.Android_OtherApps); }

void GameManager::Review() { Log::Info("Android"); }

}  // namespace kagi
