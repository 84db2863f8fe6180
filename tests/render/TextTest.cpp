// Fonts: every wording text and extra text has glyphs, measures, wraps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "TestSupport.h"
#include "frontend/ExtraTexts.h"
#include "frontend/Wording.h"
#include "render/ScreenCapture.h"
#include "text/Text.h"
#include "text/TextRender.h"
#include "ui/Widgets.h"

using namespace cw;

namespace {

// Pads to at least four hex digits: 0x41 gives "U+0041", 0x1F600 gives "U+1F600". Sixteen bytes
// hold the prefix, up to eight digits and the terminator.
std::string hex(char32_t c) {
    char b[16];
    std::snprintf(b, sizeof b, "U+%04X", static_cast<unsigned>(c));
    return b;
}

// Gathers the texts of one language at a time, then measures each in regular and bold. The log is
// checked at the end because a missing glyph also raises a warning there.
TEST(TextTest, EveryWordingAndExtraTextMeasuresAndHasEveryGlyph) {
    cwtest::HeadlessEngine h;
    ASSERT_FALSE(text::fontFiles().empty());
    int checked = 0;
    for (int l = 0; l < wording::kLanguageCount; ++l) {
        wording::Language language = wording::languageAt(l);
        std::string name(wording::languageName(language));
        std::vector<std::string> texts{std::string(wording::autoSolvingCaption(language))};
        // An index may have no entry or an empty one. Both are skipped, as an empty text would
        // fail the check for a width above zero.
        for (int i = 0; i < wording::entryCount(language); ++i)
            if (auto entry = wording::lookup(language, i); entry && !entry->empty())
                texts.emplace_back(*entry);
        for (int e = 0; e < wording::kExtraCount; ++e)
            texts.emplace_back(wording::extraText(language, static_cast<wording::Extra>(e)));
        for (const auto& t : texts) {
            for (bool bold : {false, true}) {
                EXPECT_GT(text::measure(t, 32, bold).x, 0) << name << ": " << t;
                auto missing = text::missingGlyphs(t, bold);
                // The streamed message is evaluated only when the expectation fails, so front() is
                // not called on an empty list.
                EXPECT_TRUE(missing.empty()) << name << ": " << t << " lacks " << hex(missing.front());
            }
            ++checked;
        }
    }
    // Guards against tables that come back nearly empty, in which case the loops above would pass
    // without testing much: more than 220 texts must have been seen.
    EXPECT_GT(checked, 11 * 20);
    EXPECT_EQ(h.log.count(log::Level::Warning), 0);
    EXPECT_EQ(h.log.count(log::Level::Error), 0);
}

TEST(TextTest, GlyphNoFontHasIsReportedOncePerScript) {
    cwtest::HeadlessEngine h;
    const char* unassigned = "\xF4\x8F\xBF\xBD\xF4\x8F\xBF\xBC";  // private-use characters no font draws
    EXPECT_EQ(text::missingGlyphs(unassigned).size(), 2u);
    EXPECT_GT(text::measure(unassigned, 20).x, 0);  // the fallback box still takes room
    // Two characters lack a glyph and both missingGlyphs and measure met them, yet only one
    // warning is logged.
    EXPECT_EQ(h.log.count(log::Level::Warning), 1);
}

TEST(TextTest, WrapKeepsEveryLineWithinTheWidth) {
    cwtest::HeadlessEngine h;
    struct Case {
        const char* text;
        float width;
    };
    // The cases mix languages that break at spaces with Japanese and Chinese, where a break has to
    // fall between characters.
    for (Case c :
         {Case{"Rate this game 5 stars to earn 50 diamonds?", 200},
          Case{"すべての道路パズルを接続する必要があります", 150}, Case{"你必须连接所有的道路拼图", 120},
          Case{"Bewerten Sie dieses Spiel 5 Sterne um 50 Diamanten zu verdienen?", 260}}) {
        auto lines = text::wrap(c.text, 24, false, c.width);
        // A text that stayed on one line would not test wrapping, so each width must force at
        // least one break.
        EXPECT_GT(lines.size(), 1u) << c.text;
        std::string joined;
        for (auto& l : lines) {
            EXPECT_LE(text::measure(l, 24).x, c.width) << l;
            joined += l;
        }
        // Wrapping may drop the space at a break, so spaces are taken out of both sides before
        // comparing. What is left must match byte for byte, which catches lost, doubled or split
        // characters.
        std::string compact = c.text;
        compact.erase(std::remove(compact.begin(), compact.end(), ' '), compact.end());
        joined.erase(std::remove(joined.begin(), joined.end(), ' '), joined.end());
        EXPECT_EQ(joined, compact);
    }
}

// At every width a wrap may fall, a closing mark stays on the line of the text before it and an
// opening mark on the line of the text after it.
TEST(TextTest, CjkWrapNeverStartsALineWithAClosingMark) {
    cwtest::HeadlessEngine h;
    for (const char* t : {"前回の続きから再開しますか？", "从上次离开的地方继续吗？", "중단한 곳부터 계속할까요?",
                          "時間内にヒントが見つかりませんでした。「続ける」を押してください。"}) {
        const float full = text::measure(t, 24).x;
        // Steps through widths 7 pixels apart, so that the break falls at different characters. It
        // stops below the full width, where the text would no longer wrap.
        for (float width = 60; width < full; width += 7) {
            const auto lines = text::wrap(t, 24, false, width);
            // Starts at the second line: only a line that follows a break can begin with a
            // misplaced mark, and each pass also looks at the end of the line before it.
            for (std::size_t i = 1; i < lines.size(); ++i) {
                const std::string& line = lines[i];
                // Searching backwards from position 0 can match only at the start, so rfind
                // returns 0 exactly when the line begins with the mark.
                for (const char* mark : {"？", "！", "。", "、", "）", "」", "ょ", "っ", "?"})
                    EXPECT_NE(line.rfind(mark, 0), 0u) << t << " at " << width << ": line " << i << " " << line;
                EXPECT_FALSE(lines[i - 1].ends_with("「")) << t << " at " << width;
            }
        }
    }
}

TEST(TextTest, FittedTextKeepsEveryWordWhole) {
    cwtest::HeadlessEngine h;
    struct Case {
        const char* text;
        int px, minPx;
        bool shrinkToBox;
        float w, h;
    };
    // The advert badge's word, a title under a badge, a sentence in a small box, Japanese in a strip.
    for (Case c :
         {Case{"реклама", 40, 20, true, 90, 40}, Case{"Уровень пройден!", 72, 36, true, 300, 100},
          Case{"Rate this game 5 stars to earn 50 diamonds?", 54, 27, true, 420, 120},
          Case{"レベルクリア！", 72, 24, true, 200, 80}, Case{"Extraordinarily", 40, 40, false, 120, 200}}) {
        // The result is bounded here by 0 < px <= c.px; minPx is passed in but not checked as a
        // lower limit.
        const int px = text::fitPixelSize(c.text, c.px, c.minPx, false, true, c.shrinkToBox, c.w, c.h);
        ASSERT_GT(px, 0) << c.text;
        EXPECT_LE(px, c.px) << c.text;
        // The widest single word decides whether a word must be split; half a pixel is allowed for
        // rounding.
        EXPECT_LE(text::widestWord(c.text, px), c.w + 0.5f) << c.text << " at " << px;
        for (auto& line : text::wrap(c.text, px, false, c.w))
            EXPECT_LE(text::measure(line, px).x, c.w + 0.5f);
        // The height is limited only when shrinking to the box is asked for; otherwise the lines
        // may run past it and only the width counts.
        if (c.shrinkToBox) {
            EXPECT_LE(static_cast<float>(text::wrap(c.text, px, false, c.w).size() * text::lineHeight(px)),
                      c.h + 0.5f)
                << c.text;
        }
    }
    // Drawn, the lines break at the box's whole pixels: at every fraction of a width the word stays one.
    for (float w = 70.1f; w < 130; w += 0.45f) {
        const int px = text::fitPixelSize("реклама", 34, 20, true, true, true, w, 60);
        // The size is fitted to the fractional width but wrapped at the whole one. For a box of
        // 70.55 the wrap gets 70, so a word 70.3 wide would fit the box and still be split.
        EXPECT_EQ(text::wrap("реклама", px, true, std::floor(w)).size(), 1u) << "box " << w << ", size " << px;
    }
    // Text that fits keeps its size.
    EXPECT_EQ(text::fitPixelSize("L 12", 40, 20, true, true, true, 400, 100), 40);
}

// A resize storm passes through many pixel sizes; each one open holds a font file.
TEST(TextTest, FontsStayBoundedAcrossManyPixelSizes) {
    cwtest::HeadlessEngine h;
    auto openFiles = [] {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) n += !e.path().empty();
        return n;
    };
    text::measure("Cratewise \u0416 \u7BB1", 20);
    text::measure("Cratewise \u0416 \u7BB1", 20, true);
    const int before = openFiles();
    for (int px = 8; px < 400; px += 3) {
        EXPECT_GT(text::measure("Cratewise \u0416 \u7BB1", px).x, 0) << px;
        EXPECT_GT(text::measure("Cratewise", px, true).x, 0) << px;
    }
    EXPECT_LE(openFiles() - before, 2 * 3 * 8) << "at most eight sizes open per font";
    // What was closed opens again as it was.
    EXPECT_EQ(text::measure("Cratewise", 20).x, text::measure("Cratewise", 20).x);
}

// With no font installed at all text is invisible: one line says what is missing and how to get it. The
// tour draws its first page headless.
TEST(TextTest, NoFontAtAllIsOneLineNamingThePackages) {
    cwtest::TempDir dir;
    std::ofstream(dir.path() / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" << dir.str()
                                             << "</cachedir></fontconfig>\n";
    const std::string cmd = "cd '" + dir.str() + "' && FONTCONFIG_FILE='" + dir.str() +
                            "/fonts.conf' '" CW_BINARY_DIR "/cratewise' --headless --scene ScreenTour --frames 40 "
                            "--data-dir data >out 2>err";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(dir.path() / "err");
    std::vector<std::string> fontLines;
    for (std::string line; std::getline(in, line);)
        if (line.find("ont") != std::string::npos) fontLines.push_back(line);
    ASSERT_EQ(fontLines.size(), 1u) << (fontLines.empty() ? "" : fontLines[0] + "\n" + fontLines.back());
    EXPECT_NE(fontLines[0].find("No font found (Noto Sans and Droid Sans Fallback are missing"), std::string::npos)
        << fontLines[0];
    EXPECT_NE(fontLines[0].find("apt-get install fonts-noto-core fonts-droid-fallback"), std::string::npos)
        << fontLines[0];
}

// Text drawn large at many sizes (a resize storm) keeps a bounded amount of texture.
TEST(TextTest, TextTexturesKeptStayBoundedAcrossManySizes) {
    EngineConfig config;
    config.device.screenWidth = 1600;
    config.device.screenHeight = 900;
    cwtest::HeadlessEngine h(config);
    auto* canvas = h.scene().createObject("Canvas");
    canvas->addComponent<Canvas>();
    auto* label = h.scene().createObject("Label", canvas);
    label->addComponent<RectTransform>()->set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* t = label->addComponent<UIText>("Cratewise Cratewise Cratewise", 40.0f);
    t->wrap = false;
    for (int size = 60; size < 600; size += 5) {
        t->fontSize = static_cast<float>(size);
        ScreenCapture::captureFrame();
    }
    EXPECT_GT(text::cachedTexturePixels(), 0u);
    EXPECT_LE(text::cachedTexturePixels(), std::size_t(12) << 20);
}

}  // namespace
