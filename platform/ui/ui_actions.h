// Player actions for the test console and end-to-end tests. They go through the real event system:
// each one checks what the player would hit now and queues pointer and text events in the engine's
// input; the engine delivers them at the start of its next Tick, so the caller advances a frame
// (engine.Tick) before looking at the result. On failure nothing is queued and `error` says why.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace engine::ui {

class Slider;
class InputField;

// Press and release at the centre of the target's screen rect. Fails when the target is inactive,
// off screen, or covered there by something that is neither the target nor inside it.
bool Tap(Engine& engine, GameObject* target, std::string* error);
// Press on the slider at its current value, drag to where `value` lies, release.
bool DragSlider(Engine& engine, Slider* slider, float value, std::string* error);
// Taps the field to focus it, then types `text` (UTF-8).
bool TypeText(Engine& engine, InputField* field, std::string_view text, std::string* error);

}  // namespace engine::ui
