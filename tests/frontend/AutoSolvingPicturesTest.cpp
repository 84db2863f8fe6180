// The automatic-solving button pictures the build draws: one per picture name of the wording table,
// found by the lookup in every language without falling back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "TestSupport.h"
#include "frontend/Settings.h"
#include "frontend/Wording.h"

using namespace cw;

namespace {

struct PngSize {
    bool ok = false;
    unsigned width = 0, height = 0;
};

// Reads just the first 24 bytes: the 8-byte signature, the first chunk's length and type, then
// width at offset 16 and height at 20, both big-endian. A missing or shorter file, a wrong
// signature or a first chunk other than IHDR gives ok = false with zero sizes.
PngSize readPngSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char b[24] = {};
    if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return {};
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature, signature + 8, b) || std::string(b + 12, b + 16) != "IHDR") return {};
    auto be32 = [&](int at) {
        // Each byte is widened to unsigned before its shift, since a byte of 0x80 or more moved up
        // 24 bits would not fit a signed int. The bytes 00 00 01 40 give 256 + 64 = 320.
        return (unsigned(b[at]) << 24) | (unsigned(b[at + 1]) << 16) | (unsigned(b[at + 2]) << 8) | b[at + 3];
    };
    return {true, be32(16), be32(20)};
}

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(AutoSolvingPictures, EveryLanguageHasItsOwnDrawnPicture) {
    const std::filesystem::path data = std::filesystem::path(CW_BINARY_DIR) / "data";
    std::map<std::string, std::string> bytesByName;
    for (int i = 0; i < wording::kLanguageCount; ++i) {
        const auto language = wording::languageAt(i);
        const std::string name(*wording::lookup(language, wording::kAutoSolvingPicture));
        const auto path = data / (name + ".png");
        const PngSize size = readPngSize(path);
        ASSERT_TRUE(size.ok) << path;
        EXPECT_GT(size.width, size.height) << name;
        EXPECT_GE(size.height, 64u) << name;
        // Keyed by name, so languages that share a picture name fill one entry; Italian shares the
        // English one.
        bytesByName[name] = contents(path);

        EngineConfig config;
        config.device.language = std::string(wording::languageName(language));
        cwtest::HeadlessEngine h(config);
        EXPECT_EQ(Settings::autoSolvingPictureName(), name);
        // A fallback would write a log line, so an empty log shows that the language's own picture
        // was found.
        EXPECT_TRUE(h.log.lines().empty()) << name;
    }
    // Each caption makes a different picture.
    std::map<std::string, std::string> nameByBytes;
    // The map is turned round to use the bytes as key: emplace reports false when an earlier name
    // already had the same file contents.
    for (auto& [name, bytes] : bytesByName) EXPECT_TRUE(nameByBytes.emplace(bytes, name).second) << name;
    EXPECT_EQ(bytesByName.size(), 10u);
}
