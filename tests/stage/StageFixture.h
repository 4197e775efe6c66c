#pragma once
// Fixture of the stage component tests: the real managers (sounds are
// recorded by the headless audio device), an event table of its own, and
// helpers that build a component with hot spots of given keys and touch or
// release them as the touch detection does.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/ManagerFixture.h"
#include "data/CsvCache.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Storage.h"
#include "events/EventBase.h"
#include "events/EventObject.h"
#include "screen/GameController.h"

namespace kagi::test {

class StageFixture : public ManagerFixture {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;  ///< seconds per hand-driven frame

    void SetUp() override {
        ManagerFixture::SetUp();
        for (const char* manager : {"Prefabs/GameManager", "Prefabs/ActiveUtility", "Prefabs/SoundManager"}) {
            Spawn(manager);
        }
        game = &world().CreateObject("GameController").AddComponent<GameController>();
    }

    /// Ships and saves an event table with these rows (id and done flag) and makes it the one read.
    static void SaveEvents(std::initializer_list<std::pair<const char*, bool>> rows) {
        std::string text = "Id,IsDone,IsOpenHint,IsOpenHint2";
        std::string shipped = text;
        for (const auto& [id, done] : rows) {
            text += std::string("\n") + id + (done ? ",True" : ",False") + ",False,False";
            shipped += std::string("\n") + id + ",False,False,False";
        }
        Resources::OverrideText("Data/Event", shipped);
        ASSERT_TRUE(Storage::WriteText("Event", text));
        CsvCache::Reset();  // the next look-up reads the saved table
    }

    /// A component of type T on a new root object, listening to one new hot
    /// spot per key (named "<name>/<key><index in keys>"); it starts with the next frame.
    template <class T>
    T& Make(const std::string& name, std::initializer_list<const char*> keys) {
        GameObject& object = world().CreateObject(name);
        T& component = object.AddComponent<T>();
        int n = 0;
        for (const char* key : keys) {
            GameObject& spotObject = world().CreateObject(std::string(key) + std::to_string(n), &object);
            auto& spot = spotObject.AddComponent<EventObject>();
            spot.Key = key;
            spot.Index = n++;
            component.EventObjects.emplace_back(&spot);
        }
        return component;
    }
    /// Hot spot `index` of a component made by Make.
    static EventObject& Spot(const EventBase& component, std::size_t index) {
        return *component.EventObjects.at(index).Get();
    }
    /// A plain object, shown or hidden.
    GameObject& Object(const std::string& name, bool shown) {
        GameObject& object = world().CreateObject(name);
        object.SetActive(shown);
        return object;
    }
    /// A finger going down on `spot` and coming up again, as the touch detection delivers them.
    static void Tap(EventObject& spot) {
        spot.Touch();
        spot.TouchUp();
    }
    /// Clips played as one-shots (named effects) since the last MarkAudio().
    std::vector<std::string> ShotsSinceMark() const {
        std::vector<std::string> clips;
        for (const AudioRecord& r : AudioSinceMark()) {
            if (r.op == AudioRecord::Op::PlayOneShot) clips.push_back(r.clip);
        }
        return clips;
    }

    GameController* game = nullptr;
};

}  // namespace kagi::test
