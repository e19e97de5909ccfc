#!/usr/bin/env python3
"""Draws the five shared images of the synth link: the keyboard strip's backdrop and
the on-screen keyboard's white and black keys, up and pressed.

    /usr/bin/python3 resources/images/draw_shared_images.py
"""

import cairo

from art import hex_colour, rounded_rect, save, set_colour, surface, vertical_gradient


def opaque_surface(width, height):
    """Keys are opaque: written as PNGs without alpha."""
    s = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
    ctx = cairo.Context(s)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    return s, ctx


# 1440 x 78 with alpha: a translucent dark band with a light rim along its top edge.
def strip():
    w, h = 1440, 78
    s, ctx = surface(w, h)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(vertical_gradient(0, h, [(0, hex_colour("34383e", 0.92)), (0.5, hex_colour("202328", 0.85)),
                                            (1, hex_colour("101214", 0.65))]))
    ctx.fill()
    ctx.rectangle(0, 0, w, 1)
    set_colour(ctx, hex_colour("9aa2ab"))
    ctx.fill()
    ctx.rectangle(0, 1, w, 3)
    ctx.set_source(vertical_gradient(1, 4, [(0, (1, 1, 1, 0.12)), (1, (1, 1, 1, 0))]))
    ctx.fill()
    save(s, "resor_1_strip.png")


# 25 x 152, opaque: a white key; pressed, it sinks, shows less of its front lip and
# takes the neighbours' shadow at its back.
def white_key(name, pressed):
    w, h = 25, 152
    s, ctx = opaque_surface(w, h)
    set_colour(ctx, "groove")
    ctx.paint()
    lip = 4 if pressed else 9
    top, bottom = ("key_white_down", hex_colour("c4b594")) if pressed else ("key_white", hex_colour("e2ddd2"))
    rounded_rect(ctx, 0.5, -3, w - 1.5, h - 0.5 + 3, 2.5)
    ctx.set_source(vertical_gradient(0, h, [(0, top), (0.85, bottom), (1, bottom)]))
    ctx.fill()
    # the front lip
    rounded_rect(ctx, 0.5, h - lip - 1, w - 1.5, lip, 2)
    ctx.set_source(vertical_gradient(h - lip - 1, h - 1, [(0, hex_colour("fbfaf6" if not pressed else "d8cbb0")),
                                                          (1, hex_colour("a8a296" if not pressed else "8f846c"))]))
    ctx.fill()
    if pressed:
        ctx.rectangle(0, 0, w, 14)
        ctx.set_source(vertical_gradient(0, 14, [(0, (0, 0, 0, 0.45)), (1, (0, 0, 0, 0))]))
        ctx.fill()
    # the gap to the next key
    ctx.rectangle(w - 1, 0, 1, h)
    set_colour(ctx, hex_colour("3a3d42"))
    ctx.fill()
    save(s, name)


# 16 x 100 with alpha: a black key with rounded lower corners; pressed, its face
# turns warm and its lip shortens.
def black_key(name, pressed):
    w, h = 16, 100
    s, ctx = surface(w, h)
    lip = 4 if pressed else 10
    rounded_rect(ctx, 0, -4, w, h + 4, 4)
    set_colour(ctx, "key_black" if not pressed else hex_colour("221a10"))
    ctx.fill()
    rounded_rect(ctx, 2, -4, w - 4, h - lip + 2, 2)
    face = ("3a3f46", "1b1d21") if not pressed else ("6e5328", "3a2a12")
    ctx.set_source(vertical_gradient(0, h - lip, [(0, hex_colour(face[1])), (0.7, hex_colour(face[0])),
                                                  (1, hex_colour(face[1]))]))
    ctx.fill()
    # a glint along the face's left edge
    ctx.rectangle(2.5, 2, 1, h - lip - 6)
    set_colour(ctx, (1, 1, 1, 0.16 if not pressed else 0.22))
    ctx.fill()
    save(s, name)


if __name__ == "__main__":
    strip()
    white_key("resor_2_white_key.png", False)
    white_key("resor_3_white_key_down.png", True)
    black_key("resor_4_black_key.png", False)
    black_key("resor_5_black_key_down.png", True)
