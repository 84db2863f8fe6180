/*
 * Collects input events in a queue and turns them into the fixed state that one frame's getters
 * read. The inject functions append to the queue; beginFrame() clears the last frame's edges, then
 * replays the waiting events through apply(). A key, button or touch shows one press or release
 * per frame, so an event that would hide an earlier one is deferred, with its followers, to the
 * next frame. Controllers have no state here beyond the arrow each stick holds: their buttons and
 * sticks become key events.
 */
#include "input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

namespace cw {

namespace {
/// The arrow each controller's left stick holds.
std::map<int, Key>& padSticks() {
    static std::map<int, Key> sticks;
    return sticks;
}
}  // namespace

namespace {

struct Event {
    enum Type { KeyDown, KeyUp, MouseMove, MouseButton, Scroll, TouchEv } type;
    Key key = Key::None;
    int button = 0;
    bool down = false;
    // A pointer or touch position in pixels, except for Scroll, where it carries the wheel delta.
    Vec2 pos{0, 0};
    TouchPhase phase = TouchPhase::Began;
    int finger = 0;
};

constexpr int kKeys = static_cast<int>(Key::Count);
constexpr int kButtons = 3;

struct State {
    std::vector<Event> queue;
    // Events apply() refused, in arrival order; beginFrame() replays them before the newer queue.
    std::vector<Event> deferred;
    // held lasts from press to release; down and up are edges that beginFrame() clears. The
    // getters index these arrays after a range check, apply() without one for keys.
    std::array<bool, kKeys> held{}, down{}, up{};
    std::array<bool, kButtons> mHeld{}, mDown{}, mUp{};
    Vec2 mouse{0, 0};
    Vec2 scroll{0, 0};
    std::vector<Touch> touches;
    std::vector<std::string> dropped, droppedQueue;
};

State& st() {
    static State s;
    return s;
}

// The pointer goes into the touches vector, so adding or erasing a touch invalidates it.
Touch* touchOf(int finger) {
    for (auto& t : st().touches)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

bool endedPhase(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Cancelled;
}

/// Entity an event changes; events of one entity keep their order across frames.
long entityOf(const Event& e) {
    // Pointer moves, the left button and finger 0 share id 0 because all of them change touch 0,
    // so a deferred press also holds back the moves after it. The offsets keep keys, other buttons
    // and other fingers apart. Scroll's -1 means it is neither blocked nor blocking, since wheel
    // deltas just add up.
    switch (e.type) {
        case Event::KeyDown:
        case Event::KeyUp:
            return 1000 + static_cast<int>(e.key);
        case Event::MouseMove:
            return 0;
        case Event::MouseButton:
            return e.button == 0 ? 0 : 100 + e.button;
        case Event::TouchEv:
            return e.finger == 0 ? 0 : 10000 + e.finger;
        case Event::Scroll:
            return -1;
    }
    return -1;
}

/// Applies one event; returns false when it must wait for the next frame (the thing it changes
/// already changed state in this frame).
bool apply(const Event& e) {
    auto& s = st();
    switch (e.type) {
        case Event::KeyDown: {
            int k = static_cast<int>(e.key);
            // A key released in this frame cannot go down again until the next, or both edges
            // would show at once.
            if (s.up[k]) return false;
            // A repeated down event for a held key is consumed without a new edge.
            if (!s.held[k]) s.down[k] = s.held[k] = true;
            return true;
        }
        case Event::KeyUp: {
            int k = static_cast<int>(e.key);
            if (s.down[k]) return false;
            if (s.held[k]) {
                s.held[k] = false;
                s.up[k] = true;
            }
            return true;
        }
        case Event::MouseMove: {
            if (Touch* t = touchOf(0)) {
                // Began must stay visible for a whole frame, and a lifted touch must not move, so
                // the move waits.
                if (t->phase == TouchPhase::Began || endedPhase(t->phase)) return false;
                // The delta adds up over several moves in a frame: from x 10 to 13 to 18 gives 8,
                // while position keeps the last value.
                t->deltaPosition += e.pos - t->position;
                t->position = e.pos;
                t->phase = TouchPhase::Moved;
            }
            s.mouse = e.pos;
            return true;
        }
        case Event::MouseButton: {
            int b = e.button;
            // Unknown buttons are consumed. Returning false would put them back in the deferred
            // list each frame.
            if (b < 0 || b >= kButtons) return true;
            if (e.down) {
                if (s.mUp[b]) return false;
                if (b == 0) {
                    // The lifted touch 0 stays listed until the next beginFrame(), so a new press
                    // waits rather than reviving it.
                    if (Touch* t = touchOf(0); t && endedPhase(t->phase)) return false;
                    if (!touchOf(0)) s.touches.push_back({0, e.pos, {0, 0}, TouchPhase::Began});
                }
                if (!s.mHeld[b]) s.mDown[b] = s.mHeld[b] = true;
            } else {
                if (s.mDown[b]) return false;
                if (b == 0) {
                    if (Touch* t = touchOf(0)) {
                        // Touch 0 may have been begun by a touch event rather than by the button,
                        // so the mDown test above does not cover this case.
                        if (t->phase == TouchPhase::Began) return false;
                        t->deltaPosition += e.pos - t->position;
                        t->position = e.pos;
                        t->phase = TouchPhase::Ended;
                    }
                }
                if (s.mHeld[b]) {
                    s.mHeld[b] = false;
                    s.mUp[b] = true;
                }
            }
            s.mouse = e.pos;
            return true;
        }
        case Event::Scroll:
            s.scroll += e.pos;
            return true;
        case Event::TouchEv: {
            Touch* t = touchOf(e.finger);
            if (e.phase == TouchPhase::Began) {
                // A finger id that comes back in the frame it was lifted waits until the old touch
                // is erased; a second Began for a finger still down is ignored.
                if (t && endedPhase(t->phase)) return false;
                if (!t) s.touches.push_back({e.finger, e.pos, {0, 0}, TouchPhase::Began});
                return true;
            }
            if (!t) return true;  // a finger that never went down
            if (t->phase == TouchPhase::Began || endedPhase(t->phase)) return false;
            t->deltaPosition += e.pos - t->position;
            t->position = e.pos;
            // A Stationary event can still carry a new position, so it counts as a move. Ended and
            // Cancelled pass through unchanged.
            if (e.phase == TouchPhase::Moved || e.phase == TouchPhase::Stationary)
                t->phase = TouchPhase::Moved;
            else
                t->phase = e.phase;
            return true;
        }
    }
    return true;
}

void queue(Event e) {
    st().queue.push_back(e);
}

}  // namespace

bool Input::getKeyDown(Key key) {
    return key != Key::None && key < Key::Count && st().down[static_cast<int>(key)];
}
bool Input::getKey(Key key) {
    return key != Key::None && key < Key::Count && st().held[static_cast<int>(key)];
}
bool Input::getKeyUp(Key key) {
    return key != Key::None && key < Key::Count && st().up[static_cast<int>(key)];
}
bool Input::anyKeyDown() {
    // Mouse buttons count as keys here; touch events alone do not.
    auto& s = st();
    return std::any_of(s.down.begin(), s.down.end(), [](bool b) { return b; }) ||
           std::any_of(s.mDown.begin(), s.mDown.end(), [](bool b) { return b; });
}

int Input::touchCount() {
    return static_cast<int>(st().touches.size());
}
Touch Input::getTouch(int index) {
    auto& t = st().touches;
    // An out-of-range index gives a default Touch, which looks like finger 0 in phase Began, so
    // callers must check touchCount() first.
    if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
    return t[index];
}
const std::vector<Touch>& Input::touches() {
    // The vector is changed in place by beginFrame() and reset(), so references to its elements do
    // not outlast the frame.
    return st().touches;
}

bool Input::getMouseButtonDown(int b) {
    return b >= 0 && b < kButtons && st().mDown[b];
}
bool Input::getMouseButton(int b) {
    return b >= 0 && b < kButtons && st().mHeld[b];
}
bool Input::getMouseButtonUp(int b) {
    return b >= 0 && b < kButtons && st().mUp[b];
}
Vec2 Input::mousePosition() {
    return st().mouse;
}
Vec2 Input::mouseScrollDelta() {
    return st().scroll;
}

void Input::injectKeyDown(Key key) {
    // None and Count are dropped here because apply() uses the key as an array index unchecked.
    if (key != Key::None && key < Key::Count) queue({Event::KeyDown, key});
}
void Input::injectKeyUp(Key key) {
    if (key != Key::None && key < Key::Count) queue({Event::KeyUp, key});
}
void Input::injectKeyPress(Key key) {
    injectKeyDown(key);
    injectKeyUp(key);
}
void Input::injectMouseMove(Vec2 position) {
    Event e{Event::MouseMove};
    e.pos = position;
    queue(e);
}
void Input::injectMouseButton(int button, bool down, Vec2 position) {
    Event e{Event::MouseButton};
    e.button = button;
    e.down = down;
    e.pos = position;
    queue(e);
}
void Input::injectScroll(Vec2 delta) {
    Event e{Event::Scroll};
    e.pos = delta;
    queue(e);
}
void Input::injectTouch(int fingerId, TouchPhase phase, Vec2 position) {
    Event e{Event::TouchEv};
    e.finger = fingerId;
    e.phase = phase;
    e.pos = position;
    queue(e);
}

void Input::beginFrame() {
    auto& s = st();
    auto& t = s.touches;
    // Touches lifted last frame go only now, so that components had one full frame to see Ended or
    // Cancelled.
    t.erase(std::remove_if(t.begin(), t.end(), [](const Touch& x) { return endedPhase(x.phase); }), t.end());
    for (auto& x : t) {
        x.phase = TouchPhase::Stationary;
        x.deltaPosition = {0, 0};
    }
    s.down.fill(false);
    s.up.fill(false);
    s.mDown.fill(false);
    s.mUp.fill(false);
    s.scroll = {0, 0};
    s.dropped.clear();
    // The list just cleared trades places with the queued one: files injected since the last frame
    // become this frame's, and the queue starts empty.
    s.dropped.swap(s.droppedQueue);

    std::vector<Event> events;
    events.swap(s.deferred);
    // Deferred events go first because they are older than anything in the queue.
    events.insert(events.end(), s.queue.begin(), s.queue.end());
    s.queue.clear();
    std::set<long> blocked;
    for (auto& e : events) {
        long id = entityOf(e);
        // Once one event of an entity waits, its later ones wait too, without being tried. Two
        // quick taps of a key queue down, up, down, up and take four frames: the first down
        // applies, the up is refused since the key went down in this frame, and the rest are
        // blocked behind it.
        if ((id >= 0 && blocked.count(id)) || !apply(e)) {
            s.deferred.push_back(e);
            if (id >= 0) blocked.insert(id);
        }
    }
}

bool Input::quiet() {
    auto& s = st();
    // Lifted touches and edges also count, as it takes one more beginFrame() to clear them.
    if (!s.queue.empty() || !s.deferred.empty() || !s.touches.empty() || s.scroll != Vec2(0, 0) ||
        !s.dropped.empty() || !s.droppedQueue.empty())
        return false;
    for (int k = 0; k < kKeys; ++k)
        if (s.held[k] || s.down[k] || s.up[k]) return false;
    for (int b = 0; b < kButtons; ++b)
        if (s.mHeld[b] || s.mDown[b] || s.mUp[b]) return false;
    return true;
}

const std::vector<std::string>& Input::droppedFiles() {
    return st().dropped;
}

void Input::injectDroppedFile(const std::string& path) {
    st().droppedQueue.push_back(path);
}

void Input::reset() {
    st() = State{};
    // The stick arrows live outside State. Left behind, a stick still pushed the same way would
    // match its old arrow and send no key down.
    padSticks().clear();
}

void Input::injectPadButton(PadButton button, bool down) {
    // Indexed by PadButton's value, so the order must match that enum: Start is eighth there, and
    // so is Escape here.
    static constexpr Key keys[] = {Key::Up, Key::Down, Key::Left, Key::Right,
                                   Key::Enter, Key::Backspace, Key::Y, Key::Escape, Key::X};
    const Key k = keys[static_cast<int>(button)];
    if (down)
        injectKeyDown(k);
    else
        injectKeyUp(k);
}

void Input::injectPadStick(int pad, Vec2 axes) {
    // Hysteresis keeps a stick resting near the threshold from chattering.
    constexpr float kPress = 0.5f, kRelease = 0.33f;
    // A controller seen for the first time gets a value-initialised entry, which is Key::None.
    Key& held = padSticks()[pad];
    Key want = held;
    const float ax = std::fabs(axes.x), ay = std::fabs(axes.y);
    // Between the two thresholds want stays as held. Axes (0.6, 0.2) press Right, (0.4, 0.1) keep
    // it, and (0.3, 0) let it go. At 0.5 or more the longer axis wins, a tie goes to the
    // horizontal, and positive y means Down.
    if (std::max(ax, ay) < kRelease)
        want = Key::None;
    else if (std::max(ax, ay) >= kPress)
        want = ax >= ay ? (axes.x > 0 ? Key::Right : Key::Left) : (axes.y > 0 ? Key::Down : Key::Up);
    if (want == held) return;
    // The two arrows are separate entities, so the release and the new press can both show in one
    // frame.
    if (held != Key::None) injectKeyUp(held);
    if (want != Key::None) injectKeyDown(want);
    held = want;
}

void Input::padRemoved(int pad) {
    auto it = padSticks().find(pad);
    if (it == padSticks().end()) return;
    // The release must be queued before the entry goes, as nothing else remembers which arrow this
    // stick held.
    if (it->second != Key::None) injectKeyUp(it->second);
    padSticks().erase(it);
}

}  // namespace cw
