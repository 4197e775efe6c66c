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
// The component sits on `textPanel` itself: typing runs only while the
// panel's object is active. While a text is shown the game controller locks
// other views through OnActive and OnInactive. A request made while a text
// is in progress is dropped; nothing is queued.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/ActiveUtility.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "engine/ui/Text.h"

namespace kagi {

class TextView : public Component, public SingleInstance<TextView> {
public:
    static constexpr float DEFAULT_CHARACTER_INTERVAL = 0.05f;  ///< seconds between two characters
    static constexpr float OPEN_DELAY = 0.5f;                   ///< seconds from ShowText to the first page
    static constexpr float CLOSE_DELAY = 0.1f;                  ///< seconds from the last touch to the close

    /// The window; shown while a text is in progress. Scene data.
    ObjectHandle textPanel;
    /// The pages of the text in progress, in display order.
    std::vector<std::string> scenarios;
    /// Seconds between two characters; DEFAULT_CHARACTER_INTERVAL on creation.
    float intervalForCharacterDisplay = DEFAULT_CHARACTER_INTERVAL;
    /// Where the characters appear. Scene data.
    Handle<Text> uiText;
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
    /// list is empty or a text is already in progress.
    void ShowText(const std::vector<std::string>& textList, Action onTextEnd = nullptr);
    /// Same, for a braced list of pages.
    void ShowText(std::initializer_list<std::string> textList, Action onTextEnd = nullptr);
    /// A text of the single page `text`.
    void ShowText(const std::string& text, Action endTextAction = nullptr);
    /// The touch handler of the window (bound in scene data): ends a pause at a
    /// line feed and, once the page is fully shown, turns the page or closes.
    void DownEvent();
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

    void Awake() override;
    /// Types the next character when it is due.
    void Update() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<TextView>& t);

private:
    /// Number of characters of currentText.
    std::size_t CurrentLength() const;
    /// Whether character `index` of currentText is a line feed.
    bool IsLineFeedAt(std::size_t index) const;
    /// Shows the first lastUpdateCharacter characters of currentText.
    void ShowTypedPart();

    bool closing_ = false;  ///< a close is scheduled and has not run yet
};

}  // namespace kagi
