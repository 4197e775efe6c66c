// The driver's UI commands act through the pointer path like a player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/script/Driver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriverCommands.h"

namespace kagi {
namespace {

using test::UiFixture;

// A target for bindings, counting calls.
class Counter : public Component {
public:
    int hits = 0;
    void Hit() { ++hits; }
    // Both names run the same method, so hits counts either one. The tests tell the two buttons
    // apart by the method name in the binding, not by a separate count.
    static void Describe(TypeBuilder<Counter>& t) { t.Method("Hit", &Counter::Hit).Method("Miss", &Counter::Hit); }
};

// Touch detection over a game area, in small: it passes a press on to the
// listed spots whose rectangle holds the point.
class WorldPress : public Component, public IPointerDownHandler, public IWorldPressHandler {
public:
    std::vector<GameObject*> spots;
    std::vector<std::string> pressed;
    void OnPointerDown(const PointerEvent& event) override {
        for (GameObject* spot : ObjectsPressedAt(event.position)) pressed.push_back(spot->name);
    }
    std::vector<GameObject*> ObjectsPressedAt(Vec2 point) override {
        std::vector<GameObject*> out;
        for (GameObject* spot : spots) {
            if (RectTransform::RectOf(*spot).Contains(point)) out.push_back(spot);
        }
        return out;
    }
    static void Describe(TypeBuilder<WorldPress>&) {}
};

class UiDriverCommandsTest : public UiFixture {
protected:
    UiDriverCommandsTest() : driver(*engine) {
        Registry::Get().Add<Counter>("Counter");
        Registry::Get().Add<WorldPress>("WorldPress");
        InstallUiDriverCommands(driver, *engine);
    }

    // A scene: two buttons bound to Counter.Hit and Counter.Miss, labelled.
    void BuildScene() {
        // Counter sits on the Canvas object alone, so the target "." in the bindings leads to the
        // root of this data and not to the button's own object. The second binding also names the
        // component type, the first leaves it out.
        const auto data = nlohmann::json::parse(R"({
          "name": "Canvas",
          "components": [ {"type": "Canvas"}, {"type": "RectTransform"}, {"type": "Counter"} ],
          "children": [
            { "name": "Yes", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                 "anchoredPosition": [100, 100], "sizeDelta": [300, 120]},
                {"type": "Image", "color": "#336699"},
                {"type": "Button", "onClick": [ {"target": ".", "method": "Hit"} ]} ],
              "children": [ { "name": "Label", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Text", "text": "はい", "alignment": "MiddleCenter"} ] } ] },
            { "name": "No", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                 "anchoredPosition": [500, 100], "sizeDelta": [300, 120]},
                {"type": "Image"},
                {"type": "Button", "onClick": [ {"target": ".", "type": "Counter", "method": "Miss"} ]} ],
              "children": [ { "name": "Label", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Text", "text": "いいえ"} ] } ] }
          ] })");
        canvas = SceneBuilder::Instantiate(world(), data, "test scene");
        // ASSERT macros return from the function they stand in, which is why this helper has to
        // return void.
        ASSERT_NE(canvas, nullptr);
        counter = canvas->GetComponent<Counter>();
    }

    // Dereferences both lookups without a check, so the name must be that of a child built by
    // BuildScene which carries a Button.
    Button& ButtonNamed(const char* name) { return *canvas->Find(name)->GetComponent<Button>(); }

    Driver driver;
    GameObject* canvas = nullptr;
    Counter* counter = nullptr;
};

TEST_F(UiDriverCommandsTest, PressClicksTheOneBoundControl) {
    BuildScene();
    EXPECT_EQ(driver.RunLine("press Hit"), "");
    EXPECT_EQ(counter->hits, 1);
    // The method may be qualified with its component type. An empty reply from RunLine means the
    // command succeeded.
    EXPECT_EQ(driver.RunLine("press Counter.Miss"), "");
    EXPECT_EQ(counter->hits, 2);
    // The label is the text of the button's child object, and the quotes are part of the command
    // line.
    EXPECT_EQ(driver.RunLine("press-label \"いいえ\""), "");
    EXPECT_EQ(counter->hits, 3);
}

TEST_F(UiDriverCommandsTest, PressFailsWithoutExactlyOneUsableControl) {
    BuildScene();
    EXPECT_NE(driver.RunLine("press Nothing").find("no active, interactable control"), std::string::npos);

    // With two controls bound to Hit the command has no single match. It must press neither, so
    // the count stays at 0, and the reply lists the candidates by path.
    ButtonNamed("No").onClick = ButtonNamed("Yes").onClick;  // both bound to Hit
    const std::string twice = driver.RunLine("press Hit");
    EXPECT_NE(twice.find("several controls"), std::string::npos) << twice;
    EXPECT_NE(twice.find("Canvas/Yes"), std::string::npos);
    EXPECT_EQ(counter->hits, 0);

    // A control that is not interactable drops out of the search, which leaves Canvas/Yes as the
    // one match.
    ButtonNamed("No").interactable = false;  // only one usable again
    EXPECT_EQ(driver.RunLine("press Hit"), "");
    EXPECT_EQ(counter->hits, 1);

    // Now Yes is inactive and No is still not interactable, so no candidate is left for Hit.
    // Searching by label skips the inactive button in the same way.
    ButtonNamed("Yes").gameObject().SetActive(false);
    EXPECT_NE(driver.RunLine("press Hit"), "");
    EXPECT_NE(driver.RunLine("press-label はい"), "");
}

TEST_F(UiDriverCommandsTest, PressFailsWhenTheClickIsCovered) {
    BuildScene();
    // Added after both buttons, the box is the last child of the canvas and lies on top of them,
    // over the full 1080 x 1920 area.
    GameObject& cover = MakeBox(*canvas, "Cover", {0, 0, 1080, 1920});
    cover.AddComponent<Image>().color = {0, 0, 0, 0};  // clear, yet it takes the hit
    const std::string error = driver.RunLine("press Hit");
    // The control is found, but the click goes through the pointer path and lands on the cover.
    // The command has to notice that and report it instead of calling the binding directly.
    EXPECT_NE(error.find("did not reach Canvas/Yes"), std::string::npos) << error;
    EXPECT_EQ(counter->hits, 0);
}

// tap-object taps only an object that takes the touch at its centre, and
// otherwise fails naming what does take it, as press does for controls.
TEST_F(UiDriverCommandsTest, TapObjectFailsWhenTheObjectIsNotWhatTakesTheTouch) {
    BuildScene();
    EXPECT_EQ(driver.RunLine("tap-object Label"), "") << "a label presses its button";
    EXPECT_EQ(counter->hits, 1);

    GameObject& area = MakeBox(*canvas, "Area", {0, 400, 1080, 1000});
    area.AddComponent<Image>().color = {0, 0, 0, 0};
    auto& detector = area.AddComponent<WorldPress>();
    GameObject& door = MakeBox(area, "Door", {100, 500, 200, 200});
    GameObject& plate = MakeBox(area, "Plate", {600, 500, 200, 200});
    detector.spots = {&door};  // the plate lies there but is no hot spot
    EXPECT_EQ(driver.RunLine("tap-object Door"), "");
    EXPECT_EQ(detector.pressed, std::vector<std::string>{"Door"});
    std::string error = driver.RunLine("tap-object Plate");
    EXPECT_NE(error.find("\"Canvas/Area/Plate\" does not take the touch at its centre (700, 1000) (surface pixels): "
                         "\"Canvas/Area\" takes it and reaches nothing there"),
              std::string::npos)
        << error;
    detector.spots = {&plate, &door};
    MakeBox(area, "Twin", {600, 500, 200, 200});  // not listed: under the detector, reaching Plate only
    error = driver.RunLine("tap-object Twin");
    EXPECT_NE(error.find("\"Canvas/Area\" takes it and reaches \"Canvas/Area/Plate\" there"), std::string::npos)
        << error;

    // A clear panel over the door and the buttons (an open close-up) takes their touches.
    GameObject& cover = MakeBox(*canvas, "CloseUp", {0, 0, 1080, 1920});
    cover.AddComponent<Image>().color = {0, 0, 0, 0};
    for (const char* name : {"Door", "Yes", "Label"}) {
        error = driver.RunLine(std::string("tap-object ") + name);
        EXPECT_NE(error.find("does not take the touch at its centre"), std::string::npos) << name << ": " << error;
        EXPECT_NE(error.find("\"Canvas/CloseUp\" takes it"), std::string::npos) << name << ": " << error;
    }
    EXPECT_EQ(detector.pressed.size(), 1u) << "the refused lines tapped nothing";
    EXPECT_EQ(counter->hits, 1);
    cover.SetActive(false);
    EXPECT_EQ(driver.RunLine("tap-object Yes"), "");
    EXPECT_EQ(counter->hits, 2);
}

TEST_F(UiDriverCommandsTest, TapAndDragUseReferenceCanvasPoints) {
    renderer.size = {540, 960};  // half size: the commands still speak canvas units
    BuildScene();
    // Canvas point (150, 150) is surface pixel (75, 75) here and lies inside Yes, which spans 100
    // to 400 across and 100 to 220 down. Read as surface pixels, the same numbers would mean
    // canvas point (300, 300) and miss the button.
    EXPECT_EQ(driver.RunLine("tap 150 150"), "");
    EXPECT_EQ(counter->hits, 1);
    EXPECT_EQ(driver.RunLine("tap-object Yes"), "");
    EXPECT_EQ(counter->hits, 2);
    EXPECT_NE(driver.RunLine("tap-object Nowhere"), "");
    // A hot spot beside the canvas (a wide picture scrolled away) is no tap a player can make: the line fails.
    MakeBox(*canvas, "Beyond", {1200, 300, 200, 200}).AddComponent<Image>();
    const std::string beyond = driver.RunLine("tap-object Beyond");
    EXPECT_NE(beyond.find("lies off screen"), std::string::npos) << beyond;
    EXPECT_EQ(counter->hits, 2);
    EXPECT_EQ(driver.RunLine("tap 1"), "usage: tap X Y");

    GameObject& object = MakeBox(*canvas, "Volume", {100, 600, 400, 60});
    object.AddComponent<Image>();
    auto& slider = object.AddComponent<Slider>();
    // The slider spans x 100 to 500, so releasing at 400 gives (400 - 100) / 400 = 0.75. The press
    // at 120 alone would give 0.05.
    EXPECT_EQ(driver.RunLine("drag 120 630 400 630"), "");
    EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
}

}  // namespace
}  // namespace kagi
