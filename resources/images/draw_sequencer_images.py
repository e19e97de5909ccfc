#!/usr/bin/env python3
"""Draws the sequencer track's backdrop (458 x 155, stretched over every track at
any size) and writes it next to this script:

    /usr/bin/python3 resources/images/draw_sequencer_images.py
"""

import cairo

import art

W, H = 458, 155


def track_background():
    s, ctx = art.surface(W, H)

    # A recessed panel: darker towards the bottom, where the bars rise from.
    ctx.rectangle(0, 0, W, H)
    ctx.set_source(art.vertical_gradient(0, H, [
        (0.0, art.hex_colour("23282d")),
        (0.55, art.hex_colour("1a1e22")),
        (1.0, art.hex_colour("121417")),
    ]))
    ctx.fill()

    # The special-cell row at the top sits on a slightly lighter rail.
    ctx.rectangle(0, 0, W, 17)
    ctx.set_source(art.vertical_gradient(0, 17, [
        (0.0, art.hex_colour("30363c")),
        (1.0, art.hex_colour("22272c")),
    ]))
    ctx.fill()
    ctx.set_line_width(1.0)
    art.set_colour(ctx, art.hex_colour("0c0e10"))
    ctx.move_to(0, 17.5)
    ctx.line_to(W, 17.5)
    ctx.stroke()
    art.set_colour(ctx, (1.0, 1.0, 1.0, 0.05))
    ctx.move_to(0, 18.5)
    ctx.line_to(W, 18.5)
    ctx.stroke()

    # Fine brushed texture, too faint to fight the bars.
    for y in range(20, H, 2):
        art.set_colour(ctx, (1.0, 1.0, 1.0, 0.012 if y % 4 else 0.022))
        ctx.move_to(0, y + 0.5)
        ctx.line_to(W, y + 0.5)
        ctx.stroke()

    # A soft amber glow along the floor, the palette's accent.
    ctx.rectangle(0, H - 14, W, 14)
    ctx.set_source(art.vertical_gradient(H - 14, H, [
        (0.0, art.colour("accent")[:3] + (0.0,)),
        (1.0, art.colour("accent")[:3] + (0.10,)),
    ]))
    ctx.fill()

    # Bevel: light top-left edge, dark bottom-right edge.
    art.set_colour(ctx, (1.0, 1.0, 1.0, 0.10))
    ctx.move_to(0.5, H)
    ctx.line_to(0.5, 0.5)
    ctx.line_to(W, 0.5)
    ctx.stroke()
    art.set_colour(ctx, (0.0, 0.0, 0.0, 0.6))
    ctx.move_to(W - 0.5, 0)
    ctx.line_to(W - 0.5, H - 0.5)
    ctx.line_to(0, H - 0.5)
    ctx.stroke()

    art.save(s, "seq_track_background.png")


if __name__ == "__main__":
    track_background()
