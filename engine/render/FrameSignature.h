#pragma once
// Internal to the engine: a fingerprint of everything a frame would draw, so that a still screen is
// not drawn again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "Math.h"
#include "render/Color.h"

namespace cw::render {

/// A 64-bit hash of the values fed to it, eight bytes a step (a big level feeds it every sprite's
/// fields in every frame).
class Signature {
  public:
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; n >= 8; p += 8, n -= 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            mix(w);
        }
        if (n) {
            std::uint64_t w = 0;
            std::memcpy(&w, p, n);
            mix(w ^ (std::uint64_t(n) << 56));
        }
    }
    template <class T>
    void add(const T& v) {
        bytes(&v, sizeof v);
    }
    void add(const std::string& s) {
        add(s.size());
        bytes(s.data(), s.size());
    }
    void add(const Color& c) { add(Vec4(c.r, c.g, c.b, c.a)); }
    std::uint64_t value() const { return h_; }

  private:
    void mix(std::uint64_t w) {
        h_ = (h_ ^ w) * 0x9E3779B97F4A7C15ull;
        h_ ^= h_ >> 29;
    }
    std::uint64_t h_ = 1469598103934665603ull;
};

/// Feeds what the world pass would draw: the main camera, the light and every visible renderer.
void addWorldSignature(Signature& s);
/// Feeds what the UI pass would draw, as of the last layout.
void addUISignature(Signature& s);

}  // namespace cw::render
