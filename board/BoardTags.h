// The action tags of board sprites and the board's own timers' keys. Tags name what a
// running action does, so one kind of animation can be found or stopped by its tag.
#pragma once

namespace BoardTags {
constexpr int Swap = 111;          // a swap or refusal nudge
constexpr int Fall = 1111;         // a fall sequence
constexpr int Shake = 12345;       // a juice pot's shake
constexpr int HintPulse = 33333;   // a hint's pulse
constexpr int GatherSlide = 44444; // a matched piece sliding into its new special piece
constexpr int CrashSequence = 55555;
constexpr int PaiSpin = 66666;     // a colour collector's blades spinning
} // namespace BoardTags
