#!/usr/bin/env python3
"""Draws the scroll-bar thumb of the librarian's two lists (the library list and the
host program list): a 25 x 43 brushed-metal grip with three amber ridges, and writes
it as list_scroll_thumb.png next to this script.

Run with /usr/bin/python3 (it needs python3-cairo); commit the PNG it writes."""

from art import surface, save, rounded_rect, vertical_gradient, set_colour, colour

W, H = 25, 43


def draw():
    s, ctx = surface(W, H)

    # Drop shadow, then the body with a light top and a dark bottom.
    rounded_rect(ctx, 1.5, 1.5, W - 2, H - 2, 5)
    set_colour(ctx, "shadow")
    ctx.fill()

    rounded_rect(ctx, 0.5, 0.5, W - 2, H - 2, 5)
    ctx.set_source(vertical_gradient(0, H, [(0.0, "metal_light"), (0.45, "metal"), (1.0, "metal_dark")]))
    ctx.fill_preserve()
    set_colour(ctx, "groove")
    ctx.set_line_width(1.0)
    ctx.stroke()

    # A soft highlight along the top edge.
    rounded_rect(ctx, 2.0, 2.0, W - 5, 8, 3)
    set_colour(ctx, "highlight")
    ctx.fill()

    # Three grip ridges in the middle, amber so the thumb reads on the dark track.
    for i in range(3):
        y = H / 2.0 - 5 + i * 5
        ctx.move_to(6, y)
        ctx.line_to(W - 8, y)
        ctx.set_line_width(2.0)
        set_colour(ctx, "groove")
        ctx.stroke()
        ctx.move_to(6, y + 1)
        ctx.line_to(W - 8, y + 1)
        ctx.set_line_width(1.0)
        ctx.set_source_rgba(*colour("accent")[:3], 0.8)
        ctx.stroke()

    save(s, "list_scroll_thumb.png")


if __name__ == "__main__":
    draw()
