#!/usr/bin/env python3
"""Writes the engine kits' sample files: the board's two piece layouts with their timelines,
a gallery layout of every widget kind (the largest layout, which the layout benchmark loads),
one skeleton export with its atlas, one armature file and a particle list whose picture is
inline (base64 of a gzip stream of a PNG). Run from anywhere:

    python3 data/tools/make_kits.py
"""
import base64
import gzip
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_png import png_bytes  # noqa: E402
from sample_files import write, write_bytes, dump  # noqa: E402



def piece_layout(hop, fade):
    """A piece's layout: a node holding the child "fruit" (action tag 1001) and its timeline:
    a position timeline first (the board drops it), then scale, and opacity or rotation."""
    timelines = [
        {"actionTag": 1001, "property": "position",
         "frames": [{"frame": 0, "x": 0, "y": 0, "tween": True}, {"frame": 8, "x": 0, "y": hop, "tween": True},
                    {"frame": 16, "x": 0, "y": 0}]},
        {"actionTag": 1001, "property": "scale",
         "frames": [{"frame": 0, "x": 1, "y": 1, "tween": True}, {"frame": 8, "x": 1.15, "y": 0.9, "tween": True},
                    {"frame": 16, "x": 1, "y": 1}]},
    ]
    if fade:
        timelines.append({"actionTag": 1001, "property": "alpha",
                          "frames": [{"frame": 0, "alpha": 255, "tween": True}, {"frame": 16, "alpha": 200,
                                                                                "tween": True},
                                     {"frame": 24, "alpha": 255}]})
    else:
        timelines.append({"actionTag": 1001, "property": "rotation",
                          "frames": [{"frame": 0, "rotation": 0, "tween": True}, {"frame": 12, "rotation": 8,
                                                                                  "tween": True},
                                     {"frame": 24, "rotation": 0}]})
    return {"type": "layout", "version": 1, "frameRate": 60,
            "root": {"kind": "Node", "name": "Node", "children": [
                {"kind": "Sprite", "name": "fruit", "actionTag": 1001, "customProperty": "",
                 "anchor": [0.5, 0.5]}]},
            "timeline": {"duration": 24, "timelines": timelines, "animations": [{"name": "play", "start": 0,
                                                                                 "end": 24}]}}


def gallery():
    """Every widget kind in a popup of ten rows of cells, with a timeline on the title."""
    rows = []
    for r in range(10):
        cells = []
        for c in range(4):
            tag = r * 10 + c
            cells.append({"kind": "Layout", "name": "cell_%d" % tag, "tag": tag, "size": [140, 110],
                          "position": [c * 150, 0], "children": [
                              {"kind": "ImageView", "name": "img_dj", "image": "common/button.png",
                               "position": [70, 70], "size": [60, 60], "scale9": True},
                              {"kind": "TextAtlas", "name": "txt_sl", "text": "/%d" % (tag + 1),
                               "charMap": "common/button.png", "itemWidth": 18, "itemHeight": 26,
                               "startChar": "/", "position": [70, 20]},
                              {"kind": "Text", "name": "txt_name", "text": "item %d" % tag, "fontSize": 18,
                               "position": [70, 100]},
                              {"kind": "Button", "name": "Button_get", "normal": "common/button.png",
                               "position": [110, 20], "actionTag": 2000 + tag}]})
        rows.append({"kind": "Layout", "name": "row_%d" % r, "size": [600, 110], "children": cells})
    root = {"kind": "Layout", "name": "Panel_root", "size": [640, 1136], "backgroundColor": [0, 0, 0],
            "backgroundOpacity": 0, "children": [
                {"kind": "ImageView", "name": "Image_bg", "image": "common/button.png", "position": [320, 568],
                 "size": [600, 900], "scale9": True, "capInsets": [10, 10, 20, 20]},
                {"kind": "Text", "name": "txt_title", "text": "Gallery", "fontSize": 32, "position": [320, 1000],
                 "actionTag": 1, "outline": {"color": [0, 0, 0, 255], "size": 2}},
                {"kind": "Button", "name": "Button_close", "normal": "common/button.png",
                 "pressed": "common/button.png", "position": [600, 1080], "title": "X", "titleFontSize": 20},
                {"kind": "ListView", "name": "ListViewItems", "size": [600, 700], "position": [20, 150],
                 "itemsMargin": 6, "bounce": True, "children": rows},
                {"kind": "PageView", "name": "PageView_All", "size": [600, 100], "position": [20, 30],
                 "children": [{"kind": "Layout", "name": "page%d" % i, "children": [
                     {"kind": "Text", "name": "txt_page", "text": "page %d" % i, "fontSize": 20,
                      "position": [300, 50]}]} for i in range(3)]},
                {"kind": "LoadingBar", "name": "xx_jdt", "image": "common/button.png", "percent": 30,
                 "position": [320, 900], "size": [400, 20], "scale9": True},
                {"kind": "CheckBox", "name": "cb_agree", "background": "common/button.png",
                 "cross": "common/button.png", "position": [60, 900]},
                {"kind": "Slider", "name": "sl_volume", "bar": "common/button.png", "ball": "common/button.png",
                 "position": [320, 950], "percent": 50},
                {"kind": "TextField", "name": "TextField_input", "placeholder": "code", "maxLength": 12,
                 "position": [320, 860]},
                {"kind": "RichText", "name": "rich", "position": [320, 820], "elements": [
                    {"type": "text", "text": "Win ", "fontSize": 20, "color": [255, 255, 0]},
                    {"type": "image", "image": "common/button.png"},
                    {"type": "text", "text": " x3", "fontSize": 20}]}]}
    timeline = {"duration": 40, "timelines": [
        {"actionTag": 1, "property": "scale", "frames": [{"frame": 0, "x": 1, "y": 1, "tween": True},
                                                         {"frame": 20, "x": 1.1, "y": 1.1, "tween": True},
                                                         {"frame": 40, "x": 1, "y": 1}]}]
        + [{"actionTag": 2000 + t, "property": "alpha", "frames": [{"frame": 0, "alpha": 255, "tween": True},
                                                                  {"frame": 40, "alpha": 128}]}
           for t in range(0, 100, 10)]}
    return {"type": "layout", "version": 1, "frameRate": 60, "root": root, "timeline": timeline}


def skeleton():
    return {
        "skeleton": {"hash": "sample-xiaochu-1", "spine": "3.6.53", "width": 90, "height": 90},
        "bones": [{"name": "root"}, {"name": "glow", "parent": "root"}],
        "slots": [{"name": "glow", "bone": "glow", "attachment": "glow"}],
        "skins": {"default": {"glow": {"glow": {"width": 90, "height": 90}}}},
        "events": {"burst": {"int": 1}},
        "animations": {
            "animation": {"bones": {"glow": {"scale": [{"time": 0, "x": 0.2, "y": 0.2},
                                                       {"time": 0.3, "x": 1.2, "y": 1.2},
                                                       {"time": 0.5, "x": 1, "y": 1}]}},
                          "slots": {"glow": {"color": [{"time": 0.3, "color": "ffffffff"},
                                                       {"time": 0.5, "color": "ffffff00"}]}},
                          "events": [{"time": 0.3, "name": "burst"}]},
            "loop": {"bones": {"glow": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 360}]}}},
            # The level's splash of a plain fruit of colour 4 plays the animation of the file's name.
            "xiaochu_1": {"bones": {"glow": {"scale": [{"time": 0, "x": 0.2, "y": 0.2},
                                                       {"time": 0.5, "x": 1, "y": 1}]}}}}}


ATLAS = """
xiaochu_1.png
size: 128,128
format: RGBA8888
filter: Linear,Linear
repeat: none
glow
  rotate: false
  xy: 2, 2
  size: 90, 90
  orig: 90, 90
  offset: 0, 0
  index: -1
"""


def armature():
    return {"type": "armature", "version": 1, "frameRate": 60,
            "armatures": [{"name": "danke", "size": [180, 160], "anchor": [0.5, 0.5],
                           "bones": [{"name": "egg"}, {"name": "shell", "parent": "egg"}]}],
            "animations": [{"name": "danke", "movements": [
                {"name": "shake", "frames": 30, "loop": True},
                {"name": "crack", "frames": 45, "events": [{"frame": 30, "bone": "shell", "name": "open"}]},
                # The board's egg by its hit points: 3, 2, then 1.
                {"name": "danke_ok", "frames": 40, "loop": True},
                {"name": "danke_broken", "frames": 40, "loop": True},
                {"name": "danke_stand", "frames": 40, "loop": True}]}]}


def particle():
    picture = gzip.compress(png_bytes(16, 16), mtime=0)
    inline = base64.b64encode(picture).decode("ascii")
    settings = [("duration", "real", "0.6"), ("maxParticles", "integer", "30"), ("particleLifespan", "real", "0.5"),
                ("particleLifespanVariance", "real", "0.1"), ("angle", "real", "90"),
                ("angleVariance", "real", "180"), ("speed", "real", "120"), ("emitterType", "real", "0"),
                ("startParticleSize", "real", "24"), ("finishParticleSize", "real", "4")]
    body = "".join("  <key>%s</key><%s>%s</%s>\n" % (k, t, v, t) for k, t, v in settings)
    body += "  <key>textureFileName</key><string>zjm.png</string>\n"
    body += "  <key>textureImageData</key><string>%s</string>\n" % inline
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n%s</dict>\n</plist>\n' % body)


def main():
    write("res/putong.csb", dump(piece_layout(hop=12, fade=False)))
    write("res/shuidi.csb", dump(piece_layout(hop=8, fade=True)))
    write("res/gallery.csb", dump(gallery()))
    write("armatureSpin/xiaochu_Export/xiaochu_1/xiaochu_1.json", dump(skeleton()))
    write("armatureSpin/xiaochu_Export/xiaochu_1/xiaochu_1.atlas", ATLAS)
    write_bytes("armatureSpin/xiaochu_Export/xiaochu_1/xiaochu_1.png", png_bytes(128, 128))
    write("armature/danke/danke.ExportJson", dump(armature()))
    write_bytes("armature/danke/danke0.png", png_bytes(64, 64))
    write("particle/clicktip/zjm.plist", particle())


if __name__ == "__main__":
    main()
