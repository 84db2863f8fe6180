/*
 * Measures, wraps and draws UTF-8 text with SDL_ttf, choosing a font for each character from a
 * fallback chain. Text is decoded to code points, broken into lines and split into runs of one
 * face each; the runs are then sized, or rendered into one surface that becomes a texture.
 * Measuring and drawing share these steps, so their sizes agree. One static state holds the
 * regular and bold chains, filled on first use, a texture cache and a table of block sizes.
 * Nothing locks it, so calls must not overlap.
 */
#include "text/Text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <list>
#include <map>
#include <set>
#include <unordered_map>

#include "Log.h"
#include "render/RenderDevice.h"
#include "render/SoftRaster.h"
#include "text/TextRender.h"
#include "platform/FontLookup.h"

namespace cw::text {
namespace {

// Glyph coverage does not depend on pixel size, so one small font per face answers the tests
// whatever size is drawn.
constexpr int kProbeSize = 16;
constexpr std::size_t kTextureCacheSize = 384;
// Pixels the text textures kept may hold together: texts drawn large at many sizes (a resize storm)
// would otherwise keep hundreds of megabytes.
constexpr std::size_t kTextureCachePixels = std::size_t(12) << 20;

// Pixel sizes each font keeps open: a resize passes through many sizes, and each one open holds the
// file and its glyph cache. The least recently used size is closed to make room.
constexpr std::size_t kSizesPerFace = 8;

// Holds raw TTF_Font pointers and has no destructor: clearCache(true) must close them before a
// Face is dropped.
struct Face {
    std::string file;
    bool syntheticBold = false;
    // A size that failed to open is kept as null, so callers of sized() must test the pointer.
    std::map<int, TTF_Font*> sizes;  // by pixel size
    std::list<int> recent;           // the pixel sizes of `sizes`, most recently used first
    TTF_Font* probe = nullptr;       // glyph tests
};

struct Chain {
    // In order of preference. `fontOf` and Run::face hold indices into this vector, so faces are
    // appended and never reordered while the chain lives.
    std::vector<Face> faces;
    std::unordered_map<char32_t, int> fontOf;  // -1: none has it
    std::set<char32_t> asked;                  // characters looked up among the installed fonts
    bool built = false;
};

struct CacheEntry {
    std::string key;
    TextTexture tex;
    // render::generation() when the texture was made; the handle is used or destroyed only while
    // that number is still current.
    int generation;
};

struct State {
    bool ttfReady = false;
    bool ttfFailed = false;
    Chain chains[2];  // regular, bold
    // Keys of warnings already given: "families" for the missing fonts, "file|script" for missing
    // glyphs.
    std::set<std::string> loggedMissing;
    std::list<CacheEntry> lru;
    // Points into `lru`. List iterators survive splices and the removal of other entries, so
    // moving an entry to the front needs no update here.
    std::unordered_map<std::string, std::list<CacheEntry>::iterator> index;
    std::size_t lruPixels = 0;  // width x height of the textures in `lru`
    std::unordered_map<std::string, std::pair<int, int>> blockSizes;
};

// Negative sizes count as 0: cast straight to size_t they would wrap to huge values and upset the
// running total.
std::size_t pixelsOf(const TextTexture& t) {
    return std::size_t(std::max(0, t.width)) * std::size_t(std::max(0, t.height));
}

State& st() {
    static State s;
    return s;
}

// A failed TTF_Init is remembered for the rest of the run, so the error is logged once and later
// calls return at once.
bool ensureTtf() {
    auto& s = st();
    if (s.ttfReady) return true;
    if (s.ttfFailed) return false;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log::error(std::string("Text is unavailable: ") + TTF_GetError());
        s.ttfFailed = true;
        return false;
    }
    s.ttfReady = true;
    return true;
}

// False means either that the file is already in the chain or that it cannot be opened. On success
// the new face is the last one, which fontIndex relies on.
bool addFace(Chain& chain, const std::string& file, bool syntheticBold) {
    for (auto& f : chain.faces)
        if (f.file == file) return false;
    TTF_Font* probe = TTF_OpenFont(file.c_str(), kProbeSize);
    if (!probe) {
        log::error("Font unreadable: " + file + " (" + TTF_GetError() + ")");
        return false;
    }
    Face f;
    f.file = file;
    f.syntheticBold = syntheticBold;
    f.probe = probe;
    chain.faces.push_back(std::move(f));
    return true;
}

// Builds the chain on first use. While SDL_ttf is unavailable the chain comes back empty and
// unbuilt, so callers must cope with having no faces.
Chain& chain(bool bold) {
    auto& c = st().chains[bold ? 1 : 0];
    if (c.built || !ensureTtf()) return c;
    c.built = true;
    struct Want {
        const char* family;
        const char* package;  // the Debian package that installs it
        bool bold;
    };
    std::vector<const Want*> missing;
    const Want wants[] = {{"Noto Sans", "fonts-noto-core", bold}, {"Droid Sans Fallback", "fonts-droid-fallback", false}};
    for (const Want& w : wants) {
        std::string file = fonts::findFamily(w.family, w.bold);
        if (file.empty() && w.bold) file = fonts::findFamily(w.family, false);
        if (file.empty()) {
            missing.push_back(&w);
            continue;
        }
        // Bold is imitated when the chain is bold but the file is not: the CJK fallback, requested
        // as regular, or a Noto Sans whose path lacks "Bold".
        bool synthetic = bold && !(w.bold && file.find("Bold") != std::string::npos);
        addFace(c, file, synthetic);
    }
    if (c.faces.empty()) {
        // Any font the platform offers, so text still shows.
        std::string any = fonts::findFamily("sans-serif", bold);
        if (any.empty()) any = fonts::findFontFor(U'A');
        if (!any.empty()) addFace(c, any, bold);
    }
    // The test for an empty list comes first, so the "families" key is used up only when there is
    // something to report. Both chains share the key, so the second one built stays silent.
    if (missing.empty() || !st().loggedMissing.insert("families").second) return c;
    // One line for the run: what is missing, what text does without it, and how to get it.
    std::string names, packages;
    for (const Want* w : missing) {
        names += (names.empty() ? "" : " and ") + std::string(w->family);
        packages += std::string(" ") + w->package;
    }
    if (c.faces.empty())
        log::error("No font found (" + names + (missing.size() > 1 ? " are" : " is") + " missing and fontconfig offers no other): all text is "
                   "invisible; install them with: apt-get install" + packages);
    else
        log::warning("Font " + names + " not found; text is drawn with " + c.faces.front().file +
                     " and may lack glyphs; install with: apt-get install" + packages);
    return c;
}

// Names the script for the log; it has no say in which font is used. Grouping by script keeps a
// long text in an unsupported script down to one warning per chain's first font.
const char* scriptOf(char32_t cp) {
    if (cp < 0x250 || (cp >= 0x1E00 && cp < 0x1F00)) return "Latin";
    if (cp >= 0x370 && cp < 0x400) return "Greek";
    if (cp >= 0x400 && cp < 0x530) return "Cyrillic";
    if (cp >= 0x590 && cp < 0x600) return "Hebrew";
    if (cp >= 0x600 && cp < 0x700) return "Arabic";
    if (cp >= 0xE00 && cp < 0xE80) return "Thai";
    if ((cp >= 0x1100 && cp < 0x1200) || (cp >= 0x3130 && cp < 0x3190) || (cp >= 0xAC00 && cp < 0xD7B0))
        return "Hangul";
    if (cp >= 0x3040 && cp < 0x3100) return "Kana";
    if ((cp >= 0x3400 && cp < 0x4DC0) || (cp >= 0x4E00 && cp < 0xA000) || (cp >= 0xF900 && cp < 0xFB00))
        return "Han";
    if (cp >= 0x3000 && cp < 0x3040) return "CJK punctuation";
    if (cp >= 0xFF00 && cp < 0xFFF0) return "Fullwidth forms";
    if (cp >= 0x1F000) return "Emoji and symbols";
    return "Common";
}

bool isBlank(char32_t cp) {
    return cp == U' ' || cp == U'\n' || cp == U'\t' || cp == U'\r' || cp == 0x3000;
}

/// Index of the first face with the glyph; -1 when none.
int fontIndex(bool bold, char32_t cp) {
    // The answer, including -1, is remembered per character, so the probes and the font lookup run
    // once for each until the chain is reset.
    Chain& c = chain(bold);
    auto it = c.fontOf.find(cp);
    if (it != c.fontOf.end()) return it->second;
    int found = -1;
    for (std::size_t i = 0; i < c.faces.size() && found < 0; ++i)
        if (TTF_GlyphIsProvided32(c.faces[i].probe, static_cast<Uint32>(cp))) found = static_cast<int>(i);
    if (found < 0 && !isBlank(cp) && c.asked.insert(cp).second) {
        std::string file = fonts::findFontFor(cp);
        // A file already in the chain is refused by addFace, which loses nothing: its probe has
        // just failed for this character. A new face stays in the chain and serves later
        // characters too.
        if (!file.empty() && addFace(c, file, bold) &&
            TTF_GlyphIsProvided32(c.faces.back().probe, static_cast<Uint32>(cp)))
            found = static_cast<int>(c.faces.size() - 1);
    }
    if (found < 0 && !isBlank(cp) && !c.faces.empty()) {
        std::string key = c.faces.front().file + "|" + scriptOf(cp);
        if (st().loggedMissing.insert(key).second) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
            log::warning(std::string("No font has ") + scriptOf(cp) + " glyphs such as " + hex +
                         "; drawing boxes from " + c.faces.front().file);
        }
    }
    c.fontOf[cp] = found;
    return found;
}

// Returns the font of a face at one pixel size, opening it if needed. The chain keeps ownership:
// the pointer lasts until enough other sizes of that face are requested or clearCache(true) runs.
TTF_Font* sized(bool bold, int face, int px) {
    Chain& c = chain(bold);
    if (face < 0 || face >= static_cast<int>(c.faces.size())) return nullptr;
    Face& f = c.faces[face];
    auto it = f.sizes.find(px);
    if (it != f.sizes.end()) {
        // `recent` and `sizes` hold the same pixel sizes, so a hit has a front to compare and an
        // element to find. Most calls repeat the last size and skip the search.
        if (f.recent.front() != px) f.recent.splice(f.recent.begin(), f.recent, std::find(f.recent.begin(), f.recent.end(), px));
        return it->second;
    }
    // One call draws or measures at one size, so the font closed here is never one a caller holds.
    while (f.sizes.size() >= kSizesPerFace) {
        // Room is made before opening: with 8 sizes held, a ninth first closes the one at the
        // back. A null entry takes a slot as well but has nothing to close.
        const int oldest = f.recent.back();
        f.recent.pop_back();
        if (TTF_Font* gone = f.sizes[oldest]) TTF_CloseFont(gone);
        f.sizes.erase(oldest);
    }
    TTF_Font* font = TTF_OpenFont(f.file.c_str(), px);
    if (font && f.syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // Stored even when the open failed, so a bad file is not opened again on every call at this
    // size.
    f.sizes[px] = font;
    f.recent.push_front(px);
    return font;
}

// Inverse of decodeUtf8. U+20AC takes the three-byte branch: 0xE0 | 2, 0x80 | 0x02, 0x80 | 0x2C,
// giving E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

struct Run {
    int face;
    std::string utf8;
};

/// Splits a line into runs of one font each; blanks stay with the run around them.
std::vector<Run> runsOf(const std::u32string& line, bool bold) {
    std::vector<Run> runs;
    for (char32_t cp : line) {
        int f = fontIndex(bold, cp);
        // A character no face has goes to the first face, which draws its missing-glyph box.
        if (f < 0) f = 0;
        // A blank takes the face of the text before it, so spaces do not cut runs. With A in face
        // 0 and あ in face 1, "A あ" gives "A " and "あ".
        if (isBlank(cp) && !runs.empty()) f = runs.back().face;
        if (runs.empty() || runs.back().face != f) runs.push_back({f, {}});
        appendUtf8(runs.back().utf8, cp);
    }
    return runs;
}

// Sum of the run widths. A run whose font is missing or cannot size it adds nothing; textTexture
// likewise skips a run without a font.
int lineWidth(const std::u32string& line, int px, bool bold) {
    int total = 0;
    for (auto& r : runsOf(line, bold)) {
        TTF_Font* f = sized(bold, r.face, px);
        int w = 0, h = 0;
        if (f && TTF_SizeUTF8(f, r.utf8.c_str(), &w, &h) == 0) total += w;
    }
    return total;
}

// Characters beside which a line may break without a space: ideographs, kana, Hangul syllables and
// fullwidth forms.
bool isCjk(char32_t cp) {
    return (cp >= 0x2E80 && cp < 0xA000) || (cp >= 0xAC00 && cp < 0xD7B0) || (cp >= 0xF900 && cp < 0xFB00) ||
           (cp >= 0xFF00 && cp < 0xFFF0);
}

// Closing marks and small kana never start a line, opening marks never end one (the CJK line rules):
// "再開しますか？" keeps its question mark.
bool noBreakBefore(char32_t cp) {
    static constexpr std::u32string_view kMarks =
        U"、。，．・：；？！ー）」』】〕〉》’”ゝゞ々ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
        U"\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF5D?!.,:;)]}%";
    return kMarks.find(cp) != std::u32string_view::npos;
}

bool noBreakAfter(char32_t cp) {
    static constexpr std::u32string_view kMarks = U"（「『【〔〈《‘“\uFF08\uFF3B\uFF5B([{";
    return kMarks.find(cp) != std::u32string_view::npos;
}

// Splits at newlines, then breaks each paragraph to maxWidth; 0 or less means newlines alone
// split. Carriage returns are dropped. The result has at least one line: "" gives one empty line
// and "a\n" gives two.
std::vector<std::u32string> wrapLines(const std::u32string& text, int px, bool bold, float maxWidth) {
    std::vector<std::u32string> out;
    std::u32string para;
    auto flushPara = [&](const std::u32string& p) {
        if (maxWidth <= 0 || lineWidth(p, px, bold) <= maxWidth) {
            out.push_back(p);
            return;
        }
        std::size_t start = 0;
        while (start < p.size()) {
            // Longest prefix from start that fits, ending at a break.
            std::size_t lastBreak = std::string::npos;
            std::size_t i = start;
            std::size_t fitEnd = start;
            for (; i < p.size(); ++i) {
                // A break may fall before a space or on either side of a CJK character. The mark
                // rules can veto the second kind but not a space.
                bool breakBefore = i > start && (p[i] == U' ' || isCjk(p[i]) || isCjk(p[i - 1])) &&
                                   (p[i] == U' ' || (!noBreakBefore(p[i]) && !noBreakAfter(p[i - 1])));
                if (breakBefore) {
                    // Measured up to the break, without the space that follows. For "ab cd ef"
                    // where only "ab cd" fits, breaks at 2 and 5 pass, the tail is found too wide
                    // below, and the line ends at 5.
                    if (lineWidth(p.substr(start, i - start), px, bold) > maxWidth) break;
                    lastBreak = i;
                }
                fitEnd = i + 1;
            }
            std::size_t end;
            // Reaching the end of the loop does not prove a fit: the text after the last break has
            // not been measured yet.
            if (i >= p.size() && lineWidth(p.substr(start), px, bold) <= maxWidth) {
                end = p.size();
            } else if (lastBreak != std::string::npos && lastBreak > start) {
                end = lastBreak;
            } else {
                // One word wider than the line: cut it where it overflows.
                end = start + 1;
                while (end < p.size() && lineWidth(p.substr(start, end + 1 - start), px, bold) <= maxWidth)
                    ++end;
                (void)fitEnd;
            }
            std::u32string line = p.substr(start, end - start);
            while (!line.empty() && line.back() == U' ') line.pop_back();
            out.push_back(line);
            // Spaces at the break vanish: those before it were trimmed from the line, those after
            // it are skipped so the next line does not start indented.
            start = end;
            while (start < p.size() && p[start] == U' ') ++start;
        }
    };
    for (char32_t cp : text) {
        if (cp == U'\n') {
            flushPara(para);
            para.clear();
        } else if (cp != U'\r') {
            para += cp;
        }
    }
    flushPara(para);
    return out;
}

struct Metrics {
    int ascent = 0, lineSkip = 0;
};

// Ascent and line skip are each the larger of the two faces, so Latin and CJK lines at one size
// are equally tall. Faces past the second have no influence.
Metrics metrics(int px, bool bold) {
    Metrics m;
    Chain& c = chain(bold);
    // The first two faces (the Latin face and the CJK fallback) set the line box.
    for (int i = 0; i < static_cast<int>(std::min<std::size_t>(2, c.faces.size())); ++i) {
        if (TTF_Font* f = sized(bold, i, px)) {
            m.ascent = std::max(m.ascent, TTF_FontAscent(f));
            m.lineSkip = std::max(m.lineSkip, TTF_FontLineSkip(f));
        }
    }
    // With no usable font the height falls back to the pixel size, so layout still gets a line
    // height.
    if (m.lineSkip == 0) m.lineSkip = px;
    return m;
}

// 24 px regular, wrapped at 300 and centred, makes "24r300a1|" plus the text. The text comes last,
// so nothing in it can be mistaken for the numbers.
std::string cacheKey(const std::string& t, int px, bool bold, int wrapW, int align) {
    return std::to_string(px) + (bold ? "b" : "r") + std::to_string(wrapW) + "a" + std::to_string(align) +
           "|" + t;
}

}  // namespace

// Malformed input does not fail: each bad byte becomes U+FFFD and decoding resumes at the next
// one.
std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // This length check must precede the loop below, which reads n - 1 bytes past the lead
        // byte.
        if (n == 0 || i + n > s.size()) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        // The lead byte gives its low bits and each following byte six more: C3 A9 starts at 3 and
        // becomes 3 << 6 | 0x29 = 0xE9.
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out += ok ? cp : U'\uFFFD';
        // After a broken sequence only the lead byte is skipped, so C3 41 yields U+FFFD and then
        // "A" instead of swallowing the letter.
        i += ok ? n : 1;
    }
    return out;
}

// Treats the text as a single line: newlines are not split, and the height is one line skip even
// for empty text.
Vec2 measure(std::string_view utf8, int pixelSize, bool bold) {
    if (pixelSize <= 0 || !ensureTtf()) return {0, 0};
    std::u32string t = decodeUtf8(utf8);
    return {static_cast<float>(lineWidth(t, pixelSize, bold)),
            static_cast<float>(metrics(pixelSize, bold).lineSkip)};
}

int lineHeight(int pixelSize) {
    if (pixelSize <= 0 || !ensureTtf()) return 0;
    return metrics(pixelSize, false).lineSkip;
}

std::vector<std::string> wrap(std::string_view utf8, int pixelSize, bool bold, float maxWidth) {
    std::vector<std::string> out;
    if (pixelSize <= 0 || !ensureTtf()) return out;
    for (auto& line : wrapLines(decodeUtf8(utf8), pixelSize, bold, maxWidth)) {
        std::string s;
        for (char32_t cp : line) appendUtf8(s, cp);
        out.push_back(std::move(s));
    }
    return out;
}

// Not a plain query: for a character not seen before, fontIndex may add a font to the chain or log
// a warning.
bool hasGlyph(char32_t codepoint, bool bold) {
    return ensureTtf() && fontIndex(bold, codepoint) >= 0;
}

// In text order, with a character listed as often as it occurs. Blanks are left out, since lacking
// a glyph for them shows no box.
std::vector<char32_t> missingGlyphs(std::string_view utf8, bool bold) {
    std::vector<char32_t> out;
    for (char32_t cp : decodeUtf8(utf8))
        if (!isBlank(cp) && !hasGlyph(cp, bold)) out.push_back(cp);
    return out;
}

std::vector<std::string> fontFiles() {
    std::vector<std::string> out;
    for (auto& f : chain(false).faces) out.push_back(f.file);
    return out;
}

// Width of the widest piece that wrapping should keep whole. A CJK character counts as a word of
// its own. A tab does not end a word, as wrapLines does not break there either.
int widestWord(std::string_view utf8, int px, bool bold) {
    if (px <= 0 || !ensureTtf()) return 0;
    const std::u32string t = decodeUtf8(utf8);
    int widest = 0;
    std::u32string word;
    auto close = [&] {
        if (!word.empty()) widest = std::max(widest, lineWidth(word, px, bold));
        word.clear();
    };
    for (char32_t cp : t) {
        if (cp == U' ' || cp == U'\n' || cp == U'\r') {
            close();
        } else if (isCjk(cp)) {
            close();
            word = cp;
            close();
        } else {
            word += cp;
        }
    }
    close();
    return widest;
}

// Returns the size to draw at: px if it fits, otherwise a smaller one. minPx bounds the shrinking
// for the box, but not the shrinking that keeps words whole.
int fitPixelSize(std::string_view utf8, int px, int minPx, bool bold, bool wrap, bool shrinkToBox, float boxW,
                 float boxH) {
    if (px <= 0 || utf8.empty()) return px;
    const std::string text(utf8);
    // At least 1, because 0 would tell wrapLines not to wrap at all.
    const int wrapW = wrap ? std::max(1, static_cast<int>(std::floor(boxW))) : 0;
    auto fits = [&](int size, bool wholeBox) {
        // The lines break at the box's whole pixels, as drawn: a word a fraction wider would be cut.
        if (wrap && widestWord(text, size, bold) > wrapW) return false;
        if (!wholeBox) return true;
        int w = 0, h = 0;
        measureBlock(text, size, bold, wrapW, &w, &h);
        // Half a pixel of tolerance: a block 40 high is accepted in a box of 39.6.
        return h <= boxH + 0.5f && w <= boxW + 0.5f;
    };
    // Binary search, which presumes that a size below a fitting one fits too. `lo` may come back
    // without having been tested, so the caller checks the result again.
    auto largest = [&](int lo, int hi, bool wholeBox) {
        // The largest size in [lo, hi] that fits, or lo.
        while (lo < hi) {
            // Rounded up so the range shrinks each time: with lo 10 and hi 11, rounding down would
            // test 10, set lo to 10 and loop forever.
            int mid = (lo + hi + 1) / 2;
            if (fits(mid, wholeBox))
                lo = mid;
            else
                hi = mid - 1;
        }
        return lo;
    };
    constexpr int kSmallest = 4;
    if (fits(px, shrinkToBox)) return px;
    minPx = std::clamp(minPx, kSmallest, px);
    if (shrinkToBox) {
        int size = largest(minPx, px, true);
        // If the box is still too small at this size, it is accepted as long as the words stay
        // whole; the text then overflows the box.
        if (fits(size, true) || !wrap || fits(size, false)) return size;
    }
    // Still a word wider than the box: smaller, past the minimum, until every word is whole.
    return wrap ? largest(kSmallest, px, false) : px;
}

// Both pointers are written at once, so they must not be null. Results are remembered per text,
// size, weight and wrap width; alignment is fixed at 0 in the key because it does not change the
// size.
void measureBlock(const std::string& utf8, int px, bool bold, int wrapWidth, int* width, int* height) {
    *width = *height = 0;
    if (px <= 0 || !ensureTtf()) return;
    std::string key = cacheKey(utf8, px, bold, wrapWidth, 0);
    auto& sizes = st().blockSizes;
    auto it = sizes.find(key);
    if (it == sizes.end()) {
        // Emptied as a whole when too full. That invalidates `it`, which emplace sets anew before
        // it is read.
        if (sizes.size() > 4096) sizes.clear();
        int w = 0;
        auto lines = wrapLines(decodeUtf8(utf8), px, bold, static_cast<float>(wrapWidth));
        for (auto& l : lines) w = std::max(w, lineWidth(l, px, bold));
        int h = static_cast<int>(lines.size()) * metrics(px, bold).lineSkip;
        it = sizes.emplace(key, std::make_pair(w, h)).first;
    }
    *width = it->second.first;
    *height = it->second.second;
}

// The cache owns the returned texture: callers must not destroy it, and should ask again rather
// than keep it, since a later call may evict it. A refused request gives an empty TextTexture.
TextTexture textTexture(SDL_Renderer* r, const std::string& utf8, int px, bool bold, int wrapWidth,
                        int align) {
    TextTexture none;
    if (!r || px <= 0 || px > 1024 || utf8.empty() || !ensureTtf()) return none;
    auto& s = st();
    int gen = render::generation();
    std::string key = cacheKey(utf8, px, bold, wrapWidth, align);
    auto found = s.index.find(key);
    if (found != s.index.end()) {
        if (found->second->generation == gen) {
            s.lru.splice(s.lru.begin(), s.lru, found->second);
            return found->second->tex;
        }
        // An entry of another generation is dropped without touching its texture. The pixels are
        // subtracted first, while the entry still exists.
        s.lruPixels -= pixelsOf(found->second->tex);
        s.lru.erase(found->second);
        s.index.erase(found);
    }

    auto lines = wrapLines(decodeUtf8(utf8), px, bold, static_cast<float>(wrapWidth));
    Metrics m = metrics(px, bold);
    std::vector<int> widths;
    int blockW = 0;
    for (auto& l : lines) {
        widths.push_back(lineWidth(l, px, bold));
        blockW = std::max(blockW, widths.back());
    }
    int blockH = static_cast<int>(lines.size()) * m.lineSkip;
    TextTexture out;
    out.lines = static_cast<int>(lines.size());
    if (blockW > 0 && blockH > 0) {
        SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, blockW, blockH, 32, SDL_PIXELFORMAT_ARGB8888);
        if (block) {
            // Transparent white rather than transparent black: blending onto black would darken
            // the soft edges of the white glyphs.
            SDL_FillRect(block, nullptr, 0x00FFFFFF);
            for (std::size_t li = 0; li < lines.size(); ++li) {
                // Lines align within the widest line, not within wrapWidth. In a block 100 wide, a
                // line of 60 starts at 20 when centred (1) and at 40 when right-aligned (2).
                int x = align == 1 ? (blockW - widths[li]) / 2 : align == 2 ? blockW - widths[li] : 0;
                int baseline = static_cast<int>(li) * m.lineSkip + m.ascent;
                for (auto& run : runsOf(lines[li], bold)) {
                    TTF_Font* f = sized(bold, run.face, px);
                    if (!f) continue;
                    int w = 0, h = 0;
                    TTF_SizeUTF8(f, run.utf8.c_str(), &w, &h);
                    SDL_Surface* rs =
                        TTF_RenderUTF8_Blended(f, run.utf8.c_str(), SDL_Color{255, 255, 255, 255});
                    if (rs) {
                        SDL_SetSurfaceBlendMode(rs, SDL_BLENDMODE_BLEND);
                        // Runs share a baseline whatever their face: with the baseline at 20, a
                        // face of ascent 17 is placed at y 3.
                        SDL_Rect dst{x, baseline - TTF_FontAscent(f), rs->w, rs->h};
                        SDL_BlitSurface(rs, nullptr, block, &dst);
                        SDL_FreeSurface(rs);
                    }
                    // Advances by the measured width, the same figure lineWidth adds up, so the
                    // runs end where the line was measured to end.
                    x += w;
                }
            }
            out.texture = SDL_CreateTextureFromSurface(r, block);
            if (out.texture && render::softwareTarget()) render::keepTextureSurface(out.texture, block);
            out.width = blockW;
            out.height = blockH;
            SDL_FreeSurface(block);
            if (out.texture) SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
        }
    }
    // A result without a texture is cached too, so text that cannot be drawn is not laid out again
    // on every call.
    s.lru.push_front({key, out, gen});
    s.index[key] = s.lru.begin();
    s.lruPixels += pixelsOf(out);
    // The newest entry survives even if it alone exceeds the pixel limit; otherwise the texture
    // about to be returned would be destroyed. The limit is 12,582,912 pixels, 48 MiB at four
    // bytes each.
    while (s.lru.size() > kTextureCacheSize || (s.lruPixels > kTextureCachePixels && s.lru.size() > 1)) {
        auto& last = s.lru.back();
        if (last.tex.texture && last.generation == gen) {
            render::forgetTexture(last.tex.texture);
            SDL_DestroyTexture(last.tex.texture);
        }
        // `last` refers into the list, so its size and key must be used before pop_back.
        s.lruPixels -= pixelsOf(last.tex);
        s.index.erase(last.key);
        s.lru.pop_back();
    }
    return out;
}

std::size_t cachedTexturePixels() {
    return st().lruPixels;
}

// Destroys the cached textures, so handles given out earlier become invalid. With `fonts` set it
// also closes the fonts, and the next use looks them up afresh.
void clearCache(bool fonts) {
    auto& s = st();
    int gen = render::generation();
    for (auto& e : s.lru)
        if (e.tex.texture && e.generation == gen) {
            render::forgetTexture(e.tex.texture);
            SDL_DestroyTexture(e.tex.texture);
        }
    s.lru.clear();
    s.index.clear();
    s.lruPixels = 0;
    if (!fonts) return;
    // Block sizes depend on the fonts and not on the renderer, so they outlive a clearing of
    // textures alone.
    s.blockSizes.clear();
    for (auto& c : s.chains) {
        for (auto& f : c.faces) {
            for (auto& [px, font] : f.sizes)
                if (font) TTF_CloseFont(font);
            if (f.probe) TTF_CloseFont(f.probe);
        }
        // Also forgets which characters had no font, so newly installed fonts get a chance.
        c = Chain{};
    }
    s.loggedMissing.clear();
}

}  // namespace cw::text
