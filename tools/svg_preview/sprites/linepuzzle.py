"""Line-puzzle board: the cell square, the sixteen endpoint dots and line pieces (A to P) and the
outline drawn under every line piece."""

from palette import INK, WHITE, FLOOR, FLOOR_TOP, FLOOR_GROUT
from svg import Svg

CELL = 128
# A line piece spans one cell step plus its round caps: 1.36 x 0.36 cells (the outline 1.5 x 0.5).
PIECE_W, PIECE_H = 136, 36
EDGE_W, EDGE_H = 150, 50

# Letter, colour tag, colour. Chosen to stay apart from one another on the pale cells and on the dark
# board surround; the letter drawn on each dot tells the close pairs (red/redD, orange/orangeD,
# brown/brownL, blue/blueD, green/greenD, white/milk) apart at a glance.
COLOURS = [
    ("A", "blue", "#2F80ED"), ("B", "red", "#EB3B3B"), ("C", "green", "#2FB85A"), ("D", "yellow", "#FFD43B"),
    ("E", "orange", "#FF8C1A"), ("F", "blueD", "#1E3A8A"), ("G", "white", "#F7F7F2"), ("H", "brown", "#8B5A2B"),
    ("I", "greenD", "#14603A"), ("J", "milk", "#EFDDB8"), ("K", "pink", "#FF6EB4"), ("L", "purple", "#8E44AD"),
    ("M", "redD", "#7F1D2A"), ("N", "gray", "#8D939E"), ("O", "orangeD", "#B4530B"), ("P", "brownL", "#C9A070"),
]

# Letter strokes on a unit box (x right, y down), drawn as round-capped lines.
GLYPHS = {
    "A": "M0 1 L0.5 0 L1 1 M0.22 0.62 L0.78 0.62",
    "B": "M0 0.5 L0 0 L0.58 0 Q0.92 0 0.92 0.25 Q0.92 0.5 0.58 0.5 L0 0.5 L0 1 L0.62 1 Q1 1 1 0.75 Q1 0.5 0.62 0.5",
    "C": "M1 0.16 Q0.84 0 0.56 0 Q0 0 0 0.5 Q0 1 0.56 1 Q0.84 1 1 0.84",
    "D": "M0 0 L0 1 L0.42 1 Q1 1 1 0.5 Q1 0 0.42 0 Z",
    "E": "M0.95 0 L0 0 L0 1 L0.95 1 M0 0.5 L0.72 0.5",
    "F": "M0.95 0 L0 0 L0 1 M0 0.5 L0.72 0.5",
    "G": "M1 0.16 Q0.84 0 0.56 0 Q0 0 0 0.5 Q0 1 0.56 1 Q1 1 1 0.58 L0.58 0.58",
    "H": "M0 0 L0 1 M1 0 L1 1 M0 0.5 L1 0.5",
    "I": "M0.5 0 L0.5 1 M0.18 0 L0.82 0 M0.18 1 L0.82 1",
    "J": "M0.82 0 L0.82 0.68 Q0.82 1 0.46 1 Q0.1 1 0.1 0.7",
    "K": "M0 0 L0 1 M0.95 0 L0 0.62 M0.3 0.42 L1 1",
    "L": "M0 0 L0 1 L0.9 1",
    "M": "M0 1 L0 0 L0.5 0.62 L1 0 L1 1",
    "N": "M0 1 L0 0 L1 1 L1 0",
    "O": "M0.5 0 Q1 0 1 0.5 Q1 1 0.5 1 Q0 1 0 0.5 Q0 0 0.5 0 Z",
    "P": "M0 1 L0 0 L0.6 0 Q1 0 1 0.28 Q1 0.56 0.6 0.56 L0 0.56",
}


def _luminance(hex_colour):
    r, g, b = (int(hex_colour[i:i + 2], 16) / 255 for i in (1, 3, 5))
    return 0.299 * r + 0.587 * g + 0.114 * b


def _scaled(d, x0, y0, w, h):
    out = []
    for tok in d.replace(",", " ").split():
        if tok[0].isalpha():
            out.append(tok[0])
            tok = tok[1:]
            if not tok:
                continue
        out.append(tok)
    # Coordinates alternate x, y after each command letter.
    res, axis = [], 0
    for tok in out:
        if tok.isalpha():
            res.append(tok)
            axis = 0
            continue
        v = float(tok)
        res.append(f"{x0 + v * w:.1f}" if axis == 0 else f"{y0 + v * h:.1f}")
        axis ^= 1
    return " ".join(res)


def square():
    s = Svg(CELL, CELL)
    s.rect(0, 0, 128, 128, fill=FLOOR_GROUT)
    s.rect(4, 4, 120, 120, rx=14, fill=FLOOR)
    s.path("M4 56 L4 18 Q4 4 18 4 L110 4 Q124 4 124 18 L124 28 Q70 32 4 56 Z", fill=FLOOR_TOP)
    return s


def dot(letter, colour):
    s = Svg(CELL, CELL)
    s.circle(64, 68, 46, fill=INK, opacity=0.25)  # soft drop shadow
    s.circle(64, 64, 46, fill=INK)
    s.circle(64, 64, 41, fill=WHITE)
    s.circle(64, 64, 36, fill=colour)
    s.ellipse(56, 46, 20, 10, fill=WHITE, opacity=0.28)
    ink = INK if _luminance(colour) > 0.6 else WHITE
    s.path(_scaled(GLYPHS[letter], 48, 45, 32, 38), fill="none", stroke=ink, stroke_width=9,
           stroke_linecap="round", stroke_linejoin="round")
    return s


def piece(colour):
    s = Svg(PIECE_W, PIECE_H)
    s.rect(0, 0, PIECE_W, PIECE_H, rx=18, fill=colour)
    return s


def edge():
    s = Svg(EDGE_W, EDGE_H)
    s.rect(0, 0, EDGE_W, EDGE_H, rx=25, fill=INK)
    return s


SPRITES = {"LinkSquare": square, "LinkEdge": edge}
for _letter, _tag, _colour in COLOURS:
    SPRITES[f"LinkDot{_letter}"] = (lambda l=_letter, c=_colour: dot(l, c))
    SPRITES[f"LinkLine{_letter}"] = (lambda c=_colour: piece(c))
