"""Play-field cells: floor, wall, target, crates and the 3D cube faces (128 x 128 each)."""

import random

from palette import *
from svg import Svg

CELL = 128


def floor():
    s = Svg(CELL, CELL)
    s.rect(0, 0, 128, 128, fill=FLOOR_GROUT)
    s.rect(3, 3, 122, 122, rx=12, fill=FLOOR)
    # soft light from the top left: a lighter upper face and a faint lower lip
    s.path("M3 60 L3 15 Q3 3 15 3 L113 3 Q125 3 125 15 L125 30 Q70 34 3 60 Z", fill=FLOOR_TOP)
    s.rect(9, 117, 110, 4, rx=2, fill=FLOOR_GROUT, opacity=0.55)
    rnd = random.Random(11)
    for _ in range(7):
        x, y = rnd.uniform(18, 110), rnd.uniform(18, 108)
        s.ellipse(x, y, rnd.uniform(1.6, 3.2), rnd.uniform(1.2, 2.2), fill=FLOOR_FLECK)
    return s


def _bricks(s, top_light=True):
    s.rect(0, 0, 128, 128, fill=WALL_MORTAR)
    rows = 4
    h = 32
    for r in range(rows):
        y = r * h
        off = 0 if r % 2 == 0 else -32
        for i in range(3):
            x = off + i * 64
            col = WALL_BRICK if (r + i) % 3 else WALL_BRICK_ALT
            bx, by, bw, bh = x + 2.5, y + 2.5, 59, 27
            s.rect(bx, by, bw, bh, rx=5, fill=WALL_BRICK_LO)
            s.rect(bx, by, bw, bh - 5, rx=5, fill=col)
            if top_light:
                s.rect(bx + 4, by + 2.5, bw - 8, 4, rx=2, fill=WALL_BRICK_HI)
    return s


def wall():
    return _bricks(Svg(CELL, CELL))


def wall_side():
    s = _bricks(Svg(CELL, CELL))
    # sides of the 3D wall blocks sit a little darker than the lit tops
    s.rect(0, 0, 128, 128, fill=SHADOW, opacity=0.18)
    s.rect(0, 0, 128, 6, fill=WALL_BRICK_HI, opacity=0.8)
    return s


def target():
    s = Svg(CELL, CELL)
    s.circle(64, 64, 44, fill=TARGET_GLOW, opacity=0.22)
    s.circle(64, 64, 33, fill="none", stroke=TARGET_DARK, stroke_width=11, opacity=0.35, transform="translate(0 2)")
    s.circle(64, 64, 33, fill="none", stroke=TARGET, stroke_width=10)
    s.circle(64, 64, 13, fill=TARGET_DARK, opacity=0.35, transform="translate(0 2)")
    s.circle(64, 64, 13, fill=TARGET)
    s.path("M40 52 A27 27 0 0 1 60 37", fill="none", stroke=WHITE, stroke_width=3.5, stroke_linecap="round", opacity=0.55)
    return s


def _crate_body(s, x0, y0, size, frame=WOOD_FRAME, frame_hi=WOOD_FRAME_HI, frame_lo=WOOD_FRAME_LO,
                panel=WOOD_PANEL, panel_hi=WOOD_PANEL_HI, seam=WOOD_SEAM, ink=WOOD_INK, brace=True, rx=12):
    """A wooden crate seen from above-front, filling the square (x0, y0, size)."""
    k = size / 112.0

    def X(v):
        return x0 + v * k

    def Y(v):
        return y0 + v * k

    t = 17 * k  # frame thickness
    s.rect(X(0), Y(0), size, size, rx=rx * k, fill=ink)
    s.rect(X(3), Y(3), size - 6 * k, size - 6 * k, rx=(rx - 3) * k, fill=frame_lo)
    s.rect(X(3), Y(3), size - 6 * k, size - 11 * k, rx=(rx - 3) * k, fill=frame)
    s.rect(X(9), Y(6), size - 18 * k, 5 * k, rx=2.5 * k, fill=frame_hi)
    # inner panel with planks
    ix, iy, iw = X(3) + t, Y(3) + t, size - 6 * k - 2 * t
    ih = iw - 4 * k
    s.rect(ix - 1.5 * k, iy - 1.5 * k, iw + 3 * k, ih + 3 * k, rx=4 * k, fill=ink)
    s.rect(ix, iy, iw, ih, rx=3 * k, fill=panel)
    for j in range(1, 3):
        yy = iy + ih * j / 3
        s.rect(ix, yy - 1.5 * k, iw, 3 * k, fill=seam)
    for j in range(3):
        yy = iy + ih * j / 3
        s.rect(ix + 3 * k, yy + 3 * k, iw - 6 * k, 3 * k, rx=1.5 * k, fill=panel_hi)
    if brace:
        # diagonal brace from the lower left to the upper right corner of the panel
        w = 9 * k
        p = [(ix, iy + ih - w), (ix + iw - w, iy), (ix + iw, iy), (ix + iw, iy + w), (ix + w, iy + ih), (ix, iy + ih)]
        s.polygon(p, fill=frame, stroke=ink, stroke_width=3 * k, stroke_linejoin="round")
        s.polygon([(ix + 2 * k, iy + ih - w - 1 * k), (ix + iw - w - 1 * k, iy + 2 * k), (ix + iw - w + 4 * k, iy + 2 * k),
                   (ix + 5 * k, iy + ih - w + 4 * k)], fill=frame_hi, opacity=0.8)
    # nails in the frame corners
    for cx, cy in ((X(11.5), Y(11.5)), (X(100.5), Y(11.5)), (X(11.5), Y(97)), (X(100.5), Y(97))):
        s.circle(cx, cy, 3.2 * k, fill=NAIL)
        s.circle(cx - 0.8 * k, cy - 0.8 * k, 1.2 * k, fill=frame_hi)


def box():
    s = Svg(CELL, CELL)
    s.rect(10, 16, 112, 110, rx=14, fill=SHADOW, opacity=0.22)
    _crate_body(s, 8, 6, 112)
    return s


def box_on_target():
    s = Svg(CELL, CELL)
    # green glow where the crate meets its target
    s.rect(1, 1, 126, 126, rx=20, fill=GOOD_LIGHT, opacity=0.45)
    s.rect(4, 4, 120, 120, rx=18, fill="none", stroke=GOOD, stroke_width=5)
    s.rect(14, 18, 104, 104, rx=14, fill=SHADOW, opacity=0.22)
    _crate_body(s, 12, 10, 104, frame="#D98A34", frame_hi="#F2AE5C", panel="#F7C46C", panel_hi="#FCD893",
                brace=False)
    # a green band across the crate and a check badge in the middle
    s.rect(15, 54, 98, 20, fill=WOOD_INK)
    s.rect(15, 56, 98, 16, fill=GOOD)
    s.rect(15, 56, 98, 5, fill=GOOD_LIGHT, opacity=0.7)
    s.circle(64, 66, 23, fill=WOOD_INK)
    s.circle(64, 64, 21, fill=GOOD_DARK)
    s.circle(64, 62, 19, fill=GOOD)
    s.path("M53 63 L61 71 L76 55", fill="none", stroke=GOOD_DARK, stroke_width=8.5, stroke_linecap="round",
           stroke_linejoin="round", transform="translate(0 2)")
    s.path("M53 63 L61 71 L76 55", fill="none", stroke=WHITE, stroke_width=7.5, stroke_linecap="round",
           stroke_linejoin="round")
    return s


def box_side():
    s = Svg(CELL, CELL)
    _crate_body(s, 0, 0, 128, rx=6)
    return s


SPRITES = {
    "Floor": floor,
    "Wall": wall,
    "Target": target,
    "Box": box,
    "BoxOnTarget": box_on_target,
    "BoxSide": box_side,
    "WallSide": wall_side,
}
