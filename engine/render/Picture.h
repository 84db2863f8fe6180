#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace cw {

struct PictureData;

/// A picture resource (PNG or SVG) or a picture made from pixels; a cheap, shared handle. An empty
/// handle draws nothing. SVG pictures are rasterised at the size they are drawn (in size steps, each
/// cached), so they stay sharp at any zoom.
class Picture {
  public:
    Picture() = default;

    /// Loads "<name>.png" or "<name>.svg" from the resources (for example "Sprites/Box"). The same
    /// name gives the same picture. A missing or unreadable file logs one error line naming it (once
    /// per name) and gives an empty picture. An SVG's size is read from its root element.
    static Picture load(std::string_view name);
    /// The most pixels a loaded picture may have (4096 x 4096): a PNG or an SVG whose size is larger is
    /// refused with one warning and gives an empty picture, whatever its file size.
    static constexpr std::int64_t kMaxPixels = std::int64_t(4096) * 4096;
    /// A picture of `width` x `height` pixels from 32-bit RGBA values (0xRRGGBBAA), top row first.
    static Picture fromPixels(int width, int height, const std::uint32_t* rgba, std::string name = "pixels");
    /// A picture of one colour (0xRRGGBBAA), for plain shapes and tests.
    static Picture solid(std::uint32_t rgba, int width = 4, int height = 4);

    /// Whether every pixel has the same colour (a picture made by `solid`, or from pixels all alike);
    /// `rgba` then receives it (0xRRGGBBAA). A GPU draws such a picture as a plain fill.
    bool isUniform(std::uint32_t* rgba = nullptr) const;

    bool valid() const { return data_ != nullptr; }
    explicit operator bool() const { return valid(); }
    const std::string& name() const;
    /// Natural size in pixels (an SVG's own size); 0 for an empty picture.
    int width() const;
    int height() const;
    bool operator==(const Picture& o) const { return data_ == o.data_; }

    PictureData* data() const { return data_.get(); }

    /// Forgets every loaded picture and the names that were not found (a new engine starts clean).
    static void clearCache();

  private:
    explicit Picture(std::shared_ptr<PictureData> d) : data_(std::move(d)) {}
    std::shared_ptr<PictureData> data_;
};

}  // namespace cw
