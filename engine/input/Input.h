#pragma once
#include <string>
#include <vector>

#include "Math.h"

namespace cw {

enum class Key {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Up,
    Down,
    Left,
    Right,
    Escape,
    Enter,
    Space,
    Backspace,
    Tab,
    Delete,
    Home,
    End,
    PageUp,
    PageDown,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    /// "/" and "?" (one key on most layouts).
    Slash,
    Count
};

/// Game controller buttons the game answers to.
enum class PadButton { DpadUp, DpadDown, DpadLeft, DpadRight, A, B, Y, Start, X };

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

/// One finger on the screen (or the mouse acting as the first touch, fingerId 0).
struct Touch {
    int fingerId = 0;
    /// Pixels, origin at the bottom-left corner, y up.
    Vec2 position{0, 0};
    /// Movement since the previous frame.
    Vec2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

/// Input of the current frame, read by components in their frame hooks. Everything that happens
/// between two frames (device events, injected test input) is applied at the next frame's start, in
/// order; a press and release within one frame show as the press this frame and the release the next.
/// On desktop the left mouse button also acts as touch 0: press began, drag moved, still stationary,
/// release ended.
class Input {
  public:
    /// The key went down in this frame.
    static bool getKeyDown(Key key);
    /// The key is held.
    static bool getKey(Key key);
    /// The key went up in this frame.
    static bool getKeyUp(Key key);
    static bool anyKeyDown();

    static int touchCount();
    /// Touch i of this frame, 0 <= i < touchCount(), in the order the fingers went down.
    static Touch getTouch(int index);
    static const std::vector<Touch>& touches();

    /// Mouse buttons: 0 left, 1 right, 2 middle.
    static bool getMouseButtonDown(int button);
    static bool getMouseButton(int button);
    static bool getMouseButtonUp(int button);
    /// Pointer position in pixels, origin bottom-left, y up.
    static Vec2 mousePosition();
    /// Wheel movement of this frame (y > 0: away from the user).
    static Vec2 mouseScrollDelta();
    /// Files dropped on the window in this frame (and the files named on the command line, in the
    /// first frame), in order.
    static const std::vector<std::string>& droppedFiles();

    // ---- injection (tests and tools); applied at the next frame's start like device events ----
    static void injectKeyDown(Key key);
    static void injectKeyUp(Key key);
    /// Both down and up: a key tap.
    static void injectKeyPress(Key key);
    static void injectMouseMove(Vec2 position);
    static void injectMouseButton(int button, bool down, Vec2 position);
    static void injectScroll(Vec2 delta);
    static void injectDroppedFile(const std::string& path);
    /// A finger: Began adds it, Moved moves it, Ended and Cancelled lift it.
    static void injectTouch(int fingerId, TouchPhase phase, Vec2 position);
    /// A game controller button, fed into the same queue as keys: the d-pad as the arrows, A as
    /// Enter (confirm, next), B as Backspace (undo or back), Y as Y (redo), X as X (hint), Start as
    /// Escape (back, menu).
    static void injectPadButton(PadButton button, bool down);
    /// The left stick of controller `pad` (each axis -1 to 1, y down): past half way it holds the
    /// arrow of its direction, back under a third it lets go.
    static void injectPadStick(int pad, Vec2 axes);
    /// A controller went away: the arrows its stick held are let go.
    static void padRemoved(int pad);

    // ---- used by the platform layer ----
    /// Starts a frame: ends touches lifted last frame, clears per-frame state, applies queued events.
    static void beginFrame();
    /// Nothing held (keys, buttons, touches) and nothing waiting for the next frame: a frame may sleep.
    static bool quiet();
    /// Forgets all state and queued events (a new engine).
    static void reset();
};

}  // namespace cw
