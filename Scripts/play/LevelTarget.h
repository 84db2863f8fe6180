#pragma once
// A target that counts the boxes standing on it. The play scene leaves it inactive on its targets,
// since each box counts itself (Box); one of the two counts every box-target contact.
#include "Object.h"

class LevelTarget : public cw::ComponentOf<LevelTarget> {
  public:
    /// A contact with a "box" begins: `Completed` rises by one.
    void onTriggerBegin(cw::Collider2D& other) override;
    /// A contact with a "box" ends: `Completed` falls by one.
    void onTriggerEnd(cw::Collider2D& other) override;
};
