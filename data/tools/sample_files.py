"""What the sample data's tools share: the data folder, file writers (folders made as needed,
text in UTF-8 with "\\n" line ends), small PNG pictures, JSON as the layouts are written, and
the layout file's elements. Imported by the make_*.py tools:

    from sample_files import write, write_png, dump
    write_png("ui/an/AN_btn.png", 160, 70)
"""
import json
import os

from make_png import png_bytes

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def write(path, text):
    full = os.path.join(DATA, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def write_bytes(path, data):
    full = os.path.join(DATA, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data)


def write_png(path, width, height):
    write_bytes(path, png_bytes(width, height))


def dump(doc):
    return json.dumps(doc, indent=1, ensure_ascii=False) + "\n"


# --- Layout elements (the engine's JSON schema, data/README.md "Layout files") ---------------

def layout_file(root):
    return {"type": "layout", "version": 1, "frameRate": 60, "root": root}


def panel(name, size, position=(0, 0), children=(), **extra):
    element = {"kind": "Layout", "name": name, "size": list(size), "position": list(position),
               "children": list(children)}
    element.update(extra)
    return element


def image(name, picture, position, children=(), **extra):
    element = {"kind": "ImageView", "name": name, "image": picture, "position": list(position)}
    if children:
        element["children"] = list(children)
    element.update(extra)
    return element
