"""The worker: four facings with idle, a four-frame walk, a two-frame push, and a four-frame win dance.

Front (Down) and back (Up) views are drawn directly; Left is a profile and Right is its mirror.
Limbs are thick round-capped strokes drawn twice (ink first, colour on top) so every pose keeps
the same outline weight.
"""

from palette import *
from svg import Svg

OUT = 3.6  # outline width
LIMB = 11.5


def limb(s, pts, colour, width=LIMB):
    s.polyline(pts, fill="none", stroke=INK, stroke_width=width + 2 * OUT, stroke_linecap="round",
               stroke_linejoin="round")
    s.polyline(pts, fill="none", stroke=colour, stroke_width=width, stroke_linecap="round", stroke_linejoin="round")


def hand(s, x, y, r=6.5):
    s.circle(x, y, r, fill=SKIN, stroke=INK, stroke_width=OUT)


def boot(s, x, y, forward=0):
    """A boot whose sole rests at y; forward shifts the toe (negative = to the left)."""
    w = 19 if forward == 0 else 22
    x0 = x - w / 2 + forward * 0.35
    s.rect(x0, y - 10, w, 11, rx=5, fill=BOOT, stroke=INK, stroke_width=OUT)
    s.rect(x0 + 3, y - 8, w - 8, 3, rx=1.5, fill="#6E5A52")


def shadow(s, scale=1.0, cx=64):
    s.ellipse(cx, 115, 27 * scale, 7 * scale, fill=SHADOW, opacity=0.22)


def sparkle(s, x, y, r, colour=GOLD):
    d = (f"M{x} {y - r} Q{x + r * 0.18} {y - r * 0.18} {x + r} {y} Q{x + r * 0.18} {y + r * 0.18} {x} {y + r} "
         f"Q{x - r * 0.18} {y + r * 0.18} {x - r} {y} Q{x - r * 0.18} {y - r * 0.18} {x} {y - r} Z")
    s.path(d, fill=colour, stroke=INK, stroke_width=2.2, stroke_linejoin="round")


# --- front and back -------------------------------------------------------------------------------


def hat_front(s, cx=64, top=10, brim_y=32):
    s.path(f"M{cx - 28} {brim_y + 4} C{cx - 28} {top - 2} {cx + 28} {top - 2} {cx + 28} {brim_y + 4} Z", fill=HAT,
           stroke=INK, stroke_width=OUT, stroke_linejoin="round")
    s.path(f"M{cx - 5} {top + 1.5} L{cx + 5} {top + 1.5} L{cx + 5} {brim_y + 2} L{cx - 5} {brim_y + 2} Z",
           fill=HAT_LO)
    s.ellipse(cx - 14, top + 12, 6, 4, fill=HAT_HI, transform=f"rotate(-30 {cx - 14} {top + 12})")
    s.rect(cx - 32, brim_y, 64, 9, rx=4.5, fill=HAT, stroke=INK, stroke_width=OUT)
    s.rect(cx - 28, brim_y + 2, 56, 2.6, rx=1.3, fill=HAT_HI)


def head_front(s, face="smile", cx=64, cy=40):
    for ex in (cx - 24.5, cx + 24.5):
        s.circle(ex, cy + 7, 5.5, fill=SKIN, stroke=INK, stroke_width=OUT)
    s.circle(cx, cy, 25, fill=SKIN, stroke=INK, stroke_width=OUT)
    s.ellipse(cx - 15, cy + 14, 4.6, 3, fill=CHEEK, opacity=0.55)
    s.ellipse(cx + 15, cy + 14, 4.6, 3, fill=CHEEK, opacity=0.55)
    if face == "happy":
        for ex in (cx - 9, cx + 9):
            s.path(f"M{ex - 4.5} {cy + 8} Q{ex} {cy + 1.5} {ex + 4.5} {cy + 8}", fill="none", stroke=EYE,
                   stroke_width=3.2, stroke_linecap="round")
        s.path(f"M{cx - 7} {cy + 13} Q{cx} {cy + 23} {cx + 7} {cy + 13} Z", fill=MOUTH, stroke=INK,
               stroke_width=2.6, stroke_linejoin="round")
    else:
        for ex in (cx - 9, cx + 9):
            s.ellipse(ex, cy + 6.5, 3.4, 4.4, fill=EYE)
            s.circle(ex + 1.2, cy + 5, 1.3, fill=WHITE)
        if face == "effort":
            s.path(f"M{cx - 5} {cy + 16} L{cx + 5} {cy + 16}", stroke=INK, stroke_width=2.8, stroke_linecap="round")
        else:
            s.path(f"M{cx - 5} {cy + 14} Q{cx} {cy + 19} {cx + 5} {cy + 14}", fill="none", stroke=INK,
                   stroke_width=2.8, stroke_linecap="round")
    hat_front(s, cx, cy - 30, cy - 8)


def head_back(s, cx=64, cy=40):
    for ex in (cx - 24.5, cx + 24.5):
        s.circle(ex, cy + 7, 5.5, fill=SKIN, stroke=INK, stroke_width=OUT)
    s.circle(cx, cy, 25, fill=HAIR, stroke=INK, stroke_width=OUT)
    # hair strands falling to the nape
    for x0, x1 in ((-11, -13), (0, 0), (11, 13)):
        s.path(f"M{cx + x0} {cy + 4} Q{cx + (x0 + x1) / 2 + 2} {cy + 13} {cx + x1} {cy + 21}", fill="none",
               stroke="#5E3826", stroke_width=2.6, stroke_linecap="round")
    hat_front(s, cx, cy - 30, cy - 8)


def torso_front(s, back=False, dy=0):
    y = 58 + dy
    s.rect(41, y, 46, 38, rx=15, fill=SHIRT, stroke=INK, stroke_width=OUT)
    # overall trousers
    s.path(f"M42.5 {y + 22} L85.5 {y + 22} L85.5 {y + 24} Q85.5 {y + 36.2} 72 {y + 36.2} L56 {y + 36.2} "
           f"Q42.5 {y + 36.2} 42.5 {y + 24} Z", fill=OVERALL)
    if back:
        s.path(f"M48 {y + 2} L78 {y + 23} M80 {y + 2} L50 {y + 23}", stroke=OVERALL, stroke_width=6.5,
               stroke_linecap="round")
        s.rect(56, y + 22, 16, 6, rx=2, fill=OVERALL_LO)
    else:
        s.rect(50, y + 9, 28, 16, rx=4, fill=OVERALL)
        s.path(f"M50 {y + 12} L46 {y + 2} M78 {y + 12} L82 {y + 2}", stroke=OVERALL, stroke_width=6,
               stroke_linecap="round")
        s.rect(58, y + 13, 12, 7, rx=2, fill=OVERALL_LO)
        s.circle(52.5, y + 12, 2.2, fill=HAT)
        s.circle(75.5, y + 12, 2.2, fill=HAT)
    s.rect(41, y, 46, 38, rx=15, fill="none", stroke=INK, stroke_width=OUT)


def legs_front(s, lift_l=0, lift_r=0, dy=0):
    for x, lift in ((54, lift_l), (74, lift_r)):
        foot = 112 - lift
        limb(s, [(x, 88 + dy), (x, foot - 6)], OVERALL_LO, 13)
        boot(s, x, foot)


def arms_front(s, left, right, dy=0, hand_r=6.5):
    """left/right: hand positions; shoulders sit on the torso's upper corners."""
    for sh, h in (((44, 66 + dy), left), ((84, 66 + dy), right)):
        elbow = ((sh[0] + h[0]) / 2 + (-3 if sh[0] < 64 else 3) * (1 if h[1] > sh[1] else 0), (sh[1] + h[1]) / 2)
        limb(s, [sh, elbow, h], SHIRT)
        hand(s, *h, r=hand_r)


def front(pose):
    s = Svg(128, 128)
    dy = pose.get("dy", 0)
    shadow(s, pose.get("shadow", 1.0))
    view_back = pose.get("back", False)
    arms_behind = pose.get("arms_behind", False)
    legs_front(s, pose.get("lift_l", 0), pose.get("lift_r", 0), dy)
    if arms_behind:
        arms_front(s, pose["hl"], pose["hr"], dy, pose.get("hand_r", 6.5))
    torso_front(s, view_back, dy)
    if not arms_behind:
        arms_front(s, pose["hl"], pose["hr"], dy, pose.get("hand_r", 6.5))
    if view_back:
        head_back(s, cy=40 + dy)
    else:
        head_front(s, pose.get("face", "smile"), cy=40 + dy)
    for sp in pose.get("sparkles", []):
        sparkle(s, *sp)
    return s


# --- profile (facing left) ------------------------------------------------------------------------


def head_side(s, face="smile", cx=62, cy=40):
    s.circle(cx, cy, 25, fill=SKIN, stroke=INK, stroke_width=OUT)
    s.path(f"M{cx + 6} {cy - 6} L{cx + 25} {cy - 6} Q{cx + 27} {cy + 12} {cx + 17} {cy + 20} "
           f"Q{cx + 10} {cy + 14} {cx + 9} {cy + 4} Z", fill=HAIR)
    s.circle(cx, cy, 25, fill="none", stroke=INK, stroke_width=OUT)
    s.path(f"M{cx + 4} {cy + 4} Q{cx + 10} {cy + 2} {cx + 11} {cy + 9} Q{cx + 10} {cy + 15} {cx + 4} {cy + 13}",
           fill=SKIN, stroke=SKIN_LO, stroke_width=2.2, stroke_linecap="round")
    s.ellipse(cx - 10, cy + 15, 4.2, 2.8, fill=CHEEK, opacity=0.55)
    if face == "effort":
        s.path(f"M{cx - 19} {cy + 3} L{cx - 12} {cy + 6} L{cx - 19} {cy + 9}", fill="none", stroke=EYE,
               stroke_width=3, stroke_linecap="round", stroke_linejoin="round")
        s.path(f"M{cx - 21} {cy + 17} L{cx - 14} {cy + 17}", stroke=INK, stroke_width=2.6, stroke_linecap="round")
    else:
        s.ellipse(cx - 13, cy + 6.5, 3.4, 4.6, fill=EYE)
        s.circle(cx - 12, cy + 5, 1.3, fill=WHITE)
        s.path(f"M{cx - 21} {cy + 15} Q{cx - 17} {cy + 19} {cx - 13} {cy + 16}", fill="none", stroke=INK,
               stroke_width=2.6, stroke_linecap="round")
    # hat with the visor to the front
    top, by = cy - 30, cy - 8
    s.path(f"M{cx - 27} {by + 4} C{cx - 27} {top - 2} {cx + 28} {top - 2} {cx + 28} {by + 4} Z", fill=HAT,
           stroke=INK, stroke_width=OUT, stroke_linejoin="round")
    s.path(f"M{cx - 3} {top + 1.5} Q{cx + 14} {top + 4} {cx + 20} {by + 2} L{cx + 12} {by + 2} "
           f"Q{cx + 8} {top + 8} {cx - 3} {top + 6} Z", fill=HAT_LO)
    s.ellipse(cx - 12, top + 12, 6, 4, fill=HAT_HI, transform=f"rotate(-30 {cx - 12} {top + 12})")
    s.path(f"M{cx + 29} {by + 4.5} L{cx + 29} {by + 4.5} Q{cx + 29} {by} {cx + 25} {by} L{cx - 34} {by} "
           f"Q{cx - 42} {by + 4.5} {cx - 34} {by + 9} L{cx + 25} {by + 9} Q{cx + 29} {by + 9} {cx + 29} {by + 4.5} Z",
           fill=HAT, stroke=INK, stroke_width=OUT, stroke_linejoin="round")
    s.rect(cx - 33, by + 2, 56, 2.6, rx=1.3, fill=HAT_HI)


def torso_side(s):
    s.rect(47, 58, 34, 38, rx=14, fill=SHIRT, stroke=INK, stroke_width=OUT)
    s.path("M48.5 80 L79.5 80 L79.5 82 Q79.5 94.2 67 94.2 L61 94.2 Q48.5 94.2 48.5 82 Z", fill=OVERALL)
    s.path("M48.5 66 L58 66 L58 82 L48.5 82 Z", fill=OVERALL)
    s.path("M56 67 L64 59", stroke=OVERALL, stroke_width=6, stroke_linecap="round")
    s.circle(55, 68, 2.2, fill=HAT)
    s.rect(64, 84, 9, 6, rx=2, fill=OVERALL_LO)
    s.rect(47, 58, 34, 38, rx=14, fill="none", stroke=INK, stroke_width=OUT)


def legs_side(s, near_foot, far_foot):
    hip_far, hip_near = (67, 88), (61, 88)
    for hip, foot, col in ((hip_far, far_foot, OVERALL_LO), (hip_near, near_foot, OVERALL)):
        knee = ((hip[0] + foot[0]) / 2 - 2, (hip[1] + foot[1]) / 2)
        limb(s, [hip, knee, (foot[0], foot[1] - 6)], col, 13)
        boot(s, foot[0], foot[1], forward=-8)


def side(pose):
    """Facing left; the caller mirrors it for facing right."""
    s = Svg(128, 128)
    sx = pose.get("sx", 0)
    lean = pose.get("lean", 0)
    shadow(s, 1.0, 64 + sx)
    with s.group(f"translate({sx} {pose.get('dy', 0)})"):
        legs_side(s, pose["near_foot"], pose["far_foot"])
        with s.group(f"rotate({lean} 64 92)"):
            far_h = pose["far_hand"]
            limb(s, [(66, 66), far_h], SHIRT_LO)
            hand(s, *far_h)
            torso_side(s)
            near_h = pose["near_hand"]
            limb(s, [(62, 67), ((62 + near_h[0]) / 2 + 2, (67 + near_h[1]) / 2 + 2), near_h], SHIRT)
            hand(s, *near_h)
            head_side(s, pose.get("face", "smile"))
    return s


def mirrored(svg):
    body = svg.body
    svg.body = ['<g transform="matrix(-1 0 0 1 128 0)">'] + body + ["</g>"]
    return svg


# --- poses ----------------------------------------------------------------------------------------

IDLE_FRONT = dict(hl=(38, 88), hr=(90, 88))
WALK_FRONT = [
    dict(lift_l=6, hl=(37, 89), hr=(88, 82)),
    dict(dy=-2, hl=(38, 86), hr=(90, 86)),
    dict(lift_r=6, hl=(40, 82), hr=(91, 89)),
    dict(dy=-2, hl=(38, 86), hr=(90, 86)),
]
PUSH_DOWN = [
    dict(dy=5, lift_l=5, hl=(46, 88), hr=(82, 88), hand_r=8.5, face="effort"),
    dict(dy=5, lift_r=5, hl=(46, 89), hr=(82, 89), hand_r=8.5, face="effort"),
]
PUSH_UP = [
    dict(dy=-4, lift_l=5, hl=(42, 8), hr=(86, 8), back=True, arms_behind=True),
    dict(dy=-4, lift_r=5, hl=(42, 7), hr=(86, 7), back=True, arms_behind=True),
]
WIN = [
    dict(dy=-8, lift_l=3, lift_r=3, hl=(28, 24), hr=(100, 24), face="happy", shadow=0.8,
         sparkles=[(16, 14, 7), (112, 46, 5)]),
    dict(dy=2, hl=(30, 74), hr=(98, 74), face="happy"),
    dict(dy=-8, lift_r=8, hl=(30, 30), hr=(96, 16), face="happy", shadow=0.8,
         sparkles=[(112, 12, 7), (14, 50, 5)]),
    dict(hl=(40, 86), hr=(98, 20), face="happy", sparkles=[(20, 20, 5)]),
]

IDLE_SIDE = dict(near_foot=(58, 112), far_foot=(70, 112), near_hand=(60, 88), far_hand=(70, 86))
WALK_SIDE = [
    dict(near_foot=(44, 112), far_foot=(82, 110), near_hand=(76, 84), far_hand=(50, 82)),
    dict(dy=-2, near_foot=(60, 112), far_foot=(70, 104), near_hand=(62, 88), far_hand=(66, 88)),
    dict(near_foot=(80, 110), far_foot=(46, 112), near_hand=(46, 82), far_hand=(78, 84)),
    dict(dy=-2, near_foot=(66, 104), far_foot=(60, 112), near_hand=(62, 88), far_hand=(66, 88)),
]
PUSH_SIDE = [
    dict(sx=-8, lean=-12, near_foot=(48, 112), far_foot=(88, 112), near_hand=(26, 72), far_hand=(30, 64),
         face="effort"),
    dict(sx=-8, lean=-12, near_foot=(82, 112), far_foot=(52, 110), near_hand=(25, 73), far_hand=(29, 65),
         face="effort"),
]


def sprites():
    out = {}
    views = {
        "Down": lambda p: front(dict(p)),
        "Up": lambda p: front(dict(p, back=True)),
        "Left": lambda p: side(p),
        "Right": lambda p: mirrored(side(p)),
    }
    for facing, draw in views.items():
        sideways = facing in ("Left", "Right")
        idle = IDLE_SIDE if sideways else IDLE_FRONT
        walk = WALK_SIDE if sideways else WALK_FRONT
        push = PUSH_SIDE if sideways else (PUSH_UP if facing == "Up" else PUSH_DOWN)
        out[f"Worker_{facing}_Idle"] = (lambda d=draw, p=idle: d(p))
        for i, p in enumerate(walk, 1):
            out[f"Worker_{facing}_Walk{i}"] = (lambda d=draw, p=p: d(p))
        for i, p in enumerate(push, 1):
            if facing == "Up":
                out[f"Worker_{facing}_Push{i}"] = (lambda p=p: front(dict(p)))
            else:
                out[f"Worker_{facing}_Push{i}"] = (lambda d=draw, p=p: d(p))
    for i, p in enumerate(WIN, 1):
        out[f"Worker_Win{i}"] = (lambda p=p: front(dict(p)))
    return out


SPRITES = sprites()
