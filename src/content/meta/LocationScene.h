#pragma once
// The location scene (build index 2): the harbour town, its ship and the world map.
namespace content {

void BuildLocationScene();

}  // namespace content
