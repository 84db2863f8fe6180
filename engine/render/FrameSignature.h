#pragma once
// Internal to the engine: a fingerprint of everything a frame would draw, so that a still screen is
// not drawn again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Math.h"
#include "render/Color.h"

namespace cw::render {

/// FNV-1a over the values fed to it.
class Signature {
  public:
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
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
    std::uint64_t h_ = 1469598103934665603ull;
};

/// Feeds what the world pass would draw: the main camera, the light and every visible renderer.
void addWorldSignature(Signature& s);
/// Feeds what the UI pass would draw, as of the last layout.
void addUISignature(Signature& s);

}  // namespace cw::render
