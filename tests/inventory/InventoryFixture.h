#pragma once
// Fixture of the inventory tests: a world with the game manager, the game
// controller, an item bar of five slots with arrows, a closed item close-up
// and an item controller wired to both, as the main scene has them; a
// private data folder and a private resource folder in which UseItems puts
// a close-up template and a 1 x 1 icon for each id asked for.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <stdlib.h>

#include "app/GameManager.h"
#include "data/CsvCache.h"
#include "data/ItemCsv.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "inventory/ItemController.h"
#include "inventory/ItemFrame.h"
#include "inventory/ItemView.h"
#include "inventory/ItemsView.h"
#include "inventory/ResourcesLoader.h"
#include "scenes/GameTypes.h"
#include "screen/GameController.h"
#include "screen/OperationView.h"
#include "screen/TextView.h"

namespace kagi::test {

class InventoryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes();
        std::string base = (std::filesystem::temp_directory_path() / "kagi-inventory-XXXXXX").string();
        ASSERT_NE(mkdtemp(base.data()), nullptr);
        root_ = base;
        std::filesystem::create_directories(Assets() / "Data");
        WriteFile(Assets() / "Data" / "Item", "Id,Name,State\n");
        Storage::SetDataFolder(root_ / "data");
        Resources::SetRoot(Assets());
        ResourcesLoader::Reset();
        CsvCache::Reset();
        logStart_ = Log::Count();
    }

    void TearDown() override {
        ResourcesLoader::Reset();
        CsvCache::Reset();
        Storage::SetDataFolder({});
        Resources::SetRoot(std::string(KAGI_SOURCE_DIR) + "/assets");
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    /// Puts a close-up template (one object named "<id>Picture") and an icon for each id in the resource folder.
    void UseItems(const std::vector<std::string>& ids) {
        std::filesystem::create_directories(Assets() / "Prefabs" / "Items");
        std::filesystem::create_directories(Assets() / "Sprites" / "Items");
        for (const std::string& id : ids) {
            UseItemTemplate(id, "{\"name\": \"" + id + "Picture\", \"components\": [{\"type\": \"RectTransform\"}]}");
            WriteFile(Assets() / "Sprites" / "Items" / (id + "_icon.png"), std::string_view(PNG, sizeof PNG - 1));
        }
    }

    /// Writes the close-up template of `id` (after UseItems).
    void UseItemTemplate(const std::string& id, const std::string& json) {
        WriteFile(Assets() / "Prefabs" / "Items" / (id + ".json"), json);
    }

    /// Writes the saved item table: a header and one row per id.
    void SaveItems(const std::vector<std::string>& ids) {
        std::string text = "\xEF\xBB\xBFId,Name,State";
        for (const std::string& id : ids) text += "\n" + id + ",名前" + id + ",0";
        std::filesystem::create_directories(root_ / "data");
        Storage::Flush();
        WriteFile(root_ / "data" / "Item", text);
    }

    /// The saved item table; "<absent>" when never saved.
    std::string SavedItems() const {
        Storage::Flush();
        std::ifstream in(root_ / "data" / "Item", std::ios::binary);
        if (!in) return "<absent>";
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    /// Builds the screen: game manager, game controller, bar, close-up, and
    /// (unless told not to) the item controller, whose Awake fills the bar.
    void BuildScreen(bool withController = true) {
        manager = &world.CreateObject("GameManager").AddComponent<GameManager>();

        GameObject& barObject = world.CreateObject("ItemBar");
        barObject.SetActive(false);
        bar = &barObject.AddComponent<ItemsView>();
        for (int i = 0; i < ItemsView::MAX_VIEW_ITEM; ++i) {
            GameObject& slot = world.CreateObject("Slot" + std::to_string(i), &barObject);
            ItemFrame& frame = slot.AddComponent<ItemFrame>();
            frame.Frame = &slot.AddComponent<Image>();
            frame.ItemImage = &world.CreateObject("Icon", &slot).AddComponent<Image>();
            bar->itemFrames.emplace_back(&frame);
            bar->buttons.emplace_back(&slot.AddComponent<Button>());
        }
        bar->PrevArrowImage = &world.CreateObject("Prev", &barObject).AddComponent<Image>();
        bar->NextArrowImage = &world.CreateObject("Next", &barObject).AddComponent<Image>();
        barObject.SetActive(true);

        GameObject& closeUp = world.CreateObject("CloseUp");
        closeUp.SetActive(false);  // closed, as the scene data has it
        view = &closeUp.AddComponent<ItemView>();
        view->Container = &world.CreateObject("Container", &closeUp).AddComponent<RectTransform>();
        view->onTapItem.push_back([this](const std::string& id) { taps.push_back(id); });

        GameObject& screen = world.CreateObject("GameController");
        screen.SetActive(false);
        game = &screen.AddComponent<GameController>();
        game->ItemsView = bar;
        game->ItemView = view;
        game->TextView = &world.CreateObject("Text").AddComponent<TextView>();
        game->OperationView = &world.CreateObject("Operation").AddComponent<OperationView>();
        screen.SetActive(true);

        if (withController) {
            GameObject& host = world.CreateObject("ItemController");
            host.SetActive(false);
            controller = &host.AddComponent<ItemController>();
            controller->ItemsView = bar;
            controller->ItemView = view;
            host.SetActive(true);
        }
    }

    /// Item ids in the bar, in order.
    std::vector<std::string> BarIds() const {
        std::vector<std::string> ids;
        for (const Item& item : bar->Items) ids.push_back(item.Id);
        return ids;
    }
    /// Id of the clone's template shown in the close-up ("" when none).
    std::string CloneShown() const {
        GameObject* clone = view->instantiateObj.Get();
        if (clone == nullptr) return "";
        EXPECT_EQ(clone->Parent(), &view->Container->gameObject()) << "the clone lives in the container";
        const std::string name = clone->name;
        return name.ends_with("Picture") ? name.substr(0, name.size() - 7) : name;
    }
    /// Masks of the held disable locks.
    std::vector<int> Locks() const {
        std::vector<int> masks;
        for (const auto& [key, mask] : game->DisableInterfaceViewsDictionary) masks.push_back(mask.bits());
        return masks;
    }

    /// Lines of `level` logged since the test started.
    std::vector<std::string> Logged(LogLevel level) const {
        std::vector<std::string> lines;
        for (const LogLine& line : Log::LinesSince(logStart_)) {
            if (line.level == level) lines.push_back(line.text);
        }
        return lines;
    }

    static Item MakeItem(std::string id) {
        Item item;
        item.Id = std::move(id);
        item.Name = "名前" + item.Id;
        return item;
    }

    World world;
    GameManager* manager = nullptr;
    GameController* game = nullptr;
    ItemsView* bar = nullptr;
    ItemView* view = nullptr;
    ItemController* controller = nullptr;
    std::vector<std::string> taps;  ///< ids the close-up reported to its first listener

private:
    std::filesystem::path Assets() const { return root_ / "assets"; }
    static void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good()) << file;
    }

    /// A 1 x 1 RGB PNG.
    static constexpr char PNG[] =
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x02"
        "\x00\x00\x00\x90\x77\x53\xde\x00\x00\x00\x0c\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x00\x03\x01\x01"
        "\x00\xc9\xfe\x92\xef\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";

    std::filesystem::path root_;
    std::size_t logStart_ = 0;
};

}  // namespace kagi::test
