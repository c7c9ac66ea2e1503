#!/usr/bin/env python3
"""Draws the tool bar's printer icon (the fallback of the theme's
document-print) as PNG files at the sizes the tool bars use.

The shapes live on a 16-unit grid and are rendered with 4x4 supersampling,
so every size gets its own clean edges. Run it from this folder after
changing a shape; the PNG files are kept in the repository.
"""
import struct
import zlib

OUTLINE = (0x33, 0x3b, 0x45, 255)
BODY = (0x8a, 0x96, 0xa3, 255)
BODY_TOP = (0xb4, 0xbe, 0xc8, 255)
PAPER = (0xff, 0xff, 0xff, 255)
TEXT = (0x7a, 0x86, 0x94, 255)
LIGHT = (0x2e, 0xa0, 0x3c, 255)

# (x0, y0, x1, y1, colour, corner radius), painted in order on the 16 grid.
SHAPES = [
    # paper waiting at the back
    (3.5, 0.5, 12.5, 6.5, OUTLINE, 0.0),
    (4.5, 1.5, 11.5, 6.5, PAPER, 0.0),
    # the printer's body
    (0.5, 5.0, 15.5, 12.5, OUTLINE, 1.5),
    (1.5, 6.0, 14.5, 11.5, BODY, 0.8),
    (1.5, 6.0, 14.5, 7.5, BODY_TOP, 0.8),
    # the slot and the printed sheet coming out
    (3.0, 9.5, 13.0, 10.5, OUTLINE, 0.0),
    (3.5, 9.5, 12.5, 15.5, OUTLINE, 0.0),
    (4.5, 10.5, 11.5, 14.5, PAPER, 0.0),
    (5.5, 11.5, 10.5, 12.2, TEXT, 0.0),
    (5.5, 13.0, 9.0, 13.7, TEXT, 0.0),
    # the ready light
    (12.0, 7.9, 13.4, 9.1, LIGHT, 0.6),
]


def inside(shape, x, y):
    x0, y0, x1, y1, _, r = shape
    if x < x0 or x > x1 or y < y0 or y > y1:
        return False
    if r <= 0:
        return True
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def render(size, samples=4):
    rows = []
    for py in range(size):
        row = bytearray([0])  # PNG filter: none
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) * 16.0 / size
                    y = (py + (sy + 0.5) / samples) * 16.0 / size
                    colour = (0, 0, 0, 0)
                    for shape in SHAPES:
                        if inside(shape, x, y):
                            colour = shape[4]
                    for i in range(3):
                        acc[i] += colour[i] * colour[3]
                    acc[3] += colour[3]
            n = samples * samples
            alpha = acc[3] / n
            if acc[3]:
                rgb = [round(acc[i] / acc[3]) for i in range(3)]
            else:
                rgb = [0, 0, 0]
            row += bytes(rgb + [round(alpha)])
        rows.append(bytes(row))
    return b"".join(rows)


def png(size):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(render(size), 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    for size in (12, 16, 24, 32):
        with open(f"document-print-{size}.png", "wb") as out:
            out.write(png(size))
