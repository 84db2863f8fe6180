/*
 * Runs the start scene: the title, pack, level and own-collection pages, of which each Show method
 * turns one on and the others off. On start it loads the progress record and the shelf, then opens
 * the title page, or the level page when the player comes back from a level. The page methods work
 * on the shared settings object, whose SelectedPack and SelectedOwnLevel tell ShowSelectLevelUI
 * what to show and are set before it is called. That method sizes the grid and starts a task that
 * fills the tiles one by one. StartLevel checks a tapped tile, stores the choice in the settings
 * and starts the background load, whose progress onFrame draws.
 */
#include "frontend/StartControl.h"

#include <algorithm>
#include <utility>

#include "Engine.h"
#include "Files.h"
#include "Log.h"
#include "ads/AdControl.h"
#include "audio/AudioSource.h"
#include "collections/Thumbnail.h"
#include "frontend/NoticeBar.h"
#include "frontend/Settings.h"
#include "frontend/SettingsPopup.h"
#include "play/LevelControl.h"
#include "frontend/Wording.h"
#include "puzzle/ProgressRecord.h"
#include "render/ScreenFade.h"
#include "ui/RectTransform.h"
#include "ui/Widgets.h"

using namespace cw;

Ref<StartControl> StartControl::control;

namespace {

// Also the page size of the player's own collections, so page counts, level numbers and tile loops
// all rest on it.
constexpr int kTilesPerPack = puzzle::kLevelsPerPack;
// Width of the bar at progress 1; progress 0.5 gives 422.5.
constexpr float kLoadingBarWidth = 845.0f;
constexpr float kScrollTopY = -4850.0f;

// What a shipped pack needs on screen: its name's index in the wording table, the text shown
// beside the name, and the zero-based index of its first level in the record's arrays.
struct PackInfo {
    int nameIndex;
    const char* range;
    int firstIndex;
};
// Row p - 1 belongs to pack p. StartLevel works out the same offsets as kTilesPerPack * (pack - 1)
// without reading this table, so the two must agree.
constexpr PackInfo kPacks[5] = {
    {wording::kPackEntrance, "2~3", 0}, {wording::kPackEasy, "3~4", 150}, {wording::kPackMedium, "4~5", 300},
    {wording::kPackHard, "5~6", 450},    {wording::kPackExtreme, ">=7", 600},
};

// Guards each kPacks[pack - 1] lookup: 0 (no settings object or nothing chosen) and kOwnPack both
// lie outside the table.
bool validPack(int pack) {
    return pack >= 1 && pack <= 5;
}

int selectedPack() {
    return Settings::control ? Settings::control->SelectedPack : 0;
}

void setText(const Component& owner, const Ref<UIText>& label, std::string_view name, const std::string& text) {
    if (UIText* t = connected(owner, label, name)) t->text = text;
}

void setActive(const Component& owner, const Ref<SceneObject>& object, std::string_view name, bool active) {
    if (SceneObject* o = connected(owner, object, name)) o->setActive(active);
}

// Depth first, the object before its children: the tile's own picture comes first.
void collectImages(SceneObject& object, std::vector<UIImage*>& out) {
    for (UIImage* image : object.getComponents<UIImage>()) out.push_back(image);
    for (SceneObject* child : object.children()) collectImages(*child, out);
}

}  // namespace

SceneObject* StartControl::tileObject(int tile) const {
    const std::string name = "Level (" + std::to_string(tile) + ")";
    // A collection of fewer than 150 levels hides the rest of the tiles, which `find` no longer sees.
    if (scrollContent)
        if (SceneObject* t = scrollContent->findChild(name)) return t;
    // Reached when scrollContent is not set or has no such child; a hidden tile is not found this
    // way.
    return find(name);
}

// ---- lifecycle -------------------------------------------------------------------------------------

void StartControl::onCreate() {
    claimInstance(control, this);
}

void StartControl::onStart() {
    // The record comes before any page is opened, because solved counts and tile pictures are
    // taken from these arrays and an empty array reads as nothing solved.
    LoadLevelData();
    readShelf();
    changeSettingsOptionbyValue();
    if (Settings::control && Settings::control->IsFromLevel) {
        // Used up at once, so a later start of this scene opens the title page unless the flag is
        // set again.
        Settings::control->IsFromLevel = false;
        // Back from an own level: the page that holds it.
        if (Settings::control->SelectedOwnLevel.valid())
            ownPage = (Settings::control->SelectedOwnLevel.number - 1) / kTilesPerPack;
        // ownPage has to be set before this call, which clamps it to the pages there are. Level
        // 150 gives (150 - 1) / 150 = page 0, level 151 gives page 1.
        ShowSelectLevelUI();
    } else {
        ShowStartUI();
    }
    setText(*this, StartTitle, "StartTitle", Settings::getWording(wording::kGameTitle));
    setText(*this, startText, "startText", Settings::getWording(wording::kStartButton));
    setText(*this, Language, "Language", Settings::getWording(wording::kLanguageName));
    setText(*this, SelectChallengeTitle, "SelectChallengeTitle", Settings::getWording(wording::kSelectPackTitle));
    setText(*this, SelectLevelTitle, "SelectLevelTitle", Settings::getWording(wording::kSelectLevelTitle));
    // Same order as kPacks, since one index picks both the label and its name.
    const Ref<UIText>* names[5] = {&Pack1, &Pack2, &Pack3, &Pack4, &Pack5};
    for (int p = 0; p < 5; ++p)
        setText(*this, *names[p], "Pack" + std::to_string(p + 1), Settings::getWording(kPacks[p].nameIndex));
}

void StartControl::onFrame() {
    // Null until LoadALevel stores the load here.
    if (!async) return;
    SceneObject* bar = connected(*this, StatusPrecess, "StatusPrecess");
    RectTransform* rect = bar ? bar->getComponent<RectTransform>() : nullptr;
    if (!rect) return;
    // The bar's anchors meet, so its size delta is its size.
    rect->sizeDelta = Vec2(async->progress * kLoadingBarWidth, rect->sizeDelta.y);
}

// ---- pages -----------------------------------------------------------------------------------------

void StartControl::showBanner(bool visible) {
    // Without an ad object or a banner view the request is dropped, not kept for later.
    AdControl* ads = AdControl::control.get();
    if (!ads || !ads->bannerView) return;
    if (visible)
        ads->bannerView->show();
    else
        ads->bannerView->hide();
}

void StartControl::OpenGame(const std::string& scene) {
    showBanner(false);
    Engine::current().loadScene(scene);
}

void StartControl::ShowStartUI() {
    // Undoes the foot position that ShowMyLevelsUI gives the notice. Like the other Show methods,
    // this one sets all four page objects, so it can be called from any page.
    if (NoticeBar* bar = NoticeBar::control.get()) bar->setAtFoot(false);
    setActive(*this, MyLevelsUI, "MyLevelsUI", false);
    setActive(*this, StartUI, "StartUI", true);
    setActive(*this, SelectPackUI, "SelectPackUI", false);
    setActive(*this, SelectLevelUI, "SelectLevelUI", false);
    showBanner(true);
}

void StartControl::ShowSelectPackUI() {
    if (NoticeBar* bar = NoticeBar::control.get()) bar->setAtFoot(false);
    setActive(*this, MyLevelsUI, "MyLevelsUI", false);
    setActive(*this, StartUI, "StartUI", false);
    setActive(*this, SelectPackUI, "SelectPackUI", true);
    setActive(*this, SelectLevelUI, "SelectLevelUI", false);
    showBanner(true);
    setCount(CountEntrance, "CountEntrance", 1);
    setCount(CountEasy, "CountEasy", 2);
    setCount(CountMedium, "CountMedium", 3);
    setCount(CountHard, "CountHard", 4);
    setCount(CountExtreme, "CountExtreme", 5);
    // ShowSelectLevelUI leaves the scroll position alone for a shipped pack, so the grid is put
    // back to its top here, before a pack is chosen.
    if (SceneObject* content = connected(*this, scrollContent, "scrollContent"))
        if (auto* rect = content->getComponent<RectTransform>())
            rect->anchoredPosition = Vec2(0, kScrollTopY);
}

void StartControl::GoToSelectLevel(int32_t pack) {
    // The player's collections have a list page in between, and ShowMyLevelsUI sets SelectedPack
    // itself.
    if (pack == kOwnPack) {
        ShowMyLevelsUI();
        return;
    }
    if (Settings::control) Settings::control->SelectedPack = pack;
    ShowSelectLevelUI();
}

namespace {

/// The grid's content as tall as the rows of `tiles` tiles, so a short collection scrolls no further
/// than its last row (and shows no scroll bar when it fits); `toTop` puts its first row at the view's top.
void fitGrid(SceneObject* content, int tiles, bool toTop) {
    auto* rect = content ? content->getComponent<RectTransform>() : nullptr;
    auto* grid = content ? content->getComponent<UIGridLayout>() : nullptr;
    if (!rect || !grid) return;
    // A column count of 0 would divide by zero on the next line.
    const int columns = std::max(1, grid->columns);
    // Rounds up, so a part-filled last row counts: 7 tiles in 5 columns give (7 + 4) / 5 = 2 rows.
    const int rows = (tiles + columns - 1) / columns;
    // Two paddings, the rows, and one gap fewer than there are rows; the max keeps an empty grid
    // from subtracting a gap.
    const float height = grid->padding.z + grid->padding.w + static_cast<float>(rows) * grid->cellSize.y +
                         static_cast<float>(std::max(0, rows - 1)) * grid->spacing.y;
    rect->sizeDelta.y = height;
    // The offset depends on the new height, so it follows the resize. Without toTop the scroll
    // position stays as it was.
    if (toTop) rect->anchoredPosition.y = -height;
}

}  // namespace

void StartControl::ShowSelectLevelUI() {
    if (NoticeBar* bar = NoticeBar::control.get()) bar->setAtFoot(false);
    showBanner(false);
    setActive(*this, StartUI, "StartUI", false);
    setActive(*this, SelectPackUI, "SelectPackUI", false);
    setActive(*this, SelectLevelUI, "SelectLevelUI", true);
    setActive(*this, MyLevelsUI, "MyLevelsUI", false);
    const int pack = selectedPack();
    // Dropped first, so a page that loads no collection leaves none behind from an earlier visit.
    openCollection_.reset();
    openReferences_.clear();
    if (pack == kOwnPack && Settings::control) {
        // The collection is read again each time the page opens, also when TurnOwnPage only moves
        // to another page.
        const collections::Shelf own(Files::persistentDataPath());
        const std::string& folder = Settings::control->SelectedOwnLevel.folder;
        openCollection_ = own.load(folder);
        if (!openCollection_) {
            // Gone meanwhile (removed, or set aside as damaged): back to the list.
            ShowMyLevelsUI();
            return;
        }
        // Kept for fillOwnTile, which rates the player's best against them while the tiles are
        // filled.
        openReferences_ = own.references(folder);
        const collections::BestKeeper bests(own);
        // Counts over the whole collection, not just the page on show; each level with a stored
        // best adds 1.
        int solved = 0;
        for (int n = 1; n <= static_cast<int>(openCollection_->levels.size()); ++n)
            solved += bests.best({folder, n}).has_value();
        setText(*this, CountEasyHard_Level, "CountEasyHard_Level", openCollection_->title);
        // Rounds up: 320 levels give (320 + 149) / 150 = 3 pages, and an empty collection gives 0.
        const int pages = (static_cast<int>(openCollection_->levels.size()) + kTilesPerPack - 1) / kTilesPerPack;
        // The remembered page may lie past the end of a shorter collection. The inner max keeps
        // the upper bound from falling to -1, below the lower one, when there are no pages.
        ownPage = std::clamp(ownPage, 0, std::max(0, pages - 1));
        setText(*this, CountDimension_Level, "CountDimension_Level",
                pages > 1 ? std::to_string(ownPage + 1) + "/" + std::to_string(pages) : "");
        setActive(*this, PagePrev, "PagePrev", ownPage > 0);
        setActive(*this, PageNext, "PageNext", ownPage + 1 < pages);
        // The tiles past the collection's last level go at once; the filling then draws the rest.
        const int shown = std::clamp(static_cast<int>(openCollection_->levels.size()) - ownPage * kTilesPerPack, 0,
                                     kTilesPerPack);
        // Goes through tileObject because tiles hidden by a shorter page must be found again to be
        // turned back on. With 320 levels, page 2 shows 320 - 300 = 20 tiles.
        for (int tile = 1; tile <= kTilesPerPack; ++tile)
            if (SceneObject* t = tileObject(tile)) t->setActive(tile <= shown);
        fitGrid(scrollContent.get(), shown, true);
        setText(*this, CountLevel, "CountLevel",
                std::to_string(solved) + "/" + std::to_string(openCollection_->levels.size()));
    } else if (validPack(pack)) {
        setActive(*this, PagePrev, "PagePrev", false);
        setActive(*this, PageNext, "PageNext", false);
        // An own collection may have hidden some tiles. They must be active again before the
        // filling starts, since fillTile looks them up with find, which does not see hidden ones.
        for (int tile = 1; tile <= kTilesPerPack; ++tile)
            if (SceneObject* t = tileObject(tile)) t->setActive(true);
        // Restores the full height after a short collection but keeps the scroll position that
        // ShowSelectPackUI set.
        fitGrid(scrollContent.get(), kTilesPerPack, false);
        setText(*this, CountEasyHard_Level, "CountEasyHard_Level", Settings::getWording(kPacks[pack - 1].nameIndex));
        setText(*this, CountDimension_Level, "CountDimension_Level", kPacks[pack - 1].range);
        setCount(CountLevel, "CountLevel", pack);
    }
    startTask(setItems());
}

void StartControl::showLevels() {
    startTask(setItems());
}

int StartControl::solvedCount(int pack) const {
    if (!validPack(pack)) return 0;
    const int first = kPacks[pack - 1].firstIndex;
    int count = 0;
    // Levels past the end of a short record count as unsolved, and so do entries of 0 and -1. Pack
    // 2 covers indexes 150 to 299.
    for (int i = first; i < first + kTilesPerPack && i < static_cast<int>(levelBestSteps2.size()); ++i)
        count += levelBestSteps2[i] >= 1;
    return count;
}

// Only an entry of exactly 0 qualifies: -1 entries and levels past the record's end are passed
// over. For pack 2, a first 0 at index 152 gives tile 3. Without a shipped pack selected the
// result is 0 too.
int StartControl::firstUnsolvedTile() const {
    const int pack = selectedPack();
    if (!validPack(pack)) return 0;
    const int first = kPacks[pack - 1].firstIndex;
    for (int t = 1; t <= kTilesPerPack; ++t)
        if (first + t - 1 < static_cast<int>(levelBestSteps2.size()) && levelBestSteps2[first + t - 1] == 0) return t;
    return 0;
}

void StartControl::setCount(const Ref<UIText>& label, std::string_view name, int pack) {
    const int solved = solvedCount(pack);
    // The total is written out here, so it has to change together with kTilesPerPack.
    setText(*this, label, name, std::to_string(solved) + "/150");
    // A pack card's check mark means the whole pack is solved.
    if (label)
        if (SceneObject* check = label->gameObject()->findChild("CheckMark"))
            check->setActive(solved == kTilesPerPack);
}

// ---- tile filling ----------------------------------------------------------------------------------

Task StartControl::setItems() {
    // Pack, first index and background are taken once, before the first wait, and stay the same
    // for the whole filling even if the selection changes meanwhile.
    const int pack = selectedPack();
    const Picture* unsolvedByPack[5] = {&UnLockPack1, &UnLockPack2, &UnLockPack3, &UnLockPack4, &UnLockPack5};
    // With no valid pack the filling falls back to levels 1 to 150 and the first pack's
    // background.
    const int firstIndex = validPack(pack) ? kPacks[pack - 1].firstIndex : 0;
    const Picture unsolved = validPack(pack) ? *unsolvedByPack[pack - 1] : UnLockPack1;
    for (int tile = 1; tile <= kTilesPerPack; ++tile) {
        if (pack == kOwnPack) {
            // Tested for every tile, because ShowSelectLevelUI can drop or replace the collection
            // while this task waits.
            if (openCollection_) fillOwnTile(tile, *openCollection_);
        } else {
            fillTile(tile, firstIndex, unsolved);
        }
        // Spreads the picture loading and drawing over many frames instead of holding up one frame
        // for the whole page.
        co_await wait(0.001);
    }
}

void StartControl::fillTile(int tile, int firstIndex, const Picture& unsolvedBackground) {
    const std::string tileName = "Level (" + std::to_string(tile) + ")";
    SceneObject* object = find(tileName);
    if (!object) {
        reportMissing(*this, "tile \"" + tileName + "\"");
        return;
    }
    // The level number counts from 1 across all packs: tile 3 of pack 2 is 150 + 3 = 153, found at
    // index 152 of the record's arrays.
    const int level = firstIndex + tile;
    if (UIText* number = object->getComponentInChildren<UIText>(true))
        number->text = std::to_string(level);
    else
        reportMissing(*this, "the number text of \"" + tileName + "\"");

    // The code below relies on the order of the tile's pictures: 0 is the background, 1 the
    // thumbnail, 2 the check mark and 3 the row of stars. Moving the tile's child objects would
    // put pictures in the wrong places.
    std::vector<UIImage*> images;
    collectImages(*object, images);
    if (images.size() < 4) reportMissing(*this, "a picture place of \"" + tileName + "\"");
    // An empty picture is reported only when a field name is given, and a place the tile does not
    // have is skipped.
    auto setPicture = [&](std::size_t place, const Picture& picture, const char* field) {
        if (!picture && field) reportMissing(*this, std::string("the picture ") + field);
        if (place < images.size()) images[place]->picture = picture;
    };

    // Picture::load logs a missing thumbnail once by name; the tile then shows without it.
    setPicture(1, Picture::load("LevelImages/Level" + std::to_string(level)), nullptr);

    const int index = level - 1;
    if (SceneObject* bestPlace = object->findChild("Best"))
        if (auto* bestText = bestPlace->getComponent<UIText>()) {
            // This number comes from the statistics file, while the solved look below follows the
            // progress record, so the two are independent of each other.
            const auto fewest = Settings::statistics().best(puzzle::LevelStatistics::shippedKey(level));
            bestText->text = fewest ? Settings::getExtraText(wording::Extra::BestCaption) + " " +
                                          std::to_string(fewest->moves)
                                    : "";
        }
    const int32_t best = index < static_cast<int>(levelBestSteps2.size()) ? levelBestSteps2[index] : 0;
    if (best != 0) {
        setPicture(0, DonePack1, "DonePack1");
        setPicture(2, CheckImage, "CheckImage");
        // A record with no star entry for this level gives -1, which the range test below turns
        // away, leaving the star picture as it is.
        const int32_t stars = index < static_cast<int>(levelStars2.size()) ? levelStars2[index] : -1;
        const Picture* rows[4] = {&no_Star, &one_Star, &two_Star, &three_Star};
        const char* rowNames[4] = {"no_Star", "one_Star", "two_Star", "three_Star"};
        if (stars >= 0 && stars <= 3) setPicture(3, *rows[stars], rowNames[stars]);
    } else {
        setPicture(0, unsolvedBackground, "of the unsolved background");
        setPicture(2, BlankImage, "BlankImage");
        setPicture(3, BlankImage, "BlankImage");
    }
}

// ---- my levels -------------------------------------------------------------------------------------

void StartControl::readShelf() {
    std::vector<std::string> warnings;
    // Replaces the whole list, so row indexes handed out earlier no longer fit; ShowMyLevelsUI
    // builds its rows anew right after.
    shelf = collections::Shelf(Files::persistentDataPath()).list(&warnings);
    for (const std::string& w : warnings) log::warning(w);
}

void StartControl::ShowMyLevelsUI() {
    // Clear of the list's title, help and first row: the notice sits at the screen's foot here.
    if (NoticeBar* bar = NoticeBar::control.get()) bar->setAtFoot(true);
    readShelf();
    // Set here as well as in OpenCollection, so the selection fits this page whichever way it was
    // reached.
    if (Settings::control) Settings::control->SelectedPack = kOwnPack;
    setActive(*this, StartUI, "StartUI", false);
    setActive(*this, SelectPackUI, "SelectPackUI", false);
    setActive(*this, SelectLevelUI, "SelectLevelUI", false);
    setActive(*this, MyLevelsUI, "MyLevelsUI", true);
    showBanner(false);
    setText(*this, MyLevelsTitle, "MyLevelsTitle", Settings::getExtraText(wording::Extra::MyLevels));
    setText(*this, MyLevelsHelp, "MyLevelsHelp", Settings::getExtraText(wording::Extra::OwnShelfHelp));
    SceneObject* list = connected(*this, MyLevelsList, "MyLevelsList");
    if (!list) return;
    // Rows of an earlier visit go first, or each visit would add the list once more.
    for (SceneObject* row : list->children()) destroy(row);
    // The scene supplies the row maker; without one the list stays empty.
    if (!MakeShelfRow) return;
    for (int i = 0; i < static_cast<int>(shelf.size()); ++i) {
        SceneObject* row = MakeShelfRow(list, i);
        // A row that could not be made is left out, but the index moves on, so the other rows
        // still match their shelf entries.
        if (!row) continue;
        if (SceneObject* t = row->findChild("Title"))
            if (auto* text = t->getComponent<UIText>()) text->text = shelf[i].title;
        if (SceneObject* c = row->findChild("Count"))
            if (auto* text = c->getComponent<UIText>())
                text->text = wording::fillIn(Settings::getCountedText(wording::Extra::OwnLevelCount, shelf[i].levelCount),
                                             {std::to_string(shelf[i].levelCount)});
        // The listeners hold only the index and look the controller up at the click, so they keep
        // no pointer to it; OpenCollection and AskRemove check the index again.
        if (auto* open = row->getComponent<UIButton>())
            open->onClick.addListener([i] {
                if (StartControl* s = StartControl::control.get()) s->OpenCollection(i);
            });
        if (SceneObject* r = row->findChild("Remove"))
            if (auto* remove = r->getComponent<UIButton>())
                remove->onClick.addListener([i] {
                    if (StartControl* s = StartControl::control.get()) s->AskRemove(i);
                });
    }
}

void StartControl::OpenCollection(int index) {
    if (index < 0 || index >= static_cast<int>(shelf.size()) || !Settings::control) return;
    PlayClickSound();
    Settings::control->SelectedPack = kOwnPack;
    // ShowSelectLevelUI loads the collection by this folder. The number 1 is a starting value that
    // StartLevel replaces with the tapped level.
    Settings::control->SelectedOwnLevel = {shelf[index].folder, 1};
    ownPage = 0;
    ShowSelectLevelUI();
}

void StartControl::TurnOwnPage(int delta) {
    if (selectedPack() != kOwnPack || !openCollection_) return;
    const int pages = (static_cast<int>(openCollection_->levels.size()) + kTilesPerPack - 1) / kTilesPerPack;
    // A step past either end lands on the same page, so the next line returns without a sound or a
    // refill: on the last of 3 pages, 2 + 1 is held at 2.
    const int page = std::clamp(ownPage + delta, 0, std::max(0, pages - 1));
    if (page == ownPage) return;
    PlayClickSound();
    ownPage = page;
    // Opens the page afresh, which reads the collection again, refits the grid and starts a new
    // filling.
    ShowSelectLevelUI();
}

void StartControl::AskRemove(int index) {
    if (index < 0 || index >= static_cast<int>(shelf.size())) return;
    // An index into shelf, kept until RemoveChosen takes it or another question replaces it.
    removing_ = index;
    setText(*this, RemoveConfirmText, "RemoveConfirmText",
            wording::fillIn(Settings::getExtraText(wording::Extra::OwnRemoveAsk), {shelf[index].title}));
    if (SettingsPopup* popup = connected(*this, RemoveConfirm, "RemoveConfirm")) popup->Open();
}

void StartControl::RemoveChosen() {
    if (SettingsPopup* popup = connected(*this, RemoveConfirm, "RemoveConfirm")) popup->Close();
    // Taking the index also clears it, so a second call without a new question removes nothing.
    const int index = std::exchange(removing_, -1);
    if (index < 0 || index >= static_cast<int>(shelf.size())) return;
    // The shelf removes only folders it made inside its own folder.
    if (!collections::Shelf(Files::persistentDataPath()).remove(shelf[index].folder))
        log::warning("My levels: \"" + shelf[index].folder + "\" could not be removed");
    else
        log::info("My levels: \"" + shelf[index].folder + "\" removed");
    // Runs after a failed removal too, so the list shows what is really on the shelf.
    ShowMyLevelsUI();
}

void StartControl::fillOwnTile(int tile, const collections::Collection& collection) {
    SceneObject* object = tileObject(tile);
    if (!object) return;
    // Tile 20 of page 1 is level 1 * 150 + 20 = 170.
    const int level = ownPage * kTilesPerPack + tile;
    const int count = static_cast<int>(collection.levels.size());
    object->setActive(level <= count);
    // Also keeps levels[level - 1] below inside the collection.
    if (level > count || !Settings::control) return;
    const std::string& folder = Settings::control->SelectedOwnLevel.folder;
    if (UIText* number = object->getComponentInChildren<UIText>(true)) number->text = std::to_string(level);
    std::vector<UIImage*> images;
    collectImages(*object, images);
    auto setPicture = [&](std::size_t place, const Picture& picture) {
        if (place < images.size()) images[place]->picture = picture;
    };
    // Drawn the first time the tile shows the level, then kept for the run.
    const std::string key = folder + "#" + std::to_string(level);
    // The key joins folder and level number, so turning pages or reopening a collection finds the
    // pictures already drawn.
    auto it = thumbnails_.find(key);
    if (it == thumbnails_.end()) {
        const collections::ThumbnailPixels px = collections::drawThumbnail(collection.levels[level - 1].rows, 128);
        it = thumbnails_.emplace(key, Picture::fromPixels(px.side, px.side, px.rgba.data(), "MyLevel " + key)).first;
    }
    setPicture(1, it->second);
    const auto best = collections::BestKeeper(collections::Shelf(Files::persistentDataPath())).best({folder, level});
    if (best) {
        setPicture(0, DonePack1);
        setPicture(2, CheckImage);
        // References are looked up by the level number, counted from 1, not by the index into
        // levels.
        const auto ref = openReferences_.find(level);
        // Without a reference the best is its own measure.
        const int measure = ref != openReferences_.end() ? ref->second.moves : best->moves;
        const Picture* rows[4] = {&no_Star, &one_Star, &two_Star, &three_Star};
        // The result of starsFor is used as an index without a test, so it must stay between 0 and
        // 3.
        setPicture(3, *rows[LevelControl::starsFor(best->moves, measure)]);
    } else {
        // Own levels belong to no shipped pack and share the first pack's unsolved background.
        setPicture(0, UnLockPack1);
        setPicture(2, BlankImage);
        setPicture(3, BlankImage);
    }
}

// ---- choosing a level ------------------------------------------------------------------------------

void StartControl::StartLevel(int32_t levelnumber) {
    const int pack = selectedPack();
    if (pack == kOwnPack) {
        const int level = ownPage * kTilesPerPack + levelnumber;
        if (!Settings::control || !openCollection_ || levelnumber < 1 ||
            level > static_cast<int>(openCollection_->levels.size()))
            return;
        PlayClickSound();
        // Only the number changes; the folder was set when the collection was opened.
        Settings::control->SelectedOwnLevel.number = level;
        setActive(*this, StatusBar, "StatusBar", true);
        startTask(LoadALevel());
        return;
    }
    // An own level with a folder is played instead of SelectedLevel, so one left from earlier must
    // be cleared before a shipped level starts.
    if (Settings::control) Settings::control->SelectedOwnLevel = {};
    // Tile 7 of pack 3 is 7 + 150 * 2 = 307; for pack 1 the tile number is the level number.
    const int32_t level = (pack >= 2 && pack <= 5) ? levelnumber + kTilesPerPack * (pack - 1) : levelnumber;
    // Must come before the array lookup below, which uses level - 1 as its index.
    if (level < 1 || level > static_cast<int32_t>(levelBestSteps2.size())) {
        log::warning("Level page: no level " + std::to_string(level));
        return;
    }
    if (levelBestSteps2[level - 1] == -1) return;
    PlayClickSound();
    if (Settings::control) Settings::control->SelectedLevel = level;
    setActive(*this, StatusBar, "StatusBar", true);
    startTask(LoadALevel());
}

// Stores the load in async, where onFrame reads its progress, then waits frame by frame until it
// is done.
Task StartControl::LoadALevel() {
    // The load runs while the screen darkens; the play scene shows once the screen is covered.
    async = ScreenFade::fadeToScene("Game", ScreenFade::kSceneChangeSeconds, Color::black(), true);
    while (async && !async->isDone) co_await nextFrame();
}

// ---- sound -----------------------------------------------------------------------------------------

void StartControl::PlayClickSound() {
    if (!Settings::control || !Settings::control->IsSoundEnable) return;
    if (AudioSource* click = connected(*this, ClickSound, "ClickSound")) click->play();
}

void StartControl::CheckSoundSetting() {
    UIToggle* toggle = connected(*this, SoundSetting, "SoundSetting");
    if (!toggle) return;
    const bool on = toggle->isOn();
    if (Settings::control) Settings::control->IsSoundEnable = on;
    // Writes what the settings object holds, so the field has to be set first.
    Settings::remember();
    log::info(std::string("Sound On:") + (on ? "True" : "False"));
}

// The opposite direction of CheckSoundSetting: the stored choice is put on the switch, so the page
// opens showing the right state.
void StartControl::changeSettingsOptionbyValue() {
    if (UIToggle* toggle = connected(*this, SoundSetting, "SoundSetting"))
        if (Settings::control) toggle->setIsOn(Settings::control->IsSoundEnable);
}

// ---- data ------------------------------------------------------------------------------------------

void StartControl::LoadLevelData() {
    // Held by value, so moving the two arrays out below empties only this local copy.
    puzzle::ProgressValues values =
        puzzle::ProgressKeeper::of(puzzle::progressFilePath(Files::persistentDataPath())).peek();
    levelBestSteps2 = std::move(values.levelBestSteps2);
    levelStars2 = std::move(values.levelStars2);
    coins = values.coins;
}
