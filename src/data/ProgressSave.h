#pragma once
// The player's progress is the event table and the item table together
// (with the kept states of stage objects, data/KeptStateCsv.h): an
// event done and the items it gave and used must reach the disk in one step,
// or a crash between two saves leaves a state no play could reach (the used
// items gone and the event still to do, or an item given twice). So the two
// tables are only ever saved together, as one write through the storage's
// journal (Storage::WriteTogether): after a crash at any instant the saved
// tables are those of the last save or of the one before, never a mix.
//
// A change that touches both tables in several steps (an event's completion,
// starting over) holds a Batch for its length: the saves asked for meanwhile
// are one save at its end.
//
// Main thread only.

#include <vector>

#include "engine/storage/Storage.h"

namespace kagi {

class ProgressSave {
public:
    /// Queues the save of the event and item tables as one step; within a
    /// Batch it waits for the end of the outermost one.
    static void Save();
    /// Saves both tables as one step now, waiting for the disk (a hint the
    /// player paid for with a video is on disk before it shows); false when
    /// the write failed. Not within a Batch.
    static bool SaveNow();

    /// While one lives, Save only marks the tables to be saved; the last one
    /// to end saves them once if any Save was asked for.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

private:
    static std::vector<FileWrite> Files();
    static void Write();
};

}  // namespace kagi
