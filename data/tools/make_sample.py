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
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import board_data  # noqa: E402  (the board's tilesets, maps and files)

TILE = 90  # map pixels per cell
SIZE = 9  # cells per side

FRUIT_WORDS = ["sausage", "cheese", "baozi", "dumplings", "shrimp", "cherrypie"]
HIDE_WORDS = ["steak", "pulque", "iceWine", "seaFood"]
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
        step = level_step(n, mode)
        general.append([level_id(n), n, mode, "", step, "100,150,200", "1,1,2"])
        base = 1000 + 100 * n
        common = [level_id(n), "level %d" % n, map_name(n), "%d,%d,%d" % (base, base * 2, base * 3), step,
                  ",".join(FRUIT_WORDS[:5]), "0.2,0.2,0.2,0.2,0.2"]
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
            modes[4].append(chestnut_row(n, common))
    return general, modes


def chestnut_row(n, common):
    """A chestnut level's row. Its goal is above the map's two chestnuts, so the supply
    brings the rest: on the first level only the forced chestnut (one at a time, FlushMax 1);
    on the later ones the generators also drop chestnuts ("cheeseCake" among the falling
    words), at most two on the board (FlushMax 2), and the goal grows."""
    i = mode_index(n)
    if i == 0:
        return common + [4, 1]
    row = list(common)
    row[5] = ",".join(FRUIT_WORDS[:5] + ["cheeseCake"])
    row[6] = "0.19,0.19,0.19,0.19,0.19,0.05"
    return row + [4 + i // 4, 2]


def level_step(n, mode):
    """The moves of level n: 20 to 35 by the level's number; chestnut levels, whose
    chestnuts fall through the board one cell a crash below them, have 45."""
    if mode == 4:
        return 45
    return 20 + (n % 4) * 5


def mode_index(n):
    """The level's rank among the levels of its mode (0 for the first)."""
    return (n - 1) // len(MODES)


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


# Candy sizes in cells (width, height): every size a picture exists for, both ways round.
CANDY_SIZES = [(1, 1), (2, 1), (1, 2), (3, 1), (1, 3), (2, 2)]
# Where the four candies of a map stand: the top-left cell (column, row from the top) of
# four 3 x 3 quarters, so candies of any size never overlap.
CANDY_SLOTS = [(1, 1), (1, 5), (5, 1), (5, 5)]


def hide_objects(n):
    """Candies of an ice-candy map, two per goal word, in TMX pixels (top-down): the first
    map has a 1x1 and a 2x1 of each word; the others take the sizes in turn, so that every
    size appears on several maps."""
    objects, next_id = [], 1
    i = mode_index(n)
    for w, word in enumerate(ice_candy_words(n)):
        for k in range(2):
            if i == 0:
                (col, row_top), (width, height) = (1 + 4 * w, 2 + 3 * k), CANDY_SIZES[k]
            else:
                slot = 2 * w + k
                (col, row_top), (width, height) = CANDY_SLOTS[slot], CANDY_SIZES[(i + slot) % len(CANDY_SIZES)]
            objects.append((next_id, word, col * TILE, row_top * TILE, width * TILE, height * TILE))
            next_id += 1
    return objects


def write_map(out, n, mode, rng):
    hides = hide_objects(n) if mode == 3 else []
    board = board_data.level_map(n, mode, rng, hides, mode_index(n))
    for (_, word, x, y, w, h) in hides:
        board.hide(x // TILE, SIZE - (y + h) // TILE, w // TILE, h // TILE, word)
    board.write(out, map_name(n))


def png_bytes(width, height):
    """A valid greyscale PNG of that size, all black: only its header matters here."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + b"\x00" * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_pictures(out):
    board_data.write_tilesets(out, png_bytes)
    board_data.write_board_files(out, png_bytes)
    board_data.write_feature_maps(out, random.Random(11))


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
