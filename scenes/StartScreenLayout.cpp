#include "StartScreenLayout.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "ui/ScreenShape.h"
#include "ui/Widgets.h"

namespace cw {

namespace {
constexpr float kTileWidth = 252, kTileHeight = 176, kTileSpacingX = 16, kTileSpacingY = 18, kGridPadding = 9;
constexpr float kScrollFrame = 40;  // the scroll area is this much wider than its grid
constexpr float kEdge = 24;
constexpr int kLevels = 150;
const Vec2 kBackdrop{2220, 1250};
const Vec2 kCard{600, 200};
constexpr float kCardGap = 25;
constexpr float kHeaderHeight = 150, kPortraitHeaderHeight = 250;
// The rows of "My levels": this wide where the screen has room, else inset from its sides by this much.
constexpr float kShelfRowWidth = 1000, kShelfRowSide = 80;
// The title and pack pages reach this far below the canvas's middle (the language pill, the fifth pack
// card, and a gap). Below them runs the advert banner, a tenth of the screen's height (32 to 120 px).
constexpr float kPagesHalfHeight = 400;
// How far the one-row header's range reaches in from its left edge (the count on the right reaches less).
constexpr float kHeaderSide = 415;

/// The pieces the layout moves, by their path under the canvas.
const char* const kPieces[] = {"StartUI/StartTitle",
                               "StartUI/TitleShadow",
                               "StartUI/Tagline",
                               "SelectPackUI/SelectChallengeTitle",
                               "SelectLevelUI/Header",
                               "SelectLevelUI/Header/Back",
                               "SelectLevelUI/Header/SelectLevelTitle",
                               "SelectLevelUI/Header/CountEasyHard_Level",
                               "SelectLevelUI/Header/RangeIcon",
                               "SelectLevelUI/Header/CountDimension_Level",
                               "SelectLevelUI/Header/CountIcon",
                               "SelectLevelUI/Header/CountLevel",
                               "SelectLevelUI/Header/FirstUnsolved",
                               "SelectLevelUI/LevelScroll",
                               "SelectLevelUI/LevelScroll/Content",
                               "SelectPackUI/Pack1Card",
                               "SelectPackUI/Pack2Card",
                               "SelectPackUI/Pack3Card",
                               "SelectPackUI/Pack4Card",
                               "SelectPackUI/Pack5Card",
                               "SelectPackUI/Pack6Card"};
}  // namespace

RectTransform* StartScreenLayout::find(const std::string& path) const {
    SceneObject* at = gameObject();
    std::stringstream parts(path);
    std::string name;
    while (at && std::getline(parts, name, '/')) {
        SceneObject* next = nullptr;
        for (SceneObject* c : at->children())
            if (c->name == name) next = c;
        at = next;
    }
    return at ? at->getComponent<RectTransform>() : nullptr;
}

void StartScreenLayout::onStart() {
    for (const char* path : kPieces)
        if (RectTransform* rt = find(path)) {
            builtSize_[path] = rt->sizeDelta;
            builtPosition_[path] = rt->anchoredPosition;
        }
    apply();
}

void StartScreenLayout::apply() {
    const ScreenShape shape = ScreenShape::current();
    const bool portrait = shape.portrait();
    auto* canvas = object().getComponent<Canvas>();
    if (!canvas) return;
    // The reference canvas, turned on portrait screens.
    canvas->referenceResolution = portrait ? Vec2(1080, 1920) : Vec2(1920, 1080);
    canvas->matchWidthOrHeight = 0.5f;
    // A low, wide screen would bring the title and pack pages' lowest pieces down onto the advert
    // banner: the canvas then scales by the height, no larger than keeps them above it.
    if (!portrait) {
        const float banner = std::clamp(std::round(shape.height / 10), 32.0f, 120.0f);
        const float most = (shape.height / 2 - banner) / kPagesHalfHeight;
        if (canvas->scaleFactor() > most && most > 0) {
            canvas->matchWidthOrHeight = 1;
            canvas->referenceResolution.y = shape.height / most;
        }
    }
    const float k = canvas->scaleFactor();
    const float w = shape.width / k, h = shape.height / k;
    const float m = std::max(kEdge, shape.safeMargin() / k);

    auto restore = [&](const std::string& path) {
        if (RectTransform* rt = find(path)) {
            rt->sizeDelta = builtSize_[path];
            rt->anchoredPosition = builtPosition_[path];
        }
        return find(path);
    };
    for (const char* path : kPieces)
        if (std::string(path) != "SelectLevelUI/LevelScroll/Content") restore(path);  // keeps its scroll

    // The key art covers the whole screen, its middle in the middle.
    if (RectTransform* backdrop = find("TitleBackground")) {
        const float cover = std::max({1.0f, w / kBackdrop.x, h / kBackdrop.y});
        backdrop->sizeDelta = kBackdrop * cover;
    }

    // Titles no wider than the screen.
    for (const char* path : {"StartUI/StartTitle", "StartUI/TitleShadow", "StartUI/Tagline"})
        if (RectTransform* rt = find(path)) rt->sizeDelta.x = std::min(builtSize_[path].x, w - 2 * m);
    if (RectTransform* rt = find("SelectPackUI/SelectChallengeTitle"))
        rt->sizeDelta.x = std::min(builtSize_["SelectPackUI/SelectChallengeTitle"].x, w - 2 * (146 + m));

    // Pack cards: two columns of three (the five packs and "My levels"), or one column where two would
    // be cut off.
    if (w < 2 * kCard.x + 40 + 2 * m) {
        const float top = (6 * kCard.y + 5 * kCardGap) / 2 - kCard.y / 2 - 60;
        for (int p = 1; p <= 6; ++p)
            if (RectTransform* card = find("SelectPackUI/Pack" + std::to_string(p) + "Card")) {
                const float fit = std::min(1.0f, (w - 2 * m) / kCard.x);
                card->gameObject()->localScale = Vec3(fit, fit, 1);
                card->anchoredPosition = Vec2(0, top - (p - 1) * (kCard.y + kCardGap) * fit);
            }
    } else {
        for (int p = 1; p <= 6; ++p)
            if (RectTransform* card = find("SelectPackUI/Pack" + std::to_string(p) + "Card"))
                card->gameObject()->localScale = Vec3(1, 1, 1);
    }

    // The level page's header: one row on a wide screen; on a narrow one the title beside the back
    // button, the pack's name under it, and the two counters in a row of their own.
    float header = kHeaderHeight;
    const float headerWidth = w - 120;
    if (!portrait && headerWidth >= 1400) {
        // One row: the title and the pack's name between the range on the left and the count on the right.
        // ... and clear of the first-unsolved button left of the count (its far edge 520 from the end).
        const float between = std::min(760.0f, headerWidth - 2 * (520 + 10));
        if (RectTransform* rt = find("SelectLevelUI/Header/FirstUnsolved"))
            rt->set({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-290, 0}, rt->sizeDelta);
        for (const char* path : {"SelectLevelUI/Header/SelectLevelTitle", "SelectLevelUI/Header/CountEasyHard_Level"})
            if (RectTransform* rt = find(path)) rt->sizeDelta.x = between;
    } else {
        header = kPortraitHeaderHeight;
        if (RectTransform* rt = find("SelectLevelUI/Header")) rt->sizeDelta.y = header;
        const float row = 62;
        if (RectTransform* rt = find("SelectLevelUI/Header/Back")) rt->anchoredPosition.y = row;
        if (RectTransform* rt = find("SelectLevelUI/Header/SelectLevelTitle")) {
            rt->anchoredPosition = Vec2(0, row);
            rt->sizeDelta.x = std::min(760.0f, headerWidth - 2 * (136 + 16));
        }
        // Under the title, clear of the back button beside it.
        if (RectTransform* rt = find("SelectLevelUI/Header/CountEasyHard_Level")) {
            rt->anchoredPosition = Vec2(0, 0);
            rt->sizeDelta.x = std::min(760.0f, headerWidth - 2 * (136 + 16));
        }
        // The range moves left into the room the back button leaves in its row.
        for (const char* path :
             {"SelectLevelUI/Header/RangeIcon", "SelectLevelUI/Header/CountDimension_Level"})
            if (RectTransform* rt = find(path))
                rt->anchoredPosition = Vec2(builtPosition_[path].x - 130, -row);
        for (const char* path : {"SelectLevelUI/Header/CountIcon", "SelectLevelUI/Header/CountLevel"})
            if (RectTransform* rt = find(path)) rt->anchoredPosition.y = -row;
        // The counters' row has its middle free.
        if (RectTransform* rt = find("SelectLevelUI/Header/FirstUnsolved"))
            rt->set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -row}, rt->sizeDelta);
    }

    // "My levels": its rows inset from the screen's sides like the pack cards, never edge to edge.
    const float rowWidth = std::min(kShelfRowWidth, w - 2 * std::max(m, kShelfRowSide));
    if (RectTransform* view = find("MyLevelsUI/MyLevelsScroll")) view->sizeDelta.x = rowWidth;
    if (RectTransform* list = find("MyLevelsUI/MyLevelsScroll/List"))
        if (auto* grid = list->gameObject()->getComponent<UIGridLayout>()) grid->cellSize.x = rowWidth;

    // The level grid: as many columns as the width holds, every tile reached by scrolling.
    const float room = w - 2 * m - kScrollFrame;
    columns_ = std::clamp(static_cast<int>(std::floor((room + kTileSpacingX) / (kTileWidth + kTileSpacingX))),
                          1, kWideColumns);
    const int rows = (kLevels + columns_ - 1) / columns_;
    const float gridWidth = columns_ * kTileWidth + (columns_ - 1) * kTileSpacingX;
    gridHeight_ = 2 * kGridPadding + rows * kTileHeight + (rows - 1) * kTileSpacingY;
    if (RectTransform* view = find("SelectLevelUI/LevelScroll")) {
        view->sizeDelta = Vec2(gridWidth + kScrollFrame, -(16 + header + 20 + 16));
    }
    if (RectTransform* content = find("SelectLevelUI/LevelScroll/Content")) {
        const float was = content->sizeDelta.y;
        content->sizeDelta = Vec2(gridWidth, gridHeight_);
        // The same first visible row after the grid reflows.
        content->anchoredPosition.y -= gridHeight_ - was;
        if (auto* grid = content->gameObject()->getComponent<UIGridLayout>()) grid->columns = columns_;
    }
}

void StartScreenLayout::onBeforeRender() {
    RectTransform* content = find("SelectLevelUI/LevelScroll/Content");
    if (content && gridHeight_ != kWideGridHeight && content->anchoredPosition.y == -kWideGridHeight)
        content->anchoredPosition.y = -gridHeight_;
}

}  // namespace cw
