"""The part-time job scene's symbols: the layout StoreScene, the job popup, the result popup with
the work (the meter, the two working figures hito1 and hito2, the register) and the result, and
the rank-up popup. Called by make_job.py with the origins of job_art.py's pictures.

The child names, frames and cues are the ones game/job/ relies on; tests/game/job checks them.
"""
from canvas import place
from kit import (INK, MINT, NIGHT, ad_area, button_body, inst, layer, plate, pop_in, popup_scripts, rect,
                 symbol, text)

ICE, PAPER2 = "#D4FCFD", "#FFF3DC"
WHITE = "#FFFFFF"
CLEAR = "#00FFFFFF"
GOLD = "#FFD35C"

# The meter runs over frames 2..96 (about four seconds); the work animation as long.
METER_FRAMES = 96
RESULT_FRAMES = 71
REGISTER_FRAMES = 12


def pic(name, origins, x=0, y=0, keyframes=None, **placement):
    """A picture of job_art placed by its own origin; keyframes move it by "dx" and "dy" from
    there."""
    d = place("", name, origins[name], x, y, **placement)
    if keyframes:
        out = []
        for k in keyframes:
            k = dict(k)
            if "dx" in k:
                k["x"] = round(d["x"] + k.pop("dx"), 2)
            if "dy" in k:
                k["y"] = round(d["y"] + k.pop("dy"), 2)
            out.append(k)
        d["keyframes"] = out
    return d


def fig(origins, name, x, y, scale, frames, flip=False):
    d = place("", name, origins[name], x, y, scale=scale, flip=flip)
    d["from"], d["to"] = frames
    return d


def label(value, x, y, w, size=24, color=INK, align="left", name="", bold=True):
    return inst(name, x=x, y=y, text=text(value, w, size * 1.5, size, color, align, bold=bold))


# ---- the work: figures, register, coins, meter ---------------------------------------------

def hito1(o):
    """The player behind the counter: polishing (1..12, looping), handing over a pair of glasses
    (label "offer"), bowing ("bow"), each stopping on its last frame."""
    items = [fig(o, "JobPlayerPolishA", 0, 0, 1, (1, 6)), fig(o, "JobPlayerPolishB", 0, 0, 1,
                                                              (7, 12)),
             fig(o, "JobPlayerOffer", 0, 0, 1, (13, 20)), fig(o, "JobPlayerBow", 0, 0, 1,
                                                             (21, 28))]
    return symbol("JobHito1", frames=28, labels={"polish": 1, "offer": 13, "bow": 21},
                  scripts={12: [{"gotoAndPlay": 1}], 20: ["stop"], 28: ["stop"]},
                  comment="hito1 of the work: the player in the shop's apron.",
                  layers=[layer("pose", *items)])


def hito2(o):
    """The customer: walking in (1..8, looping), standing ("stand"), trying the glasses ("try"),
    bowing ("bow"), leaving in her new glasses ("leave", 12..19, looping)."""
    items = [fig(o, "JobCustomerWalkA", 0, 0, 1, (1, 4)), fig(o, "JobCustomerWalkB", 0, 0, 1,
                                                              (5, 8)),
             fig(o, "JobCustomerStand", 0, 0, 1, (9, 9)), fig(o, "JobCustomerTry", 0, 0, 1,
                                                             (10, 10)),
             fig(o, "JobCustomerBow", 0, 0, 1, (11, 11)),
             fig(o, "JobCustomerLeaveA", 0, 0, 1, (12, 15)),
             fig(o, "JobCustomerLeaveB", 0, 0, 1, (16, 19))]
    return symbol("JobHito2", frames=19,
                  labels={"walk": 1, "stand": 9, "try": 10, "bow": 11, "leave": 12},
                  scripts={8: [{"gotoAndPlay": 1}], 9: ["stop"], 10: ["stop"], 11: ["stop"],
                           19: [{"gotoAndPlay": "leave"}]},
                  comment="hito2 of the work: a customer come for new glasses.",
                  layers=[layer("pose", *items)])


def work_animation(o):
    """jobAnimation, 480 x 180 inside the result view: the shop behind the counter; a customer
    walks in, is handed a pair of glasses, tries them and leaves happy. Frame 1 rests."""
    def child(label_, who):
        return {"gotoAndPlay": label_, "child": who}
    # A mask serves one instance: each part of the shop gets its own copy of the window.
    def windowed(layer_name, instance):
        mask = "window_" + layer_name
        instance["mask"] = mask
        return [layer("mask_" + layer_name, inst(mask, shape=[rect(0, 0, 480, 180, "#FFFF0000")])),
                layer(layer_name, instance)]

    shop = inst("", picture="KitPlaceShopInsideNight", x=-80, y=-150, scale=1.0)
    player = inst("hito1", symbol="JobHito1", x=150, y=14, scale=0.62)
    counter = inst("", picture="OpShopCounter", x=-6, y=116, scaleX=1.1, scaleY=0.8)
    customer = inst("hito2", symbol="JobHito2", x=560, y=26, scale=0.62, keyframes=[
        {"frame": 2, "tween": True}, {"frame": 32, "x": 330}, {"frame": 66, "scaleX": -0.62},
        {"frame": 67, "tween": True}, {"frame": 94, "x": 590}])
    hearts = [inst("", picture="Heart1", x=x, y=40, scale=0.5, alpha=0, keyframes=[
        {"frame": f, "tween": True}, {"frame": f + 6, "alpha": 1, "y": 10, "tween": True},
        {"frame": f + 18, "alpha": 0, "y": -20}]) for x, f in ((300, 46), (340, 52))]
    scripts = {1: ["stop", {"gotoAndStop": "polish", "child": "hito1"},
                   {"gotoAndStop": "walk", "child": "hito2"}],
               2: [child("polish", "hito1"), child("walk", "hito2")],
               32: [{"gotoAndStop": "stand", "child": "hito2"}, child("offer", "hito1")],
               44: [{"gotoAndStop": "try", "child": "hito2"}],
               58: [{"gotoAndStop": "bow", "child": "hito2"}, child("bow", "hito1")],
               66: [child("leave", "hito2"), child("polish", "hito1")],
               METER_FRAMES: [{"gotoAndPlay": 2}]}
    layers = (windowed("shop", shop) + windowed("player", player) +
              windowed("counter", counter) + windowed("customer", customer) +
              [layer("hearts", *hearts),
               layer("frame", inst("", shape=[{"roundRect": [0, 0, 480, 180], "radius": 14,
                                               "fill": CLEAR, "stroke": NIGHT,
                                               "strokeWidth": 4}]))])
    return symbol("JobWorkAnimation", frames=METER_FRAMES, scripts=scripts,
                  comment="jobAnimation: the two figures at work behind and before the counter.",
                  layers=layers)


def register_anime(o):
    """regiAnime: the register rung up; the code steps it a frame at a time (two after a tap)."""
    keys = [{"frame": 1, "tween": True}, {"frame": 4, "dy": 12, "tween": True},
            {"frame": 7, "dy": 0}, {"frame": 8, "tween": True},
            {"frame": 10, "dy": 6, "tween": True}, {"frame": REGISTER_FRAMES, "dy": 0}]
    return symbol("JobRegisterAnime", frames=REGISTER_FRAMES, scripts={1: ["stop"]},
                  comment="regiAnime: the drawer slides and the display lights up in turn.",
                  layers=[layer("drawer", pic("JobRegisterDrawer", o, 0, 18, keyframes=keys)),
                          layer("body", pic("JobRegister", o, 0, 0)),
                          layer("glow", pic("JobRegisterGlow", o, 0, 0, alpha=0, keyframes=[
                              {"frame": 1, "tween": True}, {"frame": 5, "alpha": 1,
                                                            "tween": True},
                              {"frame": 9, "alpha": 0}]))])


def coin_clip(o):
    return symbol("JobCoinFly", frames=14, scripts={1: ["stop"], 14: [{"gotoAndStop": 1}]},
                  comment="A coin jumping out of the register; rests hidden at frame 1.",
                  layers=[layer("coin", pic("JobCoin", o, 0, 0, alpha=0, keyframes=[
                      {"frame": 2, "dy": 0, "alpha": 1, "tween": True},
                      {"frame": 8, "dy": -70, "tween": True},
                      {"frame": 14, "dy": -20, "alpha": 0}]))])


def bonus_up():
    """The bonus so far above the register (bonusUpText); it jumps at each tap."""
    w = 240
    return symbol("JobBonusUp", frames=12, scripts={1: ["stop"], 12: ["stop"]},
                  comment="The bonus so far above the register; it jumps at each tap.",
                  layers=[layer("text", inst("bonusUpText", x=-w / 2, y=-18, keyframes=[
                      {"frame": 2, "scale": 1.35, "x": -w * 1.35 / 2, "y": -30, "tween": True},
                      {"frame": 12, "scale": 1, "x": -w / 2, "y": -18}],
                      text=text("＋0元", w, 40, 28, "#C9962E", "center", bold=True)))])


def rapid_button(o):
    """jobRapidButton, 300 x 225 from its top centre: the bonus, the register, the hint."""
    coins = [inst("coin%d" % (i + 1), symbol="JobCoinFly", x=x, y=96)
             for i, x in enumerate((-80, -30, 30, 80))]
    return symbol("JobRapidButton", comment="The register to tap: 10元 more each time.",
                  layers=[layer("hit", inst("", shape=[rect(-150, 0, 300, 225, CLEAR)])),
                          layer("register", inst("regiAnime", symbol="JobRegisterAnime",
                                                 scale=0.78, y=150)),
                          layer("coins", *coins),
                          layer("bonus", inst("bonusUp", symbol="JobBonusUp", y=14)),
                          layer("hint", label("点收银机赚奖金！", -150, 200, 300, 20, NIGHT,
                                              "center"))])


def meter(o):
    return symbol("JobLoadMator", frames=METER_FRAMES,
                  scripts={1: ["stop"], METER_FRAMES: ["stop", {"cue": "finishLoad"}]},
                  comment="jobLoadMator: the work's progress from frame 2 to 96.",
                  layers=[layer("frame", pic("JobMeterFrame", o, 0, 0)),
                          layer("fill", inst("", x=6, y=6, scaleX=0.02, keyframes=[
                              {"frame": 2, "tween": True},
                              {"frame": METER_FRAMES, "scaleX": 1}],
                              shape=[{"roundRect": [0, 0, 428, 22], "radius": 11,
                                      "fill": MINT}])),
                          layer("label", label("工作中……", 0, 3, 440, 18, WHITE, "center"))])


# ---- the result view and its popup -----------------------------------------------------------

def info_row(title_name, title, text_name, template, y):
    return [inst(title_name, x=40, y=y, text=text(title, 220, 40, 26, INK, "left", bold=True)),
            inst(text_name, x=250, y=y - 6, text=text(template, 250, 48, 34, "#B8452E", "right",
                                                      bold=True))]


def job_info():
    rows = (info_row("moneyTitle", "本次工资", "moneyText", "value元", 40) +
            info_row("bonusTitle", "收银奖金", "bonusText", "＋value元", 120) +
            info_row("rankUpTitle", "距离升职还差", "rankUpCountText", "0次", 200))
    lines = [inst("", shape=[rect(40, y, 460, 2, "#E3D2AE")]) for y in (96, 176)]
    return symbol("JobInfo", comment="jobInfo: the result's rows (the view shows them in turn).",
                  layers=[layer("plate", inst("", shape=[plate(20, 15, 500, 250, PAPER2,
                                                              radius=24)])),
                          layer("lines", *lines), layer("rows", *rows)])


def titles():
    words = ["打工中", "打工结果", "辛苦了！"]
    return symbol("JobTitle", frames=3, scripts={k: ["stop"] for k in (1, 2, 3)},
                  comment="jobTitle: 1 at work, 2 the result, 3 the work done.",
                  layers=[layer("t", *[inst("", from_=k + 1, to=k + 1, x=0, y=0,
                                            text=text(w, 540, 48, 32, WHITE, "center", bold=True))
                                       for k, w in enumerate(words)])])


def backs():
    return symbol("JobResultBack", frames=2, scripts={1: ["stop"], 2: ["stop"]},
                  comment="back: the work's cool backdrop (1) or the result's paper (2).",
                  layers=[layer("b", inst("", from_=1, to=1, shape=[
                      {"roundRect": [14, 0, 512, 724], "radius": 22, "fill": ICE}]),
                      inst("", from_=2, to=2, shape=[
                          {"roundRect": [14, 0, 512, 724], "radius": 22, "fill": "#FFFBEA"}]))])


def no_ad_picture(o):
    """adBackSinsa: the shop's thanks where an ad would be."""
    return symbol("JobThanks", comment="Shown in place of the result's ad when there is none.",
                  layers=[layer("plate", inst("", shape=[plate(37, 272, 466, 391, ICE,
                                                              radius=26)])),
                          layer("people", fig(o, "JobPlayerWave", 170, 330, 0.9, (1, 1)),
                                fig(o, "JobCustomerBow", 370, 340, 0.85, (1, 1), flip=True)),
                          layer("words", label("谢谢光临！", 37, 600, 466, 30, NIGHT, "center"))])


def result_view(o):
    scripts = {1: ["stop", {"cue": "hideResultInfo"}], 16: [{"cue": "showMoneyInfo"}],
               32: [{"cue": "showBonusInfo"}], 47: [{"cue": "showRankUpTitle"}],
               RESULT_FRAMES: [{"cue": "showRankUpCount"}, {"cue": "finishResultAnimation"},
                               "stop"]}
    stars = [inst("", symbol="KitSparkle", x=x, y=y, alpha=0, keyframes=[
        {"frame": f, "tween": True}, {"frame": f + 5, "alpha": 1, "tween": True},
        {"frame": f + 14, "alpha": 0}]) for x, y, f in ((490, 60, 16), (500, 140, 32),
                                                         (490, 220, 47), (60, 230, 56))]
    return symbol("JobResultView", cls="JobResultView", frames=RESULT_FRAMES, scripts=scripts,
                  comment="The result popup's content: the work, then the result, revealed "
                          "over frames 2..71.",
                  layers=[layer("back", inst("back", symbol="JobResultBack")),
                          layer("title", inst("jobTitle", symbol="JobTitle", y=-58)),
                          layer("adBacks", inst("adBack", shape=[plate(112, 7, 316, 266, MINT,
                                                                      radius=18)]),
                                inst("buttonBack", shape=[plate(100, 5, 340, 262, "#BFEDEA",
                                                                radius=26)]),
                                inst("adBack2", shape=[plate(37, 272, 466, 391, MINT,
                                                             radius=22)]),
                                inst("adBackSinsa", symbol="JobThanks")),
                          layer("ads", ad_area("ad", 120, 15, 300, 250),
                                ad_area("ad2", 45, 280, 450, 375)),
                          layer("work", inst("jobAnimation", symbol="JobWorkAnimation", x=30,
                                             y=278),
                                inst("jobLoadMator", symbol="JobLoadMator", x=50, y=464)),
                          layer("register", inst("jobRapidButton", symbol="JobRapidButton",
                                                 x=270, y=496)),
                          layer("info", inst("jobInfo", symbol="JobInfo")),
                          layer("stars", *stars),
                          layer("buttons",
                                inst("nextButton", symbol="JobNextButton", x=270, y=690),
                                inst("closeButton", symbol="JobCloseButton", x=270, y=690))])


def result_pop():
    return [symbol("StoreJobResultPanel", comment="The result popup's panel.",
                   layers=[layer("panel", inst("", picture="JobPanel540x800", x=-270, y=-400)),
                           layer("view", inst("jobResultView", symbol="JobResultView", x=-270,
                                              y=-330))]),
            symbol("StoreJobResultPop", frames=19,
                   scripts=popup_scripts("finishShowingAnimation", "finishClosePop"),
                   comment="jobResultPop: opens over 2..13, closes over 14..19.",
                   layers=[layer("panel", pop_in("panel", "StoreJobResultPanel"))])]


# ---- the job popup, the rank-up popup, the scene ---------------------------------------------

def job_pop(o):
    panel = symbol("StoreJobPanel", comment="The job popup's panel.", layers=[
        layer("panel", inst("", picture="JobPanel520x620", x=-260, y=-310)),
        layer("title", label("眼镜店的打工", -260, -290, 520, 32, WHITE, "center")),
        layer("player", fig(o, "JobPlayerWave", -150, -214, 0.78, (1, 1))),
        layer("rows",
              label("时薪", -20, -206, 240, 24, "#5A6478"),
              inst("jobValueText", x=-20, y=-176, text=text("500元", 250, 60, 42, "#B8452E",
                                                            "left", bold=True)),
              label("职位", -20, -104, 240, 24, "#5A6478"),
              inst("jobRankName", x=-20, y=-74, text=text("", 260, 48, 30, INK, "left",
                                                          bold=True)),
              inst("", shape=[plate(-236, 2, 472, 64, ICE, radius=20)]),
              inst("rankUpTitle", x=-220, y=18, text=text("距离升职还差", 220, 40, 26, NIGHT,
                                                          "left", bold=True)),
              inst("rankUpCountText", x=-10, y=14, text=text("5次", 230, 44, 30, "#B8452E",
                                                             "right", bold=True))),
        layer("go", inst("goJobButton", symbol="JobGoButton", y=128)),
        layer("ad", inst("adBack", shape=[plate(-246, 190, 492, 108, MINT, radius=16)]),
              inst("adBackSinsa", symbol="JobViewHint"),
              ad_area("ad", -240, 194, 480, 100))])
    hint = symbol("JobViewHint", comment="The bonus hint shown where the job view's ad would be.",
                  layers=[layer("plate", inst("", shape=[plate(-246, 190, 492, 108, ICE,
                                                              radius=16)])),
                          layer("register", pic("JobRegister", o, -176, 268, scale=0.36)),
                          layer("coins", *[pic("JobCoin", o, x, y, scale=0.8) for x, y in
                                           ((-212, 214), (-180, 206), (-148, 216))]),
                          layer("words", label("打工时点收银机，", -110, 206, 340, 26, NIGHT),
                                label("每点一次多赚10元！", -110, 246, 340, 26, "#B8452E"))])
    pop = symbol("StoreJobPop", cls="JobView", frames=6,
                 scripts={1: ["stop", "mouseOff"], 2: ["mouseOff"],
                          6: ["stop", "mouseOn", {"cue": "finishAnimation"}]},
                 comment="jobPop: the job view; opens over frames 2..6.",
                 layers=[layer("panel", inst("panel", symbol="StoreJobPanel", scale=0.3,
                                             alpha=0, keyframes=[
                                                 {"frame": 2, "tween": True},
                                                 {"frame": 5, "scale": 1.05, "alpha": 1,
                                                  "tween": True},
                                                 {"frame": 6, "scale": 1}]))])
    return [hint, panel, pop]


def rank_up_pop():
    stars = [inst("", symbol="KitSparkle", x=x, y=y, scale=s) for x, y, s in
             ((-190, -150, 1.2), (190, -130, 0.9), (-170, 120, 0.8), (185, 110, 1.1))]
    panel = symbol("StoreRankUpPanel", comment="The rank-up popup's panel.", layers=[
        layer("panel", inst("", picture="JobPanel480x520", x=-240, y=-260)),
        layer("title", label("升职啦！", -240, -240, 480, 34, GOLD, "center")),
        layer("stars", *stars),
        layer("rows",
              label("时薪", -200, -150, 400, 24, "#5A6478", "center"),
              inst("beforeMoneyText", x=-210, y=-112, text=text("", 200, 50, 32, INK, "right",
                                                                bold=True)),
              inst("afterMoneyText", x=0, y=-118, text=text("", 210, 56, 40, "#B8452E", "left",
                                                            bold=True)),
              label("职位", -200, -30, 400, 24, "#5A6478", "center"),
              inst("", shape=[plate(-210, 6, 420, 64, ICE, radius=20)]),
              inst("jobRankName", x=-210, y=18, text=text("", 420, 44, 28, NIGHT, "center",
                                                          bold=True))),
        layer("close", inst("closeButton", symbol="JobCloseButton", y=180))])
    pop = symbol("StoreRankUpPop", cls="JobRankUpView", frames=19,
                 scripts={1: ["stop", "mouseOff"], 2: ["mouseOff"], 13: ["stop", "mouseOn"],
                          14: ["mouseOff"], 19: ["stop", {"cue": "finishCloseRankupPop"}]},
                 comment="jobRankUpPop: the old and new wage and rank name.",
                 layers=[layer("panel", pop_in("panel", "StoreRankUpPanel"))])
    return [panel, pop]


def scene():
    return symbol("StoreScene", cls="StoreScene", comment="The part-time job at the glasses shop.",
                  layers=[layer("background", inst("background",
                                                   picture="KitPlaceShopInsideNight")),
                          layer("dim", inst("", shape=[rect(0, 0, 640, 960, "#400B2D3D")])),
                          layer("header", inst("headerAnime", symbol="StoreHeaderAnime")),
                          layer("back", inst("backButton", symbol="StoreBackButton", x=100,
                                             y=816)),
                          layer("popups",
                                inst("jobPop", symbol="StoreJobPop", x=320, y=470),
                                inst("jobResultPop", symbol="StoreJobResultPop", x=320, y=460),
                                inst("jobRankUpPop", symbol="StoreRankUpPop", x=320, y=460),
                                inst("settingPop", symbol="RoomSettingPop", x=320, y=480)),
                          layer("stack", inst("popupView", symbol="PopupView"))])


def symbols(o):
    out = [hito1(o), hito2(o), work_animation(o), register_anime(o), coin_clip(o), bonus_up(),
           rapid_button(o), meter(o), job_info(), titles(), backs(), no_ad_picture(o),
           result_view(o)]
    out += result_pop() + job_pop(o) + rank_up_pop()
    out += [button_body("JobGoButton", 300, 88, "#2F6F6A", "去打工！", size=34),
            button_body("JobNextButton", 260, 76, "#2F6F6A", "看结果", size=28),
            button_body("JobCloseButton", 240, 76, "#CC6699", "好的", size=28),
            button_body("StoreBackButton", 168, 66, "#2F6F6A", "返回房间", size=26),
            symbol("StoreHeaderAnime", comment="The header group of the job scene.",
                   layers=[layer("header", inst("headerForShopping", symbol="HeaderForRoom"))]),
            scene()]
    return out
