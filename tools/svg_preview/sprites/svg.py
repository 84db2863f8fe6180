"""Small SVG writer for the game's sprites.

nanosvg (SDL2_image) renders them, so only plain shapes, gradients and transforms are used:
no text, filters, masks, clip paths, <use> or CSS blocks.
"""

import math


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return "0" if s in ("-0", "") else s
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{fmt(v)}"')
    return " ".join(out)


class Svg:
    def __init__(self, w, h, vw=None, vh=None):
        self.w, self.h = w, h
        self.vw, self.vh = vw or w, vh or h
        self.defs = []
        self.body = []
        self._ids = 0

    def add(self, text):
        self.body.append(text)

    def uid(self, stem):
        self._ids += 1
        return f"{stem}{self._ids}"

    # gradients -----------------------------------------------------------------------------------
    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, units=None):
        gid = self.uid("g")
        u = f' gradientUnits="{units}"' if units else ""
        s = "".join(
            f'<stop offset="{fmt(o)}" stop-color="{c}"' + (f' stop-opacity="{fmt(a)}"' if a is not None else "") + "/>"
            for o, c, *rest in stops
            for a in [rest[0] if rest else None]
        )
        self.defs.append(
            f'<linearGradient id="{gid}" x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}"{u}>{s}</linearGradient>'
        )
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, units=None):
        gid = self.uid("r")
        u = f' gradientUnits="{units}"' if units else ""
        s = "".join(
            f'<stop offset="{fmt(o)}" stop-color="{c}"' + (f' stop-opacity="{fmt(a)}"' if a is not None else "") + "/>"
            for o, c, *rest in stops
            for a in [rest[0] if rest else None]
        )
        self.defs.append(f'<radialGradient id="{gid}" cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"{u}>{s}</radialGradient>')
        return f"url(#{gid})"

    # shapes --------------------------------------------------------------------------------------
    def rect(self, x, y, w, h, rx=0, **kw):
        self.add(f"<rect {attrs(x=x, y=y, width=w, height=h, rx=rx or None, **kw)}/>")

    def circle(self, cx, cy, r, **kw):
        self.add(f"<circle {attrs(cx=cx, cy=cy, r=r, **kw)}/>")

    def ellipse(self, cx, cy, rx, ry, **kw):
        self.add(f"<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry, **kw)}/>")

    def path(self, d, **kw):
        self.add(f'<path d="{d}" {attrs(**kw)}/>')

    def polygon(self, pts, **kw):
        p = " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in pts)
        self.add(f'<polygon points="{p}" {attrs(**kw)}/>')

    def polyline(self, pts, **kw):
        p = " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in pts)
        self.add(f'<polyline points="{p}" {attrs(**kw)}/>')

    def line(self, x1, y1, x2, y2, **kw):
        self.add(f"<line {attrs(x1=x1, y1=y1, x2=x2, y2=y2, **kw)}/>")

    def group(self, transform=None):
        return _Group(self, transform)

    def text(self):
        head = (
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(self.w)}" height="{fmt(self.h)}" '
            f'viewBox="0 0 {fmt(self.vw)} {fmt(self.vh)}">'
        )
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return head + "\n" + defs + ("\n" if defs else "") + "\n".join(self.body) + "\n</svg>\n"


class _Group:
    def __init__(self, svg, transform):
        self.svg, self.transform = svg, transform

    def __enter__(self):
        t = f' transform="{self.transform}"' if self.transform else ""
        self.svg.add(f"<g{t}>")
        return self.svg

    def __exit__(self, *a):
        self.svg.add("</g>")


def poly_path(pts, closed=True):
    d = "M" + " L".join(f"{fmt(float(x))} {fmt(float(y))}" for x, y in pts)
    return d + (" Z" if closed else "")


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_star_path(cx, cy, r_out, r_in, n=5, rot=-90, round_=0.18):
    """A star whose tips and valleys are softened with quadratic curves."""
    pts = star_points(cx, cy, r_out, r_in, n, rot)
    m = len(pts)
    d = []
    for i in range(m):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % m]
        a = (p1[0] + (p0[0] - p1[0]) * round_, p1[1] + (p0[1] - p1[1]) * round_)
        b = (p1[0] + (p2[0] - p1[0]) * round_, p1[1] + (p2[1] - p1[1]) * round_)
        d.append(("M" if i == 0 else "L") + f"{fmt(a[0])} {fmt(a[1])} Q{fmt(p1[0])} {fmt(p1[1])} {fmt(b[0])} {fmt(b[1])}")
    return " ".join(d) + " Z"


def gear_path(cx, cy, r_out, r_in, teeth=8, tooth=0.42):
    pts = []
    step = 2 * math.pi / teeth
    for i in range(teeth):
        a0 = i * step
        for frac, r in ((0.0, r_in), (0.12, r_out), (0.12 + tooth, r_out), (0.24 + tooth, r_in)):
            a = a0 + frac * step
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly_path(pts)
