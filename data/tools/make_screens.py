#!/usr/bin/env python3
"""Writes the sample files of the start screen, the level map and its top bar, the pre-level
popup, the loading screen, the reward popup and the small dialogs: their layouts (with the
widget names the screens look for), the map's backgrounds and button sheet, icons, fonts,
skeletons, armatures, particles and placeholder sounds. Only picture sizes matter to the game.
Run from anywhere:

    python3 data/tools/make_screens.py
"""
import base64
import gzip
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_png import png_bytes  # noqa: E402
from sample_files import write, write_bytes, dump  # noqa: E402

WIN_W, WIN_H = 640, 1136


def picture(path, width, height):
    write_bytes(path, png_bytes(width, height))


def layout(children, name="Panel_root", blocking=False):
    """A full-window root; a popup's (blocking) takes the touches that miss its buttons, as the
    editor's popup panels do, so nothing beneath the popup sees them."""
    root = {"kind": "Layout", "name": name, "size": [WIN_W, WIN_H], "children": children}
    if blocking:
        root["touchEnabled"] = True
    return {"type": "layout", "version": 1, "frameRate": 60, "root": root}


def button(name, x, y, image="ui/an/AN_btn.png", **extra):
    node = {"kind": "Button", "name": name, "normal": image, "pressed": image, "position": [x, y]}
    node.update(extra)
    return node


def image(name, path, x, y, **extra):
    node = {"kind": "ImageView", "name": name, "image": path, "position": [x, y]}
    node.update(extra)
    return node


def text(name, value, x, y, size=24, **extra):
    node = {"kind": "Text", "name": name, "text": value, "fontSize": size, "position": [x, y]}
    node.update(extra)
    return node


def bmtext(name, value, x, y, font):
    return {"kind": "TextBMFont", "name": name, "text": value, "font": font, "position": [x, y]}


def atlas(name, value, x, y, char_map="ui/wz/SZ_shuliang.png"):
    return {"kind": "TextAtlas", "name": name, "text": value, "charMap": char_map, "itemWidth": 30,
            "itemHeight": 38, "startChar": "/", "position": [x, y]}


# --- Layouts ------------------------------------------------------------------------------

def home_main():
    return layout([
        image("Image_bg", "ui/home/HM_bg.png", 320, 568),
        button("Button_kaishi", 320, 300, "ui/home/HM_start.png"),
        button("Button_xslb", 540, 860, "ui/home/HM_xslb.png"),
        {"kind": "Layout", "name": "Panel_User", "size": [600, 80], "position": [20, 120], "children": [
            button("Button_JumpUse", 380, 40, "ui/an/AN_small.png"),
            {"kind": "CheckBox", "name": "CheckBox_User", "background": "ui/an/AN_check.png",
             "cross": "ui/an/AN_check_on.png", "position": [40, 40]},
            text("Text_User", "User agreement", 200, 40, 20)]},
    ])


def float_bar():
    return layout([
        button("Button_energy", 90, 1090, "ui/gk/GK_energy.png"),
        atlas("EnergyCount", "30", 90, 1090, "ui/wz/SZ_bctl04.png"),
        bmtext("BitmapLabel_timer", "10:00", 90, 1050, "GUI/fonts/fontCurrentEnergy.fnt"),
        button("Button_coin", 320, 1090, "ui/gk/GK_coin.png"),
        bmtext("BitmapLabel_Coin", "0", 330, 1090, "GUI/fonts/fontShopCurrentGem.fnt"),
        button("Button_CatCoin", 520, 1090, "ui/gk/GK_catcoin.png"),
        bmtext("BitmapLabel_CatCoin", "0", 530, 1090, "GUI/fonts/fontShopCurrentGem.fnt"),
        button("Button_store", 580, 960, "ui/gk/GK_store.png"),
        button("Button_ThanksGiving", 440, 940),
        button("Button_back", 60, 60, "ui/gk/GK_back.png"),
        button("Button_vip", 180, 940),
        button("Button_dailyTask", 200, 60),
        button("Button_Rank", 320, 60),
        button("Button_Login", 440, 60),
        button("Button_Activity", 60, 990),
        button("Button_TaskNovice", 60, 870, children=[
            image("img_hint", "ui/gk/GK_hint.png", 80, 70),
            {"kind": "Layout", "name": "Bg_TaskGiftTime", "size": [120, 30], "position": [-10, -30], "children": [
                text("LabelTimerTask", "00:00:00", 60, 15, 18)]}]),
        button("Button_levers_copy", 60, 750, children=[image("img_hint", "ui/gk/GK_hint.png", 80, 70)]),
        button("Button_xxjl", 60, 630),
        button("Button_Rotary", 580, 1000),
        button("Button_xxjl_0", 580, 880),
        button("Button_FreeGem", 580, 760),
        button("Button_freeEnergy", 580, 640),
        {"kind": "Layout", "name": "Bg_FullEnergyTime", "size": [160, 30], "position": [20, 1010], "children": [
            text("LabelTimerFullEnergy", "00:00:00", 80, 15, 18)]},
        image("fj", "ui/gk/GK_fj.png", 560, -100, children=[button("Button_bb", 60, 100)]),
        button("Button_fj", 600, 60, "ui/gk/AN_zhankai_1.png"),
        button("Button_sz", 560, 160),
        button("Button_bz", 480, 160),
    ])


def level_popup():
    stars = [image("Image_star%d" % i, "ui/yxjm/YXJM_star.png", 240 + 80 * (i - 1), 740 + (20 if i == 2 else 0),
                   visible=False) for i in (1, 2, 3)]
    return layout([image("Image_bg", "ui/yxjm/YXJM_bg.png", 320, 600),
                   text("BitmapLabel_lever", "第%d关", 320, 830, 40),
                   button("Button_close", 560, 880, "ui/an/AN_close.png"),
                   image("Image_collects", "ui/yxjm/YXJM_collects.png", 320, 560),
                   atlas("LabelFontEnergy", "3", 330, 440),
                   button("Button_play", 220, 360, "ui/yxjm/YXJM_play.png"),
                   button("Button_FreeItem", 430, 360, "ui/yxjm/YXJM_free.png"),
                   button("Button_FBLink", 320, 260)] + stars, blocking=True)


def loading():
    return layout([image("Image_bg", "ui/loading/LD_bg.png", 320, 568),
                   image("Image_ts", "ui/loading/LD_tip.png", 320, 467),
                   image("ImgPoint1", "ui/loading/LD_point.png", 400, 500),
                   image("ImgPoint2", "ui/loading/LD_point.png", 420, 500),
                   image("ImgPoint3", "ui/loading/LD_point.png", 440, 500),
                   {"kind": "LoadingBar", "name": "ProgressBar_loading", "image": "ui/loading/LD_bar.png",
                    "percent": 0, "position": [310, 560]}], blocking=True)


def dialog(buttons, title):
    return layout([image("Image_bg", "ui/tc/TC_bg.png", 320, 568), text("Text_title", title, 320, 700, 32)] +
                  [button(name, x, y, "ui/an/AN_small.png") for name, x, y in buttons], blocking=True)


# --- The level map's pictures --------------------------------------------------------------

def sheet_plist(texture, frames):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>", "  <key>frames</key>",
             "  <dict>"]
    x = 0
    width, height = 0, 0
    for name, w, h in frames:
        lines += ["    <key>%s</key>" % name, "    <dict>",
                  "      <key>frame</key><string>{{%d,0},{%d,%d}}</string>" % (x, w, h),
                  "      <key>offset</key><string>{0,0}</string>", "      <key>rotated</key><false/>",
                  "      <key>sourceSize</key><string>{%d,%d}</string>" % (w, h), "    </dict>"]
        x += w
        width, height = x, max(height, h)
    lines += ["  </dict>", "  <key>metadata</key>", "  <dict>", "    <key>format</key><integer>2</integer>",
              "    <key>textureFileName</key><string>%s</string>" % texture,
              "    <key>size</key><string>{%d,%d}</string>" % (width, height), "  </dict>", "</dict>", "</plist>"]
    return "\n".join(lines) + "\n", width, height


def fnt(face, size, chars):
    lines = ['info face="%s" size=%d bold=0 italic=0' % (face, size),
             "common lineHeight=%d base=%d scaleW=256 scaleH=256 pages=1" % (size + 4, size),
             'page id=0 file="%s.png"' % face, "chars count=%d" % len(chars)]
    for c in chars:
        lines.append("char id=%d x=0 y=0 width=%d height=%d xoffset=0 yoffset=0 xadvance=%d page=0"
                     % (ord(c), size // 2, size, size // 2 + 2))
    return "\n".join(lines) + "\n"


# --- Animations ------------------------------------------------------------------------------

def skeleton(name, animations):
    """A skeleton of one bone and slot; each animation lasts its given seconds."""
    anims = {}
    for anim, seconds in animations:
        anims[anim] = {"bones": {"main": {"rotate": [{"time": 0, "angle": 0}, {"time": seconds, "angle": 0}]}}}
    return {"skeleton": {"hash": "sample-" + name, "spine": "3.6.53", "width": 100, "height": 100},
            "bones": [{"name": "root"}, {"name": "main", "parent": "root"}],
            "slots": [{"name": "main", "bone": "main", "attachment": "main"}],
            "skins": {"default": {"main": {"main": {"width": 100, "height": 100}}}},
            "animations": anims}


def atlas_text(png):
    return ("\n%s\nsize: 128,128\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\nmain\n  rotate: false\n"
            "  xy: 2, 2\n  size: 100, 100\n  orig: 100, 100\n  offset: 0, 0\n  index: -1\n" % png)


def write_skeleton(base, animations):
    name = os.path.basename(base)
    write(base + ".json", dump(skeleton(name, animations)))
    write(base + ".atlas", atlas_text(name + ".png"))
    picture(base + ".png", 128, 128)


def armature(name, movements, size=(120, 120)):
    return {"type": "armature", "version": 1, "frameRate": 60,
            "armatures": [{"name": name, "size": list(size), "anchor": [0.5, 0.5], "bones": [{"name": "body"}]}],
            "animations": [{"name": name, "movements": [
                {"name": m, "frames": frames, "loop": loop} for m, frames, loop in movements]}]}


def particle(picture_name, duration):
    data = base64.b64encode(gzip.compress(png_bytes(16, 16), mtime=0)).decode("ascii")
    settings = [("duration", "real", duration), ("maxParticles", "integer", "20"),
                ("particleLifespan", "real", "0.4"), ("speed", "real", "100"), ("angle", "real", "90"),
                ("angleVariance", "real", "180"), ("emitterType", "real", "0")]
    body = "".join("  <key>%s</key><%s>%s</%s>\n" % (k, t, v, t) for k, t, v in settings)
    body += "  <key>textureFileName</key><string>%s</string>\n" % picture_name
    body += "  <key>textureImageData</key><string>%s</string>\n" % data
    return '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n%s</dict>\n</plist>\n' % body


MAP_SKELETONS = ["map_yuansu_18_Export/map_yuansu_18", "map_yuansu_17_Export/map_yuansu_17",
                 "map_yuansu_15_Export/map_yuansu_15", "map_yuansu_16_Export/map_yuansu_16",
                 "map_yuansu_14_Export/map_yuansu_14", "map_yuansu_13_Export/map_yuansu_13",
                 "map_yuansu_13_Export/map_yuansu_13_bw", "map_yuansu_12_Export/map_yuansu_12",
                 "map_yuansu_11_Export/map_yuansu_11", "map_yuansu_11_Export/bowen",
                 "map_yuansu_10_Export/map_yuansu_10", "map_yuansu_10_Export/map_yuansu_10_bowen"]
MAP_ARMATURES = {1: ["a_tuzi", "lantuzi"], 2: ["huangniao", "zhuzhu"], 3: ["qingwama", "e_mao", "c_mao"],
                 4: ["a_mao", "senlin_qie", "wugui"], 5: ["qingwaba"], 6: ["liyu", "water1"],
                 7: ["idle"], 8: ["idle"], 9: ["idle"]}
ITEM_ICONS = list(range(0, 15)) + [31, 32, 33, 36, 39, 51, 52, 53, 54, 55]
SOUNDS = ["sounds/bg_level.mp3", "sounds/bg_home.mp3", "sounds/SFX/power_consume.mp3",
          "sounds/SFX/powerup_buy.mp3", "sounds/key_earned.mp3"]


def main():
    # Layouts.
    write("ui/HomeMain.csb", dump(home_main()))
    write("ui/Moxipop_Float.csb", dump(float_bar()))
    write("ui/YXJM.csb", dump(level_popup()))
    write("ui/Moxipop_Loading_1.csb", dump(loading()))
    write("ui/reward.csb", dump(layout([])))
    write("ui/Moxipop_Lock_1.csb", dump(dialog([("Button_ok", 320, 440), ("Button_close", 540, 760)], "Locked")))
    write("ui/Moxipop_End_1.csb", dump(dialog([("Button_qd", 220, 440), ("Button_qx", 420, 440),
                                               ("Button_close", 540, 760)], "Leave the game?")))
    write("ui/Moxipop_Exit_1.csb", dump(dialog([("Button_exit", 320, 440), ("Button_close", 540, 760)], "Exit")))
    write("GUI/Moxiplay_ThanksGiving_0.json", dump(dialog([("Button_get", 320, 360), ("Button_close", 540, 860)],
                                                          "Seasonal pack")))

    # Pictures of the layouts.
    for path, w, h in [("ui/an/AN_btn.png", 100, 86), ("ui/an/AN_small.png", 160, 70), ("ui/an/AN_close.png", 70, 70),
                       ("ui/an/AN_check.png", 40, 40), ("ui/an/AN_check_on.png", 40, 40), ("ui/an/AN_null.png", 50, 43),
                       ("ui/home/HM_bg.png", 640, 1136), ("ui/home/HM_start.png", 300, 110),
                       ("ui/home/HM_xslb.png", 120, 120), ("ui/logo/logo.png", 400, 200),
                       ("ui/gk/GK_energy.png", 160, 60), ("ui/gk/GK_coin.png", 180, 60),
                       ("ui/gk/GK_catcoin.png", 180, 60), ("ui/gk/GK_store.png", 90, 90), ("ui/gk/GK_back.png", 90, 90),
                       ("ui/gk/GK_hint.png", 20, 20), ("ui/gk/GK_fj.png", 120, 260),
                       ("ui/gk/AN_zhankai.png", 80, 80), ("ui/gk/AN_zhankai_1.png", 80, 80),
                       ("ui/gk/GK_mfzs_ti.png", 80, 90), ("ui/gk/GK_lb3.png", 60, 60),
                       ("ui/gk/GK_unlock_101.png", 60, 60), ("ui/gk/GK_unlock_103.png", 60, 60),
                       ("ui/gk/GK_icon_101.png", 120, 120), ("ui/gk/GK_icon_102.png", 120, 120),
                       ("ui/gk/GK_icon_103.png", 120, 120), ("GUI/unlock/level_dlic.png", 60, 60),
                       ("GUI/lever/level_rotary_free.png", 100, 86),
                       ("ui/yxjm/YXJM_bg.png", 560, 700), ("ui/yxjm/YXJM_star.png", 70, 70),
                       ("ui/yxjm/YXJM_collects.png", 440, 160), ("ui/yxjm/YXJM_play.png", 220, 90),
                       ("ui/yxjm/YXJM_free.png", 160, 90), ("ui/yxjm/YXJM_szkuang.png", 80, 40),
                       ("ui/yxjm/sd.png", 40, 40), ("ui/wz/SZ_shuliang.png", 330, 38),
                       ("ui/wz/SZ_bctl04.png", 330, 38), ("ui/wz/SZ_js.png", 330, 38),
                       ("ui/loading/LD_bg.png", 640, 1136), ("ui/loading/LD_tip.png", 400, 60),
                       ("ui/loading/LD_point.png", 12, 12), ("ui/loading/LD_bar.png", 420, 24),
                       ("ui/tc/TC_bg.png", 520, 420), ("kl_logo_0.png", 640, 1136)]:
        picture(path, w, h)
    for item in ITEM_ICONS:
        picture("ui/tb/TB_tool%d.png" % item, 100, 100)

    # The level map: backgrounds, the button sheet, marker and cloud.
    for i in range(1, 13):
        picture("GUI/lever/choose_bg%d.png" % i, 448, 795)
    picture("GUI/lever/choose_bg_bottom.png", 448, 100)
    picture("GUI/lever/choose_bg_top_0.png", 640, 240)
    picture("GUI/lever/chooselayer_photo.png", 80, 90)
    picture("GUI/lever/lever_yun.png", 200, 100)
    plist, w, h = sheet_plist("chooselayer_ele.png", [
        ("choose_button.png", 100, 86), ("choose_button_boss.png", 110, 96), ("choose_button_un.png", 100, 86),
        ("choose_button_un_boss.png", 110, 96), ("level_star_1.png", 90, 40), ("level_star_2.png", 90, 40),
        ("level_star_3.png", 90, 40)])
    write("GUI/lever/chooselayer_ele.plist", plist)
    picture("GUI/lever/chooselayer_ele.png", w, h)

    # Fonts.
    digits = "0123456789:/x*-"
    for face, size in [("fontLevelNum", 40), ("fontCurrentEnergy", 24), ("fontShopCurrentGem", 28),
                       ("fontLotteryResult", 32)]:
        write("GUI/fonts/%s.fnt" % face, fnt(face, size, digits))
        picture("GUI/fonts/%s.png" % face, 256, 256)

    # Skeletons.
    write_skeleton("armatureSpin/Box_Export/lixiang", [("daiji", 1.0), ("dakai", 0.5), ("end", 0.3)])
    write_skeleton("armatureSpin/guanka/guangka", [("loop", 1.0)])
    for base in MAP_SKELETONS:
        write_skeleton("armatureSpin/" + base, [("loop", 2.0)])
    for base in ["fengmian2_Export/fengmian", "xinshoulibao/libao2", "loading_Export/loading",
                 "zuanshi_Export/zuanshi", "jl/jl"]:
        write_skeleton("armatureSpin/" + base, [("loop", 1.0)])

    # Armatures.
    for i, movements in MAP_ARMATURES.items():
        name = "map_yuansu_%d" % i
        write("armature/%s/%s.ExportJson" % (name, name), dump(armature(name, [(m, 60, True) for m in movements])))
    write("armature/shousi_UI_tongyong/shousi_UI_tongyong.ExportJson",
          dump(armature("shousi_UI_tongyong", [("anniu_guang", 40, True), ("shouzhi", 40, True)], [200, 80])))
    write("armature/UI_tili/UI_tili.ExportJson", dump(armature("UI_tili", [("tili", 40, False)])))

    # Particles.
    write("armatureSpin/jl/lizi/jl.plist", particle("jl.png", "0.5"))
    write("armature/UI_tili/tili/tili_xing.plist", particle("tili_xing.png", "0.4"))

    # Sounds the screens play (placeholders).
    for path in SOUNDS:
        write_bytes(path, b"ID3 sample sound\n")


if __name__ == "__main__":
    main()
