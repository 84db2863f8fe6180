#pragma once
#include <string>

namespace cw::ScreenCapture {

/// Writes the frame being made as a PNG file at the screen's size, once the frame is drawn (at the
/// end of this frame's rendering; in a headless run the frame is drawn for the picture even when
/// rendering is off). Failures log one error line.
void captureToPng(const std::string& path);

/// Draws the current state now and writes it; returns whether the file was written.
bool captureNow(const std::string& path);

}  // namespace cw::ScreenCapture
