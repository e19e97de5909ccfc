#!/usr/bin/env python3
"""Draws the images of the parameter controls, the envelope graph and the LCD and
writes them as PNG files next to this script:

  knob_strip.png       3188 x 56  55 knob frames of 56 x 56 at a 58-pixel pitch
  list_body.png         200 x 18  the value field of a list selector
  list_arrow.png         14 x 18  its drop-down end cap
  list_overlay.png      113 x 17  the glass over the field (its left 100 pixels are used)
  toggle_switch.png      74 x 20  a lamp button, off frame at x 0, on frame at x 36
  envelope_grid.png     218 x 73  the scope grid behind an envelope
  glass_overlay.png     210 x 65  the glass over envelopes and the LCD
  lcd_face.png          188 x 41  the LCD panel (no alpha)

The control draws a knob frame at 50 x 50 with its left edge 15 pixels left of the
control's centre, so the knob sits in the frame's left part, centred 16.8 pixels in,
and the value text goes under it. Run with /usr/bin/python3 (needs python3-cairo).
"""

import math

import cairo

import art
from art import colour, rounded_rect, set_colour, surface, vertical_gradient, radial_gradient, save

# Knob geometry in frame pixels (56 x 56 per frame, shown at 50 x 50).
KNOB_FRAMES = 55
KNOB_PITCH = 58
KNOB_CX = 16.8
KNOB_CY = 18.5
KNOB_TRACK_R = 15.2
KNOB_BODY_R = 11.2
KNOB_START_DEG = -145.0
KNOB_DEG_PER_FRAME = 5.35  # 290 degrees over the control's 0..54.2 frame scale


def polar(cx, cy, r, deg):
    """Point at deg degrees clockwise from twelve o'clock."""
    a = math.radians(deg)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def cairo_angle(deg):
    return math.radians(deg - 90.0)


def draw_knob_frame(ctx, i):
    cx, cy = KNOB_CX, KNOB_CY
    angle = KNOB_START_DEG + i * KNOB_DEG_PER_FRAME
    end = KNOB_START_DEG + 290.0

    # The value track: a dark groove over the whole travel, amber up to the value.
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(2.6)
    set_colour(ctx, "section_edge")
    ctx.arc(cx, cy, KNOB_TRACK_R, cairo_angle(KNOB_START_DEG), cairo_angle(end))
    ctx.stroke()
    if i > 0:
        ctx.set_line_width(2.2)
        set_colour(ctx, "accent")
        ctx.arc(cx, cy, KNOB_TRACK_R, cairo_angle(KNOB_START_DEG), cairo_angle(angle))
        ctx.stroke()

    # Drop shadow under the cap.
    ctx.set_source(radial_gradient(cx + 0.6, cy + 1.6, KNOB_BODY_R - 1.5, KNOB_BODY_R + 2.2,
                                   [(0.0, (0, 0, 0, 0.6)), (1.0, (0, 0, 0, 0.0))]))
    ctx.arc(cx + 0.6, cy + 1.6, KNOB_BODY_R + 2.2, 0, 2 * math.pi)
    ctx.fill()

    # Knurled skirt, then the cap with its light from the upper left.
    ctx.arc(cx, cy, KNOB_BODY_R, 0, 2 * math.pi)
    ctx.set_source(vertical_gradient(cy - KNOB_BODY_R, cy + KNOB_BODY_R,
                                     [(0.0, "metal_light"), (0.45, "metal"), (1.0, "metal_dark")]))
    ctx.fill()
    cap_r = KNOB_BODY_R - 2.0
    ctx.arc(cx, cy, cap_r, 0, 2 * math.pi)
    ctx.set_source(radial_gradient(cx - 3.0, cy - 3.5, 0.5, cap_r + 3.0,
                                   [(0.0, "metal"), (0.6, "metal_dark"), (1.0, "groove")]))
    ctx.fill()
    ctx.set_line_width(0.8)
    set_colour(ctx, "highlight")
    ctx.arc(cx, cy, cap_r, cairo_angle(-80), cairo_angle(10))
    ctx.stroke()

    # The pointer: a light line from near the centre to the cap's rim.
    x0, y0 = polar(cx, cy, 2.5, angle)
    x1, y1 = polar(cx, cy, KNOB_BODY_R - 0.8, angle)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(2.0)
    set_colour(ctx, "accent_light")
    ctx.move_to(x0, y0)
    ctx.line_to(x1, y1)
    ctx.stroke()


def draw_knob_strip():
    return art.film_strip("knob_strip.png", KNOB_FRAMES, 56, 56, KNOB_PITCH, draw_knob_frame,
                          extent=3188)


def draw_list_body():
    s, ctx = surface(200, 18)
    # A recessed dark field, rounded at its left end (the arrow caps the right).
    rounded_rect(ctx, 0.5, 0.5, 205, 17, 3.5)
    ctx.set_source(vertical_gradient(0, 18, [(0.0, "groove"), (0.5, "value_field"), (1.0, "value_field_light")]))
    ctx.fill_preserve()
    ctx.set_line_width(1.0)
    set_colour(ctx, "section_edge")
    ctx.stroke()
    # Inner shadow along the top edge.
    ctx.rectangle(2, 1.5, 198, 1)
    set_colour(ctx, (0, 0, 0, 0.45))
    ctx.fill()
    save(s, "list_body.png")


def draw_list_arrow():
    s, ctx = surface(14, 18)
    rounded_rect(ctx, -4, 0.5, 17.5, 17, 3.5)
    ctx.set_source(vertical_gradient(0, 18, [(0.0, "metal"), (1.0, "metal_dark")]))
    ctx.fill_preserve()
    ctx.set_line_width(1.0)
    set_colour(ctx, "section_edge")
    ctx.stroke()
    # A separating groove and the down arrow.
    ctx.rectangle(0, 1, 1, 16)
    set_colour(ctx, "groove")
    ctx.fill()
    ctx.move_to(3.5, 7.0)
    ctx.line_to(10.5, 7.0)
    ctx.line_to(7.0, 11.5)
    ctx.close_path()
    set_colour(ctx, "accent")
    ctx.fill()
    save(s, "list_arrow.png")


def draw_list_overlay():
    s, ctx = surface(113, 17)
    # Glass: a soft sheen over the upper half and a hairline along the top.
    ctx.rectangle(1, 1, 111, 7)
    ctx.set_source(vertical_gradient(1, 8, [(0.0, (1, 1, 1, 0.16)), (1.0, (1, 1, 1, 0.02))]))
    ctx.fill()
    ctx.rectangle(2, 1, 109, 0.8)
    set_colour(ctx, (1, 1, 1, 0.22))
    ctx.fill()
    save(s, "list_overlay.png")


def draw_lamp_button(ctx, on):
    # A small plate with a lamp window; lit amber when on.
    rounded_rect(ctx, 0.5, 0.5, 35, 19, 3.0)
    ctx.set_source(vertical_gradient(0, 20, [(0.0, "metal"), (1.0, "metal_dark")]))
    ctx.fill_preserve()
    ctx.set_line_width(1.0)
    set_colour(ctx, "groove")
    ctx.stroke()
    rounded_rect(ctx, 1.5, 1.5, 33, 2, 1.0)
    set_colour(ctx, "highlight")
    ctx.fill()

    rounded_rect(ctx, 6, 6, 24, 8, 2.0)
    if on:
        ctx.set_source(vertical_gradient(6, 14, [(0.0, "accent_light"), (0.5, "led_on"), (1.0, "accent_dark")]))
    else:
        ctx.set_source(vertical_gradient(6, 14, [(0.0, "groove"), (1.0, "led_off")]))
    ctx.fill_preserve()
    ctx.set_line_width(0.8)
    set_colour(ctx, (0, 0, 0, 0.7))
    ctx.stroke()
    if on:
        # Glow spilling onto the plate.
        ctx.set_source(radial_gradient(18, 10, 3, 16, [(0.0, (1.0, 0.55, 0.2, 0.35)), (1.0, (1.0, 0.55, 0.2, 0.0))]))
        rounded_rect(ctx, 1, 1, 34, 18, 3.0)
        ctx.fill()


def draw_toggle_switch():
    s, ctx = surface(74, 20)
    # Off frame at x 0, on frame at x 36, each 37 wide; the shared column 36 is left
    # empty so neither frame bleeds into the other.
    for x, on in ((0, False), (37, True)):
        ctx.save()
        ctx.translate(x, 0)
        ctx.rectangle(0, 0, 36, 20)
        ctx.clip()
        draw_lamp_button(ctx, on)
        ctx.restore()
    save(s, "toggle_switch.png")


def draw_envelope_grid():
    s, ctx = surface(218, 73)
    # A recessed scope screen. The envelope spans x 12..194, y 11..65 of this image.
    rounded_rect(ctx, 0.5, 0.5, 217, 72, 4)
    ctx.set_source(vertical_gradient(0, 73, [(0.0, "scope_face"), (1.0, "groove")]))
    ctx.fill_preserve()
    ctx.set_line_width(1.0)
    set_colour(ctx, "section_edge")
    ctx.stroke()

    ctx.set_line_width(1.0)
    set_colour(ctx, (1, 1, 1, 0.06))
    for x in range(12, 214, 12):
        ctx.move_to(x + 0.5, 3)
        ctx.line_to(x + 0.5, 70)
    for y in (11, 24.5, 38, 51.5):
        ctx.move_to(3, round(y) + 0.5)
        ctx.line_to(215, round(y) + 0.5)
    ctx.stroke()
    # The zero line.
    set_colour(ctx, (1, 1, 1, 0.16))
    ctx.move_to(3, 65.5)
    ctx.line_to(215, 65.5)
    ctx.stroke()
    save(s, "envelope_grid.png")


def draw_glass_overlay():
    s, ctx = surface(210, 65)
    # Drawn at half opacity and stretched over screens of other proportions, so it
    # carries no edges to line up: a light fall-off from the top and one diagonal
    # reflection in the upper left.
    ctx.rectangle(0, 0, 210, 65)
    ctx.set_source(vertical_gradient(0, 65, [(0.0, (1, 1, 1, 0.18)), (0.35, (1, 1, 1, 0.04)),
                                             (0.8, (0, 0, 0, 0.0)), (1.0, (0, 0, 0, 0.35))]))
    ctx.fill()

    ctx.move_to(0, 0)
    ctx.line_to(125, 0)
    ctx.curve_to(95, 18, 60, 30, 0, 34)
    ctx.close_path()
    g = cairo.LinearGradient(0, 0, 30, 45)
    g.add_color_stop_rgba(0.0, 1, 1, 1, 0.30)
    g.add_color_stop_rgba(1.0, 1, 1, 1, 0.0)
    ctx.set_source(g)
    ctx.fill()
    save(s, "glass_overlay.png")


def draw_lcd_face():
    s, ctx = surface(188, 41)
    set_colour(ctx, "panel")
    ctx.paint()
    rounded_rect(ctx, 0.5, 0.5, 187, 40, 4)
    ctx.set_source(vertical_gradient(0, 41, [(0.0, "metal"), (1.0, "metal_dark")]))
    ctx.fill()
    rounded_rect(ctx, 3, 2.5, 182, 36, 3)
    ctx.set_source(vertical_gradient(2, 39, [(0.0, "lcd_blue_face"), (1.0, "lcd_blue_deep")]))
    ctx.fill_preserve()
    ctx.set_line_width(1.0)
    set_colour(ctx, (0, 0, 0, 0.8))
    ctx.stroke()

    # Faint dot-matrix rows and the rule between the slot line and the name.
    set_colour(ctx, (1, 1, 1, 0.025))
    for y in range(4, 38, 2):
        ctx.rectangle(4, y, 180, 1)
    ctx.fill()
    set_colour(ctx, "lcd_blue_rule")
    ctx.rectangle(8, 18, 172, 1)
    ctx.rectangle(57, 5, 1, 11)
    ctx.fill()

    # The file has no alpha channel: flatten onto an RGB surface.
    flat = cairo.ImageSurface(cairo.FORMAT_RGB24, 188, 41)
    fctx = cairo.Context(flat)
    fctx.set_source_surface(s, 0, 0)
    fctx.paint()
    save(flat, "lcd_face.png")


if __name__ == "__main__":
    draw_knob_strip()
    draw_list_body()
    draw_list_arrow()
    draw_list_overlay()
    draw_toggle_switch()
    draw_envelope_grid()
    draw_glass_overlay()
    draw_lcd_face()
