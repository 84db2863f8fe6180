#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace cw::ScreenCapture {

/// Writes the frame being made as a PNG file at the screen's size, once the frame is drawn (at the
/// end of this frame's rendering; in a headless run the frame is drawn for the picture even when
/// rendering is off). Failures log one error line.
void captureToPng(const std::string& path);

/// Draws the current state now and writes it; returns whether the file was written.
bool captureNow(const std::string& path);

/// A drawn frame's pixels.
struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgba;  // 0xRRGGBBAA, top row first
    /// Pixel at screen coordinates (origin bottom-left, y up, as Camera and Input use); 0 outside.
    std::uint32_t at(int x, int yUp) const {
        int row = height - 1 - yUp;
        if (x < 0 || x >= width || row < 0 || row >= height) return 0;
        return rgba[static_cast<std::size_t>(row) * width + x];
    }
};
/// Draws the current state now and returns its pixels (empty when there is no renderer).
Frame captureFrame();

}  // namespace cw::ScreenCapture
