"""Window positions of the parental gate's keys once it has dropped into
place (1.5 s after it opens), computed from its pictures as the gate lays
them out, so scripts that answer the gate follow the art.

    from gate_places import gate_places, keys_for
    places = gate_places((768, 1024))    # {"gate0_x": "384.0", ..., "gatedone_y": ...}
    script += keys_for(places, 42)       # taps 4, 2 and Done
"""

from scenario import picture_size

PICTURES = "VorloParentalControls/"


def gate_points(frame):
    """(x, y) of the digit keys 0-9, Cancel and Done, by name."""
    W, H = frame
    bw, bh = picture_size(PICTURES + "pgx_background.png")
    kw, kh = picture_size(PICTURES + "pgx_keypad_base.png")
    sw, sh = picture_size(PICTURES + "pgx_btn_default.png")
    # The gate drops from (0, H) by 0.95 of its (window) height; its
    # background is centred in it, the keypad at the background's foot.
    keypad = (0.5 * W - 0.5 * bw + 0.5 * bw - 0.5 * kw, 0.05 * H + 0.5 * H - 0.5 * bh)
    points = {"0": (0.5 * kw, 0.8 * sh), "cancel": (0.9 * sw, 0.8 * sh), "done": (kw - 0.91 * sw, 0.8 * sh)}
    for digit in range(1, 10):
        column, row = (digit - 1) % 3, 3 - (digit - 1) // 3
        points[str(digit)] = (0.9 * sw + 1.225 * sw * column, 0.75 * sh + 1.3 * sh * row)
    return {name: (keypad[0] + x, keypad[1] + y) for name, (x, y) in points.items()}


def gate_places(frame):
    """The key positions as script placeholders: gate0_x ... gatedone_y."""
    values = {}
    for name, (x, y) in gate_points(frame).items():
        values[f"gate{name}_x"] = f"{x:.1f}"
        values[f"gate{name}_y"] = f"{y:.1f}"
    return values


def keys_for(frame, answer):
    """Script lines that type `answer` on an open gate and press Done."""
    points = gate_points(frame)
    lines = [f"tap {points[d][0]:.1f} {points[d][1]:.1f}\nwait 0.1\n" for d in str(answer) if answer != 0]
    x, y = points["done"]
    return "".join(lines) + f"tap {x:.1f} {y:.1f}\n"
