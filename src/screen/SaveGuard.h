#pragma once
// Keeps progress from being lost quietly when saves fail (a full disk, a
// data folder that refuses files). The tables in memory stay the truth
// and the game plays on; the guard
//   - tells the player with the popup, once per spell of failures: a spell
//     ends when every table that failed has been written again, and a
//     failure after that is told again;
//   - saves every table whose last write failed again at each later save
//     (any table's), until they are all written: the first save that goes
//     through once there is room writes the whole state, not only the one
//     table that asked. It saves the event, item and settings tables (events
//     before items, as a new game saves them: see data/ItemCsv.h); another
//     file that fails is told too, and saved again by its own writer;
//   - checks the data folder once, before its first frame, by writing a
//     file of the size the saved tables need, so that a disk already full
//     at start is told before the first save fails.
//
// It lives on the persistent popup object (Prefabs/AlertManager), so every
// scene has it from its first frame. Saves run on the storage's writer
// thread, which never calls the guard: the guard reads Storage::Health on
// the main thread, at a frame when no queued write is pending, and tells
// the player only while input is on and the popup is free (a notice that
// has to wait is shown at a later frame, never dropped).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "engine/scene/SingleInstance.h"
#include "engine/storage/Storage.h"

namespace kagi {

class SaveGuard : public Component, public SingleInstance<SaveGuard> {
public:
    /// Title of the notice.
    static constexpr std::string_view NOTICE_TITLE = "データを保存できません";
    /// Body of the notice when the disk has no room (ENOSPC, EDQUOT).
    static constexpr std::string_view FULL_MESSAGE =
        "端末の空き容量が足りません。進行状況はゲーム内に残っていて、空き容量ができると保存されます。";
    /// Body of the notice when the data folder refuses the file for another reason.
    static constexpr std::string_view REFUSED_MESSAGE =
        "保存先に書き込めません。進行状況はゲーム内に残っていて、書き込めるようになると保存されます。";
    /// Smallest file the check at start writes, bytes (one block of most file systems).
    static constexpr std::size_t MIN_CHECK_BYTES = 4096;

    /// True from a failure (or a check at start that failed) until every
    /// table that failed has been written again (the driver reads it as
    /// AlertManager:SaveGuard.Failing).
    bool Failing() const { return spell_; }

    /// Bytes the check at start writes: twice what the saved tables take
    /// now (room for each table's temporary copy while it is written, and
    /// to grow), at least MIN_CHECK_BYTES. Loads the tables.
    static std::size_t CheckBytes();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<SaveGuard>& t);

private:
    // Shows the notice when the popup is free; false when it must wait.
    bool Tell() const;
    // Every table written since the failures: ready to tell the next spell.
    void EndSpell();
    // Keeps the error of a failure, and logs the first of a spell.
    void NoteFailure(const WriteHealth& health);
    // Accounts for the writes since the last look; true when one of them
    // was not the guard's own (a save of the game).
    bool CountWrites(const WriteHealth& health);
    // Queues the save of every table the guard knows that is in `failing`
    // and was already failing at the last look.
    void SaveAgain(const std::vector<std::string>& failing);

    bool spell_ = false;                     // failures not yet made good
    bool told_ = false;                      // the spell's notice was shown
    bool startProblem_ = false;              // the check at start failed and no write has gone through since
    int error_ = 0;                          // errno of the spell's last failure
    std::uint64_t seenWrites_ = 0;           // writes accounted for (Storage::Health)
    bool ownSavesPending_ = false;           // the guard queued saves again whose writes are not yet counted
    std::uint64_t succeededAtCheck_ = 0;     // writes that had succeeded when the folder was checked
    std::vector<std::string> knownFailing_;  // Storage::Health().failing at the last look
};

}  // namespace kagi
