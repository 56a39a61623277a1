#!/usr/bin/env python3
"""Writes the layouts, animations and pictures of the shops and panels around the level map:
the star-reward panel, the daily sign-in, the lottery, the item bag, the three-day event panel,
the side-mode map and its popups, the shop with its purchase popups, the gift packs and the
quick charge, the energy shop, the help, the daily-task and collection-task panels, and the
reward popup they open. Layouts are the engine's JSON schema (data/README.md, "Layout files")
under the names the game loads; pictures are small PNGs whose size is all that matters. Run
from anywhere:

    python3 data/tools/make_shops.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from sample_files import DATA, write, write_png, dump, layout_file, panel, image  # noqa: E402

BUTTON = "ui/an/AN_btn.png"  # 160 x 70
CLOSE = "ui/an/AN_close.png"  # 60 x 60
DIGITS = "ui/wz/SZ_shuliang.png"  # cells 30 x 38 from "/" (the level map's sheet)


# --- Layout elements -------------------------------------------------------------------------

def button(name, position, size=(160, 70), picture=BUTTON, children=(), **extra):
    element = {"kind": "Button", "name": name, "normal": picture, "pressed": picture, "position": list(position),
               "size": list(size)}
    if children:
        element["children"] = list(children)
    element.update(extra)
    return element


def close_button(name="Button_close", position=(590, 1040)):
    return button(name, position, (60, 60), CLOSE)


def text(name, value, position, size=24, **extra):
    element = {"kind": "Text", "name": name, "text": value, "fontSize": size, "position": list(position),
               "fontName": "ui/DFGB_Y9_3.TTF"}
    element.update(extra)
    return element


def atlas(name, value, position, **extra):
    element = {"kind": "TextAtlas", "name": name, "text": value, "charMap": DIGITS, "itemWidth": 30,
               "itemHeight": 38, "startChar": "/", "position": list(position)}
    element.update(extra)
    return element


def list_view(name, position, size, **extra):
    element = {"kind": "ListView", "name": name, "position": list(position), "size": list(size),
               "direction": "vertical", "bounce": True}
    element.update(extra)
    return element


def bar(name, position, size=(300, 24)):
    return {"kind": "LoadingBar", "name": name, "image": "ui/ty/TY_jdt.png", "percent": 0,
            "position": list(position), "size": list(size), "scale9": True}


def popup_root(children, name="Panel_root"):
    return panel(name, (640, 1136), children=children)


# --- The layouts -----------------------------------------------------------------------------

def star_panel():
    return popup_root([
        image("bg", "ui/ty/TY_bg.png", (320, 568), size=[600, 900], scale9=True),
        panel("bt", (300, 60), (170, 960), [text("Label_55", "星星奖励", (150, 30), 32)]),
        close_button(),
        text("txt_ts", "再获得%d颗星星可以领取", (320, 700), 22),
        panel("dj", (120, 120), (60, 760), [image("img_dj", "ui/tb/TB_tool1.png", (60, 70)),
                                             atlas("txt_sl", "/1", (60, 15))]),
        panel("xxsl", (320, 60), (200, 790), [text("txt_xx", "0/0", (160, 45), 22),
                                               bar("xx_jdt", (160, 15))]),
        button("Button_lq", (520, 800), children=[image("Image_8", "ui/ty/TY_claim.png", (80, 35))]),
        list_view("ListViewItems", (40, 140), (560, 520), itemsMargin=6),
    ])


def star_cell():
    return panel("Panel_cell", (560, 120), children=[
        image("img_ys", "ui/xxjl/XXJL_qie1.png", (280, 60), size=[560, 120], scale9=True),
        button("Button_gk", (470, 60), children=[text("TextLevel", "%d-%d关", (80, 35), 22)]),
        panel("xxsl", (300, 60), (40, 30), [text("txt_xx", "%d/%d", (150, 45), 22), bar("xx_jdt", (150, 15))]),
    ])


def login_popup():
    return popup_root([
        image("bg", "ui/ty/TY_bg.png", (320, 568), size=[600, 800], scale9=True),
        close_button(),
        button("Button_Login", (320, 150), (200, 80), children=[image("Image_7", "ui/ty/TY_claim.png", (100, 40))]),
    ])


def login_cell():
    return panel("Panel_cell", (80, 100), children=[
        button("Button_1", (40, 50), (80, 100), "ui/dljli/QD_di.png"),
        image("rewardObject", "ui/tb/TB_tool1.png", (40, 55)),
        atlas("labelCount", "/1", (40, 15)),
        text("labelDay", "第%d天", (40, 92), 16),
    ])


def lottery_popup():
    return popup_root([
        image("bg", "ui/lhj/LHJ_bg.png", (320, 568)),
        close_button(position=(590, 900)),
        button("Button_buy", (320, 300), (240, 90), children=[
            image("Image_29", "ui/tb/TB_tool1.png", (60, 45), scale=0.5),
            atlas("AtlasLabel_35", "10", (150, 45)),
            image("Image_25", "ui/ty/TY_free01.png", (120, 45)),
        ]),
        text("Label_9", "免费", (320, 380), 22),
        button("Button_relive_0", (468, 300), (240, 90), children=[image("Image_6", "ui/ty/TY_free.png", (120, 45))]),
    ])


def bag_popup():
    return popup_root([
        image("bg", "ui/ty/TY_bg.png", (320, 568), size=[600, 900], scale9=True),
        panel("bt", (300, 60), (170, 960), [text("Label_46", "背包", (150, 30), 32)]),
        close_button(),
        list_view("qy", (61, 150), (518, 760)),
    ])


def bag_cell():
    return panel("Panel_cell", (129, 145), children=[
        image("Image_bg", "ui/bb/BB_gz.png", (64, 72)),
        image("img_dj", "ui/tb/TB_tool8.png", (64, 80), children=[atlas("txt_sl", "/1", (60, 0))]),
    ], touchEnabled=True)


def bag_detail():
    return panel("Panel_root", (300, 220), children=[
        image("Image_bg", "ui/bb/BB_tk.png", (150, 110), size=[300, 220], scale9=True),
        text("txt_dj", "名字", (150, 190), 26),
        text("txt_sm", "说明", (150, 130), 20),
        button("Button_sy", (150, 45), children=[text("Label_5", "使用", (80, 35), 24)]),
    ])


def jnh_popup():
    tabs = []
    for day in (1, 2, 3):
        tabs.append(image("Image_an%d" % day, "ui/jnh/jnh_an2.png", (130 + 190 * (day - 1), 860),
                          [image("day%d" % day, "ui/jnh/jnh_ts_a%d.png" % day, (70, 20))], touchEnabled=True))
    lists = [list_view("ListView_Day%d" % day, (40, 140), (560, 600)) for day in (1, 2, 3)]
    return popup_root([
        image("bg", "ui/ty/TY_bg.png", (320, 568), size=[600, 900], scale9=True),
        text("Label_51", "七日狂欢", (320, 1000), 32),
        close_button(),
        image("Image_zjjl", "ui/jnh/jnh_zjjl.png", (320, 930), [
            image("Item_0", "ui/tb/TB_tool1.png", (100, 50)), image("Item_1", "ui/tb/TB_tool1.png", (200, 50)),
            image("Item_2", "ui/tb/TB_tool1.png", (300, 50)), atlas("AtlasLabel_sl1", "/1", (100, 10)),
            atlas("AtlasLabel_sl2", "/1", (200, 10)), atlas("AtlasLabel_sl3", "/1", (300, 10))]),
    ] + tabs + lists)


def jnh_cell():
    return panel("Panel_cell", (560, 110), children=[
        atlas("Task_Index", "1", (30, 55)),
        image("Task_Reward_Object", "ui/tb/TB_tool1.png", (100, 60), scale=0.7),
        atlas("TaskReward_Count", "/1", (100, 20)),
        text("Label_Task_Content", "任务", (310, 55), 22),
        button("Button_Task_Get", (470, 55), (140, 60), children=[image("Image_25", "ui/ty/TY_claim.png", (70, 30))]),
        button("Button_Task_Go", (470, 55), (140, 60)),
        image("Image_Complete", "ui/ty/TY_ywc.png", (470, 55), visible=False),
    ])


def shop_popup():
    tabs = []
    for i, (name, word) in enumerate((("Image_coins", 1), ("Image_gift", 2), ("Image_item", 3),
                                      ("Image_CatCoin", 4))):
        tabs.append(image(name, "ui/shop/shop_an1.png", (95 + 150 * i, 900),
                          [image("Image_name", "ui/shop/shop_zi%d.png" % word, (68, 42))], touchEnabled=True))

    def page(index, container, list_name):
        return panel("Panel_page%d" % index, (580, 700), children=[
            image(container, "ui/shop/shop_di.png", (290, 350), [list_view(list_name, (10, 10), (560, 680))],
                  size=[580, 700], scale9=True)])

    return popup_root([
        image("bg", "ui/ty/TY_bg.png", (320, 568), size=[620, 1000], scale9=True),
        close_button(position=(590, 1040)),
        text("TextCoinCount", "0", (200, 1000), 26),
        text("TextCatCoinCount", "0", (440, 1000), 26),
        {"kind": "PageView", "name": "PageView_All", "position": [30, 150], "size": [580, 700], "children": [
            page(0, "Image_Gift_Container", "ListViewGift"), page(1, "Image_Item_Container", "ListViewItem"),
            page(2, "Image_CatCoin_Container", "ListViewCatCoin"), page(3, "Image_Coins_Container", "ListViewCoins")]},
    ] + tabs)


def shop_coin_row():
    return panel("Panel_row", (560, 130), children=[
        image("zs", "ui/shop/shop_zs0.png", (70, 65)),
        atlas("AtlasLabelNum", "0", (220, 80)),
        atlas("AtlasLabelGiftNum", "0", (220, 40)),
        button("ButtonBuy", (460, 65)),
        text("LabelPrice", "0", (460, 65), 24),
    ], touchEnabled=True)


def shop_catcoin_row():
    return panel("Panel_row", (560, 130), children=[
        image("zs", "ui/shop/shop_mz1.png", (70, 65)),
        atlas("AtlasLabelNum", "0", (220, 80)),
        atlas("AtlasLabelGiftNum", "0", (220, 40)),
        button("ButtonBuy", (460, 65), children=[atlas("AtlasLabel_ZSCost", "0", (80, 35))]),
    ], touchEnabled=True)


def shop_tool_cell(discount):
    children = [
        image("objectName", "ui/tb/TB_tool0.png", (85, 130)),
        button("Button_an", (85, 45), (150, 60)),
        atlas("PriceLabel", "0", (85, 45)),
    ]
    if discount:
        children.append(atlas("PriceLabel_Ori", "0", (85, 85)))
    return panel("Panel_cell", (170, 190), (0, 0), children)


def shop_gift_row():
    children = [image("bg_d1", "ui/shop/shop_lb_31.png", (280, 110)), text("Label_18", "礼包", (150, 190), 26)]
    for j in range(4):
        children.append(image("Item_%d" % j, "ui/tb/TB_tool1.png", (80 + 100 * j, 110), scale=0.7))
        children.append(atlas("AtlasLabel_sl%d" % j, "/1", (80 + 100 * j, 60)))
    children += [atlas("AtlasLabel_jg", "0", (470, 60)), text("Label_jg", "0", (470, 140), 22),
                 image("Image_hg", "ui/shop/shop_hd.png", (470, 140))]
    return panel("Panel_row", (560, 220), children=children, touchEnabled=True)


def shop_exchange_popup():
    return popup_root([
        image("bg", "ui/ty/TY_tk.png", (320, 568), size=[500, 560], scale9=True),
        close_button(position=(540, 820)),
        image("Image_zd", "ui/tb/TB_tool0.png", (320, 720)),
        text("Label_Name", "道具", (320, 800), 30),
        text("Label_ts", "说明", (320, 640), 22),
        button("Button_js", (200, 560), (70, 70)),
        atlas("AtlasLabel_sl", "1", (320, 560)),
        button("Button_zj", (440, 560), (70, 70)),
        atlas("AtlasLabel_jgs", "/0", (320, 480)),
        button("Button_gm", (320, 380), (200, 80)),
    ])


def shop_pack_popup():
    return popup_root([
        image("bg", "ui/ty/TY_tk.png", (320, 568), size=[520, 620], scale9=True),
        button("Button_Close", (550, 850), (60, 60), CLOSE),
        image("Image_Lb_Icon", "ui/shop/shop_lb_icon_31.png", (320, 700)),
        text("Label_Gift_Name", "礼包", (320, 830), 30),
        text("Label_Des", "%s x%d，%s x%d，%s x%d，%s x%d", (320, 560), 20),
        button("Button_Buy", (320, 380), (220, 80)),
        atlas("AtlasLabel_Price", "0", (320, 380)),
    ])


def newbie_popup():
    nodes = []
    for k in range(4):
        nodes.append(panel("dj_%d" % k, (100, 120), (60 + 130 * k, 560), [
            image("img_cp", "ui/tb/TB_tool1.png", (50, 70)), atlas("txt_sl", "/1", (50, 15))]))
    return popup_root([
        image("bg", "ui/xslb/XSLB_bg.png", (320, 568)),
        image("Image_48", "ui/xslb/XSLB_bt.png", (320, 820), [text("Label_27", "新手礼包", (150, 30), 32)]),
        close_button(position=(570, 880)),
        button("Button_get", (320, 380), (240, 90), children=[text("txt_jg", "0", (120, 45), 30)]),
    ] + nodes)


def speed_popup():
    return popup_root([
        image("bg", "ui/kc/KC_bg.png", (320, 568)),
        image("Image_16", "ui/kc/KC_bt.png", (320, 800), [text("Label_18", "快速充值", (150, 30), 32)]),
        close_button(position=(570, 860)),
        button("Button_buy", (320, 400), (260, 100), children=[text("Label_price", "0", (130, 60), 30),
                                                                text("Label_price_0", "0", (130, 20), 20)]),
    ])


def pack_offer_popup(background):
    children = [image("bg", background, (320, 568)), close_button(position=(570, 880)),
                button("Button_buy", (320, 360), (240, 90))]
    for i in range(4):
        children.append(image("Item_%d" % i, "ui/tb/TB_tool1.png", (140 + 120 * i, 620), scale=0.8))
        children.append(atlas("AtlasLabel_%d" % i, "/1", (140 + 120 * i, 560)))
    children += [text("txt_price", "0", (320, 460), 40, rotation=-8), text("txt_price_org", "0", (480, 760), 24,
                                                                          rotation=12)]
    return popup_root(children)


def energy_popup():
    children = [image("bg", "ui/ty/TY_tk.png", (320, 568), size=[560, 720], scale9=True),
                text("Label_3", "体力", (320, 880), 32), close_button(position=(570, 900)),
                button("Button_buy", (320, 300), (240, 90))]
    for i, n in enumerate((8, 9, 10)):
        x = 160 + 160 * i
        children += [image("Image_pack%d" % n, "ui/tb/TB_tool%d.png" % n, (x, 650)),
                     atlas("LabelEnergy%d" % n, "/0", (x, 580)),
                     button("Button_Action_%d" % n, (x, 500), (140, 60),
                            children=[image("ImageActionName", "ui/ty/TY_buy.png", (70, 30))])]
    return popup_root(children)


def help_popup():
    names = (("Image_dj", "dj"), ("Image_wf", "wf"), ("Image_ys", "ys"), ("Image_xc", "xc"))
    tabs = [image("Image_an%d" % (i + 1), "ui/help/help_an_2.png", (110 + 140 * i, 900),
                  [image(child, "ui/help/help_bt2_%s.png" % word, (56, 20))], touchEnabled=True)
            for i, (child, word) in enumerate(names)]
    lists = [list_view(name, (60, 150), (520, 680)) for name in
             ("ListViewItem", "ListViewGamePlay", "ListViewObject", "ListViewObjectCrash")]
    return popup_root([
        image("bg", "ui/ty/TY_bg.png", (320, 568), [text("Label_50", "帮助", (300, 860), 32)], size=[600, 900],
              scale9=True),
        close_button(),
    ] + tabs + lists)


def help_cell():
    return panel("Panel_cell", (160, 130), children=[
        image("Image_cup", "ui/help/help_gz.png", (80, 65)),
        image("Image_item", "ui/help/help_901_1.png", (80, 65)),
    ], touchEnabled=True)


def help_card():
    return panel("Panel_card", (520, 160), children=[
        image("Image_bg", "ui/help/help_ts.png", (260, 80), size=[520, 160], scale9=True),
        text("label_title", "", (260, 130), 26),
        text("label_des", "", (260, 60), 20),
    ])


def daily_popup():
    return popup_root([
        image("bg", "ui/ty/TY_bg.png", (320, 568), [
            image("Image_Title", "ui/mrrw/MRRW_bt.png", (300, 880), [text("Label_Title", "每日任务", (150, 30), 32)])],
            size=[600, 960], scale9=True),
        close_button(),
        button("Button_back", (80, 1040), (60, 60), CLOSE),
        atlas("AtlasLabel_CompleteCount", "0", (320, 400)),
        list_view("ListView_Task", (40, 430), (560, 520)),
    ])


def daily_row():
    return panel("Panel_row", (560, 110), children=[
        image("TaskReward", "ui/tb/TB_tool1.png", (70, 60), scale=0.7),
        atlas("TaskReward_Count", "/1", (70, 20)),
        text("TaskContent", "任务", (280, 55), 22),
        button("Button_get", (470, 55), (140, 60), children=[image("Image_Claim", "ui/ty/TY_claim.png", (70, 30))]),
        button("Button_go", (470, 55), (140, 60)),
        image("Image_Complete", "ui/ty/TY_ywc.png", (470, 55), visible=False),
    ])


def collect_panel():
    children = [image("Image_bg", "ui/sjrw/SJRW_bg.png", (290, 568), size=[580, 400], scale9=True),
                button("Button_Hide", (600, 568), (50, 120), "ui/ty/TY_sj_right.png")]
    for i in range(4):
        x = 90 + 130 * i
        children += [image("TargetBg%d" % i, "ui/sjrw/SJRW_gz.png", (x, 620)),
                     image("Target%d" % i, "ui/sjrw/SJRW_gz.png", (x, 620)),
                     atlas("AtlasLabelCount%d" % i, "/0", (x, 560)),
                     text("Label_TASK%d" % i, "", (x, 690), 20)]
    children += [button("RewardObject", (290, 460), (80, 80), "ui/tb/TB_tool1.png"),
                 atlas("AtlasLabelRewardCount", "/1", (290, 410))]
    return panel("Panel_root", (640, 1136), children=children)


def reward_popup():
    # The reward popup's layout as the level map's part of the screens writes it.
    return {"kind": "Layout", "name": "Panel_root", "size": [640, 1136], "children": []}


# --- Side mode (".json" layouts of language 0) -----------------------------------------------

def copy_float():
    return popup_root([
        button("Btn_back", (60, 1080), (80, 80)),
        button("Btn_start", (320, 150), (240, 90), children=[
            image("bg_count", "GUI/leverCopy/MWZL_count_bg.png", (220, 80)),
            {"kind": "TextBMFont", "name": "LabelFnt_count", "text": "3", "font": "GUI/fonts/fontLevelNum.fnt",
             "position": [220, 80]}]),
        button("Btn_start_coin", (320, 150), (240, 90), children=[
            {"kind": "TextAtlas", "name": "AtlasLabel_cost", "text": "0", "charMap": DIGITS, "itemWidth": 30,
             "itemHeight": 38, "startChar": "/", "position": [150, 45]}]),
        button("Btn_share", (520, 150), (160, 80)),
    ], name="Panel_float")


def copy_play():
    return popup_root([image("bg", "GUI/leverCopy/MWZL_tk.png", (320, 568)), close_button(position=(560, 820)),
                       button("Button_start", (320, 400), (240, 90))])


def copy_out_times():
    return popup_root([image("bg", "GUI/leverCopy/MWZL_tk.png", (320, 568)), close_button(position=(560, 820)),
                       button("Btn_buy", (220, 400), (180, 80)), button("Btn_share", (420, 400), (180, 80))])


def copy_out_moves():
    levels = [image("img_level_%d" % i, "GUI/leverCopy/MWZL_xgk_2.png", (120 + 100 * i, 620), [
        image("img_stage", "GUI/leverCopy/num/MWZL_sz_%d.png" % (i + 1), (40, 40)),
        image("img_select", "GUI/leverCopy/MWZL_dh.png", (40, 70))]) for i in range(5)]
    return popup_root([image("bg", "GUI/leverCopy/MWZL_tk.png", (320, 568)), close_button(position=(560, 820)),
                       button("Button_buy", (320, 400), (240, 90), children=[
                           {"kind": "TextAtlas", "name": "AtlasLabel_cost", "text": "0", "charMap": DIGITS,
                            "itemWidth": 30, "itemHeight": 38, "startChar": "/", "position": [150, 45]}]),
                       image("img_cat", "GUI/leverCopy/MWZL_cat.png", (120, 700))] + levels)


# --- Animations ------------------------------------------------------------------------------

def skeleton(name, animations):
    """A skeleton export with one bone and the named animations, each lasting its seconds."""
    return {
        "skeleton": {"hash": "sample-" + name, "spine": "3.6.53", "width": 200, "height": 200},
        "bones": [{"name": "root"}, {"name": "body", "parent": "root"}],
        "slots": [{"name": "body", "bone": "body", "attachment": "body"}],
        "skins": {"default": {"body": {"body": {"width": 200, "height": 200}}}},
        "animations": {anim: {"bones": {"body": {"scale": [{"time": 0, "x": 1, "y": 1},
                                                           {"time": seconds, "x": 1, "y": 1}]}}}
                       for anim, seconds in animations},
    }


def atlas_text(picture):
    return ("\n%s\nsize: 256,256\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\nbody\n  rotate: false\n"
            "  xy: 2, 2\n  size: 200, 200\n  orig: 200, 200\n  offset: 0, 0\n  index: -1\n" % picture)


def write_skeleton(folder, name, animations):
    write("%s/%s.json" % (folder, name), dump(skeleton(name, animations)))
    write("%s/%s.atlas" % (folder, name), atlas_text(name + ".png"))
    write_png("%s/%s.png" % (folder, name), 256, 256)


# --- Pictures --------------------------------------------------------------------------------

ITEM_IDS = list(range(0, 15)) + [31, 32, 33, 36, 39, 51, 52, 53, 54, 55]


def pictures():
    """(path, width, height) of the pictures the layouts and the code name. Those the level
    map's screens share with these (the item icons "ui/tb/TB_tool<id>.png", the buttons
    "ui/an/AN_btn.png" and "ui/an/AN_close.png", the digit sheets "ui/wz/SZ_*.png") come
    with the level map's sample files, as do the reward popup's glow and burst and the
    energy shop's armature."""
    out = [("ui/ty/TY_bg.png", 600, 900), ("ui/ty/TY_tk.png", 500, 560),
           ("ui/ty/TY_jdt.png", 300, 24), ("ui/ty/TY_ywc.png", 120, 60)]
    for name in ("TY_claim", "TY_claim01", "TY_buy", "TY_free", "TY_free01"):
        out.append(("ui/ty/%s.png" % name, 120, 50))
    out += [("ui/ty/TY_sj_right.png", 50, 120), ("ui/ty/TY_sj_left.png", 50, 120)]
    for n in ITEM_IDS:
        out.append(("ui/lhj/D_TB_tool%d.png" % n, 80, 80))
    out += [("ui/xxjl/XXJL_qie%d.png" % k, 560, 120) for k in range(1, 5)]
    out += [("ui/dljli/QD_di.png", 80, 100), ("ui/dljli/QD_zhezhao01.png", 80, 100), ("ui/dljli/QD_yiling.png", 80, 80)]
    out += [("ui/lhj/LHJ_bg.png", 600, 900), ("ui/bb/BB_gz.png", 120, 130), ("ui/bb/BB_tk.png", 300, 220)]
    out += [("ui/jnh/jnh_an%d.png" % k, 160, 70) for k in (1, 2, 3)] + [("ui/jnh/jnh_zjjl.png", 400, 100)]
    for day in (1, 2, 3):
        out += [("ui/jnh/jnh_ts_a%d.png" % day, 100, 40), ("ui/jnh/jnh_ts_b%d.png" % day, 110, 44)]
    out += [("ui/jnh/jnh_ts_a2_01.png", 100, 40), ("ui/jnh/jnh_ts_a3_01.png", 100, 40)]
    out += [("ui/shop/shop_an1.png", 140, 80), ("ui/shop/shop_an2.png", 150, 90), ("ui/shop/shop_di.png", 580, 700),
            ("ui/shop/shop_hd.png", 100, 10)]
    for k in range(1, 5):
        out += [("ui/shop/shop_zi%d.png" % k, 100, 40), ("ui/shop/shop_zid%d.png" % k, 110, 44),
                ("ui/shop/shop_mz%d.png" % k, 100, 100)]
    out += [("ui/shop/shop_zs%d.png" % k, 100, 100) for k in range(4)]
    for pack in (31, 32, 33, 39, 51, 52, 53, 54, 55):
        out += [("ui/shop/shop_lb_%d.png" % pack, 540, 200), ("ui/shop/shop_lb_icon_%d.png" % pack, 200, 200)]
    out += [("ui/xslb/XSLB_bg.png", 600, 800), ("ui/xslb/XSLB_bt.png", 300, 60), ("ui/kc/KC_bg.png", 600, 700),
            ("ui/kc/KC_bt.png", 300, 60), ("ui/special/SPECIAL_bg.png", 600, 800),
            ("ui/discount/DISCOUNT_bg.png", 600, 800)]
    out += [("ui/gk/GK_lb%d.png" % k, 100, 90) for k in (1, 2, 4, 5)] + [("ui/mrrw/MRRW_bt.png", 300, 60)]
    out += [("ui/help/help_an_1.png", 140, 70), ("ui/help/help_an_2.png", 130, 64), ("ui/help/help_gz.png", 150, 120),
            ("ui/help/help_ts.png", 520, 160)]
    for word in ("dj", "wf", "ys", "xc"):
        out += [("ui/help/help_bt1_%s.png" % word, 90, 36), ("ui/help/help_bt2_%s.png" % word, 80, 32)]
    out += [("ui/sjrw/SJRW_bg.png", 580, 400), ("ui/sjrw/SJRW_gz.png", 110, 110)]
    out += [("GUI/leverCopy/%s.png" % name, w, h) for name, w, h in (
        ("MWZL_dt", 640, 1136), ("MWZL_gk_1", 120, 110), ("MWZL_gk_2", 120, 110), ("MWZL_dh", 60, 60),
        ("MWZL_xgk_1", 80, 80), ("MWZL_xgk_2", 80, 80), ("MWZL_tk", 500, 600), ("MWZL_cat", 60, 70),
        ("MWZL_count_bg", 40, 40), ("MWZL_obt_gift_des", 300, 80))]
    out += [("GUI/leverCopy/num/MWZL_sz_%d.png" % i, 30, 40) for i in range(1, 6)]
    out += [("GUI/rotary/rotary_reward_label_00.png", 300, 80),
            ("strings/MWZL_tip_0_0.png", 400, 100)]
    return out


def help_pictures():
    """The grid pictures the help table names."""
    out = []
    with open(os.path.join(DATA, "config", "ConfigHelp.csv"), encoding="utf-8") as f:
        for line in f.read().splitlines()[1:]:
            cells = line.split(",")
            if len(cells) > 3 and cells[3]:
                out.append((cells[3], 120, 120))
    return out


def main():
    layouts = {
        "ui/xxjl.csb": star_panel(), "ui/xxjl_cell.csb": star_cell(),
        "ui/login.csb": login_popup(), "ui/login_cell.csb": login_cell(),
        "ui/lhj.csb": lottery_popup(),
        "ui/bb.csb": bag_popup(), "ui/bb_cell.csb": bag_cell(), "ui/bb_tk.csb": bag_detail(),
        "ui/jnh.csb": jnh_popup(), "ui/jnh_t.csb": jnh_cell(),
        "ui/Shop.csb": shop_popup(), "ui/shop_zsjm.csb": shop_coin_row(), "ui/shop_catcoin.csb": shop_catcoin_row(),
        "ui/shop_dj.csb": shop_tool_cell(False), "ui/shop_dj_discount.csb": shop_tool_cell(True),
        "ui/shop_lb.csb": shop_gift_row(), "ui/shop_tc.csb": shop_exchange_popup(),
        "ui/Moxiplay_czlb.csb": shop_pack_popup(),
        "ui/xslb.csb": newbie_popup(), "ui/kc.csb": speed_popup(),
        "ui/special.csb": pack_offer_popup("ui/special/SPECIAL_bg.png"),
        "ui/discount.csb": pack_offer_popup("ui/discount/DISCOUNT_bg.png"),
        "ui/buyEnergy.csb": energy_popup(),
        "ui/Help.csb": help_popup(), "ui/Help_gz.csb": help_cell(), "ui/Help_ts.csb": help_card(),
        "ui/mrrw.csb": daily_popup(), "ui/mrrw_1.csb": daily_row(),
        "ui/sjrw.csb": collect_panel(),
        "ui/reward.csb": reward_popup(),
        "GUI/Moxipop_Float_Copy_0.json": copy_float(), "GUI/Moxipop_Play_Copy_0.json": copy_play(),
        "GUI/Moxipop_OutTimes_Copy_0.json": copy_out_times(), "GUI/Moxipop_OutMoves_Cpoy_0.json": copy_out_moves(),
    }
    for path, root in layouts.items():
        write(path, dump(layout_file(root)))

    write_skeleton("armatureSpin/lhj", "laohuji", [("loop", 1.0), ("start_shang", 0.5), ("start_xia", 0.5),
                                                   ("start_zhong", 0.5), ("start_suduxian", 0.2)])
    for path, width, height in pictures() + help_pictures():
        write_png(path, width, height)


if __name__ == "__main__":
    main()
