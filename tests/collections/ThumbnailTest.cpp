// Thumbnails drawn for own levels: the cells outside the walls stay clear, however the file wrote them.
#include <gtest/gtest.h>

#include "collections/LevelCollection.h"
#include "collections/Thumbnail.h"

using namespace cw::collections;

TEST(Thumbnail, CellsOutsideTheWallsStayClear) {
    // "-" and "_" written for the floor outside the walls and inside them alike.
    const CollectionRead read = readCollection("--####\n###-_#\n#.$_@#\n######\n", "t.txt", "t");
    ASSERT_EQ(read.collection.levels.size(), 1u);
    const ThumbnailPixels p = drawThumbnail(read.collection.levels[0].rows, 60);
    // Six cells across, four down, ten pixels each, centred upright.
    auto at = [&](int row, int col) { return p.rgba[static_cast<std::size_t>(10 + row * 10 + 5) * 60 + col * 10 + 5]; };
    EXPECT_EQ(at(0, 0), 0u);
    EXPECT_EQ(at(0, 1), 0u);
    EXPECT_EQ(at(1, 3), at(1, 4)) << "the floor inside";
    EXPECT_NE(at(1, 3), 0u);
    EXPECT_NE(at(0, 2), 0u) << "a wall";
    EXPECT_NE(at(0, 2), at(1, 3));
}
