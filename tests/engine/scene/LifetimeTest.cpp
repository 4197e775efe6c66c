// Object and component lifetime: hook order, activation, destruction, handles.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/World.h"
#include "Probe.h"

namespace kagi::test {
namespace {

// Runs small worlds frame by frame and compares the hooks that probe components write to a shared
// journal with an exact expected sequence. Tests build objects through the fixture or in a World
// of their own, then change activity, parentage or lifetime. Start, the updates and the freeing of
// destroyed objects happen inside World::Frame, so a test that checks them has to call it. The
// journal is one static list for the process, so it is cleared before each test and again where
// only later hooks matter.
class LifetimeTest : public ::testing::Test {
protected:
    // Runs before each test against a registry shared by the process, so the probe types may be
    // registered repeatedly. The journal also outlives a test, and leftover lines would break the
    // exact comparisons.
    void SetUp() override {
        RegisterProbes();
        Journal().clear();
    }
    // An object built inactive so that labels are set before Awake.
    GameObject& Make(std::string name, std::vector<std::string> probes, GameObject* parent = nullptr) {
        GameObject& o = world.CreateObject(std::move(name), parent);
        // Has to come before AddProbe: on an active object Awake would run inside AddComponent,
        // and the journal would show ".Awake" instead of "a.Awake".
        o.SetActive(false);
        for (auto& p : probes) AddProbe(o, p);
        return o;
    }
    World world;
};

TEST_F(LifetimeTest, HooksRunInDocumentedOrderAcrossFrames) {
    GameObject& root = Make("root", {"a", "b"});
    // The child's own flag is now on, but nothing wakes while root is inactive. Activating root
    // then wakes the whole tree, parent before child.
    Make("child", {"c"}, &root).SetActive(true);
    root.SetActive(true);
    // Awake and OnEnable run as a pair per component, so a is enabled before b has woken.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"}));
    Journal().clear();
    world.Frame(1.0f / 60);
    // A frame works in phases instead: the three Starts finish before the first Update, and the
    // three Updates before the first LateUpdate.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Start", "b.Start", "c.Start", "a.Update", "b.Update", "c.Update",
                                                   "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
    Journal().clear();
    world.Frame(1.0f / 60);
    // Checking the first line is enough, because a repeated Start would come ahead of the updates.
    EXPECT_EQ(Journal().front(), "a.Update") << "Start runs once";
}

TEST_F(LifetimeTest, InactiveObjectWakesOnlyWhenActivated) {
    GameObject& o = Make("o", {"x"});
    world.Frame(0.1f);
    EXPECT_TRUE(Journal().empty());
    o.SetActive(true);
    o.SetActive(false);
    o.SetActive(true);
    // Two activations give one Awake but two OnEnables.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"x.Awake", "x.OnEnable", "x.OnDisable", "x.OnEnable"}));
}

TEST_F(LifetimeTest, DisabledComponentAwakesButDoesNotStartOrUpdate) {
    GameObject& o = Make("o", {"x"});
    o.GetComponent<Probe>()->SetEnabled(false);
    // Awake follows the object's activation, while OnEnable and Start wait for the component
    // itself to be enabled.
    o.SetActive(true);
    world.Frame(0.1f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"x.Awake"}));
    o.GetComponent<Probe>()->SetEnabled(true);
    world.Frame(0.1f);
    // The journal was not cleared, so the earlier Awake still leads the list. Start, Update and
    // LateUpdate all fall in the first frame after enabling.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"x.Awake", "x.OnEnable", "x.Start", "x.Update", "x.LateUpdate"}));
}

// Enables its target in Start, as a scene's start-up code may.
class StartEnabler : public Component {
public:
    // Not owned. It must be set before the next frame, since Start dereferences it without a
    // check.
    Component* target = nullptr;
    void Start() override { target->SetEnabled(true); }
};

TEST_F(LifetimeTest, AComponentWaitingToStartStartsOnceReadyAfterIdleFrames) {
    // Idle frames pass over the waiting component; then it is enabled by
    // code, or by a Start that runs after it was looked at in the same pass
    // (the enabler woke later, so it waits behind it).
    for (const bool byStart : {false, true}) {
        SCOPED_TRACE(byStart ? "enabled by a Start" : "enabled by code");
        World w;
        GameObject& object = w.CreateObject("object");
        Probe& waiter = object.AddComponent<Probe>();
        waiter.label = "w";
        waiter.SetEnabled(false);
        // The waiter is passed over in three frames, and its pending Start must survive that.
        for (int i = 0; i < 3; ++i) w.Frame(0.1f);
        // This object is active from the start, so the waiter woke before it had a label. Those
        // lines are dropped here.
        Journal().clear();
        if (byStart) {
            object.AddComponent<StartEnabler>().target = &waiter;
        } else {
            waiter.SetEnabled(true);
        }
        // Two frames are needed because an enabler that starts behind the waiter may come too late
        // for the first pass, leaving the waiter's Start to the second.
        w.Frame(0.1f);
        w.Frame(0.1f);
        const auto& j = Journal();
        EXPECT_EQ(std::count(j.begin(), j.end(), "w.Start"), 1);
        // A lower bound, since the cases differ: enabled by code, the waiter can update in both
        // frames, but enabled by a Start it may get only one.
        EXPECT_GE(std::count(j.begin(), j.end(), "w.Update"), 1);
    }
}

TEST_F(LifetimeTest, DestroyIsImmediateForHandlesAndFreesAtEndOfFrame) {
    GameObject& root = Make("root", {"r"});
    GameObject& child = Make("child", {"c"}, &root);
    child.SetActive(true);
    root.SetActive(true);
    ObjectHandle rootHandle(&root);
    Handle<Probe> childProbe(child.GetComponent<Probe>());
    // Watches the memory without owning it. The handles report destruction, the weak pointer
    // reports freeing, and the two happen at different times.
    std::weak_ptr<GameObject> memory = child.weak_from_this();
    world.Frame(0.1f);
    Journal().clear();

    // Hooks run and handles go dead inside this call, before any frame.
    world.Destroy(&root);
    EXPECT_FALSE(rootHandle);
    EXPECT_FALSE(childProbe) << "children go with their parent";
    EXPECT_EQ(world.FindObject("child"), nullptr);
    EXPECT_FALSE(memory.expired()) << "memory is freed only at the end of the frame";
    // The parent finishes both of its hooks before the child gets its first.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r.OnDisable", "r.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
    Journal().clear();
    // The end of this frame frees the objects, so the references root and child must not be used
    // afterwards.
    world.Frame(0.1f);
    EXPECT_TRUE(Journal().empty()) << "no more updates";
    EXPECT_TRUE(memory.expired());
}

TEST_F(LifetimeTest, ALockedHandleKeepsTheComponentInMemoryPastTheEndOfItsFrame) {
    GameObject& o = Make("o", {"x"});
    o.SetActive(true);
    Handle<Probe> probe(o.GetComponent<Probe>());
    std::weak_ptr<GameObject> memory = o.weak_from_this();
    const std::shared_ptr<Probe> held = probe.Lock();  // a call on another thread, under way
    ASSERT_NE(held, nullptr);

    world.Destroy(&o);
    // The component is still owned by held here, so Lock goes by the destroyed state and not by
    // whether the memory is alive.
    EXPECT_EQ(probe.Lock(), nullptr) << "a destroyed component cannot be locked";
    world.Frame(0.1f);
    EXPECT_EQ(held->label, "x") << "still in memory while the call holds it";
    // The lock extends the life of the component alone, so held outlives the object it was
    // attached to.
    EXPECT_TRUE(memory.expired()) << "its object is freed as usual";
}

TEST_F(LifetimeTest, DestroyDuringUpdateStopsLaterHooksThatFrame) {
    GameObject& a = Make("a", {"a"});
    GameObject& b = Make("b", {"b"});
    a.SetActive(true);
    b.SetActive(true);
    world.Frame(0.1f);
    struct Killer : Component {
        // A handle and not a pointer, because Update runs again in frames after the victim has
        // been freed.
        ObjectHandle victim;
        void Update() override { world().Destroy(victim.Get()); }
    };
    GameObject& k = world.CreateObject("k");
    k.SetSiblingIndex(0);
    k.AddComponent<Killer>().victim = ObjectHandle(&b);
    world.Frame(0.1f);  // killer starts this frame, updates too
    Journal().clear();
    world.Frame(0.1f);
    for (const auto& line : Journal()) EXPECT_NE(line, "b.Update");
}

TEST_F(LifetimeTest, LookupsByNameTagAndType) {
    GameObject& a = Make("a", {"a"});
    a.tag = "View";
    // Left inactive on purpose, with the same tag as its parent, so the look-ups below can be told
    // apart.
    GameObject& hidden = Make("hidden", {"h"}, &a);
    hidden.tag = "View";
    a.SetActive(true);
    EXPECT_EQ(world.FindObject("hidden"), nullptr);
    EXPECT_EQ(world.FindObject("hidden", Inactive::Include), &hidden);
    EXPECT_EQ(world.FindAllWithTag("View").size(), 1u) << "tag look-up sees active objects only";
    // Unlike the look-ups by name and tag, this one counts the inactive probe too: one on a, one
    // on hidden. FindPath below also reaches inactive objects.
    EXPECT_EQ(world.FindAll<Probe>().size(), 2u);
    EXPECT_EQ(world.FindPath("a/hidden"), &hidden);
    EXPECT_EQ(hidden.Path(), "a/hidden");
}

TEST_F(LifetimeTest, ReparentingKeepsOrderAndActivity) {
    GameObject& p = Make("p", {});
    GameObject& q = world.CreateObject("q");
    GameObject& c = world.CreateObject("c", &q);
    c.AddComponent<Probe>().label = "c";
    // Drops what c wrote on waking, which happened before its label was set.
    Journal().clear();
    c.SetParent(&p);  // p is inactive: c stops being effectively active
    EXPECT_FALSE(c.ActiveInHierarchy());
    // Moving the object costs it one OnDisable and no OnDestroy, so the component lives on under
    // its new parent.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"c.OnDisable"}));
    EXPECT_EQ(q.ChildCount(), 0);
    EXPECT_EQ(p.Child(0), &c);
}

TEST_F(LifetimeTest, ActivityFollowsTreeChangesAfterItWasAsked) {
    // The leaf's activity is asked for (and its updates run) before each
    // change, so a stale answer would show in the next frame.
    struct Tree {
        // Without initial values: the test must fill in all four before it calls a case's change.
        GameObject *root, *mid, *leaf, *off;
    };
    struct Case {
        const char* what;
        bool startUnderOff;
        // A plain function pointer, so the lambdas cannot capture and reach the objects only
        // through the Tree.
        void (*change)(Tree&);
        bool activeAfter;
    };
    const Case cases[] = {
        {"root deactivated", false, [](Tree& t) { t.root->SetActive(false); }, false},
        {"middle deactivated", false, [](Tree& t) { t.mid->SetActive(false); }, false},
        {"moved under an inactive object", false, [](Tree& t) { t.leaf->SetParent(t.off); }, false},
        {"middle moved under an inactive object", false, [](Tree& t) { t.mid->SetParent(t.off); }, false},
        {"inactive parent activated", true, [](Tree& t) { t.off->SetActive(true); }, true},
        {"moved out from under an inactive object", true, [](Tree& t) { t.leaf->SetParent(t.mid); }, true},
        {"moved to the roots", true, [](Tree& t) { t.leaf->SetParent(nullptr); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        Tree t;
        t.root = &w.CreateObject("root");
        t.mid = &w.CreateObject("mid", t.root);
        t.off = &w.CreateObject("off", t.root);
        t.off->SetActive(false);
        // off is already inactive at this point, so a leaf created under it starts out asleep and
        // its probe has not updated before the change.
        t.leaf = &w.CreateObject("leaf", c.startUnderOff ? t.off : t.mid);
        Probe& probe = t.leaf->AddComponent<Probe>();
        w.Frame(0.1f);
        const int before = probe.updates;
        EXPECT_EQ(t.leaf->ActiveInHierarchy(), !c.startUnderOff);
        c.change(t);
        EXPECT_EQ(t.leaf->ActiveInHierarchy(), c.activeAfter);
        EXPECT_EQ(probe.IsActiveAndEnabled(), c.activeAfter);
        w.Frame(0.1f);
        // When the root is deactivated, updates stays at 1 and both sides are false. When the leaf
        // moves from off to the roots, it goes from 0 to 1 and both are true.
        EXPECT_EQ(probe.updates > before, c.activeAfter);
    }
}

}  // namespace
}  // namespace kagi::test
