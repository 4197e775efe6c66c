// Loading and saving a 10,000-row event table, each beside a baseline
// measured in the same run: the same file read with std::getline and split
// at ",", and the same text written with an ofstream. Goal: the table load
// stays within 1.5x of its baseline.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <stdlib.h>

#include "data/EventCsv.h"
#include "engine/log/Log.h"
#include "engine/storage/Storage.h"

namespace {

// Times loading, converting and saving an event table of ROWS rows, with stream-based baselines
// beside the load and the save. The benchmarks share one temporary folder, which Folder() fills on
// its first call and points kagi::Storage at. That call has to come before an EventCsv is
// constructed, because the table reads its rows on construction.
constexpr int ROWS = 10000;

// A private data folder holding the saved table "Event"; removed at exit.
class BenchFolder {
public:
    BenchFolder() {
        std::string base = (std::filesystem::temp_directory_path() / "kagi-bench-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs this writable buffer, and
        // base then holds the real folder name.
        if (mkdtemp(base.data()) == nullptr) std::abort();
        folder_ = base;
        kagi::Storage::SetDataFolder(folder_);
        kagi::Log::SetEcho(false);
        // Starts with a UTF-8 byte order mark. The header has no line break, since each row below
        // brings its own in front and the file then ends without an empty line.
        std::string text = "\xEF\xBB\xBFId,IsDone,IsOpenHint,IsOpenHint2";
        for (int i = 0; i < ROWS; ++i) {
            // Row 15 becomes "e100015,True,True,False", as 15 divides by both 3 and 5. Counting
            // from 100000 keeps all ids the same length.
            text += "\ne" + std::to_string(100000 + i) + (i % 3 == 0 ? ",True" : ",False") +
                    (i % 5 == 0 ? ",True" : ",False") + ",False";
        }
        if (!kagi::Storage::WriteText("Event", text)) std::abort();
    }
    ~BenchFolder() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        std::filesystem::remove_all(folder_, ec);
    }
    // A copy's destructor would remove the folder while the first object still uses it.
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    std::filesystem::path File() const { return folder_ / "Event"; }

private:
    std::filesystem::path folder_;
};

const BenchFolder& Folder() {
    // Built on the first call and destroyed at normal process exit, which removes the folder.
    static BenchFolder folder;
    return folder;
}

void BM_TableLoad(benchmark::State& state) {
    Folder();
    for (auto _ : state) {
        kagi::EventCsv table;
        benchmark::DoNotOptimize(table.All().data());
        if (table.All().size() != ROWS) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * ROWS);
}
BENCHMARK(BM_TableLoad)->Unit(benchmark::kMicrosecond);

void BM_BaselineGetlineSplit(benchmark::State& state) {
    const std::filesystem::path file = Folder().File();
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
        std::string line;
        std::vector<std::string> fields;
        std::size_t count = 0;
        while (std::getline(in, line)) {
            fields.clear();
            std::size_t start = 0;
            // Takes the fields that end in a comma. The last field has none, so it is added after
            // the loop: "e100000,True,True,False" gives three here and one there.
            for (std::size_t at; (at = line.find(',', start)) != std::string::npos; start = at + 1) {
                fields.emplace_back(line, start, at - start);
            }
            fields.emplace_back(line, start);
            count += fields.size();
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * ROWS);
}
BENCHMARK(BM_BaselineGetlineSplit)->Unit(benchmark::kMicrosecond);

void BM_TableConvertToText(benchmark::State& state) {
    Folder();
    const kagi::EventCsv table;
    for (auto _ : state) {
        std::string text = table.ConvertToText();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * ROWS);
}
BENCHMARK(BM_TableConvertToText)->Unit(benchmark::kMicrosecond);

// The whole crash-safe save, fsyncs included.
void BM_TableSave(benchmark::State& state) {
    Folder();
    const kagi::EventCsv table;
    for (auto _ : state) {
        if (!table.Save()) state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * ROWS);
}
BENCHMARK(BM_TableSave)->Unit(benchmark::kMicrosecond);

// Plain write of the same rows: joined with an ostringstream, written with
// an ofstream, no fsync.
void BM_BaselineOfstreamWrite(benchmark::State& state) {
    Folder();
    const kagi::EventCsv table;
    // A sibling name keeps this write from replacing the "Event" table, and the file goes when the
    // folder is removed.
    const std::filesystem::path file = Folder().File().string() + ".plain";
    for (auto _ : state) {
        std::ostringstream text;
        text << "Id,IsDone,IsOpenHint,IsOpenHint2";
        for (const kagi::Event& e : table.All()) {
            text << '\n'
                 << e.Id << ',' << (e.IsDone ? "True" : "False") << ',' << (e.IsOpenHint ? "True" : "False") << ','
                 << (e.IsOpenHint2 ? "True" : "False");
        }
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text.str();
        if (!out) state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(state.iterations() * ROWS);
}
BENCHMARK(BM_BaselineOfstreamWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
