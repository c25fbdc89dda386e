#!/usr/bin/env python3
"""Draws the layer pictures of the section chart into data/imgs/.

    python3 tools/make_layer_pictures.py [output folder]

Each picture is a 32 x 32, 24-bit BMP that tiles seamlessly (everything is
drawn modulo 32). Pure white is transparent in the chart, so backgrounds are
pale tints and pure white is used only where the band should show through.

The numbering follows the sections of data/LookupTables.ini: item k of
RockType is rock<k>.bmp, of PipingType pipe<k>.bmp, of AquiferHasWater
aq<k>.bmp. Add a picture here when an item is added there.
"""

import math
import os
import random
import struct
import sys

N = 32
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


class Tile:
    def __init__(self, background=WHITE):
        self.px = [[background] * N for _ in range(N)]

    def set(self, x, y, c):
        self.px[int(y) % N][int(x) % N] = c

    def hline(self, x0, x1, y, c):
        for x in range(x0, x1 + 1):
            self.set(x, y, c)

    def vline(self, x, y0, y1, c):
        for y in range(y0, y1 + 1):
            self.set(x, y, c)

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx = 1 if x0 < x1 else -1
        sy = 1 if y0 < y1 else -1
        err = dx + dy
        while True:
            self.set(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def rect(self, x, y, w, h, c):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.set(xx, yy, c)

    def ellipse(self, cx, cy, rx, ry, c, fill=None):
        # Outline by sampling the boundary; fill by the inside test.
        if fill is not None:
            for yy in range(-ry, ry + 1):
                for xx in range(-rx, rx + 1):
                    if (xx / (rx + 0.3)) ** 2 + (yy / (ry + 0.3)) ** 2 <= 1.0:
                        self.set(cx + xx, cy + yy, fill)
        steps = 8 * (rx + ry)
        for i in range(steps):
            a = 2 * math.pi * i / steps
            self.set(round(cx + rx * math.cos(a)), round(cy + ry * math.sin(a)), c)

    def circle(self, cx, cy, r, c, fill=None):
        self.ellipse(cx, cy, r, r, c, fill)

    def dot(self, x, y, c, size=1):
        self.rect(x, y, size, size, c)

    def plus(self, x, y, c, r=2):
        self.hline(x - r, x + r, y, c)
        self.vline(x, y - r, y + r, c)

    def cross(self, x, y, c, r=2):
        for i in range(-r, r + 1):
            self.set(x + i, y + i, c)
            self.set(x + i, y - i, c)

    def vee(self, x, y, c, r=2):
        # A "v", the sign of volcanic rocks.
        for i in range(r + 1):
            self.set(x - r + i, y - r + i, c)
            self.set(x + r - i, y - r + i, c)

    def triangle(self, x, y, r, c):
        self.line(x - r, y + r, x + r, y + r, c)
        self.line(x - r, y + r, x, y - r, c)
        self.line(x + r, y + r, x, y - r, c)

    def wave(self, y, amplitude, period, c, phase=0.0, thick=1):
        # A sine across the tile; `period` divides 32 so the tile still joins.
        prev = None
        for x in range(N + 1):
            yy = round(y + amplitude * math.sin(2 * math.pi * (x / period) + phase))
            if prev is not None:
                self.line(x - 1, prev, x, yy, c)
                for t in range(1, thick):
                    self.line(x - 1, prev + t, x, yy + t, c)
            prev = yy

    def bricks(self, c, height=8, width=16, offset=8, slant=0):
        for row in range(0, N, height):
            self.hline(0, N - 1, row, c)
            shift = offset if (row // height) % 2 else 0
            for x in range(shift, N + shift, width):
                if slant:
                    self.line(x, row + 1, x + slant, row + height - 1, c)
                else:
                    self.vline(x, row + 1, row + height - 1, c)

    def dashes(self, c, rows=(2, 10, 18, 26), length=6, gap=10, stagger=8):
        for i, y in enumerate(rows):
            start = (i % 2) * stagger
            for x in range(start, start + N, length + gap):
                self.hline(x, x + length - 1, y, c)

    def scatter(self, count, c, seed, size=1, margin=0):
        rnd = random.Random(seed)
        for _ in range(count):
            self.dot(rnd.randrange(N), rnd.randrange(N), c, size)

    def write_bmp(self, path):
        row_bytes = N * 3  # 96, already a multiple of 4
        image_size = row_bytes * N
        header = struct.pack('<2sIHHI', b'BM', 14 + 40 + image_size, 0, 0, 54)
        info = struct.pack('<IiiHHIIiiII', 40, N, N, 1, 24, 0, image_size, 2835, 2835, 0, 0)
        body = bytearray()
        for y in range(N - 1, -1, -1):  # bottom-up rows
            for r, g, b in self.px[y]:
                body += bytes((b, g, r))
        with open(path, 'wb') as f:
            f.write(header + info + body)


def rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


# Ink colours.
INK = rgb('#202020')
BROWN = rgb('#5a3a1a')
DARKGREEN = rgb('#1e4d1e')
BLUE = rgb('#1f4fa8')
DARKBLUE = rgb('#0d2c6b')
RED = rgb('#b01818')

# Pale backgrounds by family, as the usual colour keys of lithological logs.
SOIL = rgb('#d9c29a')
FILL = rgb('#d8d8d0')
CLAY = rgb('#c8d8b0')
SILT = rgb('#d8dcb4')
SAND = rgb('#f6e58c')
GRAVEL = rgb('#f2c572')
SCREE = rgb('#e8cfa0')
PEAT = rgb('#8a6a48')
LIGNITE = rgb('#3a3530')
MARL = rgb('#c6dcc8')
SANDSTONE = rgb('#ecd27a')
SILTSTONE = rgb('#d0cfa2')
CLAYSTONE = rgb('#b9c8a6')
CONGLOMERATE = rgb('#e8b866')
LIMESTONE = rgb('#bcd8ee')
DOLOMITE = rgb('#b2c8e8')
TRAVERTINE = rgb('#dde6c8')
GYPSUM = rgb('#f2cce0')
CHERT = rgb('#c8c0d8')
FLYSCH = rgb('#d2d4a8')
MOLASSE = rgb('#ead29a')
MARBLE = rgb('#e4ecf4')
QUARTZITE = rgb('#f0e2c8')
METAMORPHIC = rgb('#d4c4dc')
AMPHIBOLITE = rgb('#a8c4a0')
GRANITE = rgb('#f4c4c0')
DIORITE = rgb('#d4b8b8')
GABBRO = rgb('#94ac8c')
PERIDOTITE = rgb('#8ca070')
SERPENTINITE = rgb('#90b898')
BASALT = rgb('#9c9ca8')
ANDESITE = rgb('#c0a8b8')
RHYOLITE = rgb('#ecc0d0')
TUFF = rgb('#e0d0e8')


def rock_pictures():
    pics = []

    def new(bg):
        t = Tile(bg)
        pics.append(t)
        return t

    # 1 topsoil: grass tufts on brown soil
    t = new(SOIL)
    for x, y in ((4, 6), (20, 6), (12, 22), (28, 22)):
        t.line(x, y, x - 2, y - 4, DARKGREEN)
        t.line(x, y, x, y - 5, DARKGREEN)
        t.line(x, y, x + 2, y - 4, DARKGREEN)
        t.hline(x - 3, x + 3, y + 1, BROWN)
    t.scatter(10, BROWN, 1)
    # 2 made ground: mixed fragments
    t = new(FILL)
    for x, y in ((5, 5), (21, 13), (9, 25)):
        t.triangle(x, y, 3, INK)
    for x, y in ((22, 27), (14, 8)):
        t.rect(x, y, 4, 3, INK)
    t.circle(28, 4, 2, INK)
    t.scatter(12, INK, 2)
    # 3 clay: staggered dashes
    t = new(CLAY)
    t.dashes(INK, rows=(2, 6, 10, 14, 18, 22, 26, 30), length=7, gap=9, stagger=8)
    # 4 sandy clay: dashes with sand dots
    t = new(CLAY)
    t.dashes(INK, rows=(3, 11, 19, 27), length=8, gap=8, stagger=8)
    t.scatter(16, INK, 4)
    # 5 silt: dash-dot lines
    t = new(SILT)
    for i, y in enumerate((3, 11, 19, 27)):
        s = (i % 2) * 8
        for x in range(s, s + N, 16):
            t.hline(x, x + 5, y, INK)
            t.dot(x + 10, y, INK)
    # 6 silty sand: sand dots and short silt dashes
    t = new(SAND)
    t.scatter(26, INK, 6)
    for i, y in enumerate((7, 23)):
        for x in range((i % 2) * 16, (i % 2) * 16 + N, 32):
            t.hline(x + 2, x + 6, y, INK)
            t.dot(x + 10, y, INK)
    # 7 sand: stipple
    t = new(SAND)
    rnd = random.Random(7)
    for gy in range(0, N, 4):
        for gx in range(0, N, 4):
            t.dot(gx + rnd.randrange(3), gy + rnd.randrange(3), INK)
    # 8 clayey sand: stipple with clay dashes
    t = new(SAND)
    t.scatter(36, INK, 8)
    t.dashes(INK, rows=(5, 21), length=8, gap=8, stagger=8)
    # 9 gravelly sand: stipple with small pebbles
    t = new(SAND)
    t.scatter(34, INK, 9)
    for x, y in ((6, 8), (22, 24), (24, 7), (8, 26)):
        t.circle(x, y, 2, INK)
    # 10 gravel: circles
    t = new(GRAVEL)
    for x, y in ((5, 5), (21, 5), (13, 13), (29, 13), (5, 21), (21, 21), (13, 29), (29, 29)):
        t.circle(x, y, 3, INK)
    # 11 sand and gravel: circles in stipple
    t = new(GRAVEL)
    for x, y in ((6, 6), (22, 14), (10, 22), (26, 29)):
        t.circle(x, y, 3, INK)
    t.scatter(24, INK, 11)
    # 12 clayey gravel: circles with clay dashes
    t = new(GRAVEL)
    for x, y in ((6, 6), (22, 6), (14, 22), (30, 22)):
        t.circle(x, y, 3, INK)
    t.dashes(INK, rows=(14, 30), length=6, gap=10, stagger=8)
    # 13 cobbles and boulders: large ovals
    t = new(GRAVEL)
    t.ellipse(8, 8, 7, 5, INK)
    t.ellipse(24, 24, 7, 5, INK)
    t.ellipse(25, 7, 4, 3, INK)
    t.ellipse(7, 25, 4, 3, INK)
    # 14 scree: angular fragments
    t = new(SCREE)
    for x, y, r in ((6, 6, 4), (22, 10, 3), (12, 22, 3), (26, 26, 4)):
        t.triangle(x, y, r, INK)
    t.scatter(8, INK, 14)
    # 15 peat: organic tufts in dark brown
    t = new(PEAT)
    ink = rgb('#2a1a0a')
    t.hline(0, N - 1, 4, ink)
    t.hline(0, N - 1, 20, ink)
    for x, y in ((8, 14), (24, 30)):
        t.line(x, y, x - 3, y - 5, ink)
        t.line(x, y, x, y - 6, ink)
        t.line(x, y, x + 3, y - 5, ink)
    # 16 lignite: near-black with bedding glints
    t = new(LIGNITE)
    glint = rgb('#8a8070')
    for i, y in enumerate((5, 13, 21, 29)):
        s = (i % 2) * 10
        for x in range(s, s + N, 20):
            t.hline(x, x + 9, y, glint)
    # 17 marl: clay dashes over limestone blocks
    t = new(MARL)
    t.bricks(INK, height=16, width=16, offset=8)
    t.dashes(INK, rows=(5, 11, 21, 27), length=4, gap=4, stagger=4)
    # 18 sandstone: stipple with bedding lines
    t = new(SANDSTONE)
    t.hline(0, N - 1, 0, INK)
    t.hline(0, N - 1, 16, INK)
    for gy in (3, 7, 11, 19, 23, 27):
        for gx in range(1 + (gy % 8), N, 6):
            t.dot(gx, gy, INK)
    for x in range(0, N, 16):
        t.vline(x, 1, 15, INK)
        t.vline(x + 8, 17, 31, INK)
    # 19 siltstone: dash-dot lines in bedded blocks
    t = new(SILTSTONE)
    t.hline(0, N - 1, 0, INK)
    t.hline(0, N - 1, 16, INK)
    for y, s in ((6, 0), (10, 8), (22, 4), (26, 12)):
        for x in range(s, s + N, 16):
            t.hline(x, x + 4, y, INK)
            t.dot(x + 8, y, INK)
    # 20 claystone / shale: fine laminae with dashes
    t = new(CLAYSTONE)
    for y in (0, 8, 16, 24):
        t.hline(0, N - 1, y, INK)
    t.dashes(INK, rows=(4, 12, 20, 28), length=6, gap=10, stagger=8)
    # 21 conglomerate: rounded pebbles in a stippled matrix
    t = new(CONGLOMERATE)
    for x, y, r in ((7, 7, 4), (23, 12, 3), (12, 24, 3), (28, 28, 3)):
        t.circle(x, y, r, INK, fill=rgb('#f8e8c0'))
    t.scatter(18, INK, 21)
    # 22 breccia: angular clasts in a stippled matrix
    t = new(CONGLOMERATE)
    for x, y, r in ((7, 6, 4), (23, 12, 3), (12, 23, 3), (27, 27, 3)):
        t.triangle(x, y, r, INK)
    t.scatter(18, INK, 22)
    # 23 limestone: bricks
    t = new(LIMESTONE)
    t.bricks(INK)
    # 24 karstic limestone: bricks with dissolution voids
    t = new(LIMESTONE)
    t.bricks(INK)
    t.ellipse(12, 12, 3, 2, INK, fill=rgb('#3a5a7a'))
    t.ellipse(28, 28, 2, 2, INK, fill=rgb('#3a5a7a'))
    # 25 marly limestone: bricks with a dash in each
    t = new(LIMESTONE)
    t.bricks(INK)
    for row in range(0, N, 8):
        shift = 8 if (row // 8) % 2 else 0
        for x in range(shift + 4, shift + 4 + N, 16):
            t.hline(x, x + 6, row + 4, INK)
    # 26 dolomite: slanted bricks
    t = new(DOLOMITE)
    t.bricks(INK, slant=3)
    # 27 travertine: bricks with wavy organic lines
    t = new(TRAVERTINE)
    t.hline(0, N - 1, 0, INK)
    t.hline(0, N - 1, 16, INK)
    t.wave(8, 2, 16, INK)
    t.wave(24, 2, 16, INK, phase=math.pi)
    for x in (4, 20):
        t.vline(x, 2, 5, INK)
        t.vline(x + 8, 18, 21, INK)
    # 28 gypsum: chevron crystals
    t = new(GYPSUM)
    for x, y in ((8, 8), (24, 8), (0, 24), (16, 24)):
        t.vee(x, y, INK, r=4)
        t.vee(x, y + 3, INK, r=4)
    # 29 chert: lenses in limestone
    t = new(CHERT)
    t.bricks(INK, height=16, width=32, offset=16)
    t.ellipse(8, 8, 5, 2, INK, fill=rgb('#4a4060'))
    t.ellipse(24, 24, 5, 2, INK, fill=rgb('#4a4060'))
    # 30 flysch: sandstone and shale in alternation
    t = new(FLYSCH)
    t.rect(0, 0, N, 16, SANDSTONE)
    for gy in (3, 7, 11):
        for gx in range(1 + (gy % 8), N, 5):
            t.dot(gx, gy, INK)
    t.hline(0, N - 1, 0, INK)
    t.hline(0, N - 1, 15, INK)
    t.dashes(INK, rows=(19, 23, 27), length=5, gap=5, stagger=5)
    # 31 molasse: conglomerate and sandstone in alternation
    t = new(MOLASSE)
    t.circle(6, 7, 3, INK)
    t.circle(18, 6, 3, INK)
    t.circle(28, 9, 2, INK)
    t.hline(0, N - 1, 15, INK)
    for gy in (19, 23, 27):
        for gx in range(1 + (gy % 6), N, 5):
            t.dot(gx, gy, INK)
    t.hline(0, N - 1, 31, INK)
    # 32 marble: wavy, crystalline bricks
    t = new(MARBLE)
    t.wave(0, 1, 32, INK)
    t.wave(16, 1, 32, INK, phase=math.pi)
    for x, y in ((8, 4), (24, 12), (16, 20), (0, 28)):
        t.line(x, y - 3, x + 2, y + 3, INK)
    # 33 quartzite: dots in wavy bedding
    t = new(QUARTZITE)
    t.wave(4, 1.5, 32, INK)
    t.wave(20, 1.5, 32, INK)
    for gy in (10, 14, 26, 30):
        for gx in range(2 + (gy % 4), N, 6):
            t.dot(gx, gy, INK)
    # 34 gneiss: banded waves with lenses
    t = new(METAMORPHIC)
    t.wave(6, 2, 32, INK)
    t.wave(22, 2, 32, INK)
    for x in (4, 20):
        t.hline(x, x + 6, 14, INK)
        t.hline(x + 8, x + 14, 30, INK)
    t.plus(12, 14, INK, 1)
    t.plus(28, 30, INK, 1)
    # 35 schist: waves
    t = new(METAMORPHIC)
    for y in (4, 12, 20, 28):
        t.wave(y, 2, 16, INK)
    # 36 phyllite: fine dense waves
    t = new(rgb('#ccc8d8'))
    for y in (2, 7, 12, 17, 22, 27):
        t.wave(y, 1, 8, INK)
    # 37 amphibolite: waves and small crosses
    t = new(AMPHIBOLITE)
    t.wave(6, 2, 16, INK)
    t.wave(22, 2, 16, INK)
    for x, y in ((4, 14), (20, 14), (12, 30), (28, 30)):
        t.cross(x, y, INK, 1)
    # 38 granite: crosses
    t = new(GRANITE)
    for x, y in ((4, 4), (20, 4), (12, 12), (28, 12), (4, 20), (20, 20), (12, 28), (28, 28)):
        t.plus(x, y, INK, 2)
    # 39 diorite: crosses and vees
    t = new(DIORITE)
    for x, y in ((4, 4), (20, 12), (4, 20), (20, 28)):
        t.plus(x, y, INK, 2)
    for x, y in ((12, 10), (28, 2), (12, 26), (28, 18)):
        t.vee(x, y, INK, 2)
    # 40 gabbro: dense diagonal crosses
    t = new(GABBRO)
    for x, y in ((4, 4), (12, 12), (20, 4), (28, 12), (4, 20), (12, 28), (20, 20), (28, 28)):
        t.cross(x, y, INK, 2)
    # 41 peridotite: crosses with dark grains
    t = new(PERIDOTITE)
    for x, y in ((6, 6), (22, 6), (14, 22), (30, 22)):
        t.cross(x, y, INK, 3)
    t.scatter(10, rgb('#203010'), 41, size=2)
    # 42 serpentinite: wavy lines with crosses
    t = new(SERPENTINITE)
    t.wave(8, 3, 32, DARKGREEN, thick=2)
    t.wave(24, 3, 32, DARKGREEN, phase=math.pi, thick=2)
    for x, y in ((8, 16), (24, 0)):
        t.cross(x, y, INK, 2)
    # 43 basalt: vees on dark grey
    t = new(BASALT)
    for x, y in ((4, 4), (20, 4), (12, 12), (28, 12), (4, 20), (20, 20), (12, 28), (28, 28)):
        t.vee(x, y, INK, 2)
    # 44 andesite: vees and ticks
    t = new(ANDESITE)
    for x, y in ((4, 6), (20, 6), (12, 22), (28, 22)):
        t.vee(x, y, INK, 3)
    for x, y in ((12, 12), (28, 28)):
        t.vline(x, y - 2, y + 2, INK)
    # 45 rhyolite: vees in flow lines
    t = new(RHYOLITE)
    t.wave(0, 1, 32, INK)
    t.wave(16, 1, 32, INK)
    for x, y in ((8, 8), (24, 8), (0, 24), (16, 24)):
        t.vee(x, y, INK, 3)
    # 46 tuff: vees in stipple
    t = new(TUFF)
    for x, y in ((6, 6), (22, 14), (10, 24), (26, 30)):
        t.vee(x, y, INK, 3)
    t.scatter(30, INK, 46)
    return pics


STEEL = rgb('#8a96a4')
STEEL_DARK = rgb('#3c4450')
SLOT = rgb('#10161e')


def pipe_pictures():
    pics = []

    def new(bg):
        t = Tile(bg)
        pics.append(t)
        return t

    # 1 blind casing: plain steel with a joint
    t = new(STEEL)
    t.hline(0, N - 1, 31, STEEL_DARK)
    # 2 bridge-slot screen: short staggered slots with bridges
    t = new(STEEL)
    for i, y in enumerate((3, 11, 19, 27)):
        s = (i % 2) * 8
        for x in range(s, s + N, 16):
            t.rect(x, y, 6, 3, SLOT)
            t.hline(x + 2, x + 3, y + 1, STEEL)
    # 3 slotted screen: thin horizontal slots
    t = new(STEEL)
    for y in range(2, N, 6):
        for x in range(2, N, 16):
            t.hline(x, x + 11, y, SLOT)
            t.hline(x, x + 11, y + 1, SLOT)
    # 4 wire-wrapped screen: continuous fine slots
    t = new(STEEL)
    for y in range(1, N, 4):
        t.hline(0, N - 1, y, SLOT)
    # 5 perforated screen: round holes
    t = new(STEEL)
    for x, y in ((6, 6), (22, 6), (14, 14), (30, 14), (6, 22), (22, 22), (14, 30), (30, 30)):
        t.circle(x, y, 2, SLOT, fill=SLOT)
    # 6 louvre screen: shutters
    t = new(STEEL)
    for y in range(2, N, 8):
        for x in range(0, N, 8):
            t.line(x + 1, y + 4, x + 6, y, SLOT)
            t.line(x + 1, y + 5, x + 6, y + 1, SLOT)
    # 7 pre-packed screen: slots with gravel pack
    t = new(GRAVEL)
    for y in range(2, N, 8):
        t.hline(0, N - 1, y, SLOT)
    for x, y in ((6, 6), (22, 6), (14, 14), (30, 14), (6, 22), (22, 22), (14, 30), (30, 30)):
        t.circle(x, y, 2, BROWN)
    # 8 settling pipe: dark steel hatched
    t = new(rgb('#6a7482'))
    for k in range(0, N, 8):
        t.line(k, 0, k + N - 1, N - 1, STEEL_DARK)
    # 9 conductor casing: heavy cross-hatched steel
    t = new(STEEL_DARK)
    for k in range(0, N, 8):
        t.line(k, 0, k + N - 1, N - 1, rgb('#a0a8b4'))
        t.line(k + N - 1, 0, k, N - 1, rgb('#a0a8b4'))
    # 10 reducer: chevrons
    t = new(STEEL)
    for y in (4, 20):
        for x in (8, 24):
            t.vee(x, y + 4, SLOT, 6)
            t.vee(x, y + 5, SLOT, 6)
    # 11 bottom plug: solid
    t = new(rgb('#1c1c1c'))
    t.hline(0, N - 1, 15, rgb('#505050'))
    # 12 open hole: no casing, a few wall marks only
    t = new(WHITE)
    for x, y in ((4, 4), (20, 20)):
        t.line(x, y, x + 2, y + 6, rgb('#807060'))
    for x, y in ((14, 10), (28, 28)):
        t.dot(x, y, rgb('#807060'))
    return pics


WATER = rgb('#6fa8f0')
WATER_PALE = rgb('#b8d8fa')


def aquifer_pictures():
    pics = []

    def new(bg):
        t = Tile(bg)
        pics.append(t)
        return t

    # 1 water-bearing: blue with water waves
    t = new(WATER)
    for y in (6, 14, 22, 30):
        t.wave(y, 1.5, 16, DARKBLUE)
    # 2 dry: white with grey hatching
    t = new(WHITE)
    for k in range(0, N, 8):
        t.line(k, 0, k + N - 1, N - 1, rgb('#909090'))
    # 3 weakly water-bearing: pale blue, sparse waves
    t = new(WATER_PALE)
    for y in (8, 24):
        t.wave(y, 1.5, 16, BLUE)
    # 4 confined: blue, waves between confining bars
    t = new(rgb('#4f88e0'))
    t.hline(0, N - 1, 0, DARKBLUE)
    t.hline(0, N - 1, 1, DARKBLUE)
    t.hline(0, N - 1, 16, DARKBLUE)
    t.hline(0, N - 1, 17, DARKBLUE)
    for y in (8, 24):
        t.wave(y, 1.5, 16, WHITE)
        t.wave(y + 1, 1.5, 16, WHITE)
    # 5 brackish: blue-green with waves and salt grains
    t = new(rgb('#7cc4b8'))
    for y in (6, 22):
        t.wave(y, 1.5, 16, rgb('#0c4a40'))
    t.scatter(14, WHITE, 5)
    # 6 thermal: blue with red waves
    t = new(WATER)
    for y in (6, 22):
        t.wave(y, 1.5, 16, RED, thick=2)
    for y in (14, 30):
        t.wave(y, 1.5, 16, DARKBLUE)
    # 7 loss of circulation: downward arrows on pale blue
    t = new(WATER_PALE)
    for x, y in ((8, 4), (24, 20)):
        t.vline(x, y, y + 9, DARKBLUE)
        t.vee(x, y + 10, DARKBLUE, 3)
    # 8 unknown: grey with question marks
    t = new(rgb('#d0d0d0'))
    for ox, oy in ((4, 2), (20, 18)):
        t.hline(ox + 1, ox + 4, oy, INK)
        t.vline(ox, oy + 1, oy + 2, INK)
        t.vline(ox + 5, oy + 1, oy + 4, INK)
        t.line(ox + 4, oy + 5, ox + 3, oy + 6, INK)
        t.vline(ox + 3, oy + 7, oy + 8, INK)
        t.dot(ox + 3, oy + 11, INK)
    return pics


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, 'data', 'imgs')
    os.makedirs(out, exist_ok=True)
    for prefix, pics in (('rock', rock_pictures()), ('pipe', pipe_pictures()), ('aq', aquifer_pictures())):
        for n, tile in enumerate(pics, start=1):
            tile.write_bmp(os.path.join(out, f'{prefix}{n}.bmp'))
        print(f'{prefix}: {len(pics)} pictures')


if __name__ == '__main__':
    main()
