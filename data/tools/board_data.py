"""The board's sample data: the six tilesets (external ".tsx" files every map shares), the
sprite sheets and tileset pictures, the maps written from rows of board tokens, the board
timings, and the pictures, fonts, skeletons and particles the board shows.

Board tokens (the same words `board` and `board surface` print, see data/README.md):
  fruit_NN            a plain fruit of colour NN; fruit_11 the rainbow, fruit_10 the effect piece
  fruit_NN:row|col|cross|hammer|vortex|diag   a special fruit (variants 02..07)
  obstacle_NN[:H]     an obstacle; H its hit points or state (the variant), 1 when left out
  random_01           a cell the board colours at construction
  top_NN:H, surface_NN:H, surfacecollect_NN:H   a cover or surface with its hit points
  -   a floor cell without an item      .   a cell without floor
"""

import os
import random

TILE = 90  # map pixels per cell

FRUIT_FLAGS = {"canFall": "1", "canTouch": "1", "crashRule": "1", "crashEffect": "1"}
RAINBOW_FLAGS = {"canFall": "1", "canTouch": "1", "crashRule": "0", "crashEffect": "1"}
FRUIT_STATES = {"row": 2, "col": 3, "cross": 4, "hammer": 5, "vortex": 6, "diag": 7}
STATE_WORDS = {v: k for k, v in FRUIT_STATES.items()}


def flags(fall=0, touch=0, collision=0, effect=0, rule=0):
    return {"canFall": str(fall), "canTouch": str(touch), "crashCollision": str(collision),
            "crashEffect": str(effect), "crashRule": str(rule)}


OBSTACLES = (
    [("obstacle_05_01", flags(fall=1, touch=1, collision=1, effect=1))]                      # pizza
    + [("obstacle_06_01", flags(fall=1, touch=1, collision=1, effect=1))]                    # jelly
    + [("obstacle_11_%02d" % h, flags(collision=1, effect=1)) for h in range(1, 5)]          # hit points
    + [("obstacle_12_%02d" % h, flags(collision=1, effect=1)) for h in range(1, 4)]          # pot
    + [("obstacle_13_%02d" % h, flags(fall=1, touch=1, collision=1, effect=1)) for h in range(1, 4)]  # egg
    + [("obstacle_14_01", flags(fall=1, touch=1))]                                           # chestnut
    + [("obstacle_16_01", flags())]                                                          # oil can
    + [("obstacle_18_01", flags(collision=1, effect=1))]                                     # snake head
    + [("obstacle_19_01", flags(effect=1)), ("obstacle_20_01", flags(effect=1))]             # trail
    + [("obstacle_30_01", flags(fall=1, touch=1))]                                           # the snake's prey
    + [("obstacle_38_01", flags(collision=1, effect=1))]                                     # boss pig
)

# Tilesets: (name, picture, tiles); each tile is (type, properties). The name of each is its
# layer's, so an empty layer still finds its tileset.
TILESETS = [
    ("conveyor", "conveyor",
     [("conveyor_01_01", {}),
      ("conveyor_02_01", {"offsetOut": "1,0", "offsetIn": "1,0"}),
      ("conveyor_02_02", {"offsetOut": "-1,0", "offsetIn": "-1,0"}),
      ("conveyor_02_03", {"offsetOut": "0,1", "offsetIn": "0,1"}),
      ("conveyor_02_04", {"offsetOut": "0,-1", "offsetIn": "0,-1"})]),
    ("surface", "surface",
     [("surface_%02d_%02d" % (n, h), {}) for n in (1, 2) for h in (1, 2, 3)]
     + [("surface_03_%02d" % c, {}) for c in range(1, 7)]),
    ("surfacecollect", "surfacecollect", [("surfacecollect_01_%02d" % h, {}) for h in (1, 2, 3)]),
    ("object", "elem",
     [("fruit_%02d_%02d" % (c, v), FRUIT_FLAGS) for c in range(1, 7) for v in range(1, 8)]
     + [("fruit_10_01", FRUIT_FLAGS), ("fruit_11_01", RAINBOW_FLAGS), ("random_01_01", FRUIT_FLAGS)]
     + OBSTACLES),
    ("top", "top",
     [("top_01_%02d" % h, {"crashCollision": "1"}) for h in (1, 2, 3)]
     + [("top_02_%02d" % h, {"crashCollision": "1", "limitCrashRule": "1"}) for h in (1, 2, 3)]
     + [("top_03_%02d" % h, {}) for h in (1, 2, 3)]),
    ("mark", "mark",
     [("mark_01_01", {}), ("mark_01_02", {}), ("mark_02_01", {}), ("mark_03_01", {}), ("mark_03_02", {})]),
]
LAYER_ORDER = ["conveyor", "surface", "surfacecollect", "object", "top", "mark"]
FLOOR = {"=": "conveyor_01_01", ">": "conveyor_02_01", "<": "conveyor_02_02", "^": "conveyor_02_03",
         "v": "conveyor_02_04"}
COLUMNS = 8  # tiles per row of a tileset picture


def first_gids():
    gids, nxt = {}, 1
    for name, _, tiles in TILESETS:
        gids[name] = nxt
        nxt += len(tiles)
    return gids


def gid_table():
    table, gids = {}, first_gids()
    for name, _, tiles in TILESETS:
        for i, (t, _) in enumerate(tiles):
            table[t] = gids[name] + i
    return table


GID = gid_table()


def layer_of(type_name):
    kind = type_name.split("_")[0]
    return "object" if kind in ("fruit", "obstacle", "random") else kind


def type_of_token(token):
    """The tile type of a board token ("fruit_02:row" is fruit_02_02)."""
    name, _, state = token.partition(":")
    if not state:
        return name + "_01"
    if name.startswith("fruit_") and state in FRUIT_STATES:
        return "%s_%02d" % (name, FRUIT_STATES[state])
    return "%s_%02d" % (name, int(state))


# --- Tilesets, pictures and sheets --------------------------------------------------------------

def tileset_xml(name, picture, tiles):
    rows = (len(tiles) + COLUMNS - 1) // COLUMNS
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<tileset version="1.2" name="%s" tilewidth="%d" tileheight="%d" tilecount="%d" columns="%d">'
             % (name, TILE, TILE, len(tiles), COLUMNS),
             ' <image source="%s.png" width="%d" height="%d"/>' % (picture, COLUMNS * TILE, rows * TILE)]
    for i, (tile_type, props) in enumerate(tiles):
        lines.append(' <tile id="%d"><properties>' % i)
        lines.append('  <property name="type" value="%s"/>' % tile_type)
        for key, value in props.items():
            lines.append('  <property name="%s" value="%s"/>' % (key, value))
        lines.append(" </properties></tile>")
    lines.append("</tileset>")
    return "\n".join(lines) + "\n"


def sheet_plist(picture, names):
    rows = max(1, (len(names) + COLUMNS - 1) // COLUMNS)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>", "  <key>frames</key>", "  <dict>"]
    for i, frame in enumerate(names):
        x, y = (i % COLUMNS) * TILE, (i // COLUMNS) * TILE
        lines += ["    <key>%s.png</key>" % frame, "    <dict>",
                  "      <key>frame</key><string>{{%d,%d},{%d,%d}}</string>" % (x, y, TILE, TILE),
                  "      <key>offset</key><string>{0,0}</string>",
                  "      <key>rotated</key><false/>",
                  "      <key>sourceSize</key><string>{%d,%d}</string>" % (TILE, TILE), "    </dict>"]
    lines += ["  </dict>", "  <key>metadata</key>", "  <dict>", "    <key>format</key><integer>2</integer>",
              "    <key>textureFileName</key><string>%s.png</string>" % picture,
              "    <key>size</key><string>{%d,%d}</string>" % (COLUMNS * TILE, rows * TILE),
              "  </dict>", "</dict>", "</plist>"]
    return "\n".join(lines) + "\n", (COLUMNS * TILE, rows * TILE)


def write_tilesets(out, png_bytes):
    folder = os.path.join(out, "TileMap")
    os.makedirs(folder, exist_ok=True)
    for name, picture, tiles in TILESETS:
        with open(os.path.join(folder, name + ".tsx"), "w", encoding="utf-8", newline="\n") as f:
            f.write(tileset_xml(name, picture, tiles))
        frames = [t for t, _ in tiles]
        if name == "object":
            frames += ["robstacle_38_01"]
        text, size = sheet_plist(picture, frames)
        with open(os.path.join(folder, picture + ".plist"), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        with open(os.path.join(folder, picture + ".png"), "wb") as f:
            f.write(png_bytes(*size))


# --- Maps -----------------------------------------------------------------------------------------

def split_rows(rows):
    grid = [r.split() for r in rows]
    width = len(grid[0])
    for r in grid:
        if len(r) != width:
            raise ValueError("ragged rows: %r" % rows)
    return grid


def layer_xml(name, grid, width, height):
    text = ",\n".join(",".join(str(g) for g in row) for row in grid)
    return ['  <layer name="%s" width="%d" height="%d">' % (name, width, height),
            '    <data encoding="csv">', text, "    </data>", "  </layer>"]


def props_xml(props):
    if not props:
        return ""
    inner = "".join('<property name="%s" value="%s"/>' % (k, v) for k, v in props.items())
    return "<properties>%s</properties>" % inner


class BoardMap:
    """A map under construction: cells are (column, row from the bottom)."""

    def __init__(self, objects, floor=None, surfaces=None):
        self.objects = split_rows(objects)
        self.h, self.w = len(self.objects), len(self.objects[0])
        self.floor = split_rows(floor) if floor else None
        self.surfaces = split_rows(surfaces) if surfaces else None
        self.groups = {}  # name -> list of object xml lines (a list per group, several groups per name)
        self.next_id = 1

    def _obj(self, group, attrs, props=None, inner="", new_group=False):
        groups = self.groups.setdefault(group, [[]])
        if new_group:
            groups.append([])
        text = "    <object id=\"%d\" %s>%s%s</object>" % (self.next_id, attrs, props_xml(props), inner)
        self.next_id += 1
        groups[-1].append(text)

    def rect(self, group, col, row, w=1, h=1, props=None, new_group=False):
        y_file = (self.h - (row + h)) * TILE
        self._obj(group, 'x="%d" y="%d" width="%d" height="%d"' % (col * TILE, y_file, w * TILE, h * TILE), props,
                  new_group=new_group)

    def mark(self, col, row, mark_type, props=None, dx=0.0, dy=0.0):
        x = col * TILE + dx
        y_file = (self.h - row) * TILE - dy
        self._obj("mark", 'gid="%d" x="%g" y="%g" width="%d" height="%d"' % (GID[mark_type], x, y_file, TILE, TILE), props)

    def wall_right_of(self, col, row):
        """A vertical wall between (col, row) and (col + 1, row)."""
        self.mark(col, row, "mark_03_01", dx=TILE / 2)

    def wall_above(self, col, row):
        """A horizontal wall between (col, row) and (col, row + 1)."""
        self.mark(col, row, "mark_03_02", dy=TILE / 2)

    def snake_path(self, col, row, steps, hp, cd):
        """The snake's path from its cell: steps of whole cells (dx, dy), y up."""
        x, y_file = col * TILE + TILE / 2, (self.h - row) * TILE - TILE / 2
        points, px, py = ["0,0"], 0, 0
        for dx, dy in steps:
            px, py = px + dx * TILE, py - dy * TILE
            points.append("%d,%d" % (px, py))
        self._obj("mark", 'x="%g" y="%g"' % (x, y_file), {"HP": hp, "CD": cd},
                  inner='<polyline points="%s"/>' % " ".join(points))

    def hide(self, col, row, w, h, word):
        y_file = (self.h - (row + h)) * TILE
        self._obj("hide", 'type="%s" x="%d" y="%d" width="%d" height="%d"' % (word, col * TILE, y_file, w * TILE, h * TILE),
                  {"type": word})

    def xml(self):
        gids = first_gids()
        w, h = self.w, self.h
        layers = {name: [[0] * w for _ in range(h)] for name in LAYER_ORDER}
        for r in range(h):
            for c in range(w):
                tok = self.objects[r][c]
                floor_tok = self.floor[r][c] if self.floor else ("." if tok == "." else "=")
                if floor_tok != ".":
                    layers["conveyor"][r][c] = GID[FLOOR[floor_tok]]
                if tok not in (".", "-"):
                    layers["object"][r][c] = GID[type_of_token(tok)]
                if self.surfaces and self.surfaces[r][c] not in ("-", "."):
                    for part in self.surfaces[r][c].split("+"):
                        t = type_of_token(part)
                        layers[layer_of(t)][r][c] = GID[t]
        lines = ['<?xml version="1.0" encoding="UTF-8"?>',
                 '<map version="1.0" orientation="orthogonal" renderorder="right-down" width="%d" height="%d" '
                 'tilewidth="%d" tileheight="%d">' % (w, h, TILE, TILE)]
        for name, _, _ in TILESETS:
            lines.append('  <tileset firstgid="%d" source="%s.tsx"/>' % (gids[name], name))
        for name in LAYER_ORDER:
            lines += layer_xml(name, layers[name], w, h)
        for group, lists in self.groups.items():
            for objs in lists:
                lines.append('  <objectgroup name="%s">' % group)
                lines += objs
                lines.append("  </objectgroup>")
        lines.append("</map>")
        return "\n".join(lines) + "\n"

    def write(self, out, name):
        with open(os.path.join(out, "TileMap", name + ".tmx"), "w", encoding="utf-8", newline="\n") as f:
            f.write(self.xml())


def fruit_rows(rng, w, h, colours=6):
    """Plain fruits without three in a row either way, rows from the top."""
    grid = [[0] * w for _ in range(h)]
    for r in range(h):
        for c in range(w):
            choices = list(range(1, colours + 1))
            if c >= 2 and grid[r][c - 1] == grid[r][c - 2]:
                choices.remove(grid[r][c - 1])
            if r >= 2 and grid[r - 1][c] == grid[r - 2][c] and grid[r - 1][c] in choices:
                choices.remove(grid[r - 1][c])
            grid[r][c] = rng.choice(choices)
    return [["fruit_%02d" % v for v in row] for row in grid]


def has_match(grid):
    """Three in a row either way, or a square of four, of one fruit."""
    h, w = len(grid), len(grid[0])
    for r in range(h):
        for c in range(w):
            v = grid[r][c]
            if c + 2 < w and grid[r][c + 1] == v and grid[r][c + 2] == v:
                return True
            if r + 2 < h and grid[r + 1][c] == v and grid[r + 2][c] == v:
                return True
            if r + 1 < h and c + 1 < w and grid[r][c + 1] == v and grid[r + 1][c] == v and grid[r + 1][c + 1] == v:
                return True
    return False


def first_level_rows(seed=1001):
    """Level 1's fruits: no match to begin with, and the tutorial's first swap, board cells
    (3, 4) and (4, 4) (rows counted from the bottom), makes one."""
    rng = random.Random(seed)
    row = 8 - 4  # board row 4 in rows from the top
    while True:
        grid = fruit_rows(rng, 9, 9)
        if has_match(grid):
            continue
        swapped = [list(r) for r in grid]
        swapped[row][3], swapped[row][4] = swapped[row][4], swapped[row][3]
        if has_match(swapped):
            return grid


def rows_text(grid):
    return [" ".join(row) for row in grid]


def random_rows(w, h):
    return [" ".join(["random_01"] * w) for _ in range(h)]


# --- The feature maps (data/README.md lists them) -------------------------------------------------

def feature_maps(rng):
    maps = {}

    maps["board_plain"] = BoardMap(random_rows(9, 9))

    m = BoardMap(["random_01 random_01 random_01 random_01 random_01 random_01 random_01",
                  "random_01 . . random_01 random_01 random_01 random_01",
                  "random_01 random_01 random_01 random_01 random_01 random_01 random_01",
                  "random_01 random_01 random_01 . random_01 random_01 random_01",
                  "random_01 random_01 random_01 random_01 random_01 random_01 random_01",
                  "random_01 random_01 random_01 random_01 random_01 . random_01",
                  "random_01 random_01 random_01 random_01 random_01 random_01 random_01"])
    m.wall_right_of(1, 3)
    m.wall_above(4, 1)
    maps["board_holes_walls"] = m

    m = BoardMap(["random_01 random_01 random_01 random_01 random_01",
                  "random_01 random_01 random_01 random_01 random_01",
                  ". . . . .",
                  "random_01 random_01 random_01 random_01 random_01",
                  "random_01 random_01 random_01 random_01 random_01"])
    for c in (1, 3):
        m.mark(c, 3, "mark_01_01", {"toPos": "%d,1" % c})
        m.mark(c, 1, "mark_01_02")
    maps["board_portals"] = m

    maps["board_conveyor_loop"] = BoardMap(
        ["random_01 random_01 random_01 random_01 random_01",
         "random_01 random_01 random_01 random_01 random_01",
         "random_01 random_01 obstacle_11:1 random_01 random_01",
         "random_01 random_01 random_01 random_01 random_01",
         "random_01 random_01 random_01 random_01 random_01"],
        floor=["= = = = =", "= v < < =", "= v = ^ =", "= > > ^ =", "= = = = ="])

    m = BoardMap(rows_text(fruit_rows(rng, 5, 5)), floor=["= = = = =", "= = = = =", "> > > > >", "= = = = =", "= = = = ="])
    m.rect("conveyor", 4, 2, props={"toPos": "0,2"})
    maps["board_conveyor_jump"] = m

    m = BoardMap(random_rows(7, 7))
    m.rect("ground", 0, 6, props={"fallType": "not"})
    m.rect("ground", 1, 6, props={"fallType": "default"})
    m.rect("ground", 3, 3, props={"fallType": "default"})
    m.rect("ground", 5, 6, props={"fallType": "contain", "fallCube": "sausage,cheese", "fallProb": "1,1"})
    m.rect("ground", 6, 6, props={"fallType": "default", "chestnutArray": "2"})
    maps["board_generators"] = m

    m = BoardMap(random_rows(5, 5))
    m.rect("ground", 2, 4, props={"fallType": "not"})
    m.rect("ground", 4, 4, props={"fallType": "not"}, new_group=True)
    maps["board_two_grounds"] = m

    maps["board_covers"] = BoardMap(
        random_rows(7, 7),
        surfaces=["top_01:1 top_01:2 - - - top_02:1 top_02:2",
                  "top_03:1 - - - - - top_03:3",
                  "- surface_01:1 surface_01:2 surface_01:3 surface_02:1 surface_02:2 -",
                  "- surface_03:1 surface_03:2 surface_03:3 surface_03:4 surface_03:5 surface_03:6",
                  "- surfacecollect_01:1 surfacecollect_01:2 - - - -",
                  "top_01:1+surface_01:1 - - - - - -",
                  "- - - - - - -"])

    maps["board_obstacles"] = BoardMap(
        ["random_01 random_01 random_01 random_01 random_01 random_01 random_01",
         "random_01 obstacle_12:3 random_01 random_01 random_01 obstacle_13:3 random_01",
         "random_01 random_01 random_01 obstacle_06 random_01 random_01 random_01",
         "random_01 random_01 obstacle_11:2 random_01 obstacle_05 random_01 random_01",
         "random_01 random_01 random_01 random_01 random_01 random_01 random_01",
         "random_01 obstacle_12:1 random_01 random_01 random_01 obstacle_13:1 random_01",
         "random_01 random_01 random_01 random_01 random_01 random_01 random_01"])

    maps["board_oil"] = BoardMap(
        ["random_01 random_01 random_01 random_01 random_01 random_01 random_01",
         "random_01 obstacle_16 random_01 random_01 random_01 obstacle_16 random_01",
         "random_01 random_01 random_01 random_01 random_01 random_01 random_01",
         "random_01 random_01 random_01 random_01 random_01 random_01 random_01",
         "random_01 random_01 random_01 random_01 random_01 random_01 random_01",
         "random_01 random_01 random_01 random_01 random_01 random_01 random_01",
         "random_01 random_01 random_01 random_01 random_01 random_01 random_01"])

    m = BoardMap(["random_01 random_01 random_01 random_01 random_01 random_01 random_01",
                  "random_01 random_01 random_01 random_01 random_01 random_01 random_01",
                  "random_01 random_01 random_01 random_01 random_01 random_01 random_01",
                  "random_01 random_01 random_01 random_01 random_01 random_01 random_01",
                  "random_01 random_01 random_01 random_01 random_01 obstacle_30 random_01",
                  "random_01 random_01 random_01 random_01 random_01 random_01 random_01",
                  "obstacle_18 random_01 random_01 random_01 random_01 random_01 random_01"])
    m.snake_path(0, 0, [(5, 0), (0, 2)], hp=3, cd=1)
    maps["board_snake"] = m

    m = BoardMap(["random_01 random_01 random_01 random_01 random_01 random_01 random_01",
                  "random_01 random_01 random_01 random_01 random_01 random_01 random_01",
                  "random_01 random_01 obstacle_38 obstacle_38 random_01 random_01 random_01",
                  "random_01 random_01 obstacle_38 obstacle_38 random_01 random_01 random_01",
                  "random_01 random_01 random_01 random_01 random_01 random_01 random_01",
                  "random_01 random_01 random_01 random_01 random_01 random_01 random_01",
                  "random_01 random_01 random_01 random_01 random_01 random_01 random_01"])
    m.rect("object", 2, 3, 2, 2, props={"num": 1})
    maps["board_boss"] = m

    m = BoardMap(["obstacle_14 random_01 random_01 random_01 obstacle_14",
                  "random_01 random_01 random_01 random_01 random_01",
                  "random_01 random_01 random_01 random_01 random_01",
                  "random_01 random_01 random_01 random_01 random_01",
                  "random_01 random_01 random_01 random_01 random_01",
                  "random_01 random_01 random_01 random_01 random_01",
                  "random_01 random_01 random_01 random_01 random_01"])
    for c in range(5):
        m.mark(c, 0, "mark_02_01")
    maps["board_exits"] = m

    m = BoardMap(random_rows(7, 7), surfaces=["- - - - - - -", "- surface_01:1 surface_01:1 - - - -"]
                 + ["- - - - - - -"] * 5)
    m.hide(1, 5, 2, 1, "steak")
    m.hide(4, 2, 1, 1, "seaFood")
    maps["board_hide"] = m

    maps["board_20x20"] = BoardMap(random_rows(20, 20))
    return maps


FEATURES = [
    ("board_plain", "a 9 x 9 board of random cells"),
    ("board_holes_walls", "cells without floor, a vertical wall right of (1, 3) and a horizontal wall above (4, 1)"),
    ("board_portals", "a row without floor crossed by two portals, (1, 3) to (1, 1) and (3, 3) to (3, 1)"),
    ("board_conveyor_loop", "a conveyor loop of eight cells around a fixed obstacle"),
    ("board_conveyor_jump", "a conveyor line along row 2 whose last cell jumps back to (0, 2)"),
    ("board_generators", "ground objects: \"not\" and \"default\" top cells, an inner generator, a rule kind, chestnuts"),
    ("board_two_grounds", "two \"ground\" object groups; each reading uses one of them"),
    ("board_covers", "covers of every kind and hit points, surfaces 01, 02 and 03, collectable surfaces"),
    ("board_obstacles", "pots and eggs of hit points 3 and 1, a jelly, an obstacle of hit points 2, a pizza"),
    ("board_oil", "two oil cans among 47 random cells"),
    ("board_snake", "a snake of 3 hit points crawling right then up, with its prey"),
    ("board_boss", "a boss pig of 2 x 2 cells, \"num\" 1"),
    ("board_exits", "two chestnuts on the top row, exits along the bottom row"),
    ("board_hide", "a \"hide\" object group over ice"),
    ("board_20x20", "a 20 x 20 board of random cells"),
]


def write_feature_maps(out, rng):
    for name, board in feature_maps(rng).items():
        board.write(out, name)


def mud_cells(index):
    """The mud of the index-th mud map: (column, row from the top) to hit points. The first
    has one hit point on the middle 3 x 3 cells; later maps add a band above and below, and
    then a second hit point at the corners."""
    cells = {(c, r): 1 for r in range(3, 6) for c in range(3, 6)}
    if index % 3 == 1:
        cells.update({(c, r): 1 for r in (2, 6) for c in range(2, 7)})
    if index % 3 == 2 or index >= 6:
        cells.update({(c, r): 2 for c in (3, 5) for r in (3, 5)})
    return cells


def boss_priorities(index):
    """The boss map's "atkPriority" cells, (column, row from the bottom) to priority: the
    boss's attacks land on the lowest priority first; the two cells under the pig it never
    attacks (-1). The cells shift with the map's index."""
    shift = index % 3
    cells = {(1 + shift, 1): 1, (7 - shift, 1): 1, (2, 3 + shift): 2, (6, 3 + shift): 2, (4, 2): 3}
    cells.update({(4, 6): -1, (5, 6): -1})
    return cells


def level_map(n, mode, rng, hides, index=0):
    """The sample level n on the shared tilesets (level 1 is a plain 9 x 9 board of fruit);
    `index` is the level's rank among the levels of its mode."""
    grid = fruit_rows(rng, 9, 9)
    if n == 1:  # the draws above still made, so that every other level stays as it is
        grid = first_level_rows()
    surfaces = [["-"] * 9 for _ in range(9)]
    for (_, _, x, y, w, h) in hides:
        for c in range(x // TILE, (x + w) // TILE):
            for r in range(y // TILE, (y + h) // TILE):
                surfaces[r][c] = "surface_01:1"
    m = None
    if mode == 2 and n != 1:  # mud
        for (c, r), hp in mud_cells(index).items():
            surfaces[r][c] = "surface_02:%d" % hp
    if mode == 4 and n != 1:  # chestnut: chestnuts on top, exits at the bottom
        grid[3][2] = grid[3][6] = "obstacle_14"
        m = BoardMap(rows_text(grid), surfaces=rows_text(surfaces))
        for c in range(9):
            m.mark(c, 0, "mark_02_01")
    elif mode == 6 and n != 1:  # snake
        grid[8][0] = "obstacle_18"
        m = BoardMap(rows_text(grid), surfaces=rows_text(surfaces))
        m.snake_path(0, 0, [(8, 0), (0, 4), (-8, 0)], hp=3, cd=2)
    elif mode == 5 and n != 1:  # boss: a pig of 2 x 2 cells in the middle of the top
        for r in (0, 1):
            for c in (4, 5):
                grid[r][c] = "obstacle_38"
        m = BoardMap(rows_text(grid), surfaces=rows_text(surfaces))
        m.rect("object", 4, 7, 2, 2, props={"num": 1})
        for (c, r), priority in sorted(boss_priorities(index).items()):
            m.rect("ground", c, r, props={"atkPriority": priority})
    else:
        m = BoardMap(rows_text(grid), surfaces=rows_text(surfaces))
    return m


# --- The board's other files ----------------------------------------------------------------------

TIMINGS = [("DURATION_CRASH", 0.18), ("DURATION_TRANSFORM", 0.58), ("DURATION_DELAY_RAINBOW", 0.3),
           ("DURATION_CHANGE_COLOR", 0.5), ("DURATION_CONVEY", 0.15), ("DURATION_CONVEY_DELAY", 0.1),
           ("DURATION_TREE", 0.5), ("DURATION_FALL_UNIT", 0.08), ("DURATION_ACTION_GUOZHIHU", 0.2)]

SKELETONS = {
    "armatureSpin/guod/guod": {"guod": 0.8},
    "armatureSpin/guanz/guanz": {"guanz_ok": 0.5, "guanz_broken": 0.5, "guanz_stand": 0.5},
    "armatureSpin/youtong/youtong": {"youtong_stand": 0.5, "youtong": 0.9},
    "armatureSpin/shet/shet": dict([("shet_dj%d" % i, 0.6) for i in (1, 2, 3)] + [("shet_sj%d" % i, 0.4) for i in (1, 2, 3)]
                                   + [("shet_attack", 0.6)]),
    "spine/CSM/CSM": {"csm_xia": 1.0, "csm_shang": 1.0},
    "spine/tsys/hsq": {"idle": 1.0},
    "armatureSpin/chuiz/chuiz": {"chuizi": 0.8},
    "armatureSpin/hx_Export/hs": {"loop": 0.6},
}
SKINS = {"spine/tsys/hsq": ["default", "red", "green", "blue", "yellow", "purple", "orange"]}
PARTICLES = ["particle/fashelizi.plist", "armatureSpin/guanz/lizi/danke_suipian.plist", "armatureSpin/youtong/lizi/wz.plist"]
PICTURES = (["images/kuang.png", "images/specialPostions.png"] + ["images/hide_%02d_01.png" % i for i in range(1, 5)]
            # the colour collector's blades, waiting and collected, by colour and blade count
            + ["images/%s_%02d_%02d.png" % (look, c, s) for look in ("paitip", "pai") for c in range(1, 7)
               for s in (1, 2, 3)]
            # the fruit platter's layers of fruit
            + ["images/obstacle_09_%02d.png" % n for n in range(1, 10)])


def skeleton_json(animations, skins):
    import json
    doc = {"skeleton": {"hash": "sample", "spine": "3.6", "width": 90, "height": 90},
           "bones": [{"name": "root"}], "slots": [{"name": "body", "bone": "root"}],
           "skins": [{"name": s, "attachments": {}} for s in skins], "events": {},
           "animations": {name: {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": length, "angle": 0}]}}}
                          for name, length in animations.items()}}
    return json.dumps(doc, indent=1) + "\n"


def write_board_files(out, png_bytes):
    config = os.path.join(out, "config")
    os.makedirs(config, exist_ok=True)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>"]
    for key, value in TIMINGS:
        lines.append("  <key>%s</key><real>%g</real>" % (key, value))
    lines += ["</dict>", "</plist>"]
    with open(os.path.join(config, "GameChess.cfg"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    for base, animations in SKELETONS.items():
        os.makedirs(os.path.join(out, os.path.dirname(base)), exist_ok=True)
        with open(os.path.join(out, base + ".json"), "w", encoding="utf-8", newline="\n") as f:
            f.write(skeleton_json(animations, SKINS.get(base, ["default"])))
        page = os.path.basename(base) + ".png"
        with open(os.path.join(out, base + ".atlas"), "w", encoding="utf-8", newline="\n") as f:
            f.write("\n%s\nsize: 90,90\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\nbody\n"
                    "  rotate: false\n  xy: 0, 0\n  size: 90, 90\n  orig: 90, 90\n  offset: 0, 0\n  index: -1\n" % page)
        with open(os.path.join(out, os.path.dirname(base), page), "wb") as f:
            f.write(png_bytes(90, 90))
    for plist in PARTICLES:
        os.makedirs(os.path.join(out, os.path.dirname(plist)), exist_ok=True)
        with open(os.path.join(out, plist), "w", encoding="utf-8", newline="\n") as f:
            f.write('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n'
                    "  <key>duration</key><real>0.5</real>\n  <key>maxParticles</key><integer>30</integer>\n"
                    "  <key>particleLifespan</key><real>0.4</real>\n"
                    "  <key>textureFileName</key><string>%s</string>\n</dict>\n</plist>\n"
                    % (os.path.splitext(os.path.basename(plist))[0] + ".png"))
        with open(os.path.join(out, os.path.splitext(plist)[0] + ".png"), "wb") as f:
            f.write(png_bytes(16, 16))
    for picture in PICTURES:
        os.makedirs(os.path.join(out, os.path.dirname(picture)), exist_ok=True)
        with open(os.path.join(out, picture), "wb") as f:
            f.write(png_bytes(90, 90))
    fonts = os.path.join(out, "GUI", "fonts")
    os.makedirs(fonts, exist_ok=True)
    chars = "*0123456789"
    with open(os.path.join(fonts, "tangshu.fnt"), "w", encoding="utf-8", newline="\n") as f:
        f.write('info face="tangshu" size=28 bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
                'padding=0,0,0,0 spacing=1,1\n')
        f.write('common lineHeight=32 base=26 scaleW=256 scaleH=64 pages=1 packed=0\n')
        f.write('page id=0 file="tangshu.png"\nchars count=%d\n' % len(chars))
        for i, ch in enumerate(chars):
            f.write("char id=%d x=%d y=0 width=18 height=28 xoffset=0 yoffset=0 xadvance=18 page=0 chnl=0\n"
                    % (ord(ch), i * 20))
    with open(os.path.join(fonts, "tangshu.png"), "wb") as f:
        f.write(png_bytes(256, 64))
