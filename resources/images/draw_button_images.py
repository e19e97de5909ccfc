#!/usr/bin/env python3
"""Draws the images of the editor's buttons, boxes and strips: the push button skin,
the check box, the LED switch, the program grid's glass and scroll thumb, the
miniature keyboard, the value box, the wheel film strip and the delay slider.

    /usr/bin/python3 resources/images/draw_button_images.py
"""

import math

import cairo

from art import (colour, film_strip, rounded_rect, save, set_colour, surface,
                 vertical_gradient, radial_gradient)


def rgb_surface(width, height):
    """An opaque surface: written as a PNG without alpha."""
    s = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
    ctx = cairo.Context(s)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    return s, ctx


# --------------------------------------------------------------------------------
# Push button skin, 100 x 18. Only the upper 9 rows are drawn, stretched to the
# button's height and sliced into a 2-pixel left cap, a middle and a 2-pixel right
# cap; the caption over it is black, white while pressed.
def stbut_skin():
    s, ctx = surface(100, 18)
    # the upper half is what buttons show; the lower half, a darker pressed face, is spare
    for top, hi, lo in ((0, "d2d6db", "9aa2ab"), (9, "6d747d", "4a5058")):
        ctx.save()
        ctx.rectangle(0, top, 100, 9)
        ctx.clip()
        rounded_rect(ctx, 0, top, 100, 9, 1.6)
        set_colour(ctx, "groove")
        ctx.fill()
        rounded_rect(ctx, 0.5, top + 0.5, 99, 8, 1.3)
        ctx.set_source(vertical_gradient(top, top + 9, [(0, _hex(hi)), (1, _hex(lo))]))
        ctx.fill()
        # a light rim along the top edge
        ctx.rectangle(1.5, top + 0.5, 97, 1)
        set_colour(ctx, (1, 1, 1, 0.35))
        ctx.fill()
        ctx.restore()
    save(s, "stbut_skin.png")


def _hex(value, alpha=1.0):
    value = value.lstrip("#")
    return tuple(int(value[i:i + 2], 16) / 255.0 for i in (0, 2, 4)) + (alpha,)


# --------------------------------------------------------------------------------
# Check box, 20 x 11 each: a small sliding switch, amber with the knob right when
# checked, dark with the knob left when not, the knob in the middle while pressed.
def check_box(name, knob_x, lit, dim=False):
    s, ctx = surface(20, 11)
    rounded_rect(ctx, 0.5, 0.5, 19, 10, 5)
    if lit:
        ctx.set_source(vertical_gradient(0, 11, [(0, "accent_dark"), (0.5, "accent"), (1, "accent_dark")]))
    else:
        ctx.set_source(vertical_gradient(0, 11, [(0, "groove"), (1, "metal_dark")]))
    ctx.fill_preserve()
    ctx.set_line_width(1)
    set_colour(ctx, "section_edge" if not lit else "accent_light")
    ctx.stroke()
    # knob
    cx, cy, r = knob_x, 5.5, 4.0
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(radial_gradient(cx - 1.2, cy - 1.5, 0.5, r + 1,
                                   [(0, "text"), (0.6, "metal_light"), (1, "metal")]))
    ctx.fill_preserve()
    ctx.set_line_width(0.8)
    set_colour(ctx, (0, 0, 0, 0.6))
    ctx.stroke()
    if dim:
        rounded_rect(ctx, 0, 0, 20, 11, 5.5)
        set_colour(ctx, (0, 0, 0, 0.25))
        ctx.fill()
    save(s, name)


# --------------------------------------------------------------------------------
# LED, 28 x 9: the off frame at x 0 and the lit frame at x 15, each 14 x 9.
def switch_led():
    s, ctx = surface(28, 9)
    for x0, lit in ((0, False), (15, True)):
        ctx.save()
        ctx.rectangle(x0, 0, 14, 9)
        ctx.clip()
        # bezel
        rounded_rect(ctx, x0 + 0.5, 0.5, 13, 8, 2.5)
        set_colour(ctx, "groove")
        ctx.fill_preserve()
        ctx.set_line_width(1)
        set_colour(ctx, "section_edge")
        ctx.stroke()
        # lens
        rounded_rect(ctx, x0 + 2, 2, 10, 5, 1.8)
        if lit:
            ctx.set_source(radial_gradient(x0 + 7, 4.5, 0.5, 6,
                                           [(0, "accent_light"), (0.45, "led_on"), (1, _hex("b8400f"))]))
        else:
            ctx.set_source(vertical_gradient(2, 7, [(0, _hex("5a2a1d")), (1, "led_off")]))
        ctx.fill()
        # specular glint
        rounded_rect(ctx, x0 + 3, 2.5, 6, 1.4, 0.7)
        set_colour(ctx, (1, 1, 1, 0.55 if lit else 0.18))
        ctx.fill()
        ctx.restore()
    save(s, "switch_led.png")


# --------------------------------------------------------------------------------
# Program grid: a glass pane, 246 x 360, drawn at a quarter of its opacity under and
# over the rows, so it tints the list and puts a sheen over it; and the scroll
# thumb, 14 x 31.
def grid_background():
    w, h = 246, 360
    s, ctx = surface(w, h)
    # a faint panel tint, darker towards the edges
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(vertical_gradient(0, h, [(0, (0.16, 0.22, 0.26, 0.55)), (0.5, (0.05, 0.07, 0.09, 0.35)),
                                            (1, (0.0, 0.0, 0.0, 0.65))]))
    ctx.fill()
    side = cairo.LinearGradient(0, 0, w, 0)
    side.add_color_stop_rgba(0, 0, 0, 0, 0.5)
    side.add_color_stop_rgba(0.06, 0, 0, 0, 0.0)
    side.add_color_stop_rgba(0.94, 0, 0, 0, 0.0)
    side.add_color_stop_rgba(1, 0, 0, 0, 0.5)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(side)
    ctx.fill()
    # the sheen of the glass: a bright band across the upper third
    ctx.move_to(0, 0)
    ctx.line_to(w, 0)
    ctx.line_to(w, h * 0.18)
    ctx.curve_to(w * 0.6, h * 0.26, w * 0.3, h * 0.30, 0, h * 0.36)
    ctx.close_path()
    ctx.set_source(vertical_gradient(0, h * 0.36, [(0, (1, 1, 1, 0.30)), (1, (1, 1, 1, 0.04))]))
    ctx.fill()
    # a thin bright rim around the pane
    rounded_rect(ctx, 0.5, 0.5, w - 1, h - 1, 3)
    ctx.set_line_width(1)
    set_colour(ctx, (0.7, 0.9, 1.0, 0.35))
    ctx.stroke()
    save(s, "grid_background.png")


def grid_thumb():
    s, ctx = surface(14, 31)
    rounded_rect(ctx, 0.5, 0.5, 13, 30, 3)
    ctx.set_source(vertical_gradient(0, 31, [(0, "metal_light"), (0.5, "metal"), (1, "metal_dark")]))
    ctx.fill_preserve()
    ctx.set_line_width(1)
    set_colour(ctx, "groove")
    ctx.stroke()
    # grip ridges
    for y in (11.5, 15.5, 19.5):
        ctx.move_to(3.5, y)
        ctx.line_to(10.5, y)
        set_colour(ctx, (0, 0, 0, 0.55))
        ctx.set_line_width(1)
        ctx.stroke()
        ctx.move_to(3.5, y + 1)
        ctx.line_to(10.5, y + 1)
        set_colour(ctx, (1, 1, 1, 0.30))
        ctx.stroke()
    save(s, "grid_thumb.png")


# --------------------------------------------------------------------------------
# Miniature keyboard of all 128 notes, 269 x 18, opaque: 75 white keys of 25/7
# pixels (an octave is 25 pixels) and the black keys between them.
WHITE_KEY = 25.0 / 7.0


def mini_keyboard():
    w, h = 269, 18
    s, ctx = rgb_surface(w, h)
    set_colour(ctx, "groove")
    ctx.paint()
    white_keys = 75  # C0 .. G10
    for i in range(white_keys):
        x = i * WHITE_KEY
        ctx.rectangle(x + 0.25, 0, WHITE_KEY - 0.5, h - 0.5)
        ctx.set_source(vertical_gradient(0, h, [(0, _hex("d8d4cb")), (0.75, "key_white"), (1, _hex("bdb8ad"))]))
        ctx.fill()
        if i % 7 == 0:  # a faint mark on every C
            ctx.rectangle(x + 0.6, h - 3.2, WHITE_KEY - 1.2, 1.6)
            set_colour(ctx, (0.45, 0.35, 0.2, 0.55))
            ctx.fill()
    # black keys after C, D, F, G, A of each octave
    for i in range(white_keys - 1):
        if i % 7 in (0, 1, 3, 4, 5):
            x = (i + 1) * WHITE_KEY - 1.15
            ctx.rectangle(x, 0, 2.3, h * 0.6)
            ctx.set_source(vertical_gradient(0, h * 0.6, [(0, "key_black"), (0.85, _hex("34383e")),
                                                          (1, "key_black")]))
            ctx.fill()
    # shadow of the panel on the keys' back edge
    ctx.rectangle(0, 0, w, 1.5)
    set_colour(ctx, (0, 0, 0, 0.45))
    ctx.fill()
    save(s, "mini_keyboard.png")


# --------------------------------------------------------------------------------
# Value box, 27 x 13: a small recessed readout for the note velocity.
def value_box():
    s, ctx = surface(27, 13)
    rounded_rect(ctx, 0.5, 0.5, 26, 12, 2.5)
    ctx.set_source(vertical_gradient(0, 13, [(0, "groove"), (1, _hex("1a2226"))]))
    ctx.fill_preserve()
    ctx.set_line_width(1)
    set_colour(ctx, "section_edge")
    ctx.stroke()
    ctx.move_to(2, 1.5)
    ctx.line_to(25, 1.5)
    set_colour(ctx, (0, 0, 0, 0.7))
    ctx.stroke()
    ctx.move_to(2.5, 12)
    ctx.line_to(24.5, 12)
    set_colour(ctx, (1, 1, 1, 0.12))
    ctx.stroke()
    save(s, "value_box.png")


# --------------------------------------------------------------------------------
# Wheel film strip, 1888 x 200: 35 frames of 55 x 200 at a 54-pixel pitch. Frames
# overlap by one column, so each draws only in its first 54 columns and leaves
# its first and last columns transparent. The wheel turns with the value: its ridges move
# down and the amber marker climbs from the bottom (frame 0) to the top (frame 34).
WHEEL_FRAMES = 35


def wheel_frame(ctx, i):
    fw, fh = 54, 200
    t = i / (WHEEL_FRAMES - 1.0)
    # the slot in the panel; the panel around it shows through
    rounded_rect(ctx, 3, 2, fw - 6, fh - 4, 7)
    ctx.set_source(vertical_gradient(0, fh, [(0, _hex("08090a")), (0.5, _hex("15181b")), (1, _hex("08090a"))]))
    ctx.fill()
    # the wheel: a cylinder seen from the front, lit from above
    x0, x1 = 9, fw - 9
    y0, y1 = 7, fh - 7
    rounded_rect(ctx, x0, y0, x1 - x0, y1 - y0, 5)
    body = cairo.LinearGradient(0, y0, 0, y1)
    for off, c in ((0, _hex("1e2126")), (0.25, _hex("5a6068")), (0.45, _hex("7c838c")),
                   (0.6, _hex("5a6068")), (1, _hex("16181b"))):
        body.add_color_stop_rgba(off, *c)
    ctx.set_source(body)
    ctx.fill()
    side = cairo.LinearGradient(x0, 0, x1, 0)
    side.add_color_stop_rgba(0, 0, 0, 0, 0.45)
    side.add_color_stop_rgba(0.2, 0, 0, 0, 0.0)
    side.add_color_stop_rgba(0.8, 0, 0, 0, 0.0)
    side.add_color_stop_rgba(1, 0, 0, 0, 0.5)
    rounded_rect(ctx, x0, y0, x1 - x0, y1 - y0, 5)
    ctx.set_source(side)
    ctx.fill()
    # ridges: evenly spaced around the cylinder; their angle moves with the value
    cy, radius = (y0 + y1) / 2.0, (y1 - y0) / 2.0
    turn = t * math.pi * 0.8
    ridges = 28
    for k in range(ridges):
        a = (k / float(ridges)) * 2 * math.pi + turn
        a = (a + math.pi) % (2 * math.pi) - math.pi
        if abs(a) >= math.pi / 2 - 0.05:
            continue  # on the far side
        y = cy - radius * math.sin(a)
        fade = math.cos(a)
        ctx.set_line_width(max(0.6, 2.2 * fade))
        ctx.move_to(x0 + 2, y)
        ctx.line_to(x1 - 2, y)
        set_colour(ctx, (0, 0, 0, 0.55 * fade))
        ctx.stroke()
        ctx.set_line_width(0.8 * fade)
        ctx.move_to(x0 + 2, y - 1.3 * fade)
        ctx.line_to(x1 - 2, y - 1.3 * fade)
        set_colour(ctx, (1, 1, 1, 0.22 * fade))
        ctx.stroke()
    # the amber marker on the wheel's rim
    a = -math.pi * 0.4 + turn
    if abs(a) < math.pi / 2:
        y = cy - radius * math.sin(a)
        fade = math.cos(a)
        h = max(1.5, 6 * fade)
        rounded_rect(ctx, x0 + 3, y - h / 2, x1 - x0 - 6, h, min(2, h / 2))
        set_colour(ctx, (colour("accent")[0], colour("accent")[1], colour("accent")[2], 0.35 + 0.65 * fade))
        ctx.fill()
    # the slot's lip shades the wheel's ends
    ctx.rectangle(3, 2, fw - 6, 10)
    ctx.set_source(vertical_gradient(2, 12, [(0, (0, 0, 0, 0.8)), (1, (0, 0, 0, 0))]))
    ctx.fill()
    ctx.rectangle(3, fh - 12, fw - 6, 10)
    ctx.set_source(vertical_gradient(fh - 12, fh - 2, [(0, (0, 0, 0, 0)), (1, (0, 0, 0, 0.8))]))
    ctx.fill()


def wheel_strip():
    s, ctx = surface(1888, 200)
    for i in range(WHEEL_FRAMES):
        ctx.save()
        ctx.translate(i * 54, 0)
        ctx.rectangle(0, 0, 54, 200)
        ctx.clip()
        wheel_frame(ctx, i)
        ctx.restore()
    save(s, "wheel_strip.png")


# --------------------------------------------------------------------------------
# Delay slider, 200 x 18: arrow buttons at 0..17 and 182..199 around a 164-pixel
# track. The track shows as a warm bar where it lies left of the value (the rest is
# covered in black by the slider); the lit image has glowing arrows.
def rate_slider(name, lit):
    s, ctx = surface(200, 18)
    set_colour(ctx, "groove")
    ctx.paint()
    # track
    ctx.rectangle(18, 1, 164, 16)
    ctx.set_source(vertical_gradient(1, 17, [(0, _hex("b36f1d")), (0.45, "accent_dark"), (1, _hex("4a2c0a"))]))
    ctx.fill()
    ctx.rectangle(18, 1, 164, 5)
    set_colour(ctx, (1, 1, 1, 0.12))
    ctx.fill()
    for x0, direction in ((0, -1), (182, 1)):
        rounded_rect(ctx, x0 + 0.5, 0.5, 17, 17, 2.5)
        ctx.set_source(vertical_gradient(0, 18, [(0, "metal"), (1, "metal_dark")]))
        ctx.fill_preserve()
        ctx.set_line_width(1)
        set_colour(ctx, "groove")
        ctx.stroke()
        cx = x0 + 9
        ctx.move_to(cx + 3.5 * direction, 9)
        ctx.line_to(cx - 3 * direction, 4.5)
        ctx.line_to(cx - 3 * direction, 13.5)
        ctx.close_path()
        if lit:
            set_colour(ctx, "accent_light")
            ctx.fill_preserve()
            ctx.set_line_width(2.5)
            set_colour(ctx, (colour("accent")[0], colour("accent")[1], colour("accent")[2], 0.45))
            ctx.stroke()
        else:
            set_colour(ctx, "text_dim")
            ctx.fill()
    save(s, name)


if __name__ == "__main__":
    stbut_skin()
    check_box("check_box_on.png", 14.5, True)
    check_box("check_box_off.png", 5.5, False)
    check_box("check_box_pressed.png", 10.0, True, dim=True)
    switch_led()
    grid_background()
    grid_thumb()
    mini_keyboard()
    value_box()
    wheel_strip()
    rate_slider("rate_slider.png", False)
    rate_slider("rate_slider_lit.png", True)
