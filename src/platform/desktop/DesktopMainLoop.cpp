/*
 * Hands the run to the engine's own windowed loop; the other hooks do nothing or return defaults.
 */
#include "engine/runtime/Engine.h"
#include "platform/MainLoop.h"

namespace kagi {

std::filesystem::path MainLoop::BundledResources() { return {}; }

bool MainLoop::UseOwnDataFolder() { return false; }

int MainLoop::Run(Engine& engine) { return engine.RunWindowed(); }

void MainLoop::ReportScriptEnd(int code) { (void)code; }

}  // namespace kagi
