#pragma once
// The line mode's pages: the packs by board size with their solved and perfect counts, a pack's level
// chooser with a drawn picture of every board, the play page around the board (moves, best, undo,
// restart, hint, previous and next), the solved panel, the hint's question and the pack complete page.
// Escape goes back one page (or closes the panel that is open); the packs page goes back to the title.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Object.h"
#include "modes/LinePacks.h"
#include "modes/OwnBoards.h"
#include "Ref.h"
#include "render/Picture.h"
#include "ui/RectTransform.h"
#include "ui/Widgets.h"

class SettingsPopup;

namespace cw::modes {

class LinePuzzlePlay;

/// One tile of the level chooser.
struct LineLevelTile {
    Ref<SceneObject> object;
    Ref<UIImage> picture, solvedMark, perfectMark;
    Ref<UIText> number;  // the level's number, an own board's place in its file
};

/// One card of the packs page.
struct LinePackCard {
    Ref<RectTransform> card;
    Ref<UIImage> picture;
    Ref<UIText> solved, perfect;
    Ref<UIImage> completeMark;  // the check mark: shown once every level of the pack is solved
    /// "My boards" only: its counts' row (hidden while no board is listed) and the line under it, the
    /// empty state or how many boards are left out.
    Ref<SceneObject> counts;
    Ref<UIText> note;
};

class LineModeScreen : public ComponentOf<LineModeScreen> {
  public:
    enum class Page { Packs, Levels, Play, PackDone };

    static Ref<LineModeScreen> control;

    // ---- set in the scene ----
    Ref<RectTransform> Header;
    Ref<UIText> HeaderTitle, HeaderCount;
    /// The header's back button: an arrow on the packs and the chooser, the menu sign on the play page.
    Ref<UIImage> HeaderBack;
    Picture BackPicture, MenuPicture;
    /// The keys' ring over the chosen pack card or level tile.
    Ref<SceneObject> Ring;
    Ref<SceneObject> PacksPage, LevelsPage, PlayPage, PackDonePage;
    std::array<LinePackCard, kLineCards> Packs;
    Ref<RectTransform> LevelScroll, LevelGrid;
    /// Over the chooser of "My boards": where boards come from while there are none, and the boards left
    /// out with their reasons.
    Ref<RectTransform> LevelNoteBox;
    Ref<UIText> LevelNote;
    std::vector<LineLevelTile> Tiles;
    Ref<RectTransform> PlayInfo, PlayButtons, PlayHelp;
    Ref<UIText> MovesText, BestText;
    Ref<UIImage> UndoButton, HintButton, PreviousButton, NextButton;
    Ref<SettingsPopup> SolvedPanel;
    Ref<UIText> SolvedHeading, SolvedLine;
    Ref<UIImage> SolvedStar;
    Ref<SettingsPopup> HintQuestion, NoDiamonds;
    Ref<UIText> HintQuestionText, DiamondCount;
    Ref<UIText> PackDoneHeading, PackDoneInfo;
    Ref<SceneObject> NextPackButton;
    Ref<RectTransform> PackDoneBox;
    /// Diamonds a hint costs, as the box puzzle's.
    int hintPrice = 1;
    /// The page the scene opens on: the packs, or the chooser of `openPack` (`kOwnBoardsPack` for "My
    /// boards"), or its level `openLevel`;
    /// `openPanel` "solved", "hint", "nodiamonds" or "done" shows that panel or page over it (for a look
    /// at each).
    int openPack = -1, openLevel = -1;
    std::string openPanel;
    /// Where the check of "My boards" runs: the running engine's choice unless set (tests).
    std::optional<work::Where> checkPlace;

    // ---- pages ----
    void ShowPacks();
    void ShowLevels(int pack);
    void Play(int pack, int level);
    /// One page back: play to the chooser, the chooser to the packs, the packs to the title page.
    void Back();
    Page page() const { return page_; }
    /// Whether the boards of "My boards" are being checked (the card and the chooser say so).
    bool checkingBoards() const { return ownReader_.checking(); }
    int pack() const { return pack_; }

    // ---- play ----
    void NextLevel();
    void PreviousLevel();
    void Undo();
    void Restart();
    /// The hint button: the question when a line can be shown, priced in diamonds.
    void AskHint();
    /// The question's yes: pays and shows the line, or says the diamonds are too few.
    void ConfirmHint();
    /// After the solved panel or the pack complete page: the next level, or the pack complete page
    /// after a pack's last level.
    void Continue();
    void NextPack();
    /// The diamonds the player holds.
    static int diamonds();

    /// Fits the pages to the screen: the reference canvas turned on portrait screens, the pack cards
    /// in a column or a grid, the chooser's columns, the play controls under or beside the board.
    void layout();

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onScreenResize() override { layout(); }

  private:
    LinePuzzlePlay* player() const;
    void showPage(Page page);
    void refreshPacks();
    void refreshTiles();
    void refreshNote();
    /// Reads the editor's file again, checking its boards off the frame when it changed.
    void rereadBoards();
    /// The check of "My boards" moved on or ended: the card, and the chooser when it shows them.
    void boardsProgress(bool ended);
    std::string checkingText() const;
    void refreshPlay();
    void solved();
    bool anyPopupOpen() const;
    void chooseByKeys();
    void placeRing();

    Page page_ = Page::Packs;
    int pack_ = 0;
    int tilesPack_ = -1;  // the pack whose pictures the tiles show
    int choice_ = 0;      // the ringed pack card or level tile
    std::array<std::string, kLineCards> cardShows_{};  // the board each card's picture shows
    float noteHeight_ = 0;  // of the chooser's note, in canvas units; 0 when it is hidden
    bool ringShown_ = false;
    int ensureVisible_ = 0;
    OwnBoardsReader ownReader_;  // leaving the scene cancels its check
    int checkedShown_ = -1;      // the checked count the texts show
};

}  // namespace cw::modes
