#pragma once
// One tile of the sliding tile puzzle: it glides to its target position in the board's local space and
// asks the board for a slide when pressed. The tile whose `Active` is false is the empty slot.
#include "Math.h"
#include "Object.h"

class ST_PuzzleTile : public cw::ComponentOf<ST_PuzzleTile> {
  public:
    cw::Vec3 TargetPosition{0, 0, 0};
    bool Active = true;
    bool CorrectLocation = false;
    cw::Vec2 ArrayLocation{0, 0};
    cw::Vec2 GridLocation{0, 0};

    /// Starts gliding from where the tile stands.
    void onCreate() override;
    /// A press on the tile's collider is a slide request.
    void onPointerDown() override;

    /// The glide: each frame toward `TargetPosition` by 10 x the frame's duration; at rest it notes
    /// whether it is home and, as the empty slot, hides.
    cw::Task UpdatePosition();
    /// Slide request: the board says where to go (the empty slot's place, or here).
    void ExecuteAdditionalMove();
    void LaunchPositionCoroutine(const cw::Vec3& newPosition);
};
