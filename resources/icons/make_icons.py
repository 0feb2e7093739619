#!/usr/bin/env python3
"""Draws every Kalmero icon into this folder.

Development-time only: the PNG files are committed and the build never runs
this script.  Needs Python 3 with Pillow (Debian: python3-pil); optipng is used
when present to shrink the files.

    python3 make_icons.py            # writes the PNG files next to this script
    python3 make_icons.py --sheet    # also writes /tmp/kalmero-icons-sheet.png
    python3 make_icons.py --quick    # skips optipng while trying things out

Every drawing is laid out on a 32 x 32 design grid, rendered at four times the
target size and reduced, so edges are smooth.  Rectangles snap to whole target
pixels so that 16 px icons stay crisp.
"""

import math
import os
import shutil
import subprocess
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter

SUPER = 4  # supersampling factor
GRID = 32  # design grid


def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i : i + 2], 16) for i in (0, 2, 4)) + (255,)


# Each ink: (gradient top, gradient bottom, outline), Tango-like.
PAPER = ("#ffffff", "#e6e7e4", "#6f726c")
FOLD = ("#f4f4f2", "#cfd1cc", "#6f726c")
BLUE = ("#8cb4e3", "#3465a4", "#1d3f73")
SKY = ("#bcd7f5", "#5b8fd0", "#1d3f73")
RED = ("#ff7b7b", "#d40000", "#7d0000")
GREEN = ("#b5ea6e", "#4e9a06", "#2b5703")
ORANGE = ("#ffc46b", "#f57900", "#8a4300")
FOLDER = ("#ffe9a3", "#efb93c", "#8c6510")
FOLDER_BACK = ("#f0cc6a", "#d39a1c", "#8c6510")
WOOD = ("#d9a15a", "#8f5902", "#4f3100")
PURPLE = ("#c9a3c4", "#75507b", "#3f2643")
STEEL = ("#9ea39a", "#555753", "#2e3436")
YELLOW = ("#fff4a3", "#f5cf1f", "#9a7d00")
WHITE = ("#ffffff", "#ffffff", "#6f726c")
DUSK = ("#ffe0a8", "#f08a4b", "#8a4300")
SELECT = ("#9fc3ee", "#4a86cf", "#1d3f73")

INK = "#2e3436"  # dark strokes (hands, letters)
LINE = "#8a8e86"  # text lines on paper


class Canvas:
    """One icon being drawn at SUPER times its final size."""

    def __init__(self, size):
        self.size = size
        self.S = size * SUPER
        self.k = size / GRID
        self.small = size <= 16
        # Outline thickness in target pixels: one pixel up to 64 px, then grows slowly.
        self.w = max(1, round(size / 64))
        self.img = Image.new("RGBA", (self.S, self.S), (0, 0, 0, 0))

    # --- coordinates -----------------------------------------------------
    def p(self, v):
        """Design units to supersampled pixels, unsnapped."""
        return v * self.k * SUPER

    def s(self, v):
        """Design units to supersampled pixels, snapped to a target pixel edge."""
        return math.floor(v * self.k + 0.5) * SUPER

    def px(self, n):
        """n target pixels expressed in design units."""
        return n / self.k

    # --- masks -------------------------------------------------------------
    def mask(self):
        return Image.new("L", (self.S, self.S), 0)

    def rect(self, x0, y0, x1, y1, r=0, m=None):
        m = m or self.mask()
        box = [self.s(x0), self.s(y0), self.s(x1) - 1, self.s(y1) - 1]
        d = ImageDraw.Draw(m)
        if r:
            d.rounded_rectangle(box, radius=self.p(r), fill=255)
        else:
            d.rectangle(box, fill=255)
        return m

    def ellipse(self, cx, cy, rx, ry=None, m=None):
        ry = rx if ry is None else ry
        m = m or self.mask()
        ImageDraw.Draw(m).ellipse(
            [self.p(cx - rx), self.p(cy - ry), self.p(cx + rx) - 1, self.p(cy + ry) - 1], fill=255
        )
        return m

    def poly(self, pts, m=None, snap=False):
        f = self.s if snap else self.p
        own = self.mask()
        ImageDraw.Draw(own).polygon([(f(x), f(y)) for x, y in pts], fill=255)
        # PIL fills both boundary columns; drop the right and bottom ones so a
        # polygon ends on the same pixel edge as rect() does.
        own = ImageChops.darker(own, ImageChops.offset(own, -1, 0))
        own = ImageChops.darker(own, ImageChops.offset(own, 0, -1))
        return ImageChops.lighter(m, own) if m else own

    def stroke(self, pts, width, m=None, caps=True):
        """Polyline of `width` design units with round joints and caps."""
        m = m or self.mask()
        d = ImageDraw.Draw(m)
        w = max(1, round(self.p(width)))
        xy = [(self.p(x), self.p(y)) for x, y in pts]
        r = w / 2
        for a, b in zip(xy, xy[1:]):
            d.line([a, b], fill=255, width=w)
        # Round joints everywhere (PIL's own joints leave notches on thick curves).
        ends = xy if caps else xy[1:-1]
        for x, y in ends:
            d.ellipse([x - r, y - r, x + r - 1, y + r - 1], fill=255)
        return m

    def arc(self, cx, cy, r, start, end, width, m=None, caps=True):
        """Arc (degrees, clockwise from 3 o'clock) drawn as a polyline."""
        n = max(8, int(abs(end - start) / 4))
        pts = [
            (cx + r * math.cos(math.radians(start + (end - start) * i / n)),
             cy + r * math.sin(math.radians(start + (end - start) * i / n)))
            for i in range(n + 1)
        ]
        return self.stroke(pts, width, m, caps)

    # --- painting --------------------------------------------------------------
    def erode(self, m, n):
        for i in range(n):
            if i % 2 == 0:
                m = m.filter(ImageFilter.MinFilter(3))
            else:  # alternate with a cross so the outline stays round, not square
                out = m
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    out = ImageChops.darker(out, ImageChops.offset(m, dx, dy))
                m = out
        return m

    def gradient(self, m, top, bottom):
        box = m.getbbox()
        layer = Image.new("RGBA", (self.S, self.S), rgb(bottom))
        if not box:
            return layer
        h = box[3] - box[1]
        ramp = Image.linear_gradient("L").resize((box[2] - box[0], h))
        part = Image.composite(
            Image.new("RGBA", ramp.size, rgb(bottom)), Image.new("RGBA", ramp.size, rgb(top)), ramp
        )
        layer.paste(part, box[:2])
        return layer

    def paint(self, m, ink, outline=True, grad=True):
        top, bottom, edge = ink
        if outline:
            self.solid(m, edge)
            m = self.erode(m, self.w * SUPER)
        if grad:
            layer = self.gradient(m, top, bottom)
        else:
            layer = Image.new("RGBA", (self.S, self.S), rgb(bottom))
        self.img.paste(layer, (0, 0), m)

    def solid(self, m, colour):
        self.img.paste(Image.new("RGBA", (self.S, self.S), rgb(colour)), (0, 0), m)

    def clear(self, m):
        """Makes the masked area transparent (a gap between overlapping shapes)."""
        alpha = self.img.getchannel("A")
        self.img.putalpha(ImageChops.subtract(alpha, m))

    def grow(self, m, n):
        for i in range(n):
            m = m.filter(ImageFilter.MaxFilter(3))
        return m

    def halo(self, m):
        """Cuts a one-pixel transparent ring around an emblem before it is painted."""
        self.clear(self.grow(m, self.w * SUPER))

    def result(self):
        small = self.img.convert("RGBa").resize((self.size, self.size), Image.BOX)
        return small.convert("RGBA")


# --- shared pieces ---------------------------------------------------------------


def hline(c, x0, x1, y, colour=LINE):
    """A text line, one target pixel thick, at target-pixel row y (design units)."""
    m = c.mask()
    ImageDraw.Draw(m).rectangle(
        [c.s(x0), c.s(y), c.s(x1) - 1, c.s(y) + SUPER - 1], fill=255
    )
    c.solid(m, colour)


def page(c, x0, y0, x1, y1, fold=8, lines=True, ink=PAPER):
    pts = [(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)]
    c.paint(c.poly(pts, snap=True), ink)
    f = c.poly([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)], snap=True)
    c.paint(f, FOLD)
    if lines:
        step = c.px(2) if c.small else c.px(3)
        margin = c.px(2) if c.small else c.px(4)
        y = y0 + fold + (c.px(1) if c.small else c.px(2))
        n = 0
        while y < y1 - margin:
            x_end = x1 - margin - (c.px(2) if n % 3 == 2 else 0)
            hline(c, x0 + margin, x_end, y)
            y += step
            n += 1


def folder(c, x0, y0, x1, y1):
    tab = (x1 - x0) * 0.38
    dy = 3
    back = c.poly([(x0, y0), (x0 + tab, y0), (x0 + tab + 2, y0 + dy), (x1, y0 + dy), (x1, y1), (x0, y1)], snap=True)
    c.paint(back, FOLDER_BACK)
    front = c.rect(x0, y0 + dy + 2, x1, y1)
    c.paint(front, FOLDER)


def open_folder(c, x0, y0, x1, y1):
    tab = (x1 - x0) * 0.38
    back = c.poly([(x0, y0), (x0 + tab, y0), (x0 + tab + 2, y0 + 3), (x1 - 4, y0 + 3), (x1 - 4, y1), (x0, y1)], snap=True)
    c.paint(back, FOLDER_BACK)


def cross(c, cx, cy, r, width=None):
    width = width or (c.px(3) if c.small else 6)
    m = c.stroke([(cx - r, cy - r), (cx + r, cy + r)], width)
    c.stroke([(cx - r, cy + r), (cx + r, cy - r)], width, m)
    c.halo(m)
    c.paint(m, RED)


def arrow(c, x0, x1, cy, shaft, head, ink=GREEN, head_len=None):
    """Right-pointing arrow from x0 to x1 centred on cy."""
    head_len = head_len or head * 0.75
    xh = x1 - head_len
    pts = [
        (x0, cy - shaft / 2), (xh, cy - shaft / 2), (xh, cy - head / 2), (x1, cy),
        (xh, cy + head / 2), (xh, cy + shaft / 2), (x0, cy + shaft / 2),
    ]
    m = c.poly(pts)
    c.halo(m)
    c.paint(m, ink)


def question(c, cx, cy, h, width, colour):
    """A question mark of height h centred on (cx, cy)."""
    r = h * 0.26
    top = cy - h / 2 + r + width / 2
    m = c.arc(cx, top, r, 180, 400, width)
    end = (cx + r * math.cos(math.radians(40)), top + r * math.sin(math.radians(40)))
    stem_top = cy + h * 0.12
    c.stroke([end, (cx, top + r + width * 0.35), (cx, stem_top)], width, m)
    dot = width * 0.62
    c.ellipse(cx, cy + h / 2 - dot, dot, m=m)
    c.solid(m, colour)


def eye(c, cx, cy, hw, hh):
    pts = []
    n = 40
    for i in range(n + 1):
        t = i / n
        pts.append((cx - hw + 2 * hw * t, cy - hh * math.sin(math.pi * t) ** 0.8))
    for i in range(n + 1):
        t = 1 - i / n
        pts.append((cx - hw + 2 * hw * t, cy + hh * math.sin(math.pi * t) ** 0.8))
    white = c.poly(pts)
    c.paint(white, (PAPER[0], PAPER[1], INK))
    iris = c.ellipse(cx, cy, hh * 0.8)
    iris = ImageChops.darker(iris, c.erode(white, c.w * SUPER))
    c.paint(iris, BLUE, outline=False)
    c.solid(c.ellipse(cx, cy, hh * 0.36), INK)
    c.solid(c.ellipse(cx - hh * 0.28, cy - hh * 0.28, max(hh * 0.17, c.px(0.6))), "#ffffff")


def clock(c, cx, cy, r, hands=((-60, 0.5), (0, 0.75))):
    face = c.ellipse(cx, cy, r)
    c.halo(face)
    c.paint(face, WHITE)
    if not c.small or r > 6:
        ticks = c.mask()
        for a in range(0, 360, 30 if r >= 12 else 90):
            ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
            c.stroke([(cx + ca * r * 0.72, cy + sa * r * 0.72), (cx + ca * r * 0.82, cy + sa * r * 0.82)],
                     c.px(1), ticks, caps=False)
        c.solid(ticks, LINE)
    m = c.mask()
    hw = c.px(1.5) if r >= 12 else c.px(1)
    for angle, length in hands:  # degrees from 12 o'clock, clockwise
        a = math.radians(angle - 90)
        c.stroke([(cx, cy), (cx + math.cos(a) * r * length, cy + math.sin(a) * r * length)], hw, m)
    c.solid(m, INK)
    c.solid(c.ellipse(cx, cy, max(c.px(1), r * 0.12)), "#cc0000")


def landscape(c, x0, y0, x1, y1, frame=True, sky=SKY):
    m = c.rect(x0, y0, x1, y1)
    c.paint(m, sky, outline=frame)
    inner = c.erode(m, c.w * SUPER) if frame else m
    w, h = x1 - x0, y1 - y0
    sun = c.ellipse(x0 + w * 0.7, y0 + h * 0.3, max(h * 0.14, c.px(1.2)))
    c.paint(ImageChops.darker(sun, inner), YELLOW, outline=False)
    hill = c.poly([(x0, y1), (x0, y0 + h * 0.62), (x0 + w * 0.3, y0 + h * 0.38), (x0 + w * 0.62, y0 + h * 0.72),
                   (x0 + w * 0.8, y0 + h * 0.58), (x1, y0 + h * 0.75), (x1, y1)])
    c.paint(ImageChops.darker(hill, inner), GREEN, outline=False)


def checkbox(c, x0, y0, x1, y1, ticked, ink=WHITE):
    box = c.rect(x0, y0, x1, y1)
    c.paint(box, ink)
    if ticked:
        w, h = x1 - x0, y1 - y0
        m = c.stroke([(x0 + w * 0.2, y0 + h * 0.5), (x0 + w * 0.42, y0 + h * 0.75), (x0 + w * 0.92, y0 + h * 0.05)],
                     c.px(1.6) if c.small else c.px(2.2))
        c.solid(m, GREEN[2])


def letters_ab(c, x0, base, xh, width, colour):
    """The letters "ab" with x-height xh, left edge x0, baseline base."""
    r = xh / 2 - width / 2
    m = c.arc(x0 + width / 2 + r, base - xh / 2, r, 0, 360, width, caps=False)
    sx = x0 + width + 2 * r
    c.stroke([(sx, base - xh + width * 0.2), (sx, base - width / 2)], width, m)
    bx = sx + width * 1.6
    c.stroke([(bx, base - xh * 1.75), (bx, base - width / 2)], width, m)
    c.arc(bx + r, base - xh / 2, r, 0, 360, width, m, caps=False)
    c.solid(m, colour)
    return bx + 2 * r + width / 2


def letters_ext(c, x0, base, xh, width, colour):
    """".ext" with x-height xh, drawn as strokes."""
    m = c.mask()
    d = width * 0.65
    c.ellipse(x0 + d, base - d, d, m=m)
    x = x0 + 2 * d + width * 0.9
    r = xh / 2 - width / 2
    ex = x + width / 2 + r
    ey = base - xh / 2
    c.arc(ex, ey, r, 50, 360, width, m)
    c.stroke([(ex - r, ey), (ex + r, ey)], width * 0.8, m, caps=False)
    x = ex + r + width * 1.2
    c.stroke([(x, base - xh + width / 2), (x + xh * 0.7, base - width / 2)], width, m)
    c.stroke([(x, base - width / 2), (x + xh * 0.7, base - xh + width / 2)], width, m)
    x = x + xh * 0.7 + width * 1.3
    c.stroke([(x, base - xh * 1.35), (x, base - width * 0.9), (x + width * 0.4, base - width / 2), (x + xh * 0.45, base - width / 2)], width, m)
    c.stroke([(x - xh * 0.3, base - xh + width / 2), (x + xh * 0.4, base - xh + width / 2)], width * 0.9, m)
    c.solid(m, colour)


def tag_shape(c, x0, y0, x1, y1):
    mid = (y0 + y1) / 2
    point = (y1 - y0) * 0.4
    return c.poly([(x0, mid), (x0 + point, y0), (x1, y0), (x1, y1), (x0 + point, y1)])


def small_list(c, x0, y0, x1, rows, row_h, ticked, highlight):
    box = row_h - 3
    for i in range(rows):
        y = y0 + i * row_h
        if highlight:
            band = c.rect(x0, y, x1, y + row_h - 1)
            c.paint(band, SELECT)
        checkbox(c, x0 + 1, y + 1, x0 + 1 + box, y + 1 + box, ticked)
        for dy in (0, 1):  # two pixels thick, like the attributes list
            hline(c, x0 + box + 4, x1 - 2 - (4 if i % 2 else 0), y + 4 + dy,
                  "#ffffff" if highlight else INK)


# --- icons ---------------------------------------------------------------------------


def draw_fichier(c):
    if c.small:
        page(c, 5, 1, 27, 31)
    else:
        page(c, 6, 2, 26, 30)


def draw_sortie(c):
    frame = c.rect(3, 2, 21, 30)
    c.paint(frame, STEEL)
    door = c.poly([(7, 6), (17, 3), (17, 30), (7, 28)] if not c.small else [(6, 6), (18, 2), (18, 30), (6, 28)], snap=True)
    c.paint(door, WOOD)
    c.solid(c.ellipse(9.5 if not c.small else 9, 17, c.px(1) if c.small else 1.3), YELLOW[1])
    arrow(c, 12, 31, 17, c.px(3) if c.small else 6, c.px(9) if c.small else 14, BLUE)


def draw_aide(c):
    m = c.ellipse(16, 16, 15)
    c.paint(m, BLUE)
    question(c, 16, 16, 19 if not c.small else 20, 4 if not c.small else c.px(2.2), "#ffffff")


def draw_supprime(c):
    if c.small:
        page(c, 2, 0, 24, 30)
    else:
        page(c, 3, 1, 23, 29)
    cross(c, 22, 22, 6.5 if not c.small else 6)


def draw_copie(c):
    if c.small:
        page(c, 2, 0, 20, 24, fold=6, lines=False)
        page(c, 12, 8, 30, 32, fold=6)
    else:
        page(c, 3, 1, 20, 23, fold=6)
        page(c, 12, 8, 29, 31, fold=6)


def draw_deplace(c):
    if c.small:
        page(c, 2, 0, 22, 30)
    else:
        page(c, 3, 1, 22, 29)
    arrow(c, 12, 31, 23, c.px(3) if c.small else 6, c.px(9) if c.small else 14, GREEN)


def magnifier(c, cx, cy, r):
    handle_w = c.px(3) if c.small else 4.5
    a = math.radians(45)
    h = c.stroke([(cx + math.cos(a) * r * 0.9, cy + math.sin(a) * r * 0.9),
                  (cx + math.cos(a) * r * 2.1, cy + math.sin(a) * r * 2.1)], handle_w)
    lens = c.ellipse(cx, cy, r)
    both = ImageChops.lighter(h, lens)
    c.halo(both)
    c.paint(h, STEEL)
    c.paint(lens, STEEL)
    glass = c.erode(lens, SUPER * (2 if not c.small else 1))
    c.paint(glass, ("#eaf3fd", "#a9c9ee", BLUE[2]), outline=not c.small)
    shine = c.arc(cx, cy, r * 0.55, 200, 260, c.px(1) if c.small else 1.6)
    c.solid(ImageChops.darker(shine, glass), "#ffffff")


def draw_vue(c):
    if c.small:
        page(c, 2, 0, 24, 30)
    else:
        page(c, 3, 1, 23, 29)
    magnifier(c, 19, 19, 7)


def draw_lot(c):
    # A pile of pages under the lens: every file of the batch looked at before the change.
    page(c, 10, 0, 28, 20, fold=6, lines=False)
    page(c, 6, 4, 24, 24, fold=6, lines=False)
    page(c, 2, 8, 20, 30, fold=6)
    magnifier(c, 21, 21, 6.5)


def draw_suprep(c):
    if c.small:
        folder(c, 0, 2, 30, 26)
    else:
        folder(c, 1, 4, 29, 26)
    cross(c, 23, 23, 6.5 if not c.small else 6)


def draw_deplrep(c):
    if c.small:
        folder(c, 0, 2, 30, 26)
    else:
        folder(c, 1, 4, 29, 26)
    arrow(c, 12, 31, 24, c.px(3) if c.small else 6, c.px(9) if c.small else 14, GREEN)


def draw_copierep(c):
    if c.small:
        folder(c, 0, 0, 22, 18)
        folder(c, 8, 12, 32, 30)
    else:
        folder(c, 1, 2, 22, 18)
        folder(c, 9, 13, 31, 30)


def draw_fichier2(c):
    if c.small:
        open_folder(c, 0, 4, 32, 28)
        page(c, 6, 0, 26, 22, fold=6, lines=False)
        front = c.poly([(6, 14), (32, 14), (26, 28), (0, 28)], snap=True)
    else:
        open_folder(c, 1, 5, 31, 28)
        page(c, 7, 1, 25, 22, fold=6, lines=True)
        front = c.poly([(7, 14), (31, 14), (25, 28), (1, 28)], snap=True)
    c.paint(front, FOLDER)


def draw_aide2(c):
    if c.small:
        pages = c.rect(6, 2, 28, 32, r=0)
        c.paint(pages, PAPER)
        cover = c.rect(4, 0, 26, 30)
        c.paint(cover, PURPLE)
        c.solid(c.rect(6, 2, 8, 28), PURPLE[2])
        question(c, 17, 15, 17, c.px(2), "#ffffff")
    else:
        pages = c.rect(8, 4, 28, 31, r=1)
        c.paint(pages, PAPER)
        cover = c.rect(5, 1, 26, 29, r=1)
        c.paint(cover, PURPLE)
        c.solid(c.rect(8, 2, 9, 28), PURPLE[2])
        question(c, 17.5, 15, 15, 3.5, "#ffffff")


def draw_nom(c):
    if c.small:
        letters_ab(c, 0, 24, 12, c.px(2), BLUE[1])
        cursor = c.mask()
        x = 28
        c.stroke([(x, 4), (x, 28)], c.px(1), cursor, caps=False)
        c.stroke([(x - 3, 4), (x + 3, 4)], c.px(1), cursor, caps=False)
        c.stroke([(x - 3, 28), (x + 3, 28)], c.px(1), cursor, caps=False)
        c.solid(cursor, INK)
    else:
        field = c.rect(1, 6, 31, 26, r=2)
        c.paint(field, WHITE)
        letters_ab(c, 3.5, 21, 9, 2.6, BLUE[1])
        cursor = c.mask()
        x = 26.5
        c.stroke([(x, 8), (x, 24)], 1.3, cursor, caps=False)
        c.stroke([(x - 2.5, 8.5), (x + 2.5, 8.5)], 1.3, cursor, caps=False)
        c.stroke([(x - 2.5, 23.5), (x + 2.5, 23.5)], 1.3, cursor, caps=False)
        c.solid(cursor, INK)


def draw_ext(c):
    if c.small:
        m = tag_shape(c, 0, 8, 32, 26)
        c.paint(m, ORANGE)
        c.solid(c.ellipse(11, 21, c.px(1)), "#ffffff")
        hline(c, 16, 28, 12, "#ffffff")
        hline(c, 16, 28, 16, "#ffffff")
        hline(c, 16, 26, 20, "#ffffff")
    else:
        m = tag_shape(c, 0, 8, 32, 25)
        c.paint(m, ORANGE)
        letters_ext(c, 6.5, 21.5, 7.5, 1.5, "#ffffff")


def draw_tout(c):
    """Both halves of a name tag lit: the name (blue) and the extension (orange)."""
    if c.small:
        split = 20
        left = tag_shape(c, 0, 8, split + 2, 26)
        right = c.rect(split, 8, 32, 26)
        c.paint(left, BLUE)
        c.paint(right, ORANGE)
        hline(c, 10, 18, 12, "#ffffff")
        hline(c, 10, 18, 16, "#ffffff")
        hline(c, 10, 16, 20, "#ffffff")
        c.solid(c.ellipse(25, 21, c.px(1)), "#ffffff")
    else:
        split = 22
        left = tag_shape(c, 0, 8, split + 1, 25)
        right = c.rect(split, 8, 32, 25)
        c.paint(left, BLUE)
        c.paint(right, ORANGE)
        letters_ab(c, 7, 21, 6, 1.7, "#ffffff")
        c.solid(c.ellipse(25, 20, 1.2), "#ffffff")
        hline(c, 27, 30, 14, "#ffffff")
        hline(c, 27, 30, 17, "#ffffff")
        hline(c, 27, 29, 20, "#ffffff")


def draw_cache(c):
    eye(c, 16, 16, 15, 9 if not c.small else 10)
    if c.small:  # a ring cut around the slash would eat the whole eye at this size
        c.solid(c.stroke([(5, 27), (27, 5)], c.px(2)), RED[1])
        return
    m = c.stroke([(4, 28), (28, 4)], 4.5)
    c.halo(m)
    c.paint(m, RED)


def draw_voir(c):
    if c.small:
        landscape(c, 6, 8, 26, 24)
        corners = [
            [(0, 0), (6, 0), (0, 6)], [(32, 0), (26, 0), (32, 6)],
            [(0, 32), (6, 32), (0, 26)], [(32, 32), (26, 32), (32, 26)],
        ]
    else:
        landscape(c, 6, 7, 26, 25)
        corners = [
            [(1, 1), (8, 1), (1, 8)], [(31, 1), (24, 1), (31, 8)],
            [(1, 31), (8, 31), (1, 24)], [(31, 31), (24, 31), (31, 24)],
        ]
    m = c.mask()
    for t in corners:
        m = c.poly(t, m)
    c.solid(m, BLUE[2])


def draw_attr(c):
    if c.small:
        for i, y in enumerate((2, 18)):
            checkbox(c, 0, y, 12, y + 12, True)
            hline(c, 16, 32 - (4 if i else 0), y + 6, INK)
    else:
        for i, y in enumerate((2, 12, 22)):
            checkbox(c, 2, y, 10, y + 8, i != 1)
            hline(c, 13, 30 - (4 if i == 1 else 0), y + 3, INK)
            hline(c, 13, 30 - (4 if i == 1 else 0), y + 4, INK)


def calendar(c, x0, y0, x1, y1):
    body = c.rect(x0, y0, x1, y1)
    c.paint(body, WHITE)
    head_h = c.px(3) if c.small else 6
    head = c.rect(x0, y0, x1, y0 + head_h)
    c.paint(head, RED)
    if not c.small:
        m = c.mask()
        for gy in range(int(y0 + head_h + 3), int(y1 - 1), 3):
            for gx in range(int(x0 + 3), int(x1 - 1), 3):
                c.rect(gx, gy, gx + 1.2, gy + 1.2, m=m)
        c.solid(m, LINE)


def draw_heur(c):
    if c.small:
        calendar(c, 0, 0, 22, 22)
        clock(c, 20, 20, 12)
    else:
        calendar(c, 1, 1, 21, 21)
        clock(c, 20, 20, 11)


def draw_cmd_heure(c):
    clock(c, 16, 16, 15, hands=((-60, 0.5), (60, 0.78)))


def draw_cmd_horloge(c):
    clock(c, 15, 17, 10, hands=((0, 0.5), (90, 0.7)))
    # counter-clockwise arrow: winding the clock back to the present
    r, start, end = 13.5, 150, -150
    m = c.arc(16, 16, r, start, end + 12, 3.2, caps=False)
    a = math.radians(end)
    tip = (16 + r * math.cos(a), 16 + r * math.sin(a))
    t = (math.sin(a), -math.cos(a))  # direction of travel (decreasing angle)
    n = (math.cos(a), math.sin(a))
    base = (tip[0] - t[0] * 7, tip[1] - t[1] * 7)
    m = c.poly([tip, (base[0] + n[0] * 4.8, base[1] + n[1] * 4.8), (base[0] - n[0] * 4.8, base[1] - n[1] * 4.8)], m)
    c.halo(m)
    c.paint(m, GREEN)


def draw_cmd_toutsel(c):
    small_list(c, 1, 2, 31, 3, 10, True, True)


def draw_cmd_deselect(c):
    small_list(c, 1, 2, 31, 3, 10, False, False)


def photo(c, x0, y0, x1, y1, angle=0, sky=SKY):
    """A white-bordered photograph, optionally tilted (degrees, counter-clockwise)."""
    layer = Canvas(c.size)
    border = layer.rect(x0, y0, x1, y1)
    layer.paint(border, PAPER)
    b = max(1.5, (x1 - x0) * 0.09)
    landscape(layer, x0 + b, y0 + b, x1 - b, y1 - b * (1.8 if c.size > 16 else 1), frame=c.size > 32, sky=sky)
    if angle:
        cx, cy = layer.p((x0 + x1) / 2), layer.p((y0 + y1) / 2)
        rotated = layer.img.rotate(angle, resample=Image.BICUBIC, center=(cx, cy))
    else:
        rotated = layer.img
    # gap so the photo stands out from what lies below
    gap = c.grow(rotated.getchannel("A").point(lambda v: 255 if v > 64 else 0), c.w * SUPER)
    c.clear(gap)
    c.img.alpha_composite(rotated)


def draw_kalmero(c):
    if c.small:
        photo(c, 0, 2, 22, 20)
        photo(c, 6, 8, 30, 26)
        m = tag_shape(c, 10, 20, 32, 32)
        c.halo(m)
        c.paint(m, ORANGE)
        c.solid(c.ellipse(15, 26, c.px(1)), "#ffffff")
        hline(c, 20, 28, 26, "#ffffff")
        return
    photo(c, 3, 3, 23, 20, angle=14, sky=DUSK)
    photo(c, 7, 8, 28, 25, angle=-8)
    # rename tag: pointed label with "ab", tilted across the front photo's corner
    layer = Canvas(c.size)
    m = tag_shape(layer, 12, 20, 31, 30)
    hole = layer.ellipse(15.5, 25, max(1.1, layer.px(0.8)))
    layer.paint(m, ORANGE)
    layer.clear(hole)
    if c.size >= 32:
        letters_ab(layer, 18.2, 28.3, 4.6, 1.5, "#ffffff")
    else:
        hline(layer, 18, 28, 24, "#ffffff")
    tag = layer.img.rotate(12, resample=Image.BICUBIC, center=(layer.p(22), layer.p(25)))
    c.clear(c.grow(tag.getchannel("A").point(lambda v: 255 if v > 64 else 0), c.w * SUPER))
    c.img.alpha_composite(tag)


TOOLBAR = {
    "fichier": draw_fichier, "sortie": draw_sortie, "aide": draw_aide, "supprime": draw_supprime,
    "copie": draw_copie, "deplace": draw_deplace, "vue": draw_vue, "suprep": draw_suprep,
    "deplrep": draw_deplrep, "copierep": draw_copierep, "fichier2": draw_fichier2, "aide2": draw_aide2,
    "nom": draw_nom, "ext": draw_ext, "tout": draw_tout, "cache": draw_cache,
    "voir": draw_voir, "attr": draw_attr, "heur": draw_heur, "lot": draw_lot,
}

BUTTONS = {
    "cmd-nom": draw_nom, "cmd-ext": draw_ext, "cmd-attr": draw_attr, "cmd-heure": draw_cmd_heure,
    "cmd-horloge": draw_cmd_horloge, "cmd-toutsel": draw_cmd_toutsel, "cmd-deselect": draw_cmd_deselect,
}

PROGRAM_SIZES = (16, 32, 48, 64, 128, 256)


def render(draw, size):
    c = Canvas(size)
    draw(c)
    return c.result()


def outputs():
    """(file name, drawing, size) for every icon, in a stable order."""
    for key, draw in TOOLBAR.items():
        yield key + ".png", draw, 16
        yield key + "-32.png", draw, 32
    for key, draw in BUTTONS.items():
        yield key + ".png", draw, 32
    for size in PROGRAM_SIZES:
        yield "kalmero-%d.png" % size, draw_kalmero, size


def contact_sheet(images, path):
    zoom = 4
    cell = 32 * zoom + 8
    cols = 8
    rows = (len(images) + cols - 1) // cols
    sheet = Image.new("RGBA", (cols * cell, rows * cell), (0xEF, 0xF0, 0xF1, 255))
    for i, im in enumerate(images):
        big = im.resize((im.width * zoom, im.height * zoom), Image.NEAREST) if im.width <= 32 else im.resize((128, 128), Image.LANCZOS)
        x, y = (i % cols) * cell + 4, (i // cols) * cell + 4
        sheet.alpha_composite(big, (x, y))
    sheet.save(path)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    sheet = "--sheet" in sys.argv
    done = []
    images = []
    for name, draw, size in outputs():
        im = render(draw, size)
        path = os.path.join(here, name)
        im.save(path, optimize=True)
        done.append(path)
        images.append(im)
    if shutil.which("optipng") and "--quick" not in sys.argv:
        subprocess.run(["optipng", "-quiet", "-o7", "-strip", "all"] + done, check=True)
    if sheet:
        contact_sheet(images, "/tmp/kalmero-icons-sheet.png")
    print("%d icons written" % len(done))


if __name__ == "__main__":
    main()
