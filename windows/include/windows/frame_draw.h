// Single-line frames drawn one cell outside the current text window (CP437 box lines).
#pragma once
#include <cstdint>

namespace kvx {

inline constexpr uint8_t kFrameTopLeft = 0xDA, kFrameTopRight = 0xBF;
inline constexpr uint8_t kFrameBottomLeft = 0xC0, kFrameBottomRight = 0xD9;
inline constexpr uint8_t kFrameHorizontal = 0xC4, kFrameVertical = 0xB3;

// Parts of the frame that fall off the screen are left out.
void DrawFrame(uint8_t attr);

}  // namespace kvx
