"""The sliding tile puzzle's picture: a small room of the play field drawn with the game's own cells
and worker (640 x 640: five cells of 128 each way)."""

import re

import field
import ui
import worker
from palette import *
from svg import Svg

SIZE = 640


def _embed(s, sprite, x, y, k=1.0, tag="e"):
    """Draws another sprite's shapes at (x, y), scaled by k, with its gradient ids kept apart."""
    prefix = s.uid(tag)

    def rename(text):
        text = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', text)
        return re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", text)

    s.defs.extend(rename(d) for d in sprite.defs)
    s.add(f'<g transform="translate({x} {y}) scale({k})">')
    for part in sprite.body:
        s.add(rename(part))
    s.add("</g>")


def sliding_picture():
    s = Svg(SIZE, SIZE)
    cells = {
        (0, 0): "wall", (0, 1): "wall", (0, 2): "wall", (0, 3): "wall", (0, 4): "wall",
        (1, 0): "wall", (2, 0): "wall", (3, 0): "wall", (3, 1): "wall",
        (1, 4): "wall", (2, 4): "wall", (3, 4): "wall",
        (4, 0): "wall", (4, 1): "wall", (4, 2): "wall", (4, 3): "wall", (4, 4): "wall",
    }
    # walls first: their bricks run past the cell edge, and the opaque floor cells cut them off
    for kind, draw in (("wall", field.wall), ("floor", field.floor)):
        for r in range(5):
            for c in range(5):
                if cells.get((r, c), "floor") == kind:
                    _embed(s, draw(), c * 128, r * 128)
    # a soft shadow that the top walls cast on the floor below them
    s.rect(128, 128, 384, 18, fill=SHADOW, opacity=0.12)
    s.rect(128, 384, 128, 14, fill=SHADOW, opacity=0.12)
    # a crate already home, a crate being pushed toward its target, one waiting in the corner
    _embed(s, field.box_on_target(), 128, 128)
    _embed(s, field.target(), 384, 256)
    _embed(s, field.box(), 256, 256)
    _embed(s, worker.SPRITES["Worker_Right_Push1"](), 128, 256)
    _embed(s, field.box(), 384, 384)
    # the rewards on the far wall
    _embed(s, ui.diamond(), 408, 136, 0.75)
    _embed(s, ui.star(True), 268, 140, 0.7)
    # a light frame, so the picture reads as one piece when it is whole
    s.rect(4, 4, SIZE - 8, SIZE - 8, rx=18, fill="none", stroke=WHITE, stroke_width=8, opacity=0.35)
    return s


SPRITES = {"SlidingPicture": sliding_picture}
