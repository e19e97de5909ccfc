#!/usr/bin/env python3
"""Draws the five shared images of the synth link (the keyboard strip backdrop and
the on-screen keyboard's keys) and writes them as PNG files next to this script.

The PNGs are committed; run this again only to change how they look. It needs
nothing but the Python standard library."""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(name, width, height, pixels, alpha):
    """pixels(x, y) gives (r, g, b, a); a is dropped for an image without alpha."""
    channels = 4 if alpha else 3
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(pixels(x, y)[:channels])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
           + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))

    with open(os.path.join(HERE, name), "wb") as f:
        f.write(png)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def strip(x, y):
    # A translucent dark band with a light rim along its top edge.
    if y == 0:
        return (150, 150, 160, 255)
    t = y / 77.0
    r, g, b = mix((52, 52, 58), (18, 18, 20), t)
    return (r, g, b, int(round(235 - 75 * t)))


def white_key(pressed):
    face_top = (226, 228, 234) if pressed else (250, 250, 246)
    face_bottom = (200, 204, 214) if pressed else (236, 236, 230)
    lip = 3 if pressed else 8  # the front edge shows less once the key is down

    def pixel(x, y):
        if x == 24 or y == 151:
            return (70, 70, 70, 255)
        if x == 0:
            return (150, 150, 150, 255)
        if y >= 151 - lip:
            return (178, 178, 174, 255) if not pressed else (160, 164, 172, 255)
        colour = mix(face_top, face_bottom, y / 151.0)
        if pressed and y < 10:  # the neighbours' shadow falls on a pressed key
            colour = mix((150, 152, 160), colour, y / 10.0)
        return colour + (255,)

    return pixel


def black_key(pressed):
    body = (44, 44, 48) if pressed else (16, 16, 18)
    face = (70, 70, 76) if pressed else (48, 48, 52)
    lip = 3 if pressed else 9

    def pixel(x, y):
        # Rounded lower corners: transparent outside a radius of 3 pixels.
        alpha = 255
        if y > 96 and (x < 3 or x > 12):
            dx, dy = x - (3 if x < 3 else 12), y - 96
            distance = (dx * dx + dy * dy) ** 0.5
            if distance > 3.5:
                return (0, 0, 0, 0)
            if distance > 2.5:
                alpha = int(round(255 * (3.5 - distance)))

        if 2 <= x <= 13 and y < 99 - lip:
            colour = mix(face, body, y / float(99 - lip))
        else:
            colour = body
        return colour + (alpha,)

    return pixel


write_png("resor_1_strip.png", 1440, 78, strip, True)
write_png("resor_2_white_key.png", 25, 152, white_key(False), False)
write_png("resor_3_white_key_down.png", 25, 152, white_key(True), False)
write_png("resor_4_black_key.png", 16, 100, black_key(False), True)
write_png("resor_5_black_key_down.png", 16, 100, black_key(True), True)
