#pragma once
// The attack scene (build index 3): the field with its 3 x 3 gate grid, the obstacle layout of the visit,
// both castles, the crowds and the attack's screen.
namespace content {

void BuildAttackScene();
/// The obstacle layout the next attack scene uses (0 static saws, 1 hammer, 2 moving saws); random when
/// negative. For pictures and tests.
int& AttackObstacleOverride();
/// Adds the attack's systems to the default entity world (once per process) and plugs the world into
/// the engine's frame (once per engine start).
void AttachAttackWorld();

}  // namespace content
