#!/usr/bin/env python3
"""Writes the tutorial overlay's sample assets: the finger's and the guide's skeletons with
their atlases, the guide's panel layout "ui/xszy_1.csb", the overlay's pictures and the
tutorial font's stand-in. "ftue/ftue.xml" and "ftue/ftui.xml" are written by hand. Run from
anywhere:

    python3 data/tools/make_ftue.py
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_png import png_bytes  # noqa: E402
from sample_files import write, write_bytes, dump  # noqa: E402


# The finger's animations and their lengths in seconds: a tap, a press then its hold, and a
# swipe each way.
FINGER = [("dian", 0.8), ("ya_start", 0.4), ("ya_Loop", 0.8),
          ("yi_you", 1.0), ("yi_zuo", 1.0), ("yi_shang", 1.0), ("yi_xia", 1.0)]
# The guide character's actions.
GUIDE = [("xs_dh", 1.2), ("xs_trgd", 1.6), ("xs_zs", 1.0)]

# Pictures of the overlay: name and size.
PICTURES = [
    ("ui/xszy/XSZY_wz.png", 96, 40),        # the "tap to go on" hint
    ("ui/xszy/XSZY_an_tgyd.png", 120, 56),  # the skip button
    ("ui/xszy/XSZY_dhk.png", 420, 160),     # the dialog's frame (a nine-patch)
    ("ui/xszy/XSZY_bg.png", 500, 220),      # the guide's panel
    ("ui/xszy/XSZY_an.png", 200, 72),       # the guide's "go on" button
    ("ui/xszy/XSZY_cat.png", 160, 180),     # the guide's cat
    ("ui/xszy/XSZY_cat_hand.png", 60, 50),
    ("ftue/image/map_chest.png", 180, 160),  # pictures a guide's screen shows instead of the cat
    ("ftue/image/map_star.png", 180, 160),
]


def skeleton(name, bone, animations):
    """A one-bone skeleton whose animations last their given seconds (the latest key)."""
    return {
        "skeleton": {"hash": "sample-" + name, "spine": "3.6.53", "width": 120, "height": 120},
        "bones": [{"name": "root"}, {"name": bone, "parent": "root"}],
        "slots": [{"name": bone, "bone": bone, "attachment": bone}],
        "skins": {"default": {bone: {bone: {"width": 120, "height": 120}}}},
        "animations": {anim: {"bones": {bone: {"translate": [{"time": 0, "x": 0, "y": 0},
                                                              {"time": round(length / 2, 3), "x": 0, "y": -12},
                                                              {"time": length, "x": 0, "y": 0}]}}}
                       for anim, length in animations},
    }


def atlas(page, region):
    return ("\n%s\nsize: 128,128\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n%s\n"
            "  rotate: false\n  xy: 2, 2\n  size: 120, 120\n  orig: 120, 120\n  offset: 0, 0\n  index: -1\n"
            % (page, region))


def guide_layout():
    """The guide's panel: "bg" holds the text "txt_ts"; the button "btn_zdl" goes on; the cat
    and its hand stand beside it."""
    children = [
        {"kind": "ImageView", "name": "bg", "image": "ui/xszy/XSZY_bg.png", "position": [320, 640],
         "anchor": [0.5, 1]},
        {"kind": "Text", "name": "txt_ts", "text": "", "fontName": "ui/DFGB_Y9_3.TTF", "fontSize": 26,
         "textColor": [154, 98, 32], "hAlign": "left", "vAlign": "center", "position": [340, 560]},
        {"kind": "Button", "name": "btn_zdl", "normal": "ui/xszy/XSZY_an.png", "position": [320, 420],
         "touchEnabled": True},
        {"kind": "ImageView", "name": "cat", "image": "ui/xszy/XSZY_cat.png", "position": [120, 700]},
        {"kind": "ImageView", "name": "cat_hand", "image": "ui/xszy/XSZY_cat_hand.png", "position": [190, 640]},
    ]
    root = {"kind": "Layout", "name": "Panel_xszy", "size": [640, 1136], "children": children}
    return {"type": "layout", "version": 1, "frameRate": 60, "root": root}


def font_stand_in():
    """An empty font file (an sfnt header with no tables): only the font's name matters here."""
    return struct.pack(">IHHHH", 0x00010000, 0, 0, 0, 0)


def main():
    write("spine/shouzhi/shouzhi.json", dump(skeleton("shouzhi", "finger", FINGER)))
    write("spine/shouzhi/shouzhi.atlas", atlas("shouzhi.png", "finger"))
    write_bytes("spine/shouzhi/shouzhi.png", png_bytes(128, 128))
    write("spine/xsyd/xsyd.json", dump(skeleton("xsyd", "guide", GUIDE)))
    write("spine/xsyd/xsyd.atlas", atlas("xsyd.png", "guide"))
    write_bytes("spine/xsyd/xsyd.png", png_bytes(128, 128))
    write("ui/xszy_1.csb", dump(guide_layout()))
    for path, width, height in PICTURES:
        write_bytes(path, png_bytes(width, height))
    write_bytes("ui/DFGB_Y9_3.TTF", font_stand_in())


if __name__ == "__main__":
    main()
