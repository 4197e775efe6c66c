#include "screen/SaveGuard.h"

#include <algorithm>
#include <utility>
#include <cerrno>
#include <cstring>
#include <optional>

#include "app/GameManager.h"
#include "data/CsvText.h"
#include "data/EventCsv.h"
#include "data/ItemCsv.h"
#include "data/KeptStateCsv.h"
#include "data/ProgressSave.h"
#include "data/SettingsCsv.h"
#include "engine/log/Log.h"
#include "engine/scene/Registry.h"
#include "engine/storage/WriteJournal.h"
#include "engine/storage/Storage.h"
#include "screen/AlertManager.h"
#include "screen/Popup.h"

namespace kagi {
namespace {

bool IsNoRoom(int error) { return error == ENOSPC || error == EDQUOT; }

// Runs `action` on each saved table, in the order the guard saves them
// again: events before items, as a new game saves them (data/ItemCsv.h).
template <class F>
void ForEachTable(F&& action) {
    action(EventCsv::GetCsv());
    action(ItemCsv::GetCsv());
    action(KeptStateCsv::GetCsv());
    action(SettingsCsv::GetCsv());
}

bool Listed(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

std::size_t SaveGuard::CheckBytes() {
    std::size_t bytes = 0;
    ForEachTable([&bytes](const auto& table) { bytes += CsvText::BOM.size() + table.ConvertToText().size(); });
    return std::max(MIN_CHECK_BYTES, 2 * bytes);
}

void SaveGuard::Awake() { ClaimInstance(this, OnDuplicate::Keep); }

void SaveGuard::Start() {
    if (Instance() != this) return;
    std::string why;
    const FolderCheck check = Storage::CheckFolder(CheckBytes(), why);
    const WriteHealth health = Storage::Health();
    seenWrites_ = health.failed + health.succeeded;
    succeededAtCheck_ = health.succeeded;
    if (check == FolderCheck::Writable) return;
    startProblem_ = true;
    spell_ = true;
    error_ = check == FolderCheck::Full ? ENOSPC : EACCES;
    Log::Warning("SaveGuard: progress cannot be saved: " + why +
                 "; the game plays on and saves when the data folder takes the files");
}

void SaveGuard::OnDestroy() { ReleaseInstance(this); }

void SaveGuard::Update() {
    if (Instance() != this) return;
    // While a queued write runs the counts still move; they are read when still.
    if (Storage::PendingWrites() > 0) return;
    const WriteHealth health = Storage::Health();
    const bool saveCame = CountWrites(health);
    if (startProblem_ && health.succeeded > succeededAtCheck_) startProblem_ = false;
    if (health.failing.empty() && !startProblem_) return EndSpell();
    if (!health.failing.empty()) NoteFailure(health);
    // The tables that had failed before this save go with it; one that failed
    // only now waits for the next.
    if (saveCame) SaveAgain(health.failing);
    knownFailing_ = health.failing;
    spell_ = true;
    if (!told_) told_ = Tell();
}

void SaveGuard::EndSpell() {
    if (spell_) Log::Info("SaveGuard: every table is saved again");
    spell_ = false;
    told_ = false;
    knownFailing_.clear();
}

void SaveGuard::NoteFailure(const WriteHealth& health) {
    error_ = health.lastError;
    if (spell_) return;
    Log::Warning("SaveGuard: progress cannot be saved: " + Joined(health.failing) + " (" + std::strerror(error_) +
                 "); it is kept in the game and saved again at the next saves");
}

bool SaveGuard::CountWrites(const WriteHealth& health) {
    const std::uint64_t writes = health.failed + health.succeeded;
    const bool fresh = writes > seenWrites_;
    seenWrites_ = writes;
    // The guard's own saves again are not a save of the game.
    const bool own = std::exchange(ownSavesPending_, false);
    return fresh && !own;
}

bool SaveGuard::Tell() const {
    if (!GameManager::PlayerInputOn()) return false;
    AlertManager* alerts = AlertManager::Instance();
    Popup* popup = alerts != nullptr ? alerts->Popup.Get() : nullptr;
    if (popup == nullptr || popup->IsShown()) return false;
    popup->ShowAlert(std::string(NOTICE_TITLE), std::string(IsNoRoom(error_) ? FULL_MESSAGE : REFUSED_MESSAGE),
                     std::nullopt);
    return true;
}

void SaveGuard::SaveAgain(const std::vector<std::string>& failing) {
    auto again = [&](std::string_view name) { return Listed(failing, name) && Listed(knownFailing_, name); };
    std::vector<std::string> names;
    // The event and item tables are only ever saved together, through the
    // journal: a failure of any of the three saves both again.
    const EventCsv& events = EventCsv::GetCsv();
    const ItemCsv& items = ItemCsv::GetCsv();
    const KeptStateCsv& kept = KeptStateCsv::GetCsv();
    if (again(WriteJournal::NAME) || again(events.FileName) || again(items.FileName) || again(kept.FileName)) {
        ProgressSave::Save();
        names = {events.FileName, items.FileName, kept.FileName};
    }
    const SettingsCsv& settings = SettingsCsv::GetCsv();
    if (again(settings.FileName)) {
        settings.SaveQueued();
        names.push_back(settings.FileName);
    }
    if (names.empty()) return;
    ownSavesPending_ = true;
    Log::Info("SaveGuard: saving " + Joined(names) + " again");
}

void SaveGuard::Describe(TypeBuilder<SaveGuard>& t) {
    t.Property("Failing", [](SaveGuard& g) { return g.Failing(); });
}

}  // namespace kagi
