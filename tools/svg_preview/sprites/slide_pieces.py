"""Slide pieces of the slide-piece editor: 22 cell tiles, upper-case pieces as filled tiles with a white
sign, lower-case pieces as outlined tiles with a hollow sign of the same shape."""

from palette import INK, WHITE
from svg import Svg

CELL = 128

ARROW = "#2F80ED"
BLOCK = "#EB3B3B"
SPAN = "#2FB85A"
BEND = "#8E44AD"

# Sign per piece letter (either case): (kind, colour, turn in degrees clockwise, what it shows).
KINDS = {
    "u": ("arrow", ARROW, 0, "arrow pointing up"),
    "r": ("arrow", ARROW, 90, "arrow pointing right"),
    "d": ("arrow", ARROW, 180, "arrow pointing down"),
    "l": ("arrow", ARROW, 270, "arrow pointing left"),
    "b": ("block", BLOCK, 0, "stop block: square with a cross"),
    "v": ("both", SPAN, 0, "double arrow up and down"),
    "h": ("both", SPAN, 90, "double arrow left and right"),
    "w": ("bend", BEND, 0, "bent arrow from the bottom edge turning right"),
    "x": ("bend", BEND, 90, "bent arrow from the left edge turning down"),
    "y": ("bend", BEND, 180, "bent arrow from the top edge turning left"),
    "z": ("bend", BEND, 270, "bent arrow from the right edge turning up"),
}

# Shaft (a stroked path) and heads (polygons) of each sign, drawn upright on the 128 cell.
SHAFTS = {
    "arrow": "M64 106 L64 60",
    "both": "M64 48 L64 80",
    "bend": "M56 110 L56 84 Q56 60 80 60 L88 60",
    "block": "M38 38 L90 38 L90 90 L38 90 Z M46 46 L82 82 M82 46 L46 82",
}
HEADS = {
    "arrow": [[(64, 18), (98, 60), (30, 60)]],
    "both": [[(64, 14), (94, 50), (34, 50)], [(64, 114), (34, 78), (94, 78)]],
    "bend": [[(116, 60), (86, 30), (86, 90)]],
    "block": [],
}


def _sign(s, kind, colour, filled):
    shaft, heads = SHAFTS[kind], HEADS[kind]
    wide = 14 if kind == "block" else 18
    if filled:
        s.path(shaft, fill="none", stroke=WHITE, stroke_width=wide, stroke_linecap="round", stroke_linejoin="round")
        for pts in heads:
            s.polygon(pts, fill=WHITE, stroke=WHITE, stroke_width=4, stroke_linejoin="round")
    else:
        # A hollow sign: the colour drawn wide, the tile's white drawn narrower on top of it.
        s.path(shaft, fill="none", stroke=colour, stroke_width=wide + 2, stroke_linecap="round",
               stroke_linejoin="round")
        for pts in heads:
            s.polygon(pts, fill=WHITE, stroke=colour, stroke_width=7, stroke_linejoin="round")
        s.path(shaft, fill="none", stroke=WHITE, stroke_width=wide - 10, stroke_linecap="round",
               stroke_linejoin="round")


def piece(ch):
    def make():
        kind, colour, turn, _ = KINDS[ch.lower()]
        filled = ch.isupper()
        s = Svg(CELL, CELL)
        s.rect(9, 13, 110, 110, rx=22, fill=INK, fill_opacity=0.25)  # soft drop shadow
        if filled:
            s.rect(9, 8, 110, 110, rx=22, fill=colour, stroke=INK, stroke_width=5)
        else:
            s.rect(11, 10, 106, 106, rx=20, fill=WHITE, stroke=colour, stroke_width=9)
        with s.group(f"rotate({turn} 64 63)" if turn else None):
            _sign(s, kind, colour, filled)
        return s
    return make


ORDER = "udlrUDLRBbHVWXYZhvwxyz"
SPRITES = {f"Slide{ch}": piece(ch) for ch in ORDER}

ENTRIES = [
    (f"Slide{ch}",
     ("filled" if ch.isupper() else "outlined") + f" slide piece \"{ch}\": " + KINDS[ch.lower()][3],
     f"slide-piece editor: `Slide{ch}` template and its piece button")
    for ch in ORDER
]
