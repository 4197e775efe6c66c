#pragma once
// The fuzzed entry points: the saved-table reader, the scene loader, the
// driver's line parser, the item templates and the stage's components with
// their plain records, each taking arbitrary bytes. libFuzzer programs
// (KAGI_FUZZ, built with clang) call one of them per input; the corpus
// replay test calls them on every file of tests/fuzz/corpus/<target>, which
// holds the seeds and every input that once failed.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kagi::fuzz {

/// The source folders whose component types FuzzStageRecords builds: every
/// type registered there (`kagi --list-types FOLDER`) is a stage type, and
/// tools/fuzz_seeds.py writes a seed of each.
inline constexpr std::string_view STAGE_FOLDERS[] = {"events", "stage"};
/// True for a folder of STAGE_FOLDERS.
bool IsStageFolder(std::string_view folder);

/// Loads `data` as the saved event, item and settings files (each table
/// recovering as it would in the game); must never crash or hang.
int FuzzTableParser(const std::uint8_t* data, std::size_t size);
/// Builds `data` as a scene file with the engine's types registered.
int FuzzSceneLoader(const std::uint8_t* data, std::size_t size);
/// Runs each line of `data` through the driver against a stand-in host.
int FuzzDriverLine(const std::uint8_t* data, std::size_t size);
/// Loads `data` as an item's close-up template ("Prefabs/Items/<id>") through
/// the item resources, with the game's types registered, clones it into an
/// item close-up's container and runs a few frames.
int FuzzItemTemplate(const std::uint8_t* data, std::size_t size);
/// Reads `data` as one component of the stage (an event point, chain, text,
/// view transition, switch, state event, riddle or stage script, with its
/// plain records such as ResultItem or EventUseItem): builds a scene holding
/// it on an event point's object beside a few hot spots, with the game's
/// types registered, and runs a few frames. Types of other folders are skipped.
int FuzzStageRecords(const std::uint8_t* data, std::size_t size);
/// Reads `data` as a stage file: builds from it the main scene (in the
/// bundled game screen), the title and ending texts, every item template and
/// the tables, then builds that main scene with the game's types registered
/// and runs a few frames.
int FuzzStageFile(const std::uint8_t* data, std::size_t size);

}  // namespace kagi::fuzz
