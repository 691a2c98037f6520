"""make_strips.py RESOURCES OUTPUT: composes the bitmaps that hold many pictures from the single pictures.

The toolbar strips, the picker sheets, the gallery sheet and the chart sorter's pictures are all made here, so that each
picture is drawn once, in a file of its own.
"""
import re
import sys
from pathlib import Path

INK, BLUE, SKY = "#26364a", "#1f6fd0", "#bcd9fb"
LINE_WIDTHS = [1, 2, 3, 4, 6]
DASHES = ["none", "12 5", "3 3", "9 4 3 4", "9 3 3 3 3 3"]
# The template kind of each picture in kinds/, which are in the gallery's order.
GALLERY_KINDS = [5, 17, 15, 4, 9, 10, 3, 1, 0, 19, 18, 11, 21, 20, 6, 14, 7, 13, 12, 2, 8]
CIRCLE_SPOKE, CIRCULAR_CUSTOM = 19, 16

resources, output = map(Path, sys.argv[1:])


def pictures(folder):
    """The contents of each SVG file of a folder, in the order of their names."""
    return [re.sub(r"</?svg[^>]*>", "", path.read_text()) for path in sorted((resources / folder).glob("*.svg"))]


def placed(picture, x, y, scale=1):
    return f'<g transform="translate({x} {y}) scale({scale})">{picture}</g>'


def box(x, y, width, height, fill, stroke, more=""):
    return f'<rect x="{x}" y="{y}" width="{width}" height="{height}" fill="{fill}" stroke="{stroke}" {more}/>'


def write(name, width, height, parts):
    (output / f"{name}.svg").write_text(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
                                        f'viewBox="0 0 {width} {height}">\n' + "\n".join(parts) + "\n</svg>\n")


def toolbar(folder, normal, large):
    images = pictures(folder)
    write(normal, 16 * len(images), 15, [placed(image, 16 * i, 0) for i, image in enumerate(images)])
    write(large, 24 * len(images), 23, [placed(image, 24 * i, 0.25, 1.5) for i, image in enumerate(images)])


def picker(name, width, height, cells):
    """A row for each cell, and three columns: normal, selected or checked, selected and checked."""
    faces = [("#fff", "#d5dbe3"), ("#e3effd", BLUE), ("#cfe4fb", BLUE)]
    write(name, 3 * width, height * len(cells),
          [placed(box(0.5, 0.5, width - 2, height - 1, *face) + cell, column * width, row * height)
           for row, cell in enumerate(cells) for column, face in enumerate(faces)])


def stroke(path, width=1, dashes="none"):
    return f'<path d="{path}" fill="none" stroke="{INK}" stroke-width="{width}" stroke-dasharray="{dashes}"/>'


def line_styles():
    for row, (width, dashes) in enumerate(zip(LINE_WIDTHS, DASHES)):
        yield stroke(f"M7 {12 - width % 2 / 2}h45", width)
        yield stroke("M7 11.5h45", dashes=dashes)
        yield box(7.5, 9.5 - row, 44, 4 + 2 * row, SKY, INK)


def borders():
    for width, dashes in zip(LINE_WIDTHS, DASHES):
        half = width % 2 / 2
        yield stroke(f"M{9 + half} {7 + half}h28v14h-28z", width)
        yield stroke("M9.5 7.5h28v14h-28z", dashes=dashes)


def pattern_swatch(path):
    bits = path.read_text().split()[3:]
    dots = "".join(f"M{x} {y}h1v1h-1z" for y in range(5, 24) for x in range(6, 41) if bits[y % 8 * 8 + x % 8] == "1")
    return box(5.5, 4.5, 36, 20, "#fff", INK) + f'<path d="{dots}" fill="{INK}"/>'


def fill_patterns():
    yield box(5.5, 4.5, 36, 20, INK, INK)
    yield box(5.5, 4.5, 36, 20, "none", INK) + '<path d="M6 24L41 5" stroke="#d23c32"/>'
    yield from map(pattern_swatch, sorted((resources / "bitmaps").glob("36??-fill-*.pbm"))[1:31])


def kinds():
    images = pictures("kinds")
    write("2100-gallery", 7 * 64, 3 * 44, [placed(box(0, 0, 64, 44, "#fff", "none") + image, i % 7 * 64, i // 7 * 44)
                                           for i, image in enumerate(images)])
    by_kind = dict(zip(GALLERY_KINDS, images))
    by_kind[CIRCULAR_CUSTOM] = by_kind[CIRCLE_SPOKE]
    for kind, image in by_kind.items():
        write(f"{2000 + kind}-kind", 40, 28, [box(0, 0, 40, 28, "#fff", "none"), placed(image, 2.5, 2, 0.555)])


output.mkdir(parents=True, exist_ok=True)
toolbar("toolbars/main", "8-main-toolbar", "10-main-toolbar-large")
toolbar("toolbars/text", "16-text-toolbar", "18-text-toolbar-large")
picker("3438-line-styles", 60, 24, list(line_styles()))
picker("3439-borders", 48, 29, list(borders()))
picker("3451-draw-tools", 32, 32, pictures("pickers/tools"))
picker("3506-dividers", 48, 29, pictures("pickers/dividers"))
patterns = list(fill_patterns())
for sheet in range(3):
    picker(f"{3441 + sheet}-fill-patterns", 48, 29, patterns[12 * sheet:12 * sheet + 12])
kinds()
