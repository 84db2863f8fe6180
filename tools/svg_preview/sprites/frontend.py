"""Start-scene art: title background and emblem, pack cards, level tiles, loading bar."""

import math
import random

import field
import ui
import worker
from palette import *
from svg import Svg, rounded_star_path


def embed(s, other, transform):
    """Draws another sprite's shapes into s under a transform (nanosvg has no <use>)."""
    s.defs.extend(other.defs)
    with s.group(transform):
        for item in other.body:
            s.add(item)


def crate(s, x, y, size, rot=0, opacity=None):
    tr = f"rotate({rot} {x + size / 2:.1f} {y + size / 2:.1f})"
    if opacity is not None:
        # flat faded crate for the far background (nested group opacity is not supported)
        with s.group(tr):
            s.rect(x, y, size, size, rx=size * 0.1, fill=WHITE, opacity=opacity)
            s.rect(x + size * 0.18, y + size * 0.18, size * 0.64, size * 0.64, rx=size * 0.04, fill=WHITE,
                   opacity=opacity * 0.8)
        return
    with s.group(tr):
        s.rect(x + size * 0.03, y + size * 0.09, size, size * 0.98, rx=size * 0.12, fill=SHADOW, opacity=0.25)
        field._crate_body(s, x, y, size)


def title_background():
    W, H = 1920, 1080
    s = Svg(W, H)
    sky = s.linear([(0, "#4C6FE0"), (0.55, "#6C8FF2"), (1, "#A3C4FF")])
    s.rect(0, 0, W, H, fill=sky)
    cx, cy = 960, 470
    # sun rays from the middle
    for i in range(18):
        a0 = math.radians(i * 20 - 90)
        a1 = a0 + math.radians(9)
        R = 1500
        s.polygon([(cx, cy), (cx + R * math.cos(a0), cy + R * math.sin(a0)), (cx + R * math.cos(a1), cy + R * math.sin(a1))],
                  fill=WHITE, opacity=0.06)
    glow = s.radial([(0, WHITE, 0.55), (0.45, WHITE, 0.14), (1, WHITE, 0)], cx=cx, cy=cy, r=620,
                    units="userSpaceOnUse")
    s.rect(0, 0, W, H, fill=glow)
    # soft clouds
    for (x, y, k) in ((230, 190, 1.0), (1650, 150, 1.2), (1420, 330, 0.7), (520, 360, 0.6)):
        for dx, dy, r in ((-60, 10, 48), (0, -14, 64), (66, 6, 50), (120, 18, 36), (-110, 22, 32)):
            s.circle(x + dx * k, y + dy * k, r * k, fill=WHITE, opacity=0.5)
        s.rect(x - 130 * k, y + 10 * k, 290 * k, 44 * k, rx=22 * k, fill=WHITE, opacity=0.5)
    # far floating crates and diamonds
    rnd = random.Random(7)
    for _ in range(14):
        x, y = rnd.uniform(40, 1880), rnd.uniform(60, 700)
        if abs(x - cx) < 420 and abs(y - cy) < 300:
            continue
        crate(s, x, y, rnd.uniform(40, 80), rnd.uniform(-25, 25), opacity=0.16)
    # ground: the game's floor tiles behind a low brick kerb
    gy = 842
    s.rect(0, gy, W, H - gy, fill=FLOOR_GROUT)
    tile = 120
    for i in range(W // tile + 1):
        for j in range(2):
            x, y = i * tile, gy + 30 + j * tile
            s.rect(x + 4, y + 4, tile - 8, tile - 8, rx=14, fill=FLOOR)
            s.rect(x + 4, y + 4, tile - 8, 26, rx=12, fill=FLOOR_TOP)
    fade = s.linear([(0, SHADOW, 0.05), (1, SHADOW, 0.3)])
    s.rect(0, gy, W, H - gy, fill=fade)
    s.rect(0, gy - 8, W, 38, fill=WALL_MORTAR)
    for i in range(W // 96 + 2):
        s.rect(i * 96 - 30 + 3, gy - 5, 90, 30, rx=6, fill=WALL_BRICK_LO)
        s.rect(i * 96 - 30 + 3, gy - 5, 90, 25, rx=6, fill=WALL_BRICK)
        s.rect(i * 96 - 30 + 9, gy - 2, 78, 6, rx=3, fill=WALL_BRICK_HI)
    s.rect(0, gy + 30, W, 12, fill=SHADOW, opacity=0.2)
    # foreground crates, kept inside the 4:3 middle on the inner side
    for (x, y, size, rot) in ((70, 640, 210, -6), (250, 720, 130, 8), (1610, 620, 230, 5), (1470, 730, 120, -9),
                              (330, 560, 96, 14), (1400, 600, 84, -12)):
        crate(s, x, y, size, rot)
    # diamonds and sparkles
    for (x, y, k) in ((430, 250, 0.7), (1500, 250, 0.8), (300, 470, 0.45), (1690, 480, 0.5)):
        ui.diamond_shape(s, x, y, k)
    for (x, y, r) in ((520, 160, 14), (1380, 170, 18), (1760, 330, 12), (160, 380, 12), (1230, 760, 10),
                      (700, 780, 12)):
        s.path(f"M{x} {y - r} Q{x + r * .2} {y - r * .2} {x + r} {y} Q{x + r * .2} {y + r * .2} {x} {y + r} "
               f"Q{x - r * .2} {y + r * .2} {x - r} {y} Q{x - r * .2} {y - r * .2} {x} {y - r} Z", fill=WHITE,
               opacity=0.9)
    # gentle vignette
    vig = s.radial([(0.55, SHADOW, 0), (1, SHADOW, 0.35)], cx=cx, cy=540, r=1150, units="userSpaceOnUse")
    s.rect(0, 0, W, H, fill=vig)
    return s


def title_logo():
    s = Svg(512, 512)
    s.circle(256, 266, 236, fill=SHADOW, opacity=0.28)
    s.circle(256, 256, 236, fill=WOOD_FRAME_LO, stroke=INK, stroke_width=8)
    s.circle(256, 248, 222, fill=WOOD_FRAME)
    s.circle(256, 248, 222, fill="none", stroke=WOOD_FRAME_HI, stroke_width=6, opacity=0.7)
    bg = s.radial([(0, "#FFFBEF"), (0.65, "#FFEFC6"), (1, "#FFD98A")], cx=0.5, cy=0.4, r=0.6)
    s.circle(256, 250, 196, fill=bg, stroke=INK, stroke_width=6)
    # floor line and target glow under the crate
    s.ellipse(300, 372, 120, 24, fill=TARGET_GLOW, opacity=0.35)
    s.ellipse(300, 372, 92, 17, fill="none", stroke=TARGET, stroke_width=8)
    crate(s, 222, 196, 170, 0)
    # the worker pushing from the left, drawn larger
    man = worker.mirrored(worker.side(worker.PUSH_SIDE[0]))
    embed(s, man, "translate(46 150) scale(1.75)")
    for (x, y, r) in ((406, 140, 20), (150, 120, 13), (420, 226, 10)):
        worker.sparkle(s, x, y, r)
    return s


CRATE_STACKS = {
    1: [(0, 0)],
    2: [(-0.52, 0), (0.52, 0)],
    3: [(-0.52, 0.45), (0.52, 0.45), (0, -0.55)],
    4: [(-0.52, 0.5), (0.52, 0.5), (-0.52, -0.52), (0.52, -0.52)],
    5: [(-1.04, 0.5), (0, 0.5), (1.04, 0.5), (-0.52, -0.52), (0.52, -0.52)],
}


def pack_card(n):
    face, lip, light = PACKS[n - 1]
    s = Svg(720, 240)
    s.rect(8, 18, 708, 220, rx=44, fill=SHADOW, opacity=0.25)
    s.rect(4, 4, 712, 226, rx=44, fill=lip, stroke=INK, stroke_width=5)
    s.rect(9, 8, 702, 208, rx=40, fill=face)
    s.rect(40, 16, 640, 30, rx=15, fill=WHITE, opacity=0.2)
    # a faint diagonal stripe pattern on the right
    for i in range(7):
        x = 420 + i * 44
        s.polygon([(x, 8), (x + 22, 8), (x - 40, 216), (x - 62, 216)], fill=WHITE, opacity=0.06)
    # emblem: crates stacked by difficulty
    s.circle(124, 116, 90, fill=lip, opacity=0.5)
    s.circle(124, 112, 88, fill=light, stroke=INK, stroke_width=5)
    size = {1: 92, 2: 70, 3: 60, 4: 60, 5: 50}[n]
    for (dx, dy) in CRATE_STACKS[n]:
        x = 124 + dx * size - size / 2
        y = 112 + dy * size - size / 2 + (6 if n in (1, 2) else 0)
        s.rect(x + 2, y + 6, size, size, rx=size * 0.12, fill=SHADOW, opacity=0.22)
        field._crate_body(s, x, y, size)
    # difficulty pips
    for i in range(5):
        x = 560 + i * 30
        s.circle(x, 186, 10, fill=INK, opacity=0.25, transform="translate(0 2)")
        s.circle(x, 186, 10, fill=WHITE if i < n else lip, stroke=INK, stroke_width=3)
    return s


def level_tile(colours, done=False):
    face, lip, light = colours
    s = Svg(256, 256)
    s.rect(8, 14, 244, 240, rx=38, fill=SHADOW, opacity=0.25)
    s.rect(4, 4, 248, 244, rx=38, fill=lip, stroke=INK, stroke_width=5)
    s.rect(9, 8, 238, 228, rx=34, fill=face)
    if done:
        s.rect(9, 8, 238, 228, rx=34, fill="none", stroke=GOLD, stroke_width=8)
        shine = s.radial([(0, WHITE, 0.9), (0.6, WHITE, 0.25), (1, WHITE, 0)], cx=128, cy=112, r=110,
                         units="userSpaceOnUse")
        s.rect(22, 20, 212, 194, rx=24, fill=shine)
        for i in range(12):
            a0 = math.radians(i * 30)
            a1 = a0 + math.radians(12)
            s.polygon([(128, 112), (128 + 96 * math.cos(a0), 112 + 96 * math.sin(a0)),
                       (128 + 96 * math.cos(a1), 112 + 96 * math.sin(a1))], fill=WHITE, opacity=0.22)
    s.rect(22, 20, 212, 194, rx=24, fill=light, opacity=0.45)
    s.rect(36, 14, 184, 12, rx=6, fill=WHITE, opacity=0.28)
    return s


def blank_image():
    s = Svg(64, 64)
    s.rect(0, 0, 64, 64, fill=WHITE, opacity=0)
    return s


def loading_back():
    s = Svg(900, 72)
    s.rect(0, 4, 900, 68, rx=34, fill=SHADOW, opacity=0.25)
    s.rect(2, 2, 896, 64, rx=32, fill=HUD, stroke=INK, stroke_width=4)
    s.rect(12, 10, 876, 48, rx=24, fill="#141830")
    s.rect(12, 50, 876, 8, rx=4, fill=WHITE, opacity=0.06)
    return s


def loading_fill():
    s = Svg(845, 48)
    g = s.linear([(0, "#8CF08A"), (0.5, "#43C96B"), (1, "#2AA558")])
    s.rect(0, 0, 845, 48, rx=22, fill=g)
    s.rect(14, 6, 817, 11, rx=5.5, fill=WHITE, opacity=0.4)
    return s


SPRITES = {
    "TitleBackground": title_background,
    "TitleLogo": title_logo,
    "BlankImage": blank_image,
    "LoadingBarBack": loading_back,
    "LoadingBarFill": loading_fill,
    "DonePack1": lambda: level_tile(("#FFE7A3", GOLD_LO, "#FFF6D8"), done=True),
}
for _n in range(1, 6):
    SPRITES[f"PackCard{_n}"] = (lambda n=_n: pack_card(n))
    SPRITES[f"UnLockPack{_n}"] = (lambda n=_n: level_tile(PACKS[n - 1]))
