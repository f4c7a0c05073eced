#!/usr/bin/env python3
"""Draws the calculator's application icon (32 x 32 and 16 x 16) and the about box's logo (400 x 100),
all in the 16 standard colours, as XPM files beside this script. Run once; the files are kept."""
import os

# The 16 standard colours, with the one-letter names the XPM files use.
PALETTE = {
    'k': '#000000', 'm': '#800000', 'g': '#008000', 'o': '#808000', 'n': '#000080', 'p': '#800080',
    't': '#008080', 's': '#C0C0C0', 'd': '#808080', 'r': '#FF0000', 'l': '#00FF00', 'y': '#FFFF00',
    'b': '#0000FF', 'f': '#FF00FF', 'c': '#00FFFF', 'w': '#FFFFFF',
}

# A small pixel font: 5 x 7 glyphs, '#' is ink.
GLYPHS = {
    '0': ['.###.', '#...#', '#..##', '#.#.#', '##..#', '#...#', '.###.'],
    '1': ['..#..', '.##..', '..#..', '..#..', '..#..', '..#..', '.###.'],
    '2': ['.###.', '#...#', '....#', '...#.', '..#..', '.#...', '#####'],
    '3': ['####.', '....#', '....#', '.###.', '....#', '....#', '####.'],
    '4': ['...#.', '..##.', '.#.#.', '#..#.', '#####', '...#.', '...#.'],
    '7': ['#####', '....#', '...#.', '..#..', '.#...', '.#...', '.#...'],
    'A': ['.###.', '#...#', '#...#', '#####', '#...#', '#...#', '#...#'],
    'C': ['.###.', '#...#', '#....', '#....', '#....', '#...#', '.###.'],
    'D': ['####.', '#...#', '#...#', '#...#', '#...#', '#...#', '####.'],
    'E': ['#####', '#....', '#....', '####.', '#....', '#....', '#####'],
    'H': ['#...#', '#...#', '#...#', '#####', '#...#', '#...#', '#...#'],
    'L': ['#....', '#....', '#....', '#....', '#....', '#....', '#####'],
    'N': ['#...#', '##..#', '#.#.#', '#..##', '#...#', '#...#', '#...#'],
    'O': ['.###.', '#...#', '#...#', '#...#', '#...#', '#...#', '.###.'],
    'R': ['####.', '#...#', '#...#', '####.', '#.#..', '#..#.', '#...#'],
    'S': ['.####', '#....', '#....', '.###.', '....#', '....#', '####.'],
    'T': ['#####', '..#..', '..#..', '..#..', '..#..', '..#..', '..#..'],
    ' ': ['.....'] * 7,
}
# 3 x 4 digits for the small icon.
SMALL = {'3': ['##.', '.##', '..#', '##.'], '4': ['#.#', '###', '..#', '..#']}


class Image:
    def __init__(self, width, height, ground):
        self.width, self.height = width, height
        self.pixels = [[ground] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def fill(self, x, y, w, h, colour):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.put(xx, yy, colour)

    def glyph(self, rows, x, y, colour, scale=1):
        for dy, row in enumerate(rows):
            for dx, cell in enumerate(row):
                if cell == '#':
                    self.fill(x + dx * scale, y + dy * scale, scale, scale, colour)

    def text(self, text, x, y, colour, scale=1):
        for ch in text:
            self.glyph(GLYPHS[ch], x, y, colour, scale)
            x += 6 * scale
        return x

    def plus(self, x, y, size, colour, thick=1):
        mid = size // 2
        self.fill(x, y + mid - thick // 2, size, thick, colour)
        self.fill(x + mid - thick // 2, y, thick, size, colour)

    def minus(self, x, y, size, colour, thick=1):
        self.fill(x, y + size // 2 - thick // 2, size, thick, colour)

    def slash(self, x, y, size, colour, thick=1):
        for i in range(size):
            self.fill(x + size - 1 - i, y + i, thick, 1, colour)

    def cross(self, x, y, size, colour, thick=1):
        for i in range(size):
            self.fill(x + i, y + i, thick, 1, colour)
            self.fill(x + size - thick - i, y + i, thick, 1, colour)

    def save(self, path):
        used = sorted({c for row in self.pixels for c in row})
        name = os.path.splitext(os.path.basename(path))[0].replace('-', '_')
        lines = ['/* XPM */', f'static const char *image_{name}[] = {{',
                 f'"{self.width} {self.height} {len(used)} 1",']
        lines += [f'"{c} c {PALETTE[c]}",' for c in used]
        lines += [f'"{"".join(row)}",' for row in self.pixels]
        lines[-1] = lines[-1].rstrip(',')
        lines.append('};')
        with open(path, 'w') as out:
            out.write('\n'.join(lines) + '\n')


def fraction(image, top, bottom, x, y, width, colour):
    """A digit over a bar over a digit, centred in `width` columns."""
    image.glyph(GLYPHS[top], x + (width - 5) // 2, y, colour)
    image.fill(x, y + 8, width, 1, colour)
    image.glyph(GLYPHS[bottom], x + (width - 5) // 2, y + 10, colour)


def big_icon():
    icon = Image(32, 32, 'b')
    for sign, x in (('plus', 1), ('slash', 9), ('minus', 17), ('cross', 25)):
        getattr(icon, sign)(x, 1, 6, 'r', 2 if sign in ('plus', 'minus') else 1)
    fraction(icon, '1', '2', 1, 11, 13, 'y')
    fraction(icon, '3', '7', 18, 11, 13, 'y')
    return icon


def small_icon():
    icon = Image(16, 16, 'b')
    icon.plus(0, 1, 5, 'r')
    icon.slash(6, 1, 4, 'r')
    icon.cross(11, 1, 5, 'r')
    icon.glyph(SMALL['3'], 6, 7, 'y')
    icon.fill(4, 12, 7, 1, 'y')
    icon.glyph(SMALL['4'][:3], 6, 13, 'y')  # the 4's foot would fall off the edge
    return icon


def logo():
    # The about box shows the middle of the picture: everything that matters lies in rows 18 to 81.
    picture = Image(400, 100, 'n')
    picture.fill(0, 18, 400, 2, 'y')
    picture.fill(0, 80, 400, 2, 'y')
    # A mixed number, 1 3/4, in yellow at the left.
    picture.glyph(GLYPHS['1'], 14, 36, 'y', 4)
    picture.glyph(GLYPHS['3'], 44, 24, 'y', 3)
    picture.fill(40, 48, 24, 3, 'y')
    picture.glyph(GLYPHS['4'], 44, 54, 'y', 3)
    picture.text('OSTREL', 84, 26, 'w', 4)
    picture.text('AND CHEAT', 86, 62, 'c', 2)
    for i, sign in enumerate(('plus', 'minus', 'cross', 'slash')):
        getattr(picture, sign)(250 + 36 * i, 62, 12, 'r', 3 if sign in ('plus', 'minus') else 2)
    return picture


if __name__ == '__main__':
    here = os.path.dirname(os.path.abspath(__file__))
    os.makedirs(os.path.join(here, 'icon', '128'), exist_ok=True)
    os.makedirs(os.path.join(here, 'bitmap'), exist_ok=True)
    big_icon().save(os.path.join(here, 'icon', '128', 'icon32.xpm'))
    small_icon().save(os.path.join(here, 'icon', '128', 'icon16.xpm'))
    logo().save(os.path.join(here, 'bitmap', '130.xpm'))
