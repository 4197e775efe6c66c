#include "data/ProgressSave.h"

#include <vector>

#include "data/EventCsv.h"
#include "data/ItemCsv.h"
#include "engine/storage/Storage.h"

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

void ProgressSave::Write() {
    std::vector<FileWrite> files;
    files.push_back(EventCsv::GetCsv().ToFileWrite());
    files.push_back(ItemCsv::GetCsv().ToFileWrite());
    Storage::QueueWriteTogether(std::move(files));
}

ProgressSave::Batch::Batch() { ++g_batches; }

ProgressSave::Batch::~Batch() {
    if (--g_batches > 0 || !g_pending) return;
    g_pending = false;
    Write();
}

}  // namespace kagi
