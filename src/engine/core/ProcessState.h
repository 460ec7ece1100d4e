#pragma once
// Process-wide state, and how to put it back as a fresh process has it. Whatever keeps state for the whole
// process (a registry, a singleton, a stored pointer, the clocks) registers a reset next to that state, so
// that one call puts all of it back; a program that runs the game, or its parts, again and again in one
// process (a test program) calls ResetProcessState between runs.
namespace engine {

/// When a reset runs: before the objects of every scene are freed (so that it may still reach them), or
/// after (so that nothing that is freed finds its state gone).
enum class ResetStage { BeforeObjects, AfterObjects };

/// Registers a reset; returns true, so that a source can register from the initialiser of a constant.
/// Resets of a stage run in the reverse order of registration: what came later goes first.
bool OnProcessReset(ResetStage stage, void (*reset)());

/// Frees every scene, object, template, routine and added system (Engine::Shutdown), puts the clocks, the
/// time scale, the random source and the log's sink and level back to their start, and runs every
/// registered reset. The log's error count runs on: it is read as a difference.
void ResetProcessState();

}  // namespace engine
