#!/usr/bin/env python3
"""Writes the repetitive files of the sample game: the level tables, one 9x9 TMX map per
level with its tilesets, the tileset pictures and sprite sheets, the level positions and
the pricing matrix.

Run from anywhere; the output lands beside this script's parent folder (data/). The output
is committed; rerun after changing this script. The same level rows can be written for a
larger catalogue into another folder (the benchmark does that):

    make_sample.py [--levels N] [--out DIR]
"""

import argparse
import json
import os
import random
import struct
import zlib

TILE = 90  # map pixels per cell
SIZE = 9  # cells per side

FRUIT_WORDS = ["sausage", "cheese", "baozi", "dumplings", "shrimp", "cherrypie"]
HIDE_WORDS = ["steak", "pulque", "iceWine", "seaFood"]
FRUIT_FLAGS = {"canFall": "1", "canTouch": "1", "crashRule": "1", "crashEffect": "1"}

# Tilesets in layer order; each tile is (type, extra properties).
TILESETS = [
    ("conveyor", [("conveyor_01_01", {})]),
    ("surface", [("surface_01_01", {}), ("surface_01_02", {}), ("surface_01_03", {})]),
    ("elem",
     [("fruit_%02d_%02d" % (c, v), FRUIT_FLAGS) for c in range(1, 7) for v in range(1, 8)]
     + [("fruit_10_01", FRUIT_FLAGS), ("fruit_11_01", FRUIT_FLAGS), ("random_01_01", FRUIT_FLAGS),
        ("obstacle_14_01", {"canFall": "1", "crashCollision": "1"})]),
]

MODES = [1, 2, 3, 4, 5, 6]  # order, mud, ice candy, chestnut, boss, snake
MODE_TABLES = {
    1: "OrderLevelConfig.csv", 2: "MudLevelConfig.csv", 3: "IceCandyLevelConfig.csv",
    4: "ChestnutLevelConfig.csv", 5: "BossLevelConfig.csv", 6: "SnakeLevelConfig.csv",
}


def csv_cell(text):
    text = str(text)
    return '"%s"' % text if "," in text else text


def write_csv(path, header_rows, rows):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        for row in header_rows + rows:
            f.write(",".join(csv_cell(c) for c in row) + "\n")


def level_id(n):
    return 1000 + n


def map_name(n):
    return "level_%03d" % n


def level_rows(count):
    """The general table and the mode tables' rows for `count` main levels."""
    general = []
    modes = {m: [] for m in MODES}
    for n in range(1, count + 1):
        mode = MODES[(n - 1) % len(MODES)]
        step = 20 + (n % 4) * 5
        general.append([level_id(n), n, mode, "", step, "100,150,200", "1,1,2"])
        base = 1000 + 100 * n
        common = [level_id(n), "level %d" % n, map_name(n), "%d,%d,%d" % (base, base * 2, base * 3), step,
                  ",".join(FRUIT_WORDS[:5]), "1,1,1,1,1"]
        if mode == 1:
            modes[1].append(common + ["sausage,cheese", "%d,%d" % (10 + n % 10, 8 + n % 7)])
        elif mode == 6:
            modes[6].append(common + ["baozi,shrimp", "%d,%d" % (12, 9)])
        elif mode == 5:
            modes[5].append(common + [100 + 10 * n, "sausage,cheese", "10,5", 3, 2, "(pizza,egg),(jelly)"])
        elif mode == 3:
            modes[3].append(common + [",".join(ice_candy_words(n)), 2])
        elif mode == 2:
            modes[2].append(common + [0, 0])
        elif mode == 4:
            modes[4].append(common + [3 + n % 3, 1])
    return general, modes


def ice_candy_words(n):
    return [HIDE_WORDS[n % 4], HIDE_WORDS[(n + 1) % 4]]


def write_tables(out, count):
    config = os.path.join(out, "config")
    os.makedirs(config, exist_ok=True)
    general, modes = level_rows(count)
    write_csv(os.path.join(config, "AllLevelConfig.csv"),
              [["id", "num", "mode", "note", "step", "reward", "rewardEnergy"],
               ["int", "int", "int", "string", "int", "ints", "ints"]], general)
    common_head = ["id", "name", "map", "rank", "step", "fallCube", "fallProb"]
    extra_head = {
        1: ["targetTypes", "targetCounts"], 6: ["targetTypes", "targetCounts"],
        5: ["hp", "damageTypes", "damageValues", "atkCD", "atkCDStart", "atkTypes"],
        3: ["targetTypes", "flushMax"], 2: ["targetCounts", "flushMax"], 4: ["targetCounts", "flushMax"],
    }
    for mode, name in MODE_TABLES.items():
        head = common_head + extra_head[mode]
        write_csv(os.path.join(config, name), [head, ["comment"] * len(head)], modes[mode])
    return general


def tileset_xml(name, firstgid, tiles):
    columns = 8
    rows = (len(tiles) + columns - 1) // columns
    lines = ['  <tileset firstgid="%d" name="%s" tilewidth="%d" tileheight="%d" tilecount="%d" columns="%d">'
             % (firstgid, name, TILE, TILE, len(tiles), columns),
             '    <image source="%s.png" width="%d" height="%d"/>' % (name, columns * TILE, rows * TILE)]
    for i, (tile_type, props) in enumerate(tiles):
        lines.append('    <tile id="%d"><properties>' % i)
        lines.append('      <property name="type" value="%s"/>' % tile_type)
        for key, value in props.items():
            lines.append('      <property name="%s" value="%s"/>' % (key, value))
        lines.append("    </properties></tile>")
    lines.append("  </tileset>")
    return lines


def first_gids():
    gids, next_gid = {}, 1
    for name, tiles in TILESETS:
        gids[name] = next_gid
        next_gid += len(tiles)
    return gids


def random_fruit_grid(rng):
    """Colours 1..6 per cell (rows from the top), without three in a row either way."""
    grid = [[0] * SIZE for _ in range(SIZE)]
    for r in range(SIZE):
        for c in range(SIZE):
            choices = list(range(1, 7))
            if c >= 2 and grid[r][c - 1] == grid[r][c - 2]:
                choices.remove(grid[r][c - 1])
            if r >= 2 and grid[r - 1][c] == grid[r - 2][c] and grid[r - 1][c] in choices:
                choices.remove(grid[r - 1][c])
            grid[r][c] = rng.choice(choices)
    return grid


def layer_xml(name, gids):
    rows = [",".join(str(g) for g in row) for row in gids]
    return ['  <layer name="%s" width="%d" height="%d">' % (name, SIZE, SIZE),
            '    <data encoding="csv">', ",\n".join(rows), "    </data>", "  </layer>"]


def hide_objects(n):
    """Candies of an ice-candy map: one 1x1 and one 2x1 per goal word, in TMX pixels."""
    objects, next_id = [], 1
    for i, word in enumerate(ice_candy_words(n)):
        for col, row_top, width in ((1 + 4 * i, 2, 1), (1 + 4 * i, 5, 2)):
            objects.append((next_id, word, col * TILE, row_top * TILE, width * TILE, TILE))
            next_id += 1
    return objects


def write_map(out, n, mode, rng):
    gids = first_gids()
    fruit_gid = lambda colour: gids["elem"] + (colour - 1) * 7  # variant 01 of the colour
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<map version="1.0" orientation="orthogonal" renderorder="right-down" width="%d" height="%d" '
             'tilewidth="%d" tileheight="%d">' % (SIZE, SIZE, TILE, TILE)]
    for name, tiles in TILESETS:
        lines += tileset_xml(name, gids[name], tiles)
    lines += layer_xml("conveyor", [[gids["conveyor"]] * SIZE for _ in range(SIZE)])
    surface = [[0] * SIZE for _ in range(SIZE)]
    hides = hide_objects(n) if mode == 3 else []
    for (_, _, x, y, w, h) in hides:
        for c in range(x // TILE, (x + w) // TILE):
            for r in range(y // TILE, (y + h) // TILE):
                surface[r][c] = gids["surface"]
    lines += layer_xml("surface", surface)
    lines += layer_xml("object", [[fruit_gid(c) for c in row] for row in random_fruit_grid(rng)])
    if mode == 3:
        lines.append('  <objectgroup name="hide">')
        for (oid, word, x, y, w, h) in hides:
            lines.append('    <object id="%d" type="%s" x="%d" y="%d" width="%d" height="%d">'
                         '<properties><property name="type" value="%s"/></properties></object>'
                         % (oid, word, x, y, w, h, word))
        lines.append("  </objectgroup>")
    lines.append("</map>")
    with open(os.path.join(out, "TileMap", map_name(n) + ".tmx"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def png_bytes(width, height):
    """A valid greyscale PNG of that size, all black: only its header matters here."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + b"\x00" * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def sheet_plist(name, tiles):
    columns = 8
    rows = (len(tiles) + columns - 1) // columns
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<plist version="1.0">', "<dict>", "  <key>frames</key>", "  <dict>"]
    for i, (tile_type, _) in enumerate(tiles):
        x, y = (i % columns) * TILE, (i // columns) * TILE
        lines += ["    <key>%s.png</key>" % tile_type, "    <dict>",
                  "      <key>frame</key><string>{{%d,%d},{%d,%d}}</string>" % (x, y, TILE, TILE),
                  "      <key>offset</key><string>{0,0}</string>",
                  "      <key>rotated</key><false/>",
                  "      <key>sourceSize</key><string>{%d,%d}</string>" % (TILE, TILE), "    </dict>"]
    lines += ["  </dict>", "  <key>metadata</key>", "  <dict>",
              "    <key>format</key><integer>2</integer>",
              "    <key>textureFileName</key><string>%s.png</string>" % name,
              "    <key>size</key><string>{%d,%d}</string>" % (columns * TILE, rows * TILE),
              "  </dict>", "</dict>", "</plist>"]
    return "\n".join(lines) + "\n", (columns * TILE, rows * TILE)


# Sheets the map loader adds; the layers without a tileset in the sample get an empty sheet.
SHEETS = ["elem", "surface", "conveyor", "mark", "surfacecollect", "top"]


def write_pictures(out):
    tiles_of = dict(TILESETS)
    for name in SHEETS:
        text, size = sheet_plist(name, tiles_of.get(name, []))
        if not tiles_of.get(name):
            size = (TILE, TILE)
        with open(os.path.join(out, "TileMap", name + ".plist"), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        with open(os.path.join(out, "TileMap", name + ".png"), "wb") as f:
            f.write(png_bytes(*size))


def write_positions(out):
    entries = []
    period = 20
    for lv in range(1, period + 1):
        x = (160, 320, 480, 320)[lv % 4]
        y = 300 + (lv - 1) * 680
        entries.append({"lv": lv, "x": x, "y": y})
    with open(os.path.join(out, "LevelPosition.data"), "w", encoding="utf-8", newline="\n") as f:
        json.dump({"_DataRoot": entries}, f, indent=1)
        f.write("\n")


# The pricing matrix's countries: the k-th code's price texts stand in column 2k + 1, its
# plain amounts in column 2k + 2. Each is (code, currency sign, amount of one US dollar).
PRICE_COUNTRIES = [
    ("US", "$", 1), ("CA", "CA$", 1.3), ("MX", "MX$", 17), ("AU", "A$", 1.5), ("NZ", "NZ$", 1.6),
    ("JP", "¥", 150), ("CN", "¥", 7), ("SG", "S$", 1.3), ("HK", "HK$", 7.8), ("TW", "NT$", 31),
    ("ID", "Rp", 15000), ("IN", "₹", 83), ("RU", "₽", 90), ("TR", "₺", 30), ("IL", "₪", 3.7),
    ("ZA", "R", 18), ("SA", "SAR", 3.75), ("AE", "AED", 3.67), ("GB", "£", 0.8), ("DK", "kr", 6.9),
    ("SE", "kr", 10.5), ("CH", "CHF", 0.9), ("NO", "kr", 10.6), ("LU", "€", 0.92), ("MT", "€", 0.92),
    ("CY", "€", 0.92), ("DE", "€", 0.92), ("FR", "€", 0.92), ("AT", "€", 0.92), ("BG", "€", 0.92),
    ("EE", "€", 0.92), ("SK", "€", 0.92), ("BE", "€", 0.92), ("CZ", "Kč", 23), ("LV", "€", 0.92),
    ("LT", "€", 0.92), ("NL", "€", 0.92), ("ES", "€", 0.92), ("IT", "€", 0.92), ("SI", "€", 0.92),
    ("GR", "€", 0.92), ("IE", "€", 0.92), ("PL", "zł", 4), ("PT", "€", 0.92), ("FI", "€", 0.92),
    ("RO", "lei", 4.6), ("HU", "Ft", 360), ("KR", "₩", 1300), ("TH", "฿", 36), ("IS", "kr", 138),
    ("HR", "€", 0.92), ("AL", "L", 95),
]
PRICE_LEVELS = 24  # rows 1 to 24; row 0 is the header


def write_pricing_matrix(out):
    """common/PricingMatrix_android.csv: row L is price level L, one US price per level."""
    header = ["level"]
    for code, _, _ in PRICE_COUNTRIES:
        header += [code, code + " amount"]
    rows = []
    for level in range(1, PRICE_LEVELS + 1):
        usd = level - 0.01
        row = [level]
        for _, sign, rate in PRICE_COUNTRIES:
            amount = usd * rate
            text = "%.2f" % amount if amount < 100 else "%d" % round(amount)
            row += [sign + text, text]
        rows.append(row)
    os.makedirs(os.path.join(out, "common"), exist_ok=True)
    write_csv(os.path.join(out, "common", "PricingMatrix_android.csv"), [header], rows)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--levels", type=int, default=61)
    parser.add_argument("--out", default=os.path.dirname(here))
    parser.add_argument("--tables-only", action="store_true", help="write only the level tables")
    args = parser.parse_args()
    general = write_tables(args.out, args.levels)
    if args.tables_only:
        return
    os.makedirs(os.path.join(args.out, "TileMap"), exist_ok=True)
    rng = random.Random(7)
    for row in general:
        write_map(args.out, row[1], row[2], rng)
    write_pictures(args.out)
    write_positions(args.out)
    write_pricing_matrix(args.out)


if __name__ == "__main__":
    main()
