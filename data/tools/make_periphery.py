#!/usr/bin/env python3
"""Writes the layouts, animations, pictures, fonts and the wheel's table of the boxes around
the screens: the free-energy box, the video gift box, the card-flip reward with its gem
reveal and gem shower, the redeem-code box, the lucky wheel, the account, settings and about
dialogs, the free-coin video box and the novice-task notice. Layouts are the engine's JSON
schema (data/README.md, "Layout files") under the names the game loads; pictures are small
PNGs whose size is all that matters. Run from anywhere:

    python3 data/tools/make_periphery.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from sample_files import write, write_png, dump, layout_file, panel, image  # noqa: E402

CLOSE = "ui/an/AN_close.png"  # 60 x 60 (the screens' shared close button)
GET = "GUI/images/btn_get.png"  # 200 x 80


# --- Layout elements -------------------------------------------------------------------------

def button(name, position, size, picture, children=(), **extra):
    element = {"kind": "Button", "name": name, "normal": picture, "pressed": picture, "position": list(position),
               "size": list(size)}
    if children:
        element["children"] = list(children)
    element.update(extra)
    return element


def text(name, value, position, size=24, **extra):
    element = {"kind": "Text", "name": name, "text": value, "fontSize": size, "position": list(position),
               "fontName": "ui/DFGB_Y9_3.TTF"}
    element.update(extra)
    return element


def particle(picture):
    settings = [("duration", "real", "0.8"), ("maxParticles", "integer", "40"), ("particleLifespan", "real", "0.6"),
                ("angle", "real", "90"), ("angleVariance", "real", "180"), ("speed", "real", "160"),
                ("emitterType", "real", "0"), ("startParticleSize", "real", "20"),
                ("finishParticleSize", "real", "2")]
    body = "".join("  <key>%s</key><%s>%s</%s>\n" % (k, t, v, t) for k, t, v in settings)
    body += "  <key>textureFileName</key><string>%s</string>\n" % picture
    return '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n%s</dict>\n</plist>\n' % body


def popup(children, name="Panel_root"):
    return panel(name, (640, 1136), children=children)


def close(name="Button_close", position=(570, 860)):
    return button(name, position, (60, 60), CLOSE)


def bmtext(name, value, font, position, **extra):
    element = {"kind": "TextBMFont", "name": name, "text": value, "font": font, "position": list(position)}
    element.update(extra)
    return element


def digits(name, value, position):
    return {"kind": "TextAtlas", "name": name, "text": value, "charMap": "ui/wz/SZ_shuliang.png", "itemWidth": 18,
            "itemHeight": 26, "startChar": "/", "position": list(position)}


# --- The layouts -----------------------------------------------------------------------------

def free_energy():
    return popup([
        image("Image_bg", "GUI/energy/energy_bg.png", (320, 568)),
        text("Label_title", "免费体力", (320, 830), 32),
        button("Button_get", (320, 380), (200, 80), GET),
        close(position=(570, 830)),
    ])


def gift_video():
    return popup([
        close(position=(570, 900)),
        button("Button_Open", (320, 300), (200, 80), GET),
    ])


def card_reward():
    cards = []
    for k in range(9):
        row, column = divmod(k, 3)
        cards.append(image("Image_card_%d" % k, "GUI/reward/jinganniu.png", (90 + 180 * column, 500 - 200 * row),
                           touchEnabled=True))
    return popup([
        image("Image_bg", "GUI/reward/reward_bg.png", (320, 568)),
        close(position=(580, 1000)),
        panel("Panel_card", (540, 600), (50, 260), cards),
        image("Image_hint", "GUI/reward/reward_hint.png", (320, 200), children=[
            text("Label_hint", "全部翻开只需%d元", (200, 30), 24)]),
        button("Button_get", (320, 200), (200, 80), GET, visible=False),
    ])


def reward_gem():
    return popup([
        image("Image_Circle", "GUI/reward/reward_circle.png", (320, 568)),
    ])


def redeem_box():
    return popup([
        image("Image_bg", "GUI/dhm/dhm_bg.png", (320, 568)),
        text("Label_title", "兑换码", (320, 800), 32),
        {"kind": "TextField", "name": "TextField_input", "placeholder": "请输入兑换码", "fontSize": 28,
         "maxLength": 20, "position": [320, 600], "areaSize": [400, 60], "touchEnabled": True},
        button("Button_get", (320, 420), (200, 80), GET),
        close(position=(560, 780)),
    ])


def wheel():
    fnt = "GUI/fonts/fontCurrentEnergy.fnt"
    rewards = []
    for sector in range(8):
        rewards.append(bmtext("BitmapLabel_RewardLabel%d" % sector, "*0", fnt, (250 + 150 * (sector % 2), 100 + 40 * sector)))
    covers = [image("img_cover_%d" % sector, "GUI/rotary/zp_cover.png", (100 + 40 * sector, 250))
              for sector in range(8)]
    disc = image("Img_Pan", "GUI/rotary/zp_pan.png", (250, 250),
                 rewards + covers + [digits("Video_left_count", "0", (250, 250))])
    return popup([
        button("Button_currentCoin", (160, 1080), (180, 50), "GUI/rotary/zp_currency.png", children=[
            bmtext("BitmapLabel_currentCoin", "0", fnt, (110, 25))]),
        button("Button_currentEnergy", (440, 1080), (180, 50), "GUI/rotary/zp_currency.png", children=[
            bmtext("BitmapLabel_currentEnergy", "0", fnt, (110, 25)),
            bmtext("BitmapLabel_timer", "00:00", fnt, (110, -10))]),
        image("Bg", "GUI/rotary/zp_bg.png", (320, 620), [disc]),
        button("Button_Arrow", (320, 880), (80, 100), "GUI/rotary/zp_arrow.png"),
        image("Light_1", "GUI/rotary/zp_sd_1.png", (320, 620)),
        image("Light_2", "GUI/rotary/zp_sd_2.png", (320, 620)),
        button("Button_Chou", (320, 250), (200, 80), "GUI/rotary/zp_start.png"),
        image("cost_label", "GUI/rotary/zp_cost.png", (320, 170)),
        close("Button_Close", (580, 1000)),
    ])


def notice(name_ok="Button_OK", extra=()):
    return popup([
        image("Image_bg", "GUI/images/notice_bg.png", (320, 568)),
        text("Label_text", "提示", (320, 620), 26),
        close(position=(540, 720)),
        button(name_ok, (320, 460), (200, 80), GET),
    ] + list(extra))


def logout_box():
    return popup([
        image("Image_bg", "GUI/images/notice_bg.png", (320, 568)),
        text("Label_text", "确定要退出登录吗", (320, 620), 26),
        close(position=(540, 720)),
        button("Button_logout", (220, 460), (160, 70), GET),
        button("Button_cancel", (420, 460), (160, 70), GET),
    ])


def options():
    labels = [text(name, word, (120, 300 - 70 * k), 26)
              for k, (name, word) in enumerate((("Label_sounds", "音效"), ("Label_music", "音乐"),
                                                 ("Label_noti", "通知"), ("Label_hints", "提示")))]
    return popup([
        image("Image_bg", "GUI/images/options_bg.png", (320, 568), labels),
        close(position=(560, 780)),
    ])


def about():
    return layout_file(popup([
        image("bg", "GUI/images/notice_bg.png", (320, 568), [
            text("Label_appname", "", (250, 250), 28),
            text("Label_vername", "", (250, 190), 24),
            close(position=(470, 380)),
        ]),
    ]))


def gift_free():
    return popup([
        image("Image_bg", "GUI/images/gift_free_bg.png", (320, 568)),
        bmtext("BitmapLabel_LeftCount", "0", "GUI/fonts/fontShopCurrentGem.fnt", (400, 480)),
        button("Button_get", (320, 380), (200, 80), GET),
        close(position=(560, 800)),
    ])


def task_novice_gift():
    return popup([
        image("Image_bg", "GUI/images/notice_bg.png", (320, 568)),
        close(position=(540, 720)),
        button("Button_go", (320, 460), (200, 80), GET),
    ])


# --- Animations, particles, fonts ------------------------------------------------------------

def armature(name, movements, size=(160, 160)):
    """movements: (name, frames, loop)."""
    return {"type": "armature", "version": 1, "frameRate": 60,
            "armatures": [{"name": name, "size": list(size), "anchor": [0.5, 0.5], "bones": [{"name": "body"}]}],
            "animations": [{"name": name, "movements": [{"name": m, "frames": f, "loop": loop}
                                                        for m, f, loop in movements]}]}


ARMATURES = {
    "armature/UI_nengliang_xing/UI_nengliang_xing.ExportJson":
        armature("UI_nengliang_xing", [("UI_nengliang_xing", 60, True)]),
    "armature/libao_0/libao.ExportJson":
        armature("libao", [("open qian", 30, False), ("huang dong", 40, True), ("open hou", 30, False),
                           ("xunhuan", 60, True)], (300, 300)),
    "armature/UI_zuanshi/UI_zuanshi.ExportJson": armature("UI_zuanshi", [("UI_zuanshi", 60, True)]),
    "armature/UI_zhuanpan_cat/UI_zhuanpan_cat.ExportJson":
        armature("UI_zhuanpan_cat", [("come", 30, False), ("stand", 60, True), ("cheer", 40, False)], (200, 240)),
    "armature/UI_zhuanpan_cat_lizi/UI_zhuanpan_cat_lizi.ExportJson":
        armature("UI_zhuanpan_cat_lizi", [("yanhua", 45, False)]),
}

PARTICLES = {
    "armature/UI_nengliang_xing/lingtili/lingtili.plist": "lingtili.png",
    "armature/libao/plist/caidai0.plist": "caidai0.png",
    "armature/libao/plist/star.plist": "star.png",
}

# The wheel's sectors: (row name, count, weight). Rows 1 to 7 (sectors 0 to 6) are positive and
# sum to 0.8; sector 7 takes the rest up to 1.
WHEEL = [("bomb", 1, 0.1), ("dyeing", 1, 0.1), ("coins", 20, 0.2), ("life", 5, 0.1), ("item35", 1, 0.1),
         ("hammer", 1, 0.1), ("video", 10, 0.1), ("coins", 50, 0.2)]


def wheel_table():
    rows = ["id,name,count,weight"]
    for sector, (name, count, weight) in enumerate(WHEEL):
        rows.append("%d,%s,%d,%s" % (sector, name, count, weight))
    return "\n".join(rows) + "\n"


PICTURES = [
    ("GUI/images/btn_get.png", 200, 80), ("GUI/images/notice_bg.png", 500, 400),
    ("GUI/images/options_bg.png", 500, 400), ("GUI/images/gift_free_bg.png", 560, 600),
    ("GUI/energy/energy_bg.png", 560, 600), ("GUI/energy/energy_cat.png", 200, 220),
    ("GUI/reward/reward_bg.png", 600, 900), ("GUI/reward/jinganniu.png", 160, 180),
    ("GUI/reward/reward_gem_bg.png", 160, 180), ("GUI/reward/reward_gem_spark.png", 150, 150),
    ("GUI/reward/reward_hint.png", 400, 60), ("GUI/reward/reward_circle.png", 400, 400),
    ("GUI/reward/fangsx.png", 500, 500), ("GUI/store/gem.png", 60, 60), ("GUI/dhm/dhm_bg.png", 520, 500),
    ("GUI/rotary/zp_bj.png", 640, 1136), ("GUI/rotary/zp_bg.png", 560, 560), ("GUI/rotary/zp_pan.png", 500, 500),
    ("GUI/rotary/zp_cover.png", 120, 120), ("GUI/rotary/zp_arrow.png", 80, 100),
    ("GUI/rotary/zp_sd_1.png", 560, 560), ("GUI/rotary/zp_sd_2.png", 560, 560),
    ("GUI/rotary/zp_start.png", 200, 80), ("GUI/rotary/zp_cost.png", 300, 50),
    ("GUI/rotary/zp_currency.png", 180, 50), ("ui/tb/TB_tool35.png", 100, 100),
    ("armature/UI_nengliang_xing/UI_nengliang_xing0.png", 64, 64), ("armature/libao_0/libao0.png", 128, 128),
    ("armature/UI_zuanshi/UI_zuanshi0.png", 64, 64), ("armature/UI_zhuanpan_cat/UI_zhuanpan_cat0.png", 64, 64),
    ("armature/UI_zhuanpan_cat_lizi/UI_zhuanpan_cat_lizi0.png", 64, 64),
] + [("GUI/rotary/rotary_reward_%d.png" % t, 100, 100) for t in (0, 1, 2, 3, 4, 7)]


def main():
    layouts = {
        "GUI/Moxipop_FreeEnergy_0.json": free_energy(),
        "GUI/Moxipop_Gift_Video_0.json": gift_video(),
        "GUI/Moxipop_Reward_0.json": card_reward(),
        "GUI/Moxiplay_Reward_Gem_0.json": reward_gem(),
        "GUI/Moxipop_Dhm.json": redeem_box(),
        "GUI/Moxiplay_Rotary_0.json": wheel(),
        "GUI/Moxipop_LogOutInfo.json": notice(),
        "GUI/Moxipop_LogOut.json": logout_box(),
        "GUI/Moxipop_NeedLoginInfo.json": notice(),
        "GUI/Moxipop_Options.json": options(),
        "GUI/Moxipop_Gift_Free_0.json": gift_free(),
        "GUI/Moxipop_Task_Novice_Gift_0.json": task_novice_gift(),
    }
    for path, root in layouts.items():
        write(path, dump(layout_file(root)))
    write("ui/Moxiplay_About_1.csb", dump(about()))
    for path, doc in ARMATURES.items():
        write(path, dump(doc))
    for path, picture in PARTICLES.items():
        write(path, particle(picture))
        write_png(os.path.join(os.path.dirname(path), picture), 16, 16)
    write("config/LotteryConfig_free.csv", wheel_table())
    for path, width, height in PICTURES:
        write_png(path, width, height)
    for sound in ("sounds/Wheel_move.mp3", "sounds/Wheel_end.mp3"):
        write(sound, "ID3 sample sound\n")


if __name__ == "__main__":
    main()
