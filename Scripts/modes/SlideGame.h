#pragma once
// The sliding puzzle as a game of its own: a picture cut into 3 x 3, 4 x 4 or 5 x 5 tiles, shuffled
// afresh by random legal slides each game (so always solvable), a move counter and a clock, the best
// moves and time per size kept in the modes progress file. The grid rules are the sliding tile
// puzzle's own (utilities/SlidingTileGrid.h); tiles are pieces of one picture drawn in the UI.
#include <array>
#include <string>
#include <vector>

#include "Object.h"
#include "Ref.h"
#include "render/Picture.h"
#include "ui/RectTransform.h"
#include "ui/Widgets.h"

namespace cw {
class AudioSource;
}

namespace cw::modes {

/// One tile: its home place, where it stands now (`GridLocation`, column and row from the top-left),
/// whether it is a picture piece (`Active`) or the gap, and where it is drawn (in cells, gliding).
struct SlidePiece {
    int homeX = 0, homeY = 0;
    Vec2 GridLocation{0, 0};
    bool Active = true;
    Vec2 shown{0, 0};
    Ref<RectTransform> view;
    Ref<UIImage> image;
    // A small number in the tile's corner: skies and plain walls cut into many alike pieces, and the
    // number tells them apart. It fades with the gap's reveal.
    Ref<RectTransform> badgeView;
    Ref<UIImage> badge;
    Ref<UIText> number;
};

/// A picture of the game's art to cut into tiles: `crop` is the square part of it used.
struct SlidePicture {
    Picture picture;
    Rect crop{0, 0, 1, 1};
};

class SlideGame : public ComponentOf<SlideGame> {
  public:
    static Ref<SlideGame> control;

    // ---- set in the scene ----
    std::vector<SlidePicture> Pictures;
    Ref<RectTransform> Board;       // the tiles' parent; its size is set by the layout
    Ref<RectTransform> Header;      // back button and title along the top
    Ref<RectTransform> Panel;       // sizes, pictures, counters, shuffle: beside or under the board
    std::array<Ref<UIImage>, 3> SizeButtons;     // 3 x 3, 4 x 4, 5 x 5; the chosen one is lit
    std::vector<Ref<UIImage>> PictureButtons;    // one per picture; the chosen one is lit
    Ref<UIText> MovesText, TimeText, BestText, StatusText;
    Ref<AudioSource> SlideSound, SolvedSound;

    // ---- state ----
    int Size = 3;
    int PictureIndex = 0;
    int Moves = 0;
    double Seconds = 0;  // game time since the first slide
    bool Started = false;
    bool Solved = false;

    /// Takes `control`, then starts a 3 x 3 game with the first picture.
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onScreenResize() override { layout(); }

    /// A new shuffled game of `size` x `size` tiles (3, 4 or 5) with the chosen picture.
    void NewGame(int size);
    /// Shuffles the current size again.
    void Reshuffle() { NewGame(Size); }
    void ChoosePicture(int index);
    /// A press on the tile standing at (x, y): it slides into the gap when it stands beside it, or, in
    /// the gap's row or column, it and the tiles between slide together (one move each). False when
    /// nothing moves.
    bool PressPlace(int x, int y);
    /// Arrow keys: the tile on the far side of the gap from direction (dx, dy) slides toward it.
    bool SlideToward(int dx, int dy);
    /// Back to the title page.
    void Back();

    /// Tiles by home place, row-major.
    const std::vector<SlidePiece>& pieces() const { return pieces_; }
    /// The gap's place.
    Vec2 gapPlace() const;

    /// Lays the header, board and panel out for the screen: the panel beside the board in landscape,
    /// under it in portrait.
    void layout();

  private:
    SlidePiece* at(int i, int j);
    SlidePiece* gap();
    void slideOne(SlidePiece& tile);
    void finish();
    void buildTiles();
    void placeTile(SlidePiece& p);
    void refreshTexts();
    void refreshChoices();
    std::vector<SlidePiece> pieces_;
    float reveal_ = 0;  // the gap's tile fades in once the picture is whole
    int shownSecond_ = -1;
    bool newBest_ = false;
};

/// "m:ss" (and "h:mm:ss" from an hour on) of whole seconds.
std::string clockText(double seconds);

}  // namespace cw::modes
