"""Points and taps for the screenshot scripts' input scripts."""


def at(width, height, anchor, offset):
    """Screen pixels of a point given by its anchor and reference-pixel offset."""
    s = height / 1080
    return round(anchor[0] * width + offset[0] * s), round(anchor[1] * height + offset[1] * s)


def press(frame, point):
    """A tap at the point, as the two input-script lines of a touch."""
    x, y = point
    return [f"{frame} touch began {x} {y}", f"{frame + 1} touch ended {x} {y}"]
