#pragma once
// The main scene's own start-up: logs how it was entered, gives the text
// window the player's text speed, starts its music at seven tenths of the
// player's setting, shows the loading indicator for
// six seconds, and loads an interstitial that is shown as soon as it has
// loaded (neither after the author's reload, DevOverlay). While it runs it counts the time played. GameClear leads to the
// ending scene.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilderFwd.h"

namespace kagi {

class MainScene : public Component {
public:
    static constexpr float MUSIC_SHARE = 0.7f;        ///< of the player's music volume
    static constexpr float INDICATOR_SECONDS = 6.0f;  ///< loading indicator shown this long
    static constexpr float ENDING_FADE_OUT_SECONDS = 5.0f;
    static constexpr float ENDING_FADE_IN_SECONDS = 4.0f;

    std::string BGMName;  ///< the main scene's music clip name

    void Start() override;
    /// Adds the frame's game time to the settings' PlayTime (saved with the settings).
    void Update() override;
    /// Ends the game: queues a save of the settings (the time played), clear
    /// sound, music faded to 0, the ending scene behind 5 s and 4 s fades.
    void GameClear();

    static void Describe(TypeBuilder<MainScene>& t);
};

}  // namespace kagi
