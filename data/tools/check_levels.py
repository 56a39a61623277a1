#!/usr/bin/env python3
"""Checks that every sample level's map carries its mode's features, and that the files
those features and the boosters name exist. Prints one line per fault and exits with 1
when there is any (the test run calls it):

    check_levels.py [--data DIR]

- mud: "surface_02" tiles with hit points;
- ice candy: "hide" objects of the goal's words, each over ice ("surface_01") on all its
  cells, with the picture of its hide type and size; over all maps, every candy size;
- chestnut: chestnuts with an exit ("mark_02_01") at the foot of their column, and a goal
  above the map's chestnuts only with a supply (FlushMax 1 or more);
- boss: the pig's cells ("obstacle_38") under one "object" rectangle with "num", ground
  cells with "atkPriority" (some of 0 or more), the boss skeleton with its animations;
- snake: a head ("obstacle_18") with a "mark" object in its cell carrying "HP" above 0,
  "CD" and a path of whole cells that stays on the board;
- boosters: the icons of the booster table, the hammer's and rainbow's skeletons, the beam
  picture and the booster sounds.
"""

import argparse
import csv
import json
import os
import sys
import xml.etree.ElementTree as ET

TILE = 90
HIDE_WORDS = ["steak", "pulque", "iceWine", "seaFood"]
MODE_TABLES = {1: "OrderLevelConfig.csv", 2: "MudLevelConfig.csv", 3: "IceCandyLevelConfig.csv",
               4: "ChestnutLevelConfig.csv", 5: "BossLevelConfig.csv", 6: "SnakeLevelConfig.csv"}
CANDY_PICTURE_SIZES = ["1x1", "1x2", "1x3", "2x2"]
BOSS_SKELETON = "armatureSpin/bossZhu/zhu2_Export/zhu"
BOSS_ANIMATIONS = ["come", "attack", "dead", "hit", "stand", "yun", "shouji"]
BOOSTERS = [0, 2, 4, 6, 7]
EFFECT_SKELETONS = {"armatureSpin/chuiz/chuiz": "chuizi", "armatureSpin/tsx_Export/tsx": "tsx"}
EFFECT_FILES = ["armatureSpin/tsx_Export/xian.png"] + [
    "sounds/game/%s.mp3" % s for s in ("Prop_Hammer", "Prop_Bomb", "Prop_Ranbow", "AddStep", "Prop_Refresh")]


def read_rows(path, header_rows):
    with open(path, encoding="utf-8") as f:
        return [r for r in list(csv.reader(f))[header_rows:] if r]


class Map:
    """A level map: the tile type of every layer's cell, (column, row from the bottom), and
    its object groups as lists of (attributes, properties, inner elements)."""

    def __init__(self, data, path):
        root = ET.parse(os.path.join(data, path)).getroot()
        self.w, self.h = int(root.get("width")), int(root.get("height"))
        types = {}
        for ts in root.findall("tileset"):
            first = int(ts.get("firstgid"))
            tsx = ET.parse(os.path.join(data, os.path.dirname(path), ts.get("source"))).getroot()
            for tile in tsx.findall("tile"):
                for prop in tile.iter("property"):
                    if prop.get("name") == "type":
                        types[first + int(tile.get("id"))] = prop.get("value")
        self.types = types
        self.layers = {}
        for layer in root.findall("layer"):
            values = [int(v) for v in layer.find("data").text.replace("\n", "").split(",") if v.strip()]
            cells = {}
            for i, gid in enumerate(values):
                if gid:
                    col, row_top = i % self.w, i // self.w
                    cells[(col, self.h - 1 - row_top)] = types.get(gid & 0x1FFFFFFF, "?")
            self.layers[layer.get("name")] = cells
        self.groups = {}
        for group in root.findall("objectgroup"):
            objects = []
            for o in group.findall("object"):
                props = {p.get("name"): p.get("value") for p in o.iter("property")}
                objects.append((dict(o.attrib), props, o))
            self.groups.setdefault(group.get("name"), []).extend(objects)

    def cells_of(self, layer, prefix):
        return {c: t for c, t in self.layers.get(layer, {}).items() if t.startswith(prefix)}

    def rect_cells(self, attrs):
        """The cells a rectangle covers, rows from the bottom."""
        x, y = float(attrs.get("x", 0)), float(attrs.get("y", 0))
        w, h = float(attrs.get("width", 0)), float(attrs.get("height", 0))
        cols = range(int(x // TILE), int((x + w) // TILE))
        rows_top = range(int(y // TILE), int((y + h) // TILE))
        return {(c, self.h - 1 - r) for c in cols for r in rows_top}


def skeleton_animations(data, base):
    path = os.path.join(data, base + ".json")
    if not os.path.exists(path) or not os.path.exists(os.path.join(data, base + ".atlas")):
        return None
    with open(path, encoding="utf-8") as f:
        return set(json.load(f).get("animations", {}))


def check_mud(m, row, fault):
    mud = m.cells_of("surface", "surface_02")
    if not mud:
        fault("no mud (surface_02) on the map")
    if any(int(t.split("_")[2]) < 1 for t in mud.values()):
        fault("a mud surface without hit points")


def check_ice(m, row, fault, data, sizes_seen):
    words = [w for w in row[7].split(",") if w]
    hides = m.groups.get("hide", [])
    if not hides:
        fault("no \"hide\" objects")
    ice = m.cells_of("surface", "surface_01")
    for attrs, props, _ in hides:
        word = props.get("type", attrs.get("type", ""))
        if word not in HIDE_WORDS:
            fault("a candy of the unknown word %r" % word)
            continue
        if word not in words:
            fault("a candy of %r, which the goal does not name" % word)
        cells = m.rect_cells(attrs)
        if not cells or not cells <= set(ice):
            fault("the %r candy at %s has cells without ice" % (word, sorted(cells)))
        n, k = int(float(attrs["width"]) // TILE), int(float(attrs["height"]) // TILE)
        size = "%dx%d" % (min(n, k), max(n, k))
        sizes_seen.add(size)
        picture = "images/hide_%02d_%s.png" % (HIDE_WORDS.index(word) + 1, size)
        if not os.path.exists(os.path.join(data, picture)):
            fault("no candy picture %s" % picture)
    for word in words:
        if not any(p.get("type") == word for _, p, _ in hides):
            fault("the goal names %r, which no candy has" % word)


def check_chestnut(m, row, fault):
    chestnuts = m.cells_of("object", "obstacle_14")
    exits = set()
    for attrs, _, _ in m.groups.get("mark", []):
        if "gid" in attrs and m.types.get(int(attrs["gid"]) & 0x1FFFFFFF) == "mark_02_01":
            # A tile object stands on its lower-left corner.
            exits.add((int(float(attrs["x"]) // TILE), m.h - int(round(float(attrs["y"]) / TILE))))
    if not chestnuts:
        fault("no chestnut (obstacle_14) on the map")
    if not exits:
        fault("no exit marks")
    for (c, r) in chestnuts:
        if not any(ec == c and er <= r for ec, er in exits):
            fault("the chestnut at (%d, %d) has no exit below it" % (c, r))
    goal, flush_max = int(row[7]), int(row[8])
    if goal > len(chestnuts) and flush_max < 1:
        fault("a goal of %d above the map's %d chestnuts without a supply" % (goal, len(chestnuts)))


def check_boss(m, row, fault, boss_anims):
    pig = set(m.cells_of("object", "obstacle_38"))
    if not pig:
        fault("no boss pig (obstacle_38) on the map")
    rects = [(a, p) for a, p, _ in m.groups.get("object", []) if m.rect_cells(a) & pig]
    if len(rects) != 1 or m.rect_cells(rects[0][0]) != pig or "num" not in rects[0][1]:
        fault("the pig's cells are not under one \"object\" rectangle with \"num\"")
    priorities = [int(p["atkPriority"]) for a, p, _ in m.groups.get("ground", []) if "atkPriority" in p]
    if not any(p >= 0 for p in priorities):
        fault("no ground cell with an \"atkPriority\" of 0 or more")
    if not row[8] or not row[9] or not row[12]:
        fault("the boss row has no damage types, damage values or attack groups")
    if boss_anims is None:
        fault("no boss skeleton %s.json/.atlas" % BOSS_SKELETON)
    else:
        for name in BOSS_ANIMATIONS:
            if name not in boss_anims:
                fault("the boss skeleton has no animation %r" % name)


def check_snake(m, row, fault):
    heads = m.cells_of("object", "obstacle_18")
    if not heads:
        fault("no snake head (obstacle_18)")
    for (c, r) in heads:
        found = False
        for attrs, props, element in m.groups.get("mark", []):
            if "gid" in attrs:
                continue
            x, y = float(attrs["x"]), float(attrs["y"])
            if (int(x // TILE), m.h - 1 - int(y // TILE)) != (c, r):
                continue
            found = True
            if int(props.get("HP", "0")) < 1 or "CD" not in props:
                fault("the snake at (%d, %d) has no hit points or no CD" % (c, r))
            line = element.find("polyline")
            if line is None:
                fault("the snake at (%d, %d) has no path" % (c, r))
                continue
            for point in line.get("points").split():
                px, py = (float(v) for v in point.split(","))
                if px % TILE or py % TILE:
                    fault("the snake's path leaves the cells' centres at %s" % point)
                pc, pr = c + int(px // TILE), r - int(py // TILE)
                if not (0 <= pc < m.w and 0 <= pr < m.h):
                    fault("the snake's path leaves the board at %s" % point)
        if not found:
            fault("the snake head at (%d, %d) has no mark object" % (c, r))


def check_boosters(data, fault):
    icons = {int(r[0]): r[5] for r in read_rows(os.path.join(data, "config", "ConfigTool.csv"), 2) if r[0].isdigit()}
    for tool in BOOSTERS:
        if tool not in icons:
            fault("booster %d: not in the booster table" % tool)
        elif not os.path.exists(os.path.join(data, icons[tool])):
            fault("booster %d: no icon %s" % (tool, icons[tool]))
    for base, animation in EFFECT_SKELETONS.items():
        anims = skeleton_animations(data, base)
        if anims is None or animation not in anims:
            fault("no skeleton %s with the animation %r" % (base, animation))
    for name in EFFECT_FILES:
        if not os.path.exists(os.path.join(data, name)):
            fault("no %s" % name)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--data", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    args = parser.parse_args()
    data = args.data
    faults = []
    config = os.path.join(data, "config")
    levels = [(int(r[0]), int(r[1]), int(r[2])) for r in read_rows(os.path.join(config, "AllLevelConfig.csv"), 2)]
    rows = {}
    for mode, table in MODE_TABLES.items():
        for r in read_rows(os.path.join(config, table), 2):
            rows[int(r[0])] = (mode, r)
    boss_anims = skeleton_animations(data, BOSS_SKELETON)
    sizes_seen = set()
    for level_id, number, mode in levels:
        def fault(text, number=number):
            faults.append("level %d: %s" % (number, text))
        if level_id not in rows or rows[level_id][0] != mode:
            fault("no row of its mode %d" % mode)
            continue
        row = rows[level_id][1]
        path = "TileMap/%s.tmx" % row[2]
        if not os.path.exists(os.path.join(data, path)):
            fault("no map %s" % path)
            continue
        m = Map(data, path)
        if mode == 2:
            check_mud(m, row, fault)
        elif mode == 3:
            check_ice(m, row, fault, data, sizes_seen)
        elif mode == 4:
            check_chestnut(m, row, fault)
        elif mode == 5:
            check_boss(m, row, fault, boss_anims)
        elif mode == 6:
            check_snake(m, row, fault)
    for size in CANDY_PICTURE_SIZES:
        if size not in sizes_seen:
            faults.append("no ice-candy map has a candy of %s cells" % size)
    check_boosters(data, faults.append)
    for f in faults:
        print(f)
    print("%d levels checked, %d faults" % (len(levels), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
