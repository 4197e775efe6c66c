#pragma once
// Where the program runs: the platform's part of start-up and of the window
// loop. The desktop runs its own loop; the web build hands each frame to the
// browser (its page is tools/web/page/) and keeps its data folder in the
// browser's storage.

#include <filesystem>

namespace kagi {

class Engine;

class MainLoop {
public:
    /// The resource folder this platform ships, or empty where the caller
    /// looks for it (the desktop: beside the binary or --resources).
    static std::filesystem::path BundledResources();
    /// Sets the data folder this platform keeps saves in, if it has its own
    /// (the web build's, kept in the browser's storage, every change saved
    /// there: Storage::SetPersistHook); false when it has none and the
    /// default folder applies.
    static bool UseOwnDataFolder();
    /// Runs the window loop until quit; the exit code. In a browser the
    /// loop goes on after this returns control to the page (never returns).
    static int Run(Engine& engine);
    /// Tells the page that a scripted run ended with `code` (0: every line
    /// passed). Nothing on the desktop, where the exit code tells.
    static void ReportScriptEnd(int code);
};

}  // namespace kagi
