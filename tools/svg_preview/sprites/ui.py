"""Level-screen art: round buttons with icons, the pad, diamonds, stars, panels, toggles, confetti."""

import math

from palette import *
from svg import Svg, gear_path, poly_path, rounded_star_path

# --- icons (white glyphs centred on (cx, cy), about 60 units across) ----------------------------


def _stroke(s, d, col, w=11, **kw):
    s.path(d, fill="none", stroke=col, stroke_width=w, stroke_linecap="round", stroke_linejoin="round", **kw)


def icon_undo(s, col, cx=64, cy=60, face=None):
    _stroke(s, f"M{cx - 14} {cy - 10} L{cx + 6} {cy - 10} A17 17 0 0 1 {cx + 6} {cy + 24} L{cx - 10} {cy + 24}", col)
    s.polygon([(cx - 30, cy - 10), (cx - 12, cy - 26), (cx - 12, cy + 6)], fill=col, stroke=col, stroke_width=6,
              stroke_linejoin="round")


def icon_restart(s, col, cx=64, cy=60, face=None):
    r = 21
    a0, a1 = math.radians(-20), math.radians(-90)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    _stroke(s, f"M{x0:.2f} {y0:.2f} A{r} {r} 0 1 1 {x1 + 2:.2f} {y1:.2f}", col)
    # arrow head at the end of the clockwise arc, pointing along it
    s.polygon([(x1 + 19, y1), (x1 + 1, y1 - 15), (x1 + 1, y1 + 15)], fill=col, stroke=col, stroke_width=6,
              stroke_linejoin="round")


def icon_cube(s, col, cx=64, cy=60, face=None):
    r = 27
    top = [(cx, cy - r), (cx + r * 0.87, cy - r / 2), (cx, cy), (cx - r * 0.87, cy - r / 2)]
    left = [(cx - r * 0.87, cy - r / 2), (cx, cy), (cx, cy + r), (cx - r * 0.87, cy + r / 2)]
    right = [(cx, cy), (cx + r * 0.87, cy - r / 2), (cx + r * 0.87, cy + r / 2), (cx, cy + r)]
    s.polygon(top, fill=col, stroke=col, stroke_width=7, stroke_linejoin="round")
    s.polygon(left, fill=col, stroke=col, stroke_width=7, stroke_linejoin="round", opacity=0.78 if face else 1)
    s.polygon(right, fill=col, stroke=col, stroke_width=7, stroke_linejoin="round", opacity=0.55 if face else 1)
    if face:
        s.polyline([(cx - r * 0.87, cy - r / 2), (cx, cy), (cx + r * 0.87, cy - r / 2)], fill="none", stroke=face,
                   stroke_width=3.5, stroke_linejoin="round", stroke_linecap="round")
        s.line(cx, cy, cx, cy + r, stroke=face, stroke_width=3.5, stroke_linecap="round")


def icon_flat(s, col, cx=64, cy=60, face=None):
    s.rect(cx - 26, cy - 26, 52, 52, rx=8, fill="none", stroke=col, stroke_width=9)
    s.line(cx, cy - 24, cx, cy + 24, stroke=col, stroke_width=6)
    s.line(cx - 24, cy, cx + 24, cy, stroke=col, stroke_width=6)


def icon_gear(s, col, cx=64, cy=60, face=None):
    s.path(gear_path(cx, cy, 30, 22, teeth=8, tooth=0.38), fill=col, stroke=col, stroke_width=4,
           stroke_linejoin="round")
    s.circle(cx, cy, 10, fill=face or "#000000")


def icon_levels(s, col, cx=64, cy=60, face=None):
    for dx in (-14, 14):
        for dy in (-14, 14):
            s.rect(cx + dx - 11, cy + dy - 11, 22, 22, rx=5, fill=col)


def icon_star(s, col, cx=64, cy=62, face=None):
    s.path(rounded_star_path(cx, cy, 32, 14, round_=0.2), fill=col, stroke=col, stroke_width=3,
           stroke_linejoin="round")


def icon_video(s, col, cx=64, cy=60, face=None):
    s.rect(cx - 30, cy - 22, 60, 44, rx=10, fill=col)
    s.polygon([(cx - 8, cy - 12), (cx + 13, cy), (cx - 8, cy + 12)], fill=face or "#000000",
              stroke=face or "#000000", stroke_width=4, stroke_linejoin="round")


def icon_next(s, col, cx=64, cy=60, face=None):
    _stroke(s, f"M{cx - 24} {cy} L{cx + 12} {cy}", col, 12)
    s.polygon([(cx + 26, cy), (cx + 2, cy - 22), (cx + 2, cy + 22)], fill=col, stroke=col, stroke_width=8,
              stroke_linejoin="round")


def icon_back(s, col, cx=64, cy=60, face=None):
    _stroke(s, f"M{cx + 24} {cy} L{cx - 12} {cy}", col, 12)
    s.polygon([(cx - 26, cy), (cx - 2, cy - 22), (cx - 2, cy + 22)], fill=col, stroke=col, stroke_width=8,
              stroke_linejoin="round")


def icon_close(s, col, cx=64, cy=60, face=None):
    _stroke(s, f"M{cx - 19} {cy - 19} L{cx + 19} {cy + 19} M{cx + 19} {cy - 19} L{cx - 19} {cy + 19}", col, 13)


def icon_ok(s, col, cx=64, cy=60, face=None):
    _stroke(s, f"M{cx - 24} {cy + 1} L{cx - 7} {cy + 18} L{cx + 25} {cy - 16}", col, 13)


def icon_note(s, col, cx=48, cy=48, k=1.0):
    s.path(f"M{cx - 12 * k} {cy - 12 * k} L{cx + 16 * k} {cy - 19 * k} L{cx + 16 * k} {cy - 10 * k} "
           f"L{cx - 12 * k} {cy - 3 * k} Z", fill=col, stroke=col, stroke_width=3 * k, stroke_linejoin="round")
    s.rect(cx - 13.5 * k, cy - 12 * k, 5 * k, 27 * k, fill=col)
    s.rect(cx + 14.5 * k, cy - 19 * k, 5 * k, 27 * k, fill=col)
    s.ellipse(cx - 16 * k, cy + 15 * k, 8 * k, 6.5 * k, fill=col, transform=f"rotate(-20 {cx - 16 * k} {cy + 15 * k})")
    s.ellipse(cx + 12 * k, cy + 8 * k, 8 * k, 6.5 * k, fill=col, transform=f"rotate(-20 {cx + 12 * k} {cy + 8 * k})")


def icon_speaker(s, col, cx=48, cy=48, k=1.0):
    s.polygon([(cx - 22 * k, cy - 8 * k), (cx - 12 * k, cy - 8 * k), (cx + 2 * k, cy - 20 * k), (cx + 2 * k, cy + 20 * k),
               (cx - 12 * k, cy + 8 * k), (cx - 22 * k, cy + 8 * k)], fill=col, stroke=col, stroke_width=4 * k,
              stroke_linejoin="round")
    for r in (10, 19):
        a = math.radians(42)
        x0, y0 = cx + 4 * k + r * k * math.cos(-a), cy + r * k * math.sin(-a)
        x1, y1 = cx + 4 * k + r * k * math.cos(a), cy + r * k * math.sin(a)
        _stroke(s, f"M{x0:.2f} {y0:.2f} A{r * k} {r * k} 0 0 1 {x1:.2f} {y1:.2f}", col, 5 * k)


def icon_bulb(s, col, cx=64, cy=58, face=None):
    s.circle(cx, cy - 8, 21, fill=col)
    s.polygon([(cx - 14, cy + 4), (cx + 14, cy + 4), (cx + 10, cy + 16), (cx - 10, cy + 16)], fill=col, stroke=col,
              stroke_width=4, stroke_linejoin="round")
    s.rect(cx - 10, cy + 19, 20, 6, rx=3, fill=col)
    s.rect(cx - 7, cy + 27, 14, 5, rx=2.5, fill=col)
    if face:
        _stroke(s, f"M{cx - 9} {cy - 12} A10 10 0 0 1 {cx + 1} {cy - 21}", face, 4)


ICONS = {
    "BtnHint": (icon_bulb, BTN_GOLD),
    "BtnUndo": (icon_undo, BTN_ORANGE),
    "BtnRestart": (icon_restart, BTN_ORANGE),
    "Btn3D": (icon_cube, BTN_PURPLE),
    "Btn2D": (icon_flat, BTN_PURPLE),
    "BtnSettings": (icon_gear, BTN_SLATE),
    "BtnMenu": (icon_levels, BTN_BLUE),
    "BtnRate": (icon_star, BTN_GOLD),
    "BtnVideo": (icon_video, BTN_PINK),
    "BtnNext": (icon_next, BTN_GREEN),
    "BtnClose": (icon_close, BTN_RED),
    "BtnOk": (icon_ok, BTN_GREEN),
    "BtnBack": (icon_back, BTN_BLUE),
}


def round_button(icon, colours, badge=False):
    face, lip, hi = colours
    s = Svg(128, 128)
    s.circle(64, 67, 59, fill=SHADOW, opacity=0.25)
    s.circle(64, 63, 58, fill=lip, stroke=INK, stroke_width=4)
    s.circle(64, 58, 52, fill=face)
    s.path("M22 52 A42 42 0 0 1 106 52 Q64 36 22 52 Z", fill=hi, opacity=0.55)
    with s.group("translate(0 3.5)"):
        icon(s, lip, face=lip)
    icon(s, WHITE, face=face)
    if badge:
        diamond_shape(s, 100, 100, 0.26)
    return s


def pill_button(w, h, colours):
    """A wide blank button face; the caller draws its caption on top."""
    face, lip, hi = colours
    r = h / 2 - 4
    s = Svg(w, h)
    s.rect(4, 10, w - 8, h - 12, rx=r, fill=SHADOW, opacity=0.25)
    s.rect(4, 4, w - 8, h - 12, rx=r, fill=lip, stroke=INK, stroke_width=4)
    s.rect(8, 6, w - 16, h - 22, rx=r - 4, fill=face)
    s.rect(r * 0.7, 12, w - 1.4 * r, (h - 22) * 0.32, rx=(h - 22) * 0.16, fill=hi, opacity=0.5)
    return s


# --- pad ------------------------------------------------------------------------------------------


def pad_button(rot):
    s = Svg(128, 128)
    s.circle(64, 66, 58, fill=SHADOW, opacity=0.18)
    s.circle(64, 64, 58, fill=WHITE, opacity=0.26)
    s.circle(64, 64, 55, fill="none", stroke=WHITE, stroke_width=5, opacity=0.75)
    s.circle(64, 64, 44, fill=WHITE, opacity=0.14)
    arrow = [(64, 30), (94, 66), (76, 66), (76, 92), (52, 92), (52, 66), (34, 66)]
    with s.group(f"rotate({rot} 64 64)"):
        with s.group("translate(0 3)"):
            s.polygon(arrow, fill=SHADOW, opacity=0.3, stroke=SHADOW, stroke_width=8, stroke_linejoin="round")
        s.polygon(arrow, fill=WHITE, stroke=WHITE, stroke_width=8, stroke_linejoin="round", opacity=0.95)
    return s


def pad_base():
    s = Svg(384, 384)
    s.circle(192, 196, 186, fill=SHADOW, opacity=0.16)
    s.circle(192, 192, 186, fill=HUD, opacity=0.32)
    s.circle(192, 192, 180, fill="none", stroke=WHITE, stroke_width=4, opacity=0.35)
    s.circle(192, 192, 34, fill=WHITE, opacity=0.18)
    return s


# --- diamond, stars, check, lock ------------------------------------------------------------------


def diamond_shape(s, cx, cy, k=1.0):
    """A cut gem about 104 x 88 units at k = 1, centred on (cx, cy)."""

    def P(x, y):
        return (cx + x * k, cy + y * k)

    crown = [P(-26, -38), P(26, -38), P(52, -12), P(-52, -12)]
    outline = [P(-26, -38), P(26, -38), P(52, -12), P(0, 46), P(-52, -12)]
    s.polygon(outline, fill=DIAMOND_INK, stroke=DIAMOND_INK, stroke_width=8 * k, stroke_linejoin="round")
    s.polygon(crown, fill=DIAMOND)
    s.polygon([P(-26, -38), P(-10, -12), P(-52, -12)], fill=DIAMOND_HI)
    s.polygon([P(-10, -12), P(10, -12), P(0, -38)], fill=DIAMOND_HI, opacity=0.6)
    s.polygon([P(26, -38), P(52, -12), P(10, -12)], fill=DIAMOND_LO, opacity=0.7)
    s.polygon([P(-52, -12), P(-10, -12), P(0, 46)], fill=DIAMOND)
    s.polygon([P(-10, -12), P(10, -12), P(0, 46)], fill=DIAMOND_HI, opacity=0.75)
    s.polygon([P(10, -12), P(52, -12), P(0, 46)], fill=DIAMOND_LO)
    s.path(f"M{P(-40, -20)[0]} {P(-40, -20)[1]} L{P(-24, -32)[0]} {P(-24, -32)[1]}", stroke=WHITE,
           stroke_width=4 * k, stroke_linecap="round", opacity=0.9)


def diamond():
    s = Svg(128, 128)
    s.ellipse(64, 118, 34, 6, fill=SHADOW, opacity=0.2)
    diamond_shape(s, 64, 62)
    s.path("M100 20 Q102 28 110 30 Q102 32 100 40 Q98 32 90 30 Q98 28 100 20 Z", fill=WHITE, opacity=0.95)
    return s


def star_shape(s, cx, cy, r, filled=True):
    d = rounded_star_path(cx, cy, r, r * 0.5, round_=0.16)
    if filled:
        s.path(d, fill=GOLD_INK, stroke=INK, stroke_width=r * 0.09, stroke_linejoin="round",
               transform=f"translate(0 {r * 0.07:.2f})")
        s.path(d, fill=GOLD, stroke=INK, stroke_width=r * 0.09, stroke_linejoin="round")
        # lighter left half and a shine
        inner = rounded_star_path(cx, cy, r * 0.72, r * 0.36, round_=0.2)
        s.path(inner, fill=GOLD_HI, opacity=0.55)
        s.ellipse(cx - r * 0.3, cy - r * 0.22, r * 0.12, r * 0.2, fill=WHITE, opacity=0.85,
                  transform=f"rotate(35 {cx - r * 0.3:.2f} {cy - r * 0.22:.2f})")
    else:
        s.path(d, fill=STAR_EMPTY_LO, stroke=INK, stroke_width=r * 0.09, stroke_linejoin="round",
               transform=f"translate(0 {r * 0.07:.2f})", opacity=0.9)
        s.path(d, fill=STAR_EMPTY, stroke=INK, stroke_width=r * 0.09, stroke_linejoin="round")
        inner = rounded_star_path(cx, cy + r * 0.05, r * 0.62, r * 0.31, round_=0.2)
        s.path(inner, fill=STAR_EMPTY_LO, opacity=0.6)


def star(filled):
    s = Svg(128, 128)
    star_shape(s, 64, 66, 56, filled)
    return s


def stars_row(n):
    s = Svg(288, 112)
    places = [(54, 64, 40), (144, 54, 50), (234, 64, 40)]
    for i, (x, y, r) in enumerate(places):
        star_shape(s, x, y, r, i < n)
    return s


def check_mark():
    s = Svg(64, 64)
    s.circle(32, 34, 28, fill=SHADOW, opacity=0.22)
    s.circle(32, 32, 28, fill=GOOD_DARK, stroke=INK, stroke_width=3.5)
    s.circle(32, 29.5, 24, fill=GOOD)
    _stroke(s, "M20 32 L28.5 40.5 L45 24", WHITE, 7.5)
    return s


def lock():
    s = Svg(96, 96)
    s.ellipse(48, 90, 28, 5, fill=SHADOW, opacity=0.2)
    s.path("M29 46 L29 32 A19 19 0 0 1 67 32 L67 46", fill="none", stroke=INK, stroke_width=15,
           stroke_linecap="round")
    s.path("M29 46 L29 32 A19 19 0 0 1 67 32 L67 46", fill="none", stroke="#A9B1C8", stroke_width=8,
           stroke_linecap="round")
    s.rect(16, 40, 64, 46, rx=12, fill=GOLD_LO, stroke=INK, stroke_width=4)
    s.rect(19, 42, 58, 36, rx=10, fill=GOLD)
    s.rect(24, 46, 48, 6, rx=3, fill=GOLD_HI, opacity=0.8)
    s.circle(48, 60, 6.5, fill=INK)
    s.path("M45 62 L43 74 L53 74 L51 62 Z", fill=INK)
    return s


# --- panels and toggles ---------------------------------------------------------------------------


def popup_panel():
    s = Svg(256, 256)
    s.rect(6, 14, 244, 238, rx=44, fill=SHADOW, opacity=0.28)
    s.rect(4, 4, 248, 244, rx=44, fill=PANEL_RIM, stroke=INK, stroke_width=4)
    s.rect(14, 14, 228, 222, rx=34, fill=PANEL_EDGE)
    s.rect(14, 14, 228, 216, rx=34, fill=PANEL_FACE)
    return s


def hud_panel():
    s = Svg(512, 96)
    s.rect(0, 0, 512, 96, rx=30, fill=HUD, opacity=0.78)
    s.rect(3, 3, 506, 90, rx=27, fill="none", stroke=WHITE, stroke_width=2.5, opacity=0.14)
    s.rect(26, 9, 460, 5, rx=2.5, fill=WHITE, opacity=0.1)
    return s


def toggle(on):
    s = Svg(192, 96)
    track = BTN_GREEN if on else ("#B9BDCE", "#8F94AA", "#D6D9E4")
    s.rect(4, 12, 184, 80, rx=40, fill=SHADOW, opacity=0.22)
    s.rect(4, 6, 184, 80, rx=40, fill=track[1], stroke=INK, stroke_width=4)
    s.rect(10, 10, 172, 68, rx=34, fill=track[0])
    s.rect(10, 10, 172, 12, rx=6, fill=SHADOW, opacity=0.12)
    kx = 142 if on else 50
    if on:
        _stroke(s, "M40 46 L52 58 L74 34", WHITE, 9)
    else:
        s.circle(140, 46, 14, fill="none", stroke=WHITE, stroke_width=8)
    s.circle(kx, 50, 34, fill=SHADOW, opacity=0.25)
    s.circle(kx, 46, 34, fill="#E4E7F0", stroke=INK, stroke_width=4)
    s.circle(kx, 43, 29, fill=WHITE)
    return s


def icon_badge(draw, colours):
    face, lip, hi = colours
    s = Svg(96, 96)
    s.circle(48, 51, 44, fill=SHADOW, opacity=0.22)
    s.circle(48, 48, 44, fill=lip, stroke=INK, stroke_width=3.5)
    s.circle(48, 45, 39, fill=face)
    with s.group("translate(0 2.5)"):
        draw(s, lip, 48, 45)
    draw(s, WHITE, 48, 45)
    return s


# --- confetti -------------------------------------------------------------------------------------


def confetti(i):
    s = Svg(32, 32)
    col = CONFETTI[i - 1]
    if i == 1:
        with s.group("rotate(25 16 16)"):
            s.rect(5, 10, 22, 12, rx=3, fill=col)
            s.rect(5, 10, 22, 5, rx=2.5, fill=WHITE, opacity=0.35)
    elif i == 2:
        s.circle(16, 16, 11, fill=col)
        s.circle(12.5, 12.5, 4, fill=WHITE, opacity=0.45)
    elif i == 3:
        s.polygon([(16, 4), (28, 26), (4, 26)], fill=col, stroke=col, stroke_width=3, stroke_linejoin="round")
        s.polygon([(16, 8), (22, 19), (10, 19)], fill=WHITE, opacity=0.3)
    else:
        s.path(rounded_star_path(16, 16.5, 14, 6.5, round_=0.15), fill=CONFETTI[4])
        s.circle(13, 13, 3, fill=WHITE, opacity=0.4)
    return s


def spark():
    # White so that a particle's colour tints it; a hot core inside a soft glow.
    s = Svg(32, 32)
    glow = s.radial([(0, WHITE, 1), (0.25, WHITE, 0.85), (0.55, WHITE, 0.3), (1, WHITE, 0)], cx=16, cy=16, r=16,
                    units="userSpaceOnUse")
    s.circle(16, 16, 16, fill=glow)
    s.circle(16, 16, 4.5, fill=WHITE)
    return s


SPRITES = {}
for _name, (_icon, _col) in ICONS.items():
    SPRITES[_name] = (lambda i=_icon, c=_col, b=(_name in ("BtnVideo", "BtnHint")): round_button(i, c, badge=b))
def hint_arrow():
    """The hint's push: a gold arrow over the box, pointing up (turned in the scene)."""
    s = Svg(128, 128)
    arrow = [(64, 10), (110, 58), (80, 58), (80, 112), (48, 112), (48, 58), (18, 58)]
    with s.group("translate(0 4)"):
        s.polygon(arrow, fill=SHADOW, opacity=0.3, stroke=SHADOW, stroke_width=8, stroke_linejoin="round")
    s.polygon(arrow, fill=GOLD, stroke=INK, stroke_width=7, stroke_linejoin="round", opacity=0.92)
    s.polygon([(64, 24), (92, 52), (64, 46), (36, 52)], fill=GOLD_HI, opacity=0.8)
    return s


def hint_step():
    """One cell of the worker's path to the hint's push: a small gold dot."""
    s = Svg(64, 64)
    s.circle(32, 34, 17, fill=SHADOW, opacity=0.25)
    s.circle(32, 32, 16, fill=GOLD, stroke=INK, stroke_width=4)
    s.circle(28, 27, 6, fill=GOLD_HI, opacity=0.8)
    return s


SPRITES.update({
    "HintArrow": hint_arrow,
    "HintStep": hint_step,
    "BtnSolveBase": lambda: pill_button(360, 128, BTN_TEAL),
    "BtnStart": lambda: pill_button(480, 160, BTN_GREEN),
    "PadUp": lambda: pad_button(0),
    "PadRight": lambda: pad_button(90),
    "PadDown": lambda: pad_button(180),
    "PadLeft": lambda: pad_button(270),
    "PadBase": pad_base,
    "Diamond": diamond,
    "Star": lambda: star(True),
    "StarEmpty": lambda: star(False),
    "Stars0": lambda: stars_row(0),
    "Stars1": lambda: stars_row(1),
    "Stars2": lambda: stars_row(2),
    "Stars3": lambda: stars_row(3),
    "CheckMark": check_mark,
    "Lock": lock,
    "PopupPanel": popup_panel,
    "Panel": hud_panel,
    "ToggleOn": lambda: toggle(True),
    "ToggleOff": lambda: toggle(False),
    "IconMusic": lambda: icon_badge(icon_note, BTN_PURPLE),
    "IconSound": lambda: icon_badge(icon_speaker, BTN_BLUE),
    "Confetti1": lambda: confetti(1),
    "Confetti2": lambda: confetti(2),
    "Confetti3": lambda: confetti(3),
    "Confetti4": lambda: confetti(4),
    "Spark": spark,
})
