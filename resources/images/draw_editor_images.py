#!/usr/bin/env python3
"""Draws the program editor page's two marks and writes them next to this script:

  editor_name_logo.png   245 x 31  the instrument's wordmark, over the part letter and LCD
  editor_maker_logo.png  179 x 52  the maker's mark, in the lower envelope section

Both are our own lettering on transparent ground. Run with /usr/bin/python3 (needs
python3-cairo and the DejaVu fonts).
"""

import cairo

from art import rounded_rect, set_colour, surface, vertical_gradient, save


def fit_text(ctx, text, family, weight, max_w, max_h):
    """Picks the largest size at which text fits max_w x max_h; returns (size, extents)."""
    ctx.select_font_face(family, cairo.FONT_SLANT_NORMAL, weight)
    size = max_h
    while size > 4:
        ctx.set_font_size(size)
        ext = ctx.text_extents(text)
        if ext.width <= max_w and ext.height <= max_h:
            return size, ext
        size -= 0.5
    return size, ctx.text_extents(text)


def draw_name_logo():
    s, ctx = surface(245, 31)
    text = "ZENTREL"
    # Wide-spaced capitals in brushed metal with an amber underline.
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(24)
    spacing = 9.0
    widths = [ctx.text_extents(ch).x_advance for ch in text]
    total = sum(widths) + spacing * (len(text) - 1)
    x = (245 - total) / 2.0
    baseline = 23.0
    ctx.set_source(vertical_gradient(4, 24, [(0.0, "text"), (0.6, "metal_light"), (1.0, "metal")]))
    for ch, w in zip(text, widths):
        ctx.move_to(x, baseline)
        ctx.show_text(ch)
        x += w + spacing
    ctx.rectangle((245 - total) / 2.0, 27, total, 2)
    set_colour(ctx, "accent")
    ctx.fill()
    save(s, "editor_name_logo.png")


def draw_maker_logo():
    s, ctx = surface(179, 52)
    # A rounded badge with the maker's name and a line of small print.
    rounded_rect(ctx, 1.5, 1.5, 176, 49, 8)
    set_colour(ctx, (0, 0, 0, 0.25))
    ctx.fill_preserve()
    ctx.set_line_width(1.5)
    set_colour(ctx, "metal")
    ctx.stroke()

    size, ext = fit_text(ctx, "KORVELLE", "DejaVu Sans", cairo.FONT_WEIGHT_BOLD, 150, 20)
    ctx.move_to((179 - ext.width) / 2.0 - ext.x_bearing, 27)
    set_colour(ctx, "text_dim")
    ctx.show_text("KORVELLE")

    size, ext = fit_text(ctx, "INSTRUMENT  EDITOR", "DejaVu Sans", cairo.FONT_WEIGHT_NORMAL, 130, 8)
    ctx.move_to((179 - ext.width) / 2.0 - ext.x_bearing, 42)
    set_colour(ctx, "accent")
    ctx.show_text("INSTRUMENT  EDITOR")
    save(s, "editor_maker_logo.png")


if __name__ == "__main__":
    draw_name_logo()
    draw_maker_logo()
