#!/usr/bin/env python3
"""Draws the library window's images: the push button of its pages and dialogs (a
body with a rounded left end and a separate right cap, both drawn at half size) and
the window tool strip (minimise, full screen, close; normal row on top, highlighted
row below).

    /usr/bin/python3 resources/images/draw_library_images.py
"""

import math

from art import (hex_colour, rounded_rect, save, set_colour, surface, vertical_gradient)

FACE_TOP = hex_colour("565a63")
FACE_BOTTOM = hex_colour("2c2f35")
RIM = hex_colour("101113")
SHINE = (1.0, 1.0, 1.0, 0.20)


def button_face(ctx, x, y, w, h, r):
    rounded_rect(ctx, x, y, w, h, r)
    ctx.set_source(vertical_gradient(y, y + h, [(0.0, FACE_TOP), (0.55, hex_colour("3b3e45")), (1.0, FACE_BOTTOM)]))
    ctx.fill_preserve()
    set_colour(ctx, RIM)
    ctx.set_line_width(2.0)
    ctx.stroke()
    # A thin light line under the top edge gives the face some depth.
    ctx.move_to(x + r, y + 2.5)
    ctx.line_to(x + w - r, y + 2.5)
    set_colour(ctx, SHINE)
    ctx.set_line_width(1.5)
    ctx.stroke()


def lib_button_body():
    # 200 x 48: rounded on the left, running flat past the right edge, so the cap
    # can close it at whatever width the button has.
    s, ctx = surface(200, 48)
    ctx.rectangle(0, 0, 200, 48)
    ctx.clip()
    button_face(ctx, 1, 1, 230, 46, 10)
    save(s, "lib_button_body.png")


def lib_button_edge():
    # 10 x 48: the right end of the face.
    s, ctx = surface(10, 48)
    ctx.rectangle(0, 0, 10, 48)
    ctx.clip()
    button_face(ctx, -40, 1, 49, 46, 10)
    save(s, "lib_button_edge.png")


def tool_glyph(ctx, kind, x, w, y, h, lit):
    cx, cy = x + w / 2.0, y + h / 2.0
    set_colour(ctx, hex_colour("f2a33a") if lit else hex_colour("c9c4c4"))
    ctx.set_line_width(1.6)
    ctx.set_line_cap(1)  # round
    if kind == "minimise":
        ctx.move_to(cx - 4, cy + 3)
        ctx.line_to(cx + 4, cy + 3)
        ctx.stroke()
    elif kind == "full":
        ctx.rectangle(cx - 4, cy - 4, 8, 8)
        ctx.stroke()
    else:
        ctx.move_to(cx - 3.5, cy - 3.5)
        ctx.line_to(cx + 3.5, cy + 3.5)
        ctx.move_to(cx + 3.5, cy - 3.5)
        ctx.line_to(cx - 3.5, cy + 3.5)
        ctx.stroke()


def tool_strip():
    # 54 x 30: minimise 0..19, full screen 20..36, close 36..53. Normal look in rows
    # 0..14, highlighted look from row 16.
    s, ctx = surface(54, 30)
    cells = [("minimise", 0, 20), ("full", 20, 16), ("close", 36, 17)]
    for row_y, row_h, lit in ((0, 15, False), (16, 14, True)):
        for kind, x, w in cells:
            rounded_rect(ctx, x + 1, row_y + 1, w - 2, row_h - 2, 3)
            set_colour(ctx, hex_colour("3a2a1a") if lit else hex_colour("1c1c1e"))
            ctx.fill()
            tool_glyph(ctx, kind, x, w, row_y, row_h, lit)
    save(s, "win_tool_strip.png")


if __name__ == "__main__":
    lib_button_body()
    lib_button_edge()
    tool_strip()
