#include "solver/WorkerArea.h"

#include <algorithm>
#include <limits>

namespace cw::levels {

WorkerAreas::WorkerAreas(const PuzzleMap& map) : map_(map) {
    for (int c = 0; c < map_.cellCount(); ++c) floorCells_ += !map_.wall[c];
    walkStamp_.assign(map_.cellCount(), 0);
}

void WorkerAreas::nextWalkStamp() {
    if (++walkStampValue_ == 0) {
        std::fill(walkStamp_.begin(), walkStamp_.end(), 0);
        walkStampValue_ = 1;
    }
}

int WorkerAreas::fullKey(int from) {
    return keyWalk_.lowestCell(map_, boxAt_, from, work_);
}

void WorkerAreas::setParent(const uint8_t* boxAt, const uint32_t* reach, uint32_t mark,
                            const std::vector<int>& cells) {
    boxAt_ = boxAt;
    reach_ = reach;
    reachMark_ = mark;
    area_ = &cells;
    areaLow_[0] = areaLow_[1] = std::numeric_limits<int>::max();
    for (int c : cells) {
        if (c < areaLow_[0]) {
            areaLow_[1] = areaLow_[0];
            areaLow_[0] = c;
        } else if (c < areaLow_[1]) {
            areaLow_[1] = c;
        }
    }
}

// The child's area is the parent's with the box's old cell and the regions beyond it, less `to` when
// that lay in it. Losing `to` splits the area only when its open neighbours are not joined round it;
// only then is the whole area walked again.
int WorkerAreas::childKey(int box, int to) {
    int low = box;
    if (inArea(to)) {
        if (!ringJoined(to)) return fullKey(box);
        low = std::min(low, to == areaLow_[0] ? areaLow_[1] : areaLow_[0]);
    } else {
        low = std::min(low, areaLow_[0]);
    }
    bool walked = false;
    for (int d = 0; d < 4; ++d) {
        const int nb = box + map_.offset(d);
        if (!freeCell(nb) || inArea(nb)) continue;
        if (!walked) {
            nextWalkStamp();
            walkStamp_[box] = walkStampValue_;
            walked = true;
        }
        if (walkStamp_[nb] == walkStampValue_) continue;
        // A region the box closed off joins the area; it never reaches the old area but through
        // the box's cell.
        walkCells_.assign(1, nb);
        walkStamp_[nb] = walkStampValue_;
        for (size_t head = 0; head < walkCells_.size(); ++head) {
            const int c = walkCells_[head];
            low = std::min(low, c);
            for (int k = 0; k < 4; ++k) {
                const int next = c + map_.offset(k);
                if (walkStamp_[next] == walkStampValue_ || map_.wall[next] || boxAt_[next]) continue;
                walkStamp_[next] = walkStampValue_;
                walkCells_.push_back(next);
            }
        }
        work_ += walkCells_.size() * 4;
    }
    return low;
}

// The open cells beside `c` are joined through the open cells of the ring of eight round it, so
// closing `c` cannot split the area they lie in.
bool WorkerAreas::ringJoined(int c) const {
    const int w = map_.width;
    const int ring[8] = {c - w, c - w + 1, c + 1, c + w + 1, c + w, c + w - 1, c - 1, c - w - 1};
    auto open = [&](int cell) { return !map_.wall[cell] && !boxAt_[cell]; };
    // Count the runs of open ring cells that hold a side cell; one run (or none) joins them all.
    int start = 0;
    while (start < 8 && open(ring[start])) ++start;
    if (start == 8) return true;
    int runs = 0;
    bool inRun = false, sideInRun = false;
    for (int k = 1; k <= 8; ++k) {
        const int i = (start + k) % 8;
        if (open(ring[i])) {
            inRun = true;
            sideInRun = sideInRun || i % 2 == 0;
        } else if (inRun) {
            runs += sideInRun;
            inRun = sideInRun = false;
        }
    }
    return runs <= 1;
}

// PI-corral pruning. A corral is floor the worker cannot reach, closed off by walls and its
// boundary boxes (the boxes beside it). Until a boundary box moves it stays closed, so a solution
// pushes a boundary box at some point unless every boundary box is on a target and the corral
// holds no empty target. When no boundary box can ever be pushed except into the corral (walls,
// other boundary boxes, the corral itself or dead squares in the way) and every such push is open
// to the worker now, the first boundary push of any solution can be made first instead, at the
// same number of pushes and into the same state (the other pushes only ever gain room from it).
// So only that corral's pushes are needed, and the push count of the best solution stays. Regions
// that a boundary box could be pushed into, or that hold a cell the worker would push from, are
// merged into the corral.
bool WorkerAreas::pickCorral(const uint16_t* boxes, int n, const uint8_t* dead) {
    if (static_cast<int>(area_->size()) + n >= floorCells_) return false;  // no floor outside the area
    const int cells = map_.cellCount();
    if (regionStamp_.size() != size_t(cells)) {
        regionStamp_.assign(cells, 0);
        regionOf_.assign(cells, 0);
        corralMark_.assign(cells, 0);
        boxMark_.assign(cells, 0);
        regionStampValue_ = corralMarkValue_ = boxMarkValue_ = 0;
    }
    if (++regionStampValue_ == 0) {
        std::fill(regionStamp_.begin(), regionStamp_.end(), 0);
        regionStampValue_ = 1;
    }
    // Every corral lies beside a box, so its regions are found from the boxes' neighbours.
    int regions = 0;
    regionGoal_.clear();
    for (int i = 0; i < n; ++i)
        for (int d = 0; d < 4; ++d) {
            const int start = boxes[i] + map_.offset(d);
            if (!freeCell(start) || inArea(start) || regionStamp_[start] == regionStampValue_) continue;
            regionCells_.assign(1, start);
            regionStamp_[start] = regionStampValue_;
            regionOf_[start] = regions;
            uint8_t goal = 0;
            for (size_t head = 0; head < regionCells_.size(); ++head) {
                const int c = regionCells_[head];
                goal |= map_.goal[c];
                for (int k = 0; k < 4; ++k) {
                    const int nb = c + map_.offset(k);
                    if (!freeCell(nb) || regionStamp_[nb] == regionStampValue_) continue;
                    regionStamp_[nb] = regionStampValue_;
                    regionOf_[nb] = regions;
                    regionCells_.push_back(nb);
                }
            }
            work_ += regionCells_.size() * 4;
            regionGoal_.push_back(goal);
            ++regions;
        }
    if (regions == 0) return false;
    // Each region's boundary boxes, as box indices, in one flat list.
    regionFirstBox_.assign(regions + 1, 0);
    regionBoxList_.clear();
    for (int r = 0; r < regions; ++r) {
        regionFirstBox_[r] = static_cast<int>(regionBoxList_.size());
        for (int i = 0; i < n; ++i)
            for (int d = 0; d < 4; ++d) {
                const int nb = boxes[i] + map_.offset(d);
                if (freeCell(nb) && !inArea(nb) && regionOf_[nb] == r) {
                    regionBoxList_.push_back(i);
                    break;
                }
            }
    }
    regionFirstBox_[regions] = static_cast<int>(regionBoxList_.size());
    work_ += uint64_t(regions) * n * 4;
    auto outside = [&](int c) { return freeCell(c) && !inArea(c); };  // in some region
    int bestPushes = std::numeric_limits<int>::max();
    bestCorralBoxes_.clear();
    for (int seed = 0; seed < regions && bestPushes > 0; ++seed) {
        inCorral_.assign(regions, 0);
        inCorral_[seed] = 1;
        corralRegions_.assign(1, seed);
        int pushes = 0;
        bool failed = false;
        for (;;) {
            if (++boxMarkValue_ == 0) {
                std::fill(boxMark_.begin(), boxMark_.end(), 0);
                boxMarkValue_ = 1;
            }
            corralBoxes_.clear();
            for (int r : corralRegions_)
                for (int k = regionFirstBox_[r]; k < regionFirstBox_[r + 1]; ++k) {
                    const int b = boxes[regionBoxList_[k]];
                    if (boxMark_[b] == boxMarkValue_) continue;
                    boxMark_[b] = boxMarkValue_;
                    corralBoxes_.push_back(b);
                }
            auto inC = [&](int c) { return outside(c) && inCorral_[regionOf_[c]]; };
            auto stays = [&](int c) { return map_.wall[c] || (boxAt_[c] && boxMark_[c] == boxMarkValue_); };
            // A box beside other regions joins the boundary when they are merged, and then stays.
            auto mergeBeside = [&](int c) {
                if (!boxAt_[c]) return false;
                bool any = false;
                for (int k = 0; k < 4; ++k) {
                    const int nb = c + map_.offset(k);
                    if (outside(nb)) mergeRegions_.push_back(regionOf_[nb]), any = true;
                }
                return any;
            };
            mergeRegions_.clear();
            pushes = 0;
            for (int b : corralBoxes_) {
                for (int d = 0; d < 4 && !failed; ++d) {
                    const int from = b - map_.offset(d), to = b + map_.offset(d);
                    if (stays(from) || inC(from)) continue;  // the worker can never push this way
                    if (inC(to)) {
                        if (dead[to]) continue;
                        if (inArea(from))
                            ++pushes;
                        else if (outside(from))
                            mergeRegions_.push_back(regionOf_[from]);
                        else if (!mergeBeside(from))
                            failed = true;  // a box stands where the worker would push from
                        continue;
                    }
                    if (stays(to) || dead[to]) continue;
                    if (outside(to))
                        mergeRegions_.push_back(regionOf_[to]);
                    else if (outside(from))
                        mergeRegions_.push_back(regionOf_[from]);
                    else if (!mergeBeside(to) && !mergeBeside(from))
                        failed = true;  // this box can be pushed out of the corral
                }
                if (failed) break;
            }
            work_ += corralBoxes_.size() * 4;
            if (failed) break;
            bool grew = false;
            for (int r : mergeRegions_)
                if (!inCorral_[r]) {
                    inCorral_[r] = 1;
                    corralRegions_.push_back(r);
                    grew = true;
                }
            if (!grew) break;
        }
        if (failed || pushes >= bestPushes) continue;
        bool settled = true;
        for (int b : corralBoxes_) settled = settled && map_.goal[b];
        for (int r : corralRegions_) settled = settled && !regionGoal_[r];
        if (settled) continue;  // a solution need not touch it
        bestPushes = pushes;
        bestCorralBoxes_ = corralBoxes_;
    }
    if (bestPushes == std::numeric_limits<int>::max()) return false;
    if (++corralMarkValue_ == 0) {
        std::fill(corralMark_.begin(), corralMark_.end(), 0);
        corralMarkValue_ = 1;
    }
    for (int b : bestCorralBoxes_) corralMark_[b] = corralMarkValue_;
    return true;
}

}  // namespace cw::levels
