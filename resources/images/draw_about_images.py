#!/usr/bin/env python3
"""Draws the about overlay's two images and writes them next to this script:

    about_banner.png  584 x 304  the synthesizer's banner: a dark front panel with
                                 four voice lights, a row of knobs and the model name
    about_logo.png    389 x 162  the plug-in maker's word mark

The overlay draws them scaled down (382 x 200 and 350 x 145), so both are drawn with
thick strokes that stay crisp when shrunk.

    /usr/bin/python3 resources/images/draw_about_images.py
"""

import math

import cairo

from art import colour, radial_gradient, rounded_rect, save, set_colour, surface, vertical_gradient


def knob(ctx, cx, cy, r, angle):
    ctx.arc(cx, cy + 2, r + 1, 0, 2 * math.pi)
    set_colour(ctx, "shadow")
    ctx.fill()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(radial_gradient(cx - r * 0.35, cy - r * 0.45, r * 0.1, r * 1.3,
                                   [(0.0, "metal_light"), (0.55, "metal"), (1.0, "metal_dark")]))
    ctx.fill()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_line_width(1.5)
    set_colour(ctx, "groove")
    ctx.stroke()
    # The pointer, in the accent colour.
    ctx.set_line_width(max(2.0, r * 0.16))
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    set_colour(ctx, "accent")
    ctx.move_to(cx + math.cos(angle) * r * 0.25, cy + math.sin(angle) * r * 0.25)
    ctx.line_to(cx + math.cos(angle) * r * 0.85, cy + math.sin(angle) * r * 0.85)
    ctx.stroke()


def arc_scale(ctx, cx, cy, r, lit):
    """A ring of value ticks around a knob, lit up to `lit` (0..1)."""
    start, end = math.radians(135), math.radians(405)
    for i in range(21):
        a = start + (end - start) * i / 20
        on = i / 20 <= lit
        set_colour(ctx, "accent" if on else "section_edge")
        ctx.set_line_width(2.2)
        ctx.move_to(cx + math.cos(a) * (r + 4), cy + math.sin(a) * (r + 4))
        ctx.line_to(cx + math.cos(a) * (r + 9), cy + math.sin(a) * (r + 9))
        ctx.stroke()


def text(ctx, x, y, words, size, weight, c, spacing=0.0, centre=False):
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, weight)
    ctx.set_font_size(size)
    widths = [ctx.text_extents(ch).x_advance for ch in words]
    total = sum(widths) + spacing * (len(words) - 1)
    pen = x - total / 2 if centre else x
    set_colour(ctx, c)
    for ch, w in zip(words, widths):
        ctx.move_to(pen, y)
        ctx.show_text(ch)
        pen += w + spacing
    return total


def banner():
    w, h = 584, 304
    s, ctx = surface(w, h)

    # The panel: a rounded slab of anodised metal with a lit top edge.
    rounded_rect(ctx, 2, 2, w - 4, h - 4, 22)
    ctx.set_source(vertical_gradient(0, h, [(0.0, "panel_light"), (0.5, "panel"), (1.0, "groove")]))
    ctx.fill()
    rounded_rect(ctx, 2, 2, w - 4, h - 4, 22)
    ctx.set_line_width(3)
    set_colour(ctx, "section_edge")
    ctx.stroke()
    ctx.move_to(26, 4)
    ctx.line_to(w - 26, 4)
    ctx.set_line_width(2)
    set_colour(ctx, "highlight")
    ctx.stroke()

    # Fine horizontal brushing.
    for y in range(10, h - 10, 4):
        ctx.move_to(14, y + 0.5)
        ctx.line_to(w - 14, y + 0.5)
        ctx.set_source_rgba(1, 1, 1, 0.018 if (y // 4) % 2 else 0.0)
        ctx.set_line_width(1)
        ctx.stroke()

    # Model name and subtitle.
    text(ctx, w / 2, 112, "TETRA", 64, cairo.FONT_WEIGHT_BOLD, "text", spacing=14, centre=True)
    text(ctx, w / 2, 140, "FOUR VOICE ANALOG", 15, cairo.FONT_WEIGHT_NORMAL, "text_dim", spacing=5, centre=True)

    # Four voice lights under the name, the first two lit.
    for i in range(4):
        cx = w / 2 - 66 + i * 44
        cy = 166
        lit = i < 2
        if lit:
            ctx.arc(cx, cy, 13, 0, 2 * math.pi)
            ctx.set_source(radial_gradient(cx, cy, 1, 13, [(0.0, colour("led_on")[:3] + (0.55,)),
                                                           (1.0, colour("led_on")[:3] + (0.0,))]))
            ctx.fill()
        ctx.arc(cx, cy, 5.5, 0, 2 * math.pi)
        set_colour(ctx, "led_on" if lit else "led_off")
        ctx.fill()

    # A row of five knobs with their value rings in a recessed strip.
    rounded_rect(ctx, 38, 196, w - 76, 88, 14)
    set_colour(ctx, "section")
    ctx.fill()
    rounded_rect(ctx, 38, 196, w - 76, 88, 14)
    ctx.set_line_width(2)
    set_colour(ctx, "section_edge")
    ctx.stroke()
    values = [0.3, 0.75, 0.5, 0.9, 0.15]
    for i, v in enumerate(values):
        cx = 96 + i * 98
        cy = 240
        arc_scale(ctx, cx, cy, 24, v)
        angle = math.radians(135) + math.radians(270) * v
        knob(ctx, cx, cy, 22, angle)

    return save(s, "about_banner.png")


def logo():
    w, h = 389, 162
    s, ctx = surface(w, h)

    # A mark: three stacked amber waves in a ring, then the word mark beside it.
    cx, cy, r = 78, 81, 58
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(radial_gradient(cx - 18, cy - 22, 4, r, [(0.0, "panel_light"), (1.0, "panel")]))
    ctx.fill()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_line_width(6)
    set_colour(ctx, "accent")
    ctx.stroke()

    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for k, c in enumerate(("accent_light", "accent", "accent_dark")):
        ctx.set_line_width(7)
        set_colour(ctx, c)
        y0 = cy - 20 + k * 20
        ctx.move_to(cx - 38, y0)
        for step in range(1, 41):
            x = cx - 38 + step * 76 / 40
            ctx.line_to(x, y0 - math.sin(step / 40 * 2 * math.pi) * (12 - k * 3))
        ctx.stroke()

    text(ctx, 152, 92, "KORVELLE", 33, cairo.FONT_WEIGHT_BOLD, "text", spacing=2)
    text(ctx, 154, 120, "SYNTH TOOLS", 15, cairo.FONT_WEIGHT_NORMAL, "accent", spacing=5)

    return save(s, "about_logo.png")


if __name__ == "__main__":
    print(banner())
    print(logo())
