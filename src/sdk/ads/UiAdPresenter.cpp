/*
 * Turns ad content into canvases with pictures, labels and buttons, and returns views through
 * which the caller later updates or removes them. Each panel or banner hangs under one persistent
 * root, so destroying that root takes the whole ad down. The views hold handles rather than
 * references, and a call does nothing for an object that is already gone. Clicks leave through the
 * callbacks given at opening; the code here neither runs the countdown nor closes an ad by itself.
 */
#include "sdk/ads/UiAdPresenter.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"
#include "engine/ui/PicturePrefetch.h"

namespace kagi::sdk {
namespace {

constexpr Color BACKDROP{0.04f, 0.05f, 0.08f, 0.94f};
constexpr Color MARK_FILL{0.96f, 0.83f, 0.40f, 1.0f};
constexpr Color DARK_TEXT{0.11f, 0.16f, 0.29f, 1.0f};
constexpr Color LIGHT_TEXT{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color CLOSE_FILL{1.0f, 1.0f, 1.0f, 1.0f};

// Layout of the panel, canvas units of the 1080 x 1920 reference.
constexpr float PICTURE_MARGIN_SIDE = 60.0f;
constexpr float PICTURE_MARGIN_TOP = 200.0f;
constexpr float PICTURE_MARGIN_BOTTOM = 300.0f;
constexpr Vec2 MARK_POSITION{40.0f, 60.0f};
constexpr Vec2 MARK_SIZE{150.0f, 80.0f};
constexpr float COUNTDOWN_TOP = 70.0f;
// The negative width is taken off a rect stretched across the canvas: 1080 - 400 leaves 680 units,
// starting at 200. That clears the mark, which ends at 40 + 150 = 190.
constexpr Vec2 COUNTDOWN_SIZE{-400.0f, 70.0f};
constexpr float CLOSE_BOTTOM = 90.0f;
constexpr Vec2 CLOSE_SIZE{420.0f, 130.0f};
constexpr Vec2 BANNER_MARK_SIZE{90.0f, 48.0f};

// Anchors and pivot are fractions with y running downward: 0 is the top edge, 1 the bottom. Where
// the two anchors differ, `size` is added to the span between them, so a zero size fills it.
RectTransform& Place(GameObject& object, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

Image& AddImage(GameObject& object, Color color, bool takesTouches) {
    auto& image = object.AddComponent<Image>();
    image.color = color;
    image.raycastTarget = takesTouches;
    return image;
}

Text& AddLabel(World& world, GameObject& parent, const char* name, std::string text, int size, Color color) {
    GameObject& object = world.CreateObject(name, &parent);
    auto& label = object.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.color = color;
    label.alignment = TextAnchor::MiddleCenter;
    // A label takes no touches, so a press on the text of the close button reaches the button's
    // own image.
    label.raycastTarget = false;
    return label;
}

GameObject& MakeLayer(World& world, const char* name, int sortingOrder) {
    GameObject& root = world.CreateObject(name);
    root.MarkPersistent();
    root.AddComponent<Canvas>().sortingOrder = sortingOrder;
    return root;
}

// The one anchor also serves as the pivot, so `position` is the offset between matching corners of
// the mark and its parent.
void AddMark(World& world, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size, int fontSize) {
    GameObject& mark = world.CreateObject("Mark", &parent);
    Place(mark, anchor, anchor, anchor, position, size);
    AddImage(mark, MARK_FILL, false);
    AddLabel(world, mark, "Label", UiAdPresenter::AD_MARK, fontSize, DARK_TEXT);
}

// Size of the panel's picture (canvas units): `picture` fitted into the area
// between the margins, never enlarged; the whole area when its size is unknown.
Vec2 PictureSize(const std::string& picture) {
    // With the 1080 x 1920 reference this is 1080 - 120 = 960 wide and 1920 - 500 = 1420 high.
    const Vec2 area{Canvas::DEFAULT_RESOLUTION.x - 2.0f * PICTURE_MARGIN_SIDE,
                    Canvas::DEFAULT_RESOLUTION.y - (PICTURE_MARGIN_TOP + PICTURE_MARGIN_BOTTOM)};
    const auto texture = Texture::Load(picture);
    const PixelSize size = texture ? texture->Size() : PixelSize{};
    // A picture that did not load has the empty size and ends here too; the check also keeps the
    // divisions below from dividing by zero.
    if (size.w <= 0 || size.h <= 0) return area;
    const float w = static_cast<float>(size.w);
    const float h = static_cast<float>(size.h);
    // The tighter side decides: a 1920 x 1080 picture gives min(1, 0.5, 1.31) = 0.5 and becomes
    // 960 x 540. The 1.0 leaves a 600 x 400 picture at its own size.
    const float scale = std::min({1.0f, area.x / w, area.y / h});
    return {w * scale, h * scale};
}

// Anchor (and pivot) of a banner at `position`.
Vec2 BannerAnchor(AdPosition position) {
    // Because the caller uses the result as pivot too, the banner lies flush with its edge: for
    // Bottom, the middle of its lower side sits on the middle of the canvas's lower side.
    switch (position) {
        case AdPosition::Top: return {0.5f, 0.0f};
        case AdPosition::Bottom: return {0.5f, 1.0f};
        case AdPosition::TopLeft: return {0.0f, 0.0f};
        case AdPosition::TopRight: return {1.0f, 0.0f};
        case AdPosition::BottomLeft: return {0.0f, 1.0f};
        case AdPosition::BottomRight: return {1.0f, 1.0f};
        case AdPosition::Center: return {0.5f, 0.5f};
    }
    // A value outside the enumerators falls back to bottom center.
    return {0.5f, 1.0f};
}

// Handle on an open panel. It owns no scene objects: dropping the view leaves the panel on screen,
// and Close must be called to remove it.
class PanelView : public AdPanelView {
public:
    PanelView(GameObject& root, Text& countdown, GameObject& close)
        : root_(&root), countdown_(&countdown), close_(&close) {}

    void Show(const AdPanelState& state) override {
        if (Text* countdown = countdown_.Get()) countdown->text = LineFor(state);
        // The button stays inactive until the state allows closing, which also holds back the back
        // key bound to it.
        if (GameObject* close = close_.Get()) close->SetActive(state.closable);
    }
    void Close() override {
        if (GameObject* root = root_.Get()) root->GetWorld().Destroy(root);
    }
    bool Alive() const override { return static_cast<bool>(root_); }

    // The order of the checks matters: an ad without a reward shows no line at all, and an earned
    // reward wins over any seconds left.
    static std::string LineFor(const AdPanelState& state) {
        if (!state.rewarded) return "";
        if (state.rewardEarned) return UiAdPresenter::REWARD_EARNED_TEXT;
        return UiAdPresenter::CountdownText(state.secondsLeft);
    }

private:
    ObjectHandle root_;
    Handle<Text> countdown_;
    ObjectHandle close_;
};

// Hiding a banner only deactivates its root, so showing it again needs no rebuilding. As with the
// panel, Close is what removes it.
class BannerViewOnScreen : public AdBannerView {
public:
    explicit BannerViewOnScreen(GameObject& root) : root_(&root) {}

    void SetVisible(bool visible) override {
        if (GameObject* root = root_.Get()) root->SetActive(visible);
    }
    void Close() override {
        if (GameObject* root = root_.Get()) root->GetWorld().Destroy(root);
    }

private:
    ObjectHandle root_;
};

}  // namespace

std::string UiAdPresenter::CountdownText(int secondsLeft) {
    return "報酬獲得まで あと " + std::to_string(secondsLeft) + " 秒";
}

std::unique_ptr<AdPanelView> UiAdPresenter::OpenPanel(const AdPanelContent& content, const AdPanelState& state,
                                                      std::function<void()> onCloseClicked) {
    GameObject& root = MakeLayer(world_, PANEL_NAME, PANEL_SORTING_ORDER);

    GameObject& backdrop = world_.CreateObject("Backdrop", &root);
    Place(backdrop, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {});
    AddImage(backdrop, BACKDROP, true);

    GameObject& picture = world_.CreateObject("Picture", &root);
    Place(picture, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
          {0.0f, (PICTURE_MARGIN_TOP - PICTURE_MARGIN_BOTTOM) / 2.0f}, PictureSize(content.picture));
    Image& image = AddImage(picture, LIGHT_TEXT, false);
    image.sprite.Set(content.picture);
    image.preserveAspect = true;

    AddMark(world_, root, {0.0f, 0.0f}, MARK_POSITION, MARK_SIZE, 44);

    GameObject& countdownObject = world_.CreateObject("Countdown", &root);
    Place(countdownObject, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, COUNTDOWN_TOP}, COUNTDOWN_SIZE);
    auto& countdown = countdownObject.AddComponent<Text>();
    countdown.fontSize = 44;
    countdown.color = LIGHT_TEXT;
    countdown.alignment = TextAnchor::MiddleCenter;
    countdown.raycastTarget = false;

    GameObject& close = world_.CreateObject("Close", &root);
    // The negative offset lifts the button from the bottom edge: on a canvas 1920 high it covers
    // 1700 to 1830, below the picture area's end at 1620.
    Place(close, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -CLOSE_BOTTOM}, CLOSE_SIZE);
    AddImage(close, CLOSE_FILL, true);
    auto& closeButton = close.AddComponent<Button>();
    // The click only notifies the caller. The panel stays up until the caller closes the returned
    // view.
    closeButton.onClickActions.push_back(std::move(onCloseClicked));
    closeButton.keyCommand = KeyCommand::Back;  // the back key closes the panel once the button shows
    AddLabel(world_, close, "Label", CLOSE_LABEL, 52, DARK_TEXT);

    auto view = std::make_unique<PanelView>(root, countdown, close);
    // Applied before returning, so the panel starts with the right countdown line and close button
    // rather than an empty text and an active button.
    view->Show(state);
    return view;
}

void UiAdPresenter::Prepare(const AdPanelContent& content) {
    // Preparing is optional: without a loaded picture or a current prefetch nothing happens, and
    // OpenPanel still sets the picture itself.
    if (auto picture = Texture::Load(content.picture); picture && PicturePrefetch::Current()) {
        PicturePrefetch::Current()->Pictures({picture}, PicturePrefetch::When::Made);
    }
}

std::unique_ptr<AdBannerView> UiAdPresenter::OpenBanner(const AdBannerContent& content,
                                                        std::function<void()> onClicked) {
    // The root carries only the canvas; the banner is a child, so it can be anchored and sized
    // within the screen.
    GameObject& root = MakeLayer(world_, BANNER_NAME, BANNER_SORTING_ORDER);
    const Vec2 anchor = BannerAnchor(content.position);
    GameObject& banner = world_.CreateObject("Banner", &root);
    Place(banner, anchor, anchor, anchor, {},
          {static_cast<float>(content.size.width), static_cast<float>(content.size.height)});
    // This image receives the presses for the button. The mark added below takes none, so pressing
    // it counts as pressing the banner.
    Image& image = AddImage(banner, LIGHT_TEXT, true);
    image.sprite.Set(content.picture);
    banner.AddComponent<Button>().onClickActions.push_back(std::move(onClicked));
    AddMark(world_, banner, {0.0f, 0.0f}, {}, BANNER_MARK_SIZE, 28);
    return std::make_unique<BannerViewOnScreen>(root);
}

}  // namespace kagi::sdk
