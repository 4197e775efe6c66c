#pragma once
// The fuzzed entry points: the saved-table reader, the scene loader and the
// driver's line parser, each taking arbitrary bytes. libFuzzer programs
// (KAGI_FUZZ, built with clang) call one of them per input; the corpus
// replay test calls them on every file of tests/fuzz/corpus/<target>, which
// holds the seeds and every input that once failed.

#include <cstddef>
#include <cstdint>

namespace kagi::fuzz {

/// Loads `data` as the saved event, item and settings files (each table
/// recovering as it would in the game); must never crash or hang.
int FuzzTableParser(const std::uint8_t* data, std::size_t size);
/// Builds `data` as a scene file with the engine's types registered.
int FuzzSceneLoader(const std::uint8_t* data, std::size_t size);
/// Runs each line of `data` through the driver against a stand-in host.
int FuzzDriverLine(const std::uint8_t* data, std::size_t size);

}  // namespace kagi::fuzz
