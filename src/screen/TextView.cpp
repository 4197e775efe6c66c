/*
 * Runs one text at a time from request to close. ShowText stores the pages and raises isStartText,
 * Open starts the first page after a delay, and Update then types it through TypeCharacter.
 * DownEvent ends a pause, turns the page or calls OnEndText, whose delayed action hides the panel,
 * resets the state and runs the callback. Typing, touches and the page mark all depend on
 * lastUpdateCharacter, a count of characters rather than bytes, and on currentLine, which already
 * points at the next page.
 */
#include "screen/TextView.h"

#include <algorithm>
#include <cmath>

#include "app/ScreenManager.h"
#include "core/Listeners.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Routine.h"
#include "engine/scene/World.h"
#include "engine/text/Utf8.h"

namespace kagi {

void TextView::Awake() { ClaimInstance(this); }

void TextView::OnDestroy() { ReleaseInstance(this); }

void TextView::ShowText(const std::vector<std::string>& textList, Action onTextEnd) {
    if (isStartText || textList.empty()) return;
    onFinish = std::move(onTextEnd);
    // Raised before the listeners run, so a listener that calls ShowText has its request dropped
    // and cannot replace the pages.
    isStartText = true;
    scenarios = textList;
    RunListeners(OnActive);
    // Set up under a screen effect (an event's fade): the window shows once
    // the screen is uncovered, so that the effect never covers it.
    if (ScreenManager* screen = ScreenManager::Instance(); screen != nullptr && screen->AnyEffectViewShown()) {
        world().StartRoutine(gameObject(), OpenAfterEffect(Handle<TextView>(this)));
        return;
    }
    Open();
}

Routine TextView::OpenAfterEffect(Handle<TextView> self) {
    for (;;) {
        // Looked up again after every wait, because the view may have been destroyed between
        // frames.
        TextView* view = self.Get();
        if (view == nullptr) co_return;
        ScreenManager* screen = ScreenManager::Instance();
        if (screen == nullptr || !screen->AnyEffectViewShown()) break;
        co_await NextFrame{};
    }
    if (TextView* view = self.Get()) view->Open();
}

void TextView::Open() {
    if (GameObject* panel = textPanel.Get()) {
        panel->SetActive(true);
    } else {
        Log::Warning(gameObject().Path() + ": TextView.textPanel is not set; the text cannot be seen");
    }
    // The delayed action holds a handle, not this, so it can tell when the view has gone.
    Handle<TextView> self(this);
    ActiveUtility::DelayActionFor(*this, OPEN_DELAY, [self] {
        TextView* view = self.Get();
        if (view == nullptr) return;
        view->SetNextLine();
        // Touches open only once a page is current. Before that the empty currentText counts as
        // complete, so an earlier touch would turn to the first page and the delayed call would
        // then skip past it.
        view->isEnableTouch = true;
    });
}

void TextView::ShowText(std::initializer_list<std::string> textList, Action onTextEnd) {
    ShowText(std::vector<std::string>(textList), std::move(onTextEnd));
}

void TextView::ShowText(const std::string& text, Action endTextAction) {
    ShowText(std::vector<std::string>{text}, std::move(endTextAction));
}

void TextView::Update() {
    const float deltaTime = world().DeltaTime();
    // Comes before the early returns, so the mark also shows and blinks while typing is paused.
    UpdatePageMark(deltaTime);
    if (!isStartText || isLineChange) return;
    if (textSpeed == kagi::TextSpeed::Instant && currentLine > 0 && !IsCompleteDisplayText()) {
        ShowWholePage();
        return;
    }
    timeleft -= deltaTime;
    // With frames of 0.02 s and an interval of 0.05 s, the countdown runs 0.03, 0.01, -0.01, so a
    // character comes every third frame.
    if (timeleft > 0.0f) return;
    // The overshoot is dropped: at most one interval's characters per frame.
    timeleft = intervalForCharacterDisplay;
    const int characters = textSpeed == kagi::TextSpeed::Normal ? 1 : FAST_CHARACTERS;
    // Stops early at a line feed or the page's end. At Fast speed "ab\ncd" shows three characters
    // and pauses; after a pause ended without showing the whole page, the next interval adds "cd"
    // and stops.
    for (int i = 0; i < characters && TypeCharacter(); ++i) {
    }
}

bool TextView::TypeCharacter() {
    ++lastUpdateCharacter;
    if (static_cast<std::size_t>(lastUpdateCharacter) > CurrentLength()) return false;
    ShowTypedPart();
    // The count is one ahead of the index: after the third character is added, index 2 is tested.
    if (IsLineFeedAt(static_cast<std::size_t>(lastUpdateCharacter) - 1)) {
        isLineChange = true;
        return false;
    }
    return true;
}

// Jumps over any line feeds left in the page, so none of them pauses.
void TextView::ShowWholePage() {
    lastUpdateCharacter = static_cast<int>(CurrentLength());
    isLineChange = false;
    ShowTypedPart();
}

void TextView::DownEvent() {
    if (!isStartText) return;
    if (!isEnableTouch) {
        pulseLeft_ = PULSE_SECONDS;
        return;
    }
    // A touch that ends a pause goes on at once: a line feed at the end of a
    // page both ends the pause and turns the page.
    const bool endsPause = isLineChange;
    isLineChange = false;
    if (!IsCompleteDisplayText()) {
        if (textSpeed != kagi::TextSpeed::Normal) {
            ShowWholePage();
        } else if (!endsPause) {
            // A touch that ended a pause has done its work, so it does not make the mark blink.
            pulseLeft_ = PULSE_SECONDS;
        }
        return;
    }
    // With two pages, currentLine is 1 while the first is shown, so a touch turns to the second;
    // then it is 2 and the touch closes.
    if (static_cast<std::size_t>(currentLine) < scenarios.size()) {
        SetNextLine();
        return;
    }
    if (currentLine != 0) OnEndText();
}

bool TextView::IsFinished() const {
    // A last page that ends in a line feed is not finished while that pause lasts, so Back does
    // not close it yet, though a touch does.
    return isStartText && isEnableTouch && !isLineChange && currentLine > 0 &&
           static_cast<std::size_t>(currentLine) >= scenarios.size() && IsCompleteDisplayText();
}

bool TextView::IsPulsing() const { return pulseLeft_ > 0.0f; }

bool TextView::OnKeyCommand(KeyCommand command) {
    if (!isStartText) return false;
    switch (command) {
        case KeyCommand::Submit: DownEvent(); return true;
        case KeyCommand::Back:
            if (IsFinished()) OnEndText();
            return true;
        default: return false;
    }
}

void TextView::UpdatePageMark(float deltaTime) {
    GameObject* mark = pageMark.Get();
    if (mark == nullptr) return;
    bool shown = isStartText && isEnableTouch && !closing_ && (isLineChange || IsCompleteDisplayText());
    if (pulseLeft_ > 0.0f) {
        pulseLeft_ = std::max(0.0f, pulseLeft_ - deltaTime);
        // Blinks: shown for the first half of each period, counted from the touch.
        const float sinceTouch = PULSE_SECONDS - pulseLeft_;
        // With a period of 0.3 s, the mark is shown 0.1 s after the touch, hidden at 0.2 s and
        // shown again at 0.35 s. Once the pulse runs out, the steady state computed above applies.
        shown = pulseLeft_ > 0.0f ? std::fmod(sinceTouch, PULSE_PERIOD) < PULSE_PERIOD * 0.5f : shown;
    }
    if (mark->ActiveSelf() != shown) mark->SetActive(shown);
}

bool TextView::IsCompleteDisplayText() const {
    // The sign is tested first because a negative count cast to size_t would be huge and pass as
    // complete. An empty page is complete at once.
    return lastUpdateCharacter >= 0 && static_cast<std::size_t>(lastUpdateCharacter) >= CurrentLength();
}

void TextView::SetNextLine() {
    if (currentLine < 0 || static_cast<std::size_t>(currentLine) >= scenarios.size()) {
        Log::Warning(gameObject().Path() + ": TextView.SetNextLine: no page " + std::to_string(currentLine) +
                     " in a text of " + std::to_string(scenarios.size()));
        return;
    }
    currentText = scenarios[static_cast<std::size_t>(currentLine)];
    ++currentLine;
    lastUpdateCharacter = 0;
}

void TextView::OnEndText() {
    // Touches stay accepted until the window has closed; a second touch in
    // the meantime must not schedule a second close, which could end the
    // next text.
    if (closing_) return;
    closing_ = true;
    Handle<TextView> self(this);
    ActiveUtility::DelayActionFor(*this, CLOSE_DELAY, [self] {
        TextView* view = self.Get();
        if (view == nullptr) return;
        // Cleared before the callback, so that a text started there can be closed in its turn.
        view->closing_ = false;
        RunListeners(view->OnInactive);
        if (GameObject* panel = view->textPanel.Get()) panel->SetActive(false);
        // Must come before the callback: while isStartText is still true, a ShowText made from it
        // would be dropped.
        view->InitializeParams();
        // A copy: the callback may start the next text, which replaces onFinish.
        if (Action finish = view->onFinish) finish();
    });
}

// Leaves closing_ alone, so a close already scheduled still runs.
void TextView::InitializeParams() {
    pulseLeft_ = 0.0f;
    if (GameObject* mark = pageMark.Get()) mark->SetActive(false);
    isEnableTouch = false;
    isStartText = false;
    isLineChange = false;
    for (std::string& page : scenarios) page.clear();
    if (Text* label = uiText.Get()) {
        label->text.clear();
        label->visibleCharacters = -1;
    }
    currentText.clear();
    currentLine = 0;
    lastUpdateCharacter = 0;
}

std::size_t TextView::CurrentLength() const { return Utf8::Count(currentText); }

bool TextView::IsLineFeedAt(std::size_t index) const {
    // Turns a character index into a byte offset: in "あ\nb", index 1 lies at byte 3. TypeCharacter
    // calls this only for an index inside the page.
    const std::size_t offset = Utf8::Advance(currentText, 0, index);
    return Utf8::Decode(currentText, offset).codePoint == U'\n';
}

void TextView::ShowTypedPart() {
    Text* label = uiText.Get();
    if (label == nullptr) return;
    // The label holds the whole page and shows a prefix of its one layout.
    if (label->text != currentText) label->text = currentText;
    label->visibleCharacters = lastUpdateCharacter;
}

// The running counters and flags are registered along with the scene data, so they can be reached
// by name while a text is shown.
void TextView::Describe(TypeBuilder<TextView>& t) {
    t.Field("textPanel", &TextView::textPanel)
        .Field("scenarios", &TextView::scenarios)
        .Field("intervalForCharacterDisplay", &TextView::intervalForCharacterDisplay)
        .Field("uiText", &TextView::uiText)
        .Field("pageMark", &TextView::pageMark)
        .Field("textSpeed", &TextView::textSpeed)
        .Field("timeleft", &TextView::timeleft)
        .Field("currentText", &TextView::currentText)
        .Field("currentLine", &TextView::currentLine)
        .Field("lastUpdateCharacter", &TextView::lastUpdateCharacter)
        .Field("isStartText", &TextView::isStartText)
        .Field("isLineChange", &TextView::isLineChange)
        .Field("isEnableTouch", &TextView::isEnableTouch)
        .Property("IsCompleteDisplayText", [](TextView& v) { return v.IsCompleteDisplayText(); })
        .Property("IsFinished", [](TextView& v) { return v.IsFinished(); })
        .Property("IsPulsing", [](TextView& v) { return v.IsPulsing(); })
        .Method("DownEvent", &TextView::DownEvent)
        .Method("SetNextLine", &TextView::SetNextLine)
        .Method("OnEndText", &TextView::OnEndText)
        .Method("InitializeParams", &TextView::InitializeParams);
}

}  // namespace kagi
