#pragma once
// The engine's showcase: a crowd on a lit track with a button and outlined text.
namespace content {

void BuildShowcase();

}  // namespace content
