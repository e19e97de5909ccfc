#!/usr/bin/env python3
"""Draws the on-screen keyboard strip's two pictures and writes them next to this
script:

  keyboard_header.png   100 x 20   the header bar, stretched over the strip's width
  wheel_well.png         81 x 206  the recess behind each wheel, drawn at 36 x 116

Run with /usr/bin/python3 (needs python3-cairo).
"""

import art
from art import rounded_rect, set_colour, surface, vertical_gradient, save


def header():
    w, h = 100, 20
    s, ctx = surface(w, h)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(vertical_gradient(0, h, [
        (0.0, art.hex_colour("3a4047")),
        (0.5, art.hex_colour("2a2e34")),
        (1.0, art.hex_colour("1c1f23")),
    ]))
    ctx.fill()
    # A grip: three short ridges in the middle say "pull me".
    for i in range(3):
        y = 7.5 + 2.5 * i
        set_colour(ctx, (0.0, 0.0, 0.0, 0.35))
        ctx.rectangle(44, y, 12, 1)
        ctx.fill()
        set_colour(ctx, (1.0, 1.0, 1.0, 0.10))
        ctx.rectangle(44, y + 1, 12, 1)
        ctx.fill()
    set_colour(ctx, (1.0, 1.0, 1.0, 0.14))
    ctx.rectangle(0, 0, w, 1)
    ctx.fill()
    set_colour(ctx, art.colour("accent")[:3] + (0.55,))
    ctx.rectangle(0, h - 1, w, 1)
    ctx.fill()
    save(s, "keyboard_header.png")


def wheel_well():
    w, h = 81, 206
    s, ctx = surface(w, h)
    rounded_rect(ctx, 1, 1, w - 2, h - 2, 12)
    ctx.set_source(vertical_gradient(0, h, [
        (0.0, art.hex_colour("08090a")),
        (0.5, art.hex_colour("141619")),
        (1.0, art.hex_colour("08090a")),
    ]))
    ctx.fill_preserve()
    ctx.set_line_width(2.0)
    set_colour(ctx, art.colour("section_edge"))
    ctx.stroke()
    # Inner shadow along the top, light catching the lower lip.
    rounded_rect(ctx, 5, 5, w - 10, h - 10, 9)
    ctx.set_line_width(3.0)
    set_colour(ctx, (0.0, 0.0, 0.0, 0.6))
    ctx.stroke()
    set_colour(ctx, (1.0, 1.0, 1.0, 0.08))
    ctx.set_line_width(1.0)
    ctx.move_to(12, h - 3.5)
    ctx.line_to(w - 12, h - 3.5)
    ctx.stroke()
    save(s, "wheel_well.png")


if __name__ == "__main__":
    header()
    wheel_well()
