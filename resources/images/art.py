"""Shared drawing kit for the plug-in's images: one palette, and small helpers over
cairo (Debian's python3-cairo) so every image script draws anti-aliased shapes the
same way. The scripts write PNGs next to themselves; the PNGs are committed and
embedded at build time (every *.png in this folder). Run a script again only to
change how its images look:

    /usr/bin/python3 resources/images/draw_<family>_images.py
"""

import math
import os

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))

# One palette for the whole editor: a dark anodised panel, warm amber for values and
# lights, cool grey text. Colours are (r, g, b) or (r, g, b, a) in 0..1.
def hex_colour(value, alpha=1.0):
    value = value.lstrip("#")
    return tuple(int(value[i:i + 2], 16) / 255.0 for i in (0, 2, 4)) + (alpha,)


PALETTE = {
    "panel":         hex_colour("1c1f23"),
    "panel_light":   hex_colour("2a2e34"),
    "section":       hex_colour("24282e"),
    "section_edge":  hex_colour("3b424b"),
    "groove":        hex_colour("101214"),
    "metal_dark":    hex_colour("2b2f35"),
    "metal":         hex_colour("50565f"),
    "metal_light":   hex_colour("8a929c"),
    "text":          hex_colour("e4e7ea"),
    "text_dim":      hex_colour("98a1ab"),
    "accent":        hex_colour("f2a33a"),
    "accent_light":  hex_colour("ffd08a"),
    "accent_dark":   hex_colour("7a4a12"),
    "led_on":        hex_colour("ff6a2b"),
    "led_off":       hex_colour("4a2218"),
    "lcd_face":      hex_colour("171208"),
    "lcd_glow":      hex_colour("ffb347"),
    "key_white":     hex_colour("f4f1ea"),
    "key_white_down": hex_colour("d9c7a4"),
    "key_black":     hex_colour("17191c"),
    "key_black_down": hex_colour("5a4320"),
    # Value fields and screens: cool blue-black glass, so the light cyan and blue
    # value texts the controls and the LCD draw stand out.
    "value_field":   hex_colour("0d1518"),
    "value_field_light": hex_colour("16232a"),
    "scope_face":    hex_colour("1a1d21"),
    "lcd_blue_face": hex_colour("10243a"),
    "lcd_blue_deep": hex_colour("08141f"),
    "lcd_blue_rule": hex_colour("24476a"),
    "shadow":        (0.0, 0.0, 0.0, 0.55),
    "highlight":     (1.0, 1.0, 1.0, 0.18),
}


def colour(name_or_tuple):
    c = PALETTE[name_or_tuple] if isinstance(name_or_tuple, str) else name_or_tuple
    return c if len(c) == 4 else tuple(c) + (1.0,)


def surface(width, height):
    """A transparent ARGB surface and its context, anti-aliased."""
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(s)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    return s, ctx


def save(s, name):
    path = os.path.join(HERE, name)
    s.write_to_png(path)
    return path


def set_colour(ctx, c):
    ctx.set_source_rgba(*colour(c))


def rounded_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def vertical_gradient(y0, y1, stops):
    """stops: [(offset 0..1, colour)]"""
    g = cairo.LinearGradient(0, y0, 0, y1)
    for offset, c in stops:
        g.add_color_stop_rgba(offset, *colour(c))
    return g


def radial_gradient(cx, cy, r0, r1, stops):
    g = cairo.RadialGradient(cx, cy, r0, cx, cy, r1)
    for offset, c in stops:
        g.add_color_stop_rgba(offset, *colour(c))
    return g


def film_strip(name, frames, frame_w, frame_h, pitch, draw_frame, horizontal=True, extent=None):
    """Writes frames side by side (or stacked) at the given pitch; draw_frame(ctx, i)
    draws frame i with its origin at the frame's top-left. extent overrides the
    strip's length in pixels where a layout fixes it."""
    length = extent if extent is not None else pitch * (frames - 1) + (frame_w if horizontal else frame_h)
    s, ctx = surface(length if horizontal else frame_w, frame_h if horizontal else length)
    for i in range(frames):
        ctx.save()
        ctx.translate(i * pitch if horizontal else 0, 0 if horizontal else i * pitch)
        ctx.rectangle(0, 0, frame_w, frame_h)
        ctx.clip()
        draw_frame(ctx, i)
        ctx.restore()
    return save(s, name)
