#pragma once
// The message window of the game screen. A text is a list of pages; each
// page is typed out character by character onto a label whose layout is
// made once for the whole page (the label's visibleCharacters), so a
// character never jumps to the next line as the page grows. A line feed
// inside a page pauses typing until the player touches the window; the page
// then goes on below. A touch on a fully shown page turns to the next one,
// or closes the window after the last.
//
// Timing: the first page starts 0.5 s after ShowText; one character is added
// when `intervalForCharacterDisplay` has run out, at most one per frame (the
// overshoot of each interval is dropped, so at 30 frames per second and
// 0.05 s a character comes every second frame); the window closes 0.1 s
// after the last touch. Delays run on ActiveUtility.
//
// Text speed (`textSpeed`, the player's setting): Normal is the pace above,
// and a touch while a page is being typed does nothing. Fast types three
// characters per interval, Instant shows each page whole as it starts; with
// either, a touch while a page is being typed shows the whole page and the
// next one turns it.
//
// A touch the window cannot act on yet (during the opening, or while a
// page is typed at Normal speed) is not lost silently: the page mark
// (`pageMark`, optional) blinks for PULSE_SECONDS. The mark is shown
// steadily while a page or a pause waits for a touch.
//
// Keys: Submit (Return, Space) is a touch on the window; Back (Escape)
// closes the text once its last page is fully shown, and is swallowed
// while a text is in progress otherwise.
//
// The component sits on `textPanel` itself: typing runs only while the
// panel's object is active. While a text is shown the game controller locks
// other views through OnActive and OnInactive. A request made while a text
// is in progress is dropped; nothing is queued.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/ActiveUtility.h"
#include "data/TextSpeed.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "engine/ui/KeyCommand.h"
#include "engine/ui/Text.h"

namespace kagi {

class TextView : public Component, public SingleInstance<TextView>, public IKeyCommandHandler {
public:
    static constexpr float DEFAULT_CHARACTER_INTERVAL = 0.05f;  ///< seconds between two characters
    static constexpr float OPEN_DELAY = 0.5f;                   ///< seconds from ShowText to the first page
    static constexpr float CLOSE_DELAY = 0.1f;                  ///< seconds from the last touch to the close
    static constexpr int FAST_CHARACTERS = 3;                   ///< characters per interval at Fast speed
    static constexpr float PULSE_SECONDS = 0.9f;  ///< how long the page mark blinks after a touch it cannot act on
    static constexpr float PULSE_PERIOD = 0.3f;   ///< seconds of one blink (shown, then hidden)

    /// The window; shown while a text is in progress. Scene data.
    ObjectHandle textPanel;
    /// The pages of the text in progress, in display order.
    std::vector<std::string> scenarios;
    /// Seconds between two characters; DEFAULT_CHARACTER_INTERVAL on creation.
    float intervalForCharacterDisplay = DEFAULT_CHARACTER_INTERVAL;
    /// Where the characters appear. Scene data.
    Handle<Text> uiText;
    /// The page mark: shown while a page waits for a touch, blinking after a
    /// touch the window cannot act on yet. Optional scene data.
    ObjectHandle pageMark;
    /// How fast pages are typed; Normal on creation (the main scene sets the saved setting).
    kagi::TextSpeed textSpeed = kagi::TextSpeed::Normal;
    /// Seconds until the next character.
    float timeleft = 0.0f;
    /// The page being typed.
    std::string currentText;
    /// Pages started so far: also the index of the next page.
    int currentLine = 0;
    /// Characters of currentText shown so far; keeps counting past the page's
    /// length while a finished page waits for a touch.
    int lastUpdateCharacter = 0;
    /// A text is in progress, from ShowText until the window has closed.
    bool isStartText = false;
    /// Typing is paused after a line feed and waits for a touch.
    bool isLineChange = false;
    /// Touches are accepted: from the start of the first page until the window closes.
    bool isEnableTouch = false;
    /// Run, in order, when a text starts (the game controller adds its lock here).
    std::vector<Action> OnActive;
    /// Run, in order, when the window closes (the game controller releases its lock here).
    std::vector<Action> OnInactive;
    /// End callback of the text in progress; may be empty.
    Action onFinish;

    /// Starts a text of the pages `textList`; `onTextEnd` (optional) runs after
    /// the window has closed. Dropped, without running `onTextEnd`, when the
    /// list is empty or a text is already in progress. Started while a screen
    /// effect covers or uncovers the screen (an event's fade), the window
    /// shows in the first frame the effect is gone, and its first page
    /// OPEN_DELAY after that; OnActive runs at once either way.
    void ShowText(const std::vector<std::string>& textList, Action onTextEnd = nullptr);
    /// Same, for a braced list of pages.
    void ShowText(std::initializer_list<std::string> textList, Action onTextEnd = nullptr);
    /// A text of the single page `text`.
    void ShowText(const std::string& text, Action endTextAction = nullptr);
    /// The touch handler of the window (bound in scene data): ends a pause at a
    /// line feed and, once the page is fully shown, turns the page or closes.
    /// While a page is being typed it shows the whole page at Fast and
    /// Instant speed; at Normal speed it only makes the page mark blink.
    void DownEvent();
    /// True while a text is in progress and the last page is fully shown.
    bool IsFinished() const;
    /// True while the page mark is blinking after a touch the window could not act on.
    bool IsPulsing() const;
    /// True when the whole of currentText is shown.
    bool IsCompleteDisplayText() const;
    /// Makes the next page current and starts it from its first character
    /// (the label keeps its content until the next character is due).
    void SetNextLine();
    /// Closes the window CLOSE_DELAY seconds later: OnInactive, hide the panel,
    /// InitializeParams, then onFinish.
    void OnEndText();
    /// Back to idle: flags off, pages emptied (the list keeps its length),
    /// label and currentText empty, counters 0; timeleft and onFinish stay.
    void InitializeParams();

    /// Submit: DownEvent(). Back: closes a finished text. Both true while a
    /// text is in progress; false otherwise and for other commands.
    bool OnKeyCommand(KeyCommand command) override;

    void Awake() override;
    /// Types the next character(s) when due and shows the page mark.
    void Update() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<TextView>& t);

private:
    /// Shows the panel; OPEN_DELAY later the first page starts and touches are taken.
    void Open();
    /// Open() in the first frame no screen effect is shown.
    static Routine OpenAfterEffect(Handle<TextView> self);
    /// Number of characters of currentText.
    std::size_t CurrentLength() const;
    /// Whether character `index` of currentText is a line feed.
    bool IsLineFeedAt(std::size_t index) const;
    /// Shows the first lastUpdateCharacter characters of currentText.
    void ShowTypedPart();
    /// Adds one character; false when the page is done or typing paused.
    bool TypeCharacter();
    /// Shows the whole of currentText at once (no pause).
    void ShowWholePage();
    /// Shows, hides or blinks the page mark for this frame.
    void UpdatePageMark(float deltaTime);

    bool closing_ = false;    ///< a close is scheduled and has not run yet
    float pulseLeft_ = 0.0f;  ///< seconds the page mark still blinks
};

}  // namespace kagi
