#!/usr/bin/env python3
"""Writes the level screen's sample files: the HUD, goal widget, goal tip and end-of-level
popup layouts (our JSON layout schema), the pictures they and the level screen name, the
skeleton exports of the level's animations (each animation lasting as long as the table
below says), the cut-out armatures, the particle lists and the boosters' sounds. Run from anywhere:

    python3 data/tools/make_level.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from sample_files import write, write_png, dump  # noqa: E402



# --- Pictures ------------------------------------------------------------------------------
PICTURES = {
    "ui/game/game_zz1.png": (640, 700), "ui/game/game_bg2.png": (640, 870), "ui/game/game_bg.png": (640, 400),
    "ui/game/game_xxan.png": (40, 40), "ui/game/game_xxliang.png": (40, 40), "ui/game/game_pan.png": (80, 80),
    "ui/game/score_bar.png": (20, 120), "ui/game/hud_top.png": (640, 160), "ui/game/tool.png": (100, 100),
    "ui/game/cost.png": (60, 30), "ui/game/goal_panel.png": (320, 100), "ui/game/boss_hp.png": (300, 40),
    "ui/game/hp_bar.png": (280, 24), "ui/game/target_slot.png": (60, 60), "ui/game/tip_normal.png": (600, 300),
    "ui/game/tip_boss.png": (600, 300), "ui/common/button.png": (160, 70), "ui/common/close.png": (60, 60),
    "ui/common/panel.png": (560, 640), "ui/common/star.png": (80, 80), "ui/common/circle.png": (120, 120),
    "ui/wz/SZ_shuliang.png": (330, 38), "ui/wz/SZ_big.png": (440, 52), "ui/yxjm/YXJM_szkuang.png": (80, 40),
    "ui/tb/TB_j5b.png": (90, 90), "images/candy/bian1.png": (90, 8), "images/candy/bian2.png": (8, 90),
    "GUI/game/gou.png": (40, 40), "armatureSpin/tsx_Export/xian.png": (100, 12),
    # The mud and chestnut backdrops.
    "images/game/kpd_bj_czbj01.png": (640, 900), "images/game/kpd_bj_czbj03.png": (640, 900),
    "ui/gq/kpd_bj_jsbj04.png": (640, 200), "ui/gq/kpd_bj_jsbj02.png": (640, 200),
    "ui/gq/kpd_dk_zz04.png": (640, 60), "ui/gq/kpd_dk_zz02.png": (640, 60),
    "ui/gq/kpd_zs_myl.png": (60, 60), "ui/gq/kpd_zs_xz.png": (60, 60),
}
# The hidden candies of every hide type and size in cells ("images/hide_0N_AxB.png").
for _hide in range(1, 5):
    for _a, _b in ((1, 1), (1, 2), (1, 3), (2, 2)):
        PICTURES["images/hide_%02d_%dx%d.png" % (_hide, _a, _b)] = (90 * _a, 90 * _b)

# The boosters' sounds and the level's others (stand-ins: their bytes are not sound).
SOUNDS = ["sounds/game/%s.mp3" % name for name in ("Prop_Hammer", "Prop_Bomb", "Prop_Ranbow", "AddStep", "Prop_Refresh")]
SOUNDS += ["sounds/game/%s.mp3" % name for name in
           ["Combo%d" % n for n in range(0, 5)] + ["Eliminate_%d" % n for n in range(0, 11)]
           + ["StepToSpecial", "Alarm_5StepLess", "Eliminate_pinwheel", "Create_Special_line", "Create_Special_color",
              "Create_Special_cross"]
           + ["Eliminate_Special_%s" % k for k in ("line", "cross", "color", "lineline", "linecross", "colorline",
                                                   "colorcolor")]]
SOUNDS += ["sounds/SFX/%s.mp3" % name for name in ("add_moves", "countdown", "crack_jawbreaker", "delicious", "game_great",
                                                   "game_well_play", "gongxiguog_", "lingt_", "unlock_gate")]
SOUNDS += ["sounds/Fireworks_01.mp3"]

# A character map "/0123456789" (11 characters) for the text atlases.
DIGITS = {"charMap": "ui/wz/SZ_shuliang.png", "itemWidth": 30, "itemHeight": 38, "startChar": "/"}
BIG_DIGITS = {"charMap": "ui/wz/SZ_big.png", "itemWidth": 40, "itemHeight": 52, "startChar": "/"}


def atlas(name, text, x, y, big=False, **extra):
    node = {"kind": "TextAtlas", "name": name, "text": text, "position": [x, y]}
    node.update(BIG_DIGITS if big else DIGITS)
    node.update(extra)
    return node


def button(name, x, y, children=None, tag=None, **extra):
    node = {"kind": "Button", "name": name, "normal": "ui/common/button.png", "pressed": "ui/common/button.png",
            "position": [x, y]}
    if tag is not None:
        node["tag"] = tag
    if children:
        node["children"] = children
    node.update(extra)
    return node


def image(name, picture, x, y, children=None, **extra):
    node = {"kind": "ImageView", "name": name, "image": picture, "position": [x, y]}
    if children:
        node["children"] = children
    node.update(extra)
    return node


def text(name, value, x, y, **extra):
    node = {"kind": "Text", "name": name, "text": value, "fontSize": 24, "position": [x, y]}
    node.update(extra)
    return node


def layout(root_name, children, size=(640, 1136), touch=False):
    root = {"kind": "Layout", "name": root_name, "size": list(size), "children": children}
    if touch:
        # A popup's root takes every touch, so nothing under the popup is pressed through it.
        root["touchEnabled"] = True
        root["swallowTouches"] = True
    return {"type": "layout", "version": 1, "frameRate": 60, "root": root}


def tool_button(name, x):
    return button(name, x, 90, children=[
        image("img_cost", "ui/game/cost.png", 50, 10, children=[atlas("AtlasLabelCost", "0", 30, 15)]),
        atlas("AtlasLabel_sl", "0", 80, 80)], normal="ui/game/tool.png", pressed="ui/game/tool.png")


def game_hud():
    return layout("Panel_game", [
        image("Image_top", "ui/game/hud_top.png", 320, 1056),
        {"kind": "Layout", "name": "Button_ad", "size": [120, 60], "position": [20, 1050],
         "children": [text("Label_16", "0", 60, 30, visible=False)]},
        button("Button_pause", 590, 1080, normal="ui/common/close.png", pressed="ui/common/close.png"),
        atlas("BitmapLabel_moves", "0", 100, 990, big=True),
        atlas("Label_score", "0", 320, 1090),
        image("ImgScoreBar", "ui/game/score_bar.png", 560, 990, rotation=500),
        image("Image_star1", "ui/game/game_xxan.png", 500, 1030),
        image("Image_star2", "ui/game/game_xxan.png", 540, 1030),
        image("Image_star3", "ui/game/game_xxan.png", 580, 1030),
        {"kind": "Layout", "name": "tableCollect", "size": [320, 100], "position": [160, 930]},
        image("ImgBossHp", "ui/game/boss_hp.png", 320, 900, visible=False, children=[
            {"kind": "LoadingBar", "name": "ProgressBar_blood", "image": "ui/game/hp_bar.png", "percent": 100,
             "position": [150, 20]},
            {"kind": "TextBMFont", "name": "BitmapLabel_blood", "text": "100%", "position": [150, 20]}]),
        {"kind": "Layout", "name": "Tool_Container", "size": [640, 180], "position": [0, 0], "children": [
            tool_button("Button_tool_refresh", 80), tool_button("Button_tool_hammer", 200),
            tool_button("Button_tool_rainbow", 320), tool_button("Button_tool_bomb", 440),
            tool_button("Button_tool_add5", 560)]},
    ])


def customer():
    return layout("Panel_customer", [image("ImgTarget", "ui/game/target_slot.png", 40, 58),
                                      atlas("AtlasLabel_sl", "/0", 40, 12, scale=0.6)], size=(80, 100))


def target_tip():
    return layout("Panel_tip", [
        image("BgNormal", "ui/game/tip_normal.png", 320, 600, children=[atlas("AtlasLabelStep", "0", 300, 120,
                                                                              big=True)]),
        image("BgBoss", "ui/game/tip_boss.png", 320, 600, visible=False,
              children=[atlas("AtlasLabelStep", "0", 300, 120, big=True)]),
    ])


def out_moves(boss):
    cost = "AtlasLabel_34" if boss else "AtlasLabel_34_0"
    children = [
        image("Image_bg", "ui/common/panel.png", 320, 600),
        image("CountDownCircle", "ui/common/circle.png", 320, 700),
        atlas("BitmapLabel_countdown", "8", 320, 700, big=True),
        button("Button_buy", 220, 420, children=[atlas(cost, "0", 80, 35)]),
        button("Button_relive", 420, 420),
        button("Button_close", 560, 880, normal="ui/common/close.png", pressed="ui/common/close.png"),
    ]
    if boss:
        children.append({"kind": "TextBMFont", "name": "BitmapLabel_blood", "text": "100%", "position": [320, 560]})
    return layout("Panel_outmoves", children, touch=True)


def won():
    children = [image("Image_bg", "ui/common/panel.png", 320, 600),
                atlas("BitmapLabel_score", "0", 320, 640, big=True),
                atlas("BitmapLabel_lever", "0", 320, 860),
                button("Button_next", 222, 380), button("Button_xy", 422, 380),
                button("Button_close", 560, 880, normal="ui/common/close.png", pressed="ui/common/close.png"),
                atlas("LabelFontEnergy", "/0", 220, 520), atlas("Label_MB", "/0", 420, 520)]
    for i in (1, 2, 3):
        children.append(image("img_bg_x%d" % i, "ui/common/star.png", 220 + 100 * (i - 1), 760))
        children.append(image("img_x%d" % i, "ui/common/star.png", 220 + 100 * (i - 1), 760))
    return layout("Panel_win", children, touch=True)


def failed():
    return layout("Panel_failed", [
        image("Image_bg", "ui/common/panel.png", 320, 600),
        image("Image_28", "ui/common/star.png", 320, 760, z=3),
        image("Image_bg_collects", "ui/game/goal_panel.png", 320, 560, size=[500, 160]),
        atlas("LabelFontEnergy", "3", 320, 460),
        button("Button_tryagain", 220, 380), button("Button_gl", 420, 380),
        button("Button_close", 560, 880, normal="ui/common/close.png", pressed="ui/common/close.png"),
    ], touch=True)


def pause():
    return layout("Panel_pause", [
        image("Image_3", "ui/common/panel.png", 320, 600, children=[text("Label_49", "Paused", 280, 560)]),
        button("Button_resume", 320, 640), button("Button_restart", 320, 520), button("Button_back", 320, 400),
    ], touch=True)


# --- Skeletons: base path -> {animation: seconds} ------------------------------------------------
CAT = {"attack": 1.0, "lose": 1.0, "stand1": 2.0, "stand2_start": 0.5, "stand2_end": 0.5, "stand2": 1.0,
       "last": 1.0, "win": 1.0}
SKELETONS = {
    "armatureSpin/cat/Man_Export/nanmao": CAT,
    "armatureSpin/cat/Man_Export/shadow": CAT,
    "armatureSpin/outMove/bsxh": dict([("%d_start" % n, 0.5) for n in range(1, 6)] +
                                      [("%d_loop" % n, 1.0) for n in range(1, 6)]),
    "armatureSpin/tishiyu_Export/tishiyu": {"nice": 1.0, "good": 1.0, "perfect": 1.0, "Excellent": 1.2},
    "armatureSpin/victory_Export/victory_EN": {"loop": 2.0},
    "armatureSpin/victory_Export/victory_ZN": {"loop": 2.0},
    "armatureSpin/jiesuan_Export/jiesuan": {"animation": 0.4},
    "armatureSpin/jineng1/jineng1": {"hengxiao": 0.5, "shuxiao": 0.5, "shizi_3": 0.6},
    "armatureSpin/ljf/ljf": {"ljf": 0.8},
    "armatureSpin/zhadan/zhadan": {"zhadan": 0.6},
    "armatureSpin/wuz/wuz": {"wz": 0.5},
    "armatureSpin/shut/shut": {"shut_beng": 0.5},
    "armatureSpin/xcfk_Export/xcfk": {"loop": 0.6},
    "armatureSpin/bingkuai/ice": {"loop": 0.6},
    "armatureSpin/cz_Export/cz": {"loop": 0.6},
    "spine/tsys/zhangaiwu": {"zhangaiwu": 0.5},
    "spine/tsys/fengche": {"tsx": 1.0},
    "armatureSpin/tsx_Export/tsx": {"tsx": 0.6},
    "armatureSpin/chongpai_Export/chongpai": {"loop": 0.8},
    "armatureSpin/xingxing_Export/Export/jiesuan": {"di": 1.0, "jiesuan1": 0.6, "jiesuan2": 0.6, "jiesuan3": 0.6},
    "armatureSpin/fail_Export/fail": {"loop": 1.5},
    "armatureSpin/bossZhu/zhu2_Export/zhu": {"come": 1.0, "attack": 0.8, "dead": 1.0, "hit": 0.4, "stand": 1.5,
                                             "yun": 1.0, "shouji": 0.3},
}
for n in range(2, 7):  # xiaochu_1 is the kits' file (make_kits.py), which carries "xiaochu_1" too
    SKELETONS["armatureSpin/xiaochu_Export/xiaochu_%d/xiaochu_%d" % (n, n)] = {"xiaochu_%d" % n: 0.5}


def skeleton(base, animations):
    name = os.path.basename(base)
    doc = {"skeleton": {"hash": "sample-" + name, "spine": "3.6.53", "width": 200, "height": 200},
           "bones": [{"name": "root"}, {"name": "body", "parent": "root"}],
           "slots": [{"name": "body", "bone": "body", "attachment": "body"}],
           "skins": {"default": {"body": {"body": {"width": 200, "height": 200}}}},
           "animations": {}}
    for anim, seconds in animations.items():
        doc["animations"][anim] = {"bones": {"body": {"rotate": [{"time": 0, "angle": 0},
                                                               {"time": seconds, "angle": 0}]}}}
    page = name + ".png"
    atlas_text = ("\n%s\nsize: 256,256\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\nbody\n"
                  "  rotate: false\n  xy: 2, 2\n  size: 200, 200\n  orig: 200, 200\n  offset: 0, 0\n"
                  "  index: -1\n" % page)
    return doc, atlas_text, os.path.join(os.path.dirname(base), page)


# --- Armatures: file -> (armature name, size, [(movement, frames, loop)]) ---------------------------
ARMATURES = {
    "armature/jianglishike/jianglishike.ExportJson": ("jianglishike", (200, 40), [("shexian", 30, True)]),
    "armature/shuaxin/shuaxin.ExportJson": ("shuaxin", (90, 90), [("shuaxin_%d" % n, 24, False)
                                                                  for n in range(1, 7)]),
    "armature/UI_jineng_button/UI_jineng_button.ExportJson": ("UI_jineng_button", (120, 120),
                                                              [("button_guang", 40, True)]),
    "armature/shousi_UI_tongyong/shousi_UI_tongyong.ExportJson": ("shousi_UI_tongyong", (200, 80),
                                                                  [("anniu_guang", 40, True), ("shouzhi", 40, True)]),
    "armature/UI_shengli_shibai/UI_shengli_shibai.ExportJson": ("UI_shengli_shibai", (300, 200),
                                                                [("UI_shibai_cat_wuyun", 60, True),
                                                                 ("UI_shibai_cat_yu", 60, True)]),
}


def armature(name, size, movements):
    return {"type": "armature", "version": 1, "frameRate": 60,
            "armatures": [{"name": name, "size": list(size), "anchor": [0.5, 0.5], "bones": [{"name": "body"}]}],
            "animations": [{"name": name, "movements": [
                {"name": m, "frames": f, "loop": loop} for m, f, loop in movements]}]}


# --- Particles: file -> seconds ------------------------------------------------------------------
PARTICLES = {
    "armatureSpin/jineng1/lizi/jineng1.plist": 0.4, "armatureSpin/zhadan/lizi/zhadan.plist": 0.5,
    "armatureSpin/xcfk_Export/lizi/xcfk.plist": 0.4, "armatureSpin/victory_Export/lizi/victory.plist": 1.5,
    "armatureSpin/xingxing_Export/lizi/HC.plist": 1.0, "armatureSpin/xingxing_Export/lizi/lipao.plist": 1.0,
    "armature/UI_shengli_shibai/yuzhu/yuzhu3.plist": 1.5,
}


def particle(seconds):
    settings = [("duration", "real", str(seconds)), ("maxParticles", "integer", "20"),
                ("particleLifespan", "real", "0.4"), ("angle", "real", "90"), ("angleVariance", "real", "180"),
                ("speed", "real", "100"), ("emitterType", "real", "0"), ("startParticleSize", "real", "16")]
    body = "".join("  <key>%s</key><%s>%s</%s>\n" % (k, t, v, t) for k, t, v in settings)
    body += "  <key>textureFileName</key><string>spark.png</string>\n"
    return '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n%s</dict>\n</plist>\n' % body


def main():
    for path, (w, h) in PICTURES.items():
        write_png(path, w, h)
    write("ui/Game.csb", dump(game_hud()))
    write("ui/GameCustomer.csb", dump(customer()))
    write("ui/GameTargetTip.csb", dump(target_tip()))
    write("ui/End.csb", dump(out_moves(boss=False)))
    write("ui/Moxipop_OutMovesBoss_1.csb", dump(out_moves(boss=True)))
    write("ui/Moxipop_Win.csb", dump(won()))
    write("ui/Moxipop_Failed.csb", dump(failed()))
    write("ui/Moxipop_Pause_1.csb", dump(pause()))
    for base, animations in SKELETONS.items():
        doc, atlas_text, page = skeleton(base, animations)
        write(base + ".json", dump(doc))
        write(base + ".atlas", atlas_text)
        write_png(page, 256, 256)
    for path, (name, size, movements) in ARMATURES.items():
        write(path, dump(armature(name, size, movements)))
        write_png(os.path.join(os.path.dirname(path), name + "0.png"), 64, 64)
    for path, seconds in PARTICLES.items():
        write(path, particle(seconds))
        write_png(os.path.join(os.path.dirname(path), "spark.png"), 16, 16)
    for path in SOUNDS:
        write(path, "ID3 sample sound\n")


if __name__ == "__main__":
    main()
