/*
 * Gathers the progress tables into one list of writes, handed to the storage queue or written
 * while the caller waits. While a Batch lives, Save only sets a flag, which the last destructor
 * turns into one queued write.
 */
#include "data/ProgressSave.h"

#include <cassert>
#include <vector>

#include "data/EventCsv.h"
#include "data/ItemCsv.h"
#include "data/KeptStateCsv.h"

namespace kagi {
namespace {

int g_batches = 0;       // Batches alive
bool g_pending = false;  // a Save was asked for within them

}  // namespace

void ProgressSave::Save() {
    if (g_batches > 0) {
        g_pending = true;
        return;
    }
    Write();
}

bool ProgressSave::SaveNow() {
    assert(g_batches == 0 && "SaveNow within a Batch would split it");
    return Storage::WriteTogether(Files());
}

std::vector<FileWrite> ProgressSave::Files() {
    std::vector<FileWrite> files;
    files.push_back(EventCsv::GetCsv().ToFileWrite());
    files.push_back(ItemCsv::GetCsv().ToFileWrite());
    files.push_back(KeptStateCsv::GetCsv().ToFileWrite());
    return files;
}

void ProgressSave::Write() { Storage::QueueWriteTogether(Files()); }

ProgressSave::Batch::Batch() { ++g_batches; }

ProgressSave::Batch::~Batch() {
    // With two nested batches, the inner end takes the count from 2 to 1 and returns; the outer
    // reaches 0.
    if (--g_batches > 0 || !g_pending) return;
    g_pending = false;
    Write();
}

}  // namespace kagi
