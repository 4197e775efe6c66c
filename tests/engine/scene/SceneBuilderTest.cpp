// Scene data: fields of every kind, references, templates, faults, scene changes.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"
#include "Probe.h"

namespace kagi::test {
namespace {

// Builds every scene from its scene data, at once.
class DataLoader final : public SceneLoader {
public:
    bool Build(World& world, const std::string& name) override { return SceneBuilder::BuildScene(world, name); }
};

class SceneBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterProbes();
        // Scene and template names are looked up below this folder, so the scene "Faulty" comes
        // from Scenes/Faulty.json there.
        Resources::SetRoot(std::string(KAGI_SOURCE_DIR) + "/tests/fixtures/engine");
        world.sceneLoader = &loader;
        Journal().clear();
    }
    // Null if the path or the probe is missing. The result may be a derived probe, as at
    // Root/Child.
    Probe* ProbeAt(const char* path) {
        GameObject* o = world.FindPath(path);
        return o ? o->GetComponent<Probe>() : nullptr;
    }
    // Declared before world, so it is destroyed after it: world holds a plain pointer to the
    // loader.
    DataLoader loader;
    World world;
};

TEST_F(SceneBuilderTest, FieldsOfEveryKindAndReferencesResolve) {
    ASSERT_TRUE(SceneBuilder::BuildScene(world, "First"));
    Probe* root = ProbeAt("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->count, 7);
    EXPECT_FLOAT_EQ(root->speed, 1.5f);
    EXPECT_TRUE(root->flag);
    EXPECT_EQ(root->numbers, (std::vector<int>{1, 2, 3}));
    // The expected alpha is a fraction, about 0.502, so it is compared with a tolerance.
    EXPECT_NEAR(root->tint.a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(root->buddy.Get(), ProbeAt("Root/Child")) << "a derived type satisfies a base-type reference";
    EXPECT_EQ(root->target.Get(), world.FindPath("Root/Child/Leaf"));
    EXPECT_EQ(world.FindPath("Root")->layer, 3);
    EXPECT_EQ(world.FindPath("Root")->transform.localPosition, (Vec3{10, 20, 0}));
    auto* loud = dynamic_cast<LoudProbe*>(ProbeAt("Root/Child"));
    ASSERT_NE(loud, nullptr);
    EXPECT_EQ(loud->volume, 11);
    EXPECT_EQ(loud->label, "child") << "inherited fields are settable";
}

TEST_F(SceneBuilderTest, ReferencesResolveBeforeAnyAwakeAndInactiveObjectsStayAsleep) {
    ASSERT_TRUE(SceneBuilder::BuildScene(world, "First"));
    EXPECT_EQ(Journal().front(), "keeper.Awake");
    // Searches the whole journal, because a leaf that woke later would not show in the first line.
    for (const auto& line : Journal()) EXPECT_NE(line, "leaf.Awake");
}

TEST_F(SceneBuilderTest, MethodBindingsInvokeRegisteredMethods) {
    ASSERT_TRUE(SceneBuilder::BuildScene(world, "First"));
    auto* caller = world.FindPath("Root/Button")->GetComponent<Caller>();
    ASSERT_EQ(caller->onClick.size(), 2u);
    // Drops the lines written while the scene woke, leaving only what the bindings cause.
    Journal().clear();
    InvokeAll(caller->onClick);
    // Bindings run in list order: the first calls Poke on root, the second PokeWith on child with
    // the argument 4.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"root.Poke", "child.Poke4"}));
}

TEST_F(SceneBuilderTest, FaultsAreLoggedWithFileObjectAndFieldAndTheRestLoads) {
    const auto before = Log::Count();
    // A build with faults still succeeds, since a bad component or field is logged and skipped on
    // its own.
    ASSERT_TRUE(SceneBuilder::BuildScene(world, "Faulty"));
    // Messages name the file, then the object, then the component type and field where there is
    // one, then the cause.
    EXPECT_TRUE(Log::ContainsSince(before, "Scenes/Faulty.json: Bad: unknown component type \"NoSuchType\""));
    EXPECT_TRUE(Log::ContainsSince(before, "Scenes/Faulty.json: Bad: Probe.nope: unknown field"));
    EXPECT_TRUE(Log::ContainsSince(before, "Scenes/Faulty.json: Bad: Probe.count: expected a number"));
    EXPECT_TRUE(Log::ContainsSince(before, "Scenes/Faulty.json: Bad: Probe.buddy: no object at \"Missing/Path\""));
    // The label sits on the same probe as the faulty fields, so one bad field does not cost the
    // others.
    EXPECT_EQ(ProbeAt("Bad")->label, "bad");
    EXPECT_EQ(ProbeAt("Good")->count, 3);
}

TEST_F(SceneBuilderTest, TemplateClonesRemapInternalReferences) {
    GameObject* a = SceneBuilder::Instantiate(world, "Prefabs/Pair");
    GameObject* b = SceneBuilder::Instantiate(world, "Prefabs/Pair");
    ASSERT_TRUE(a && b);
    ASSERT_NE(a, b);
    auto* pa = a->GetComponent<Probe>();
    auto* pb = b->GetComponent<Probe>();
    EXPECT_EQ(pa->buddy.Get(), a->Find("Inner")->GetComponent<Probe>());
    // Had the clones shared their references, b's buddy would lead into a.
    EXPECT_EQ(pb->buddy.Get(), b->Find("Inner")->GetComponent<Probe>());
    // A reference to the template's own root becomes the clone's root.
    EXPECT_EQ(pa->target.Get(), a);
}

TEST_F(SceneBuilderTest, MissingTemplateIsLoggedAndNull) {
    const auto before = Log::Count();
    EXPECT_EQ(SceneBuilder::Instantiate(world, "Prefabs/Nothing"), nullptr);
    EXPECT_TRUE(Log::ContainsSince(before, "Prefabs/Nothing"));
}

TEST_F(SceneBuilderTest, SceneChangeAtEndOfFrameKeepsPersistentObjects) {
    // Swaps at once, whereas LoadScene below only queues the change. The handles can therefore be
    // taken straight after it.
    world.LoadSceneNow("First");
    ObjectHandle keeper(world.FindObject("Keeper"));
    ObjectHandle root(world.FindObject("Root"));
    world.LoadScene("Second");
    EXPECT_TRUE(root) << "the swap waits for the end of the frame";
    Journal().clear();
    // The swap comes at the end of this frame: Root dies with its scene, while Keeper carries over
    // into the next.
    world.Frame(0.1f);
    EXPECT_FALSE(root);
    EXPECT_TRUE(keeper);
    EXPECT_EQ(world.SceneName(), "Second");
    EXPECT_NE(world.FindObject("Other"), nullptr);
    // The new objects arrived when the previous frame was ending, so this is the first frame that
    // can start them.
    world.Frame(0.1f);
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "other.Start"), Journal().end())
        << "new objects start before their first update";
}

TEST_F(SceneBuilderTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    world.LoadSceneNow("First");
    auto load = world.LoadSceneAsync("Second");
    // Set before the first frame, as the load could otherwise go through to activation.
    load->allowSceneActivation = false;
    // Below any real progress, so the first comparison passes even at 0.
    float last = -1.0f;
    for (int i = 0; i < 10; ++i) {
        world.Frame(0.1f);
        EXPECT_GE(load->progress, last);
        EXPECT_LE(load->progress, 0.9f);
        last = load->progress;
    }
    // Ten frames were enough to reach the limit, and the load then stayed there with the old scene
    // in place.
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_EQ(world.SceneName(), "First");
    load->allowSceneActivation = true;
    // With the data already loaded, one frame completes both the swap and the progress.
    world.Frame(0.1f);
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_EQ(world.SceneName(), "Second");
}

// Object paths depth first, in scene order.
void Paths(GameObject& object, const std::string& parent, std::vector<std::string>& out) {
    // A root has no parent path and gets no leading slash: "Root", then "Root/Child".
    const std::string path = parent.empty() ? object.name : parent + "/" + object.name;
    out.push_back(path);
    for (GameObject* child : object.Children()) Paths(*child, path, out);
}

std::vector<std::string> Tree(World& world) {
    std::vector<std::string> out;
    for (GameObject* root : world.Roots()) Paths(*root, "", out);
    return out;
}

TEST_F(SceneBuilderTest, SceneBuiltInSlicesWakesOnlyOnActivationAndMatchesAWholeBuild) {
    ASSERT_TRUE(SceneBuilder::BuildScene(world, "First"));
    // This and the next line take copies, which matters for the journal: it is cleared and
    // refilled below.
    const std::vector<std::string> wholeTree = Tree(world);
    const std::vector<std::string> wholeJournal = Journal();

    // A separate world, so objects of the whole build cannot be found in place of the sliced ones.
    World sliced;
    Journal().clear();
    auto build = SceneBuild::Start(sliced, "First");
    ASSERT_NE(build, nullptr);
    // Starts at 1 because the loop does not count the last call, the one that returns true. With
    // three entries Step gives false, false, true, and steps ends at 3.
    int steps = 1;
    while (!build->Step(1)) ++steps;
    EXPECT_EQ(steps, build->Total()) << "one object entry per step";
    EXPECT_EQ(build->Built(), build->Total());
    EXPECT_TRUE(sliced.Roots().empty()) << "nothing joins the world before activation";
    EXPECT_TRUE(Journal().empty()) << "nothing wakes before activation";
    // Joins the built objects to the world and wakes them, so tree and journal can only be
    // compared after it.
    ASSERT_TRUE(build->Activate());
    EXPECT_EQ(Tree(sliced), wholeTree);
    EXPECT_EQ(Journal(), wholeJournal) << "same wake order as a whole build";
    // Root and Leaf were built in different steps, yet the reference resolves, and to the leaf of
    // this world.
    EXPECT_EQ(sliced.FindPath("Root")->GetComponent<Probe>()->target.Get(), sliced.FindPath("Root/Child/Leaf"));
}

}  // namespace
}  // namespace kagi::test
