"""Knife: the performer throws knives at a spinning board with a figure strapped to it. Before each
throw a marker shows where the knife will land; the player drags sideways to spin the board so the
figure is clear of the marker when the knife arrives. The last knife landing with at most two
mistakes wins.

The board stands at the back of the stage to the thrower's right, its face to the audience. The
object the player spins ("Board") carries the board's face with the figure ("Face", the Target,
which shakes as knives land); the markers' holder ("Aims") stands in front of it and does not
turn, so spinning moves the figure under the markers.
"""
from scenekit import STRETCH, call, comp, image, node, rect, stage

HINT = "Drag to keep her clear of the target!"
BOARD_CENTRE = (1.45, 3.7, 16.4)
BOARD_SCALE = 1.9        # the "knife_board" mesh has radius 1.2: 2.3 on the stage
# The markers' holder stands this far in front of the board's centre (behind it: its markers lie at
# -0.3 of its units, so a knife stuck at one is in the wood to the guard). Each marker's picture is
# drawn MARK_AHEAD of its units further forward, in front of the figure.
AIMS_AHEAD = -0.17
MARK_AHEAD = 0.2
KNIFE_SCALE = 2.5
THROWER_POS = (-1.9, 0, stage.PERFORMER_Z)
SPIN_SPEED = 2.6         # degrees per unit of "Mouse X" (a tenth of a reference pixel)
# The figure's colliders, in the board's units (the "knife_board_figure" mesh): (name, kind,
# centre, radius, height, turn about Z). Capsules lie along their own Y.
FIGURE = [
    ("Head", "sphere", (0, 0.56, 0.2), 0.17, 0, 0),
    ("Body", "capsule", (0, 0.14, 0.18), 0.2, 0.62, 0),
    ("ArmLeft", "capsule", (0.33, 0.535, 0.18), 0.075, 0.68, -42),
    ("ArmRight", "capsule", (-0.33, 0.535, 0.18), 0.075, 0.68, 42),
    ("LegLeft", "capsule", (0.245, -0.45, 0.18), 0.085, 0.92, 22),
    ("LegRight", "capsule", (-0.245, -0.45, 0.18), 0.085, 0.92, -22),
]
ICON = (52, 130)  # fourteen in one row


def lerp(a, b, t):
    return a + (b - a) * t


def tuning(location):
    """Knife at location 0..6: more knives, thrown faster, flying faster, at markers reaching
    further in towards the figure's body; from the fourth location the board's glow pulses."""
    d = location / 6
    return {
        "startDelay": 1.5,
        "KnifeCount": 8 + location,
        "animSpeed": round(lerp(0.8, 1.25, d), 3),
        "KnifeSpeed": round(lerp(0.5, 0.36, d), 3),
        "SmallRadius": round(lerp(0.66, 0.42, d), 3),
        "BigRadius": round(lerp(0.98, 0.94, d), 3),
        "changeColor": location >= 3,
    }


def collider(name, kind, centre, radius, height, turn):
    if kind == "sphere":
        c = comp("SphereCollider", radius=radius)
    else:
        c = comp("CapsuleCollider", radius=radius, height=height)
    return node(name, c, tag="target", position=list(centre), rotation=[0, 0, turn])


def board(t):
    glow = [1, 0.8, 0.4, 0.4]
    return node("Board", position=list(BOARD_CENTRE), children=[
        node("Face",
             comp("Target", aim="Aim", spriteRenderer="/Board/Face/Glow", SmallRadius=t["SmallRadius"],
                  BigRadius=t["BigRadius"], garbage="/Aims", changeColor=t["changeColor"],
                  color=[1, 0.35, 0.55, 0.9], speed=0.6),
             comp("MeshRenderer", mesh="knife_board", material={"color": [1, 1, 1, 1]}),
             rotation=[0, 180, 0], scale=[BOARD_SCALE] * 3, children=[
                 node("Figure", comp("MeshRenderer", mesh="knife_board_figure", material={"color": [1, 1, 1, 1]})),
                 # A warm glow round the board's rim, behind it.
                 node("Glow", comp("SpriteRenderer", sprite="knife_glow", color=glow, blend="Additive", size=[3.3, 3.3]),
                      position=[0, 0, -0.12]),
             ] + [collider(*f) for f in FIGURE]),
    ])


def stand():
    """The two posts the board hangs between, behind it."""
    x, y, z = BOARD_CENTRE
    return node("Stand", children=[
        node("Post%d" % (i + 1), comp("SpriteRenderer", sprite="white", color=[0.36, 0.22, 0.2, 1], size=[0.22, y + 0.4]),
             position=[round(x + dx, 3), round((y + 0.4) / 2, 3), round(z + 0.45, 3)])
        for i, dx in enumerate((-1.0, 1.0))])


def aims():
    x, y, z = BOARD_CENTRE
    return node("Aims", position=[x, y, round(z - AIMS_AHEAD, 3)], scale=[BOARD_SCALE] * 3)


def performer():
    character = comp("Knife.Character", animator="./", pos=list(THROWER_POS), knifePos="/Performer/KnifePos",
                     target="/Board/Face")
    # Where the knife is held: the thrower's right hand, followed through the throw.
    hand = node("KnifePos", position=[-0.26, 1.2, 0.16], scale=[round(1 / stage.FIGURE_SCALE, 5)] * 3)
    return stage.performer(character, "knife_performer", [hand])


def knife_template():
    return node("KnifePrefab",
                comp("Knife.KnifePrefab", bloodEffect="Blood"),
                comp("Rigidbody", isKinematic=True, useGravity=False),
                comp("BoxCollider", isTrigger=True, size=[0.05, 0.3, 0.04], center=[0, 0.15, 0]),
                comp("MeshRenderer", mesh="knife", material={"color": [1, 1, 1, 1]}),
                scale=[KNIFE_SCALE] * 3, children=[
                    # Splinters thrown back out of the wood where the blade goes in.
                    node("Chips", comp("ParticleSystem", looping=False, playOnAwake=False, duration=0.1, burstCount=14,
                                       emissionRate=0, startSpeed=1.6, startLifetime=0.45, startSize=0.05,
                                       spread=55, gravity=6, sprite="shard", additive=False,
                                       startColor=[0.93, 0.74, 0.5, 1]),
                         position=[0, 0.12, 0], rotation=[180, 0, 0]),
                ])


def blood_template():
    return node("Blood", comp("ParticleSystem", looping=False, playOnAwake=True, duration=0.2, burstCount=26,
                              emissionRate=0, startSpeed=2.4, startLifetime=0.7, startSize=0.09, spread=75,
                              gravity=5, sprite="blood", additive=False, startColor=[0.86, 0.08, 0.12, 1],
                              destroyWhenDone=True),
                position=[0, 0.3, 0], rotation=[-90, 0, 0])


def aim_template():
    return node("Aim", comp("Aim"), children=[
        node("Mark", comp("SpriteRenderer", sprite="knife_aim", color=[1, 1, 1, 1], size=[0.44, 0.44]),
             position=[0, 0, -MARK_AHEAD]),
    ])


def spin_canvas():
    """The screen-wide drag area under everything else: a drag anywhere spins the board."""
    area = node("Area", rect(**STRETCH), image("white", (1, 1, 1, 0)),
                comp("Knife.MouseControl", horizontalSpeed=SPIN_SPEED, target="/Board"),
                comp("EventTrigger", onDrag=[call("/SpinCanvas/Area", "Knife.MouseControl", "Spin")]))
    return node("SpinCanvas", comp("Canvas", sortingOrder=-1), rect(**STRETCH), children=[area])


def knife_canvas():
    row = node("Row", rect(amin=(0.5, 0), amax=(0.5, 0), pos=(0, 290), size=(1020, ICON[1] + 20)),
               comp("GridLayoutGroup", cellSize=list(ICON), spacing=[16, 18], childAlignment="MiddleCenter"))
    return node("KnifeCanvas", comp("Canvas", sortingOrder=2), rect(**STRETCH),
                comp("KnifeCanvas", KnifeImage="KnifeIcon", KnifeParent="/KnifeCanvas/Row"), children=[row])


def icon_template():
    return node("KnifeIcon", rect(size=ICON), image("knife_icon", (1, 0.96, 0.86, 1), raycast=False, preserveAspect=True))


def tutorial():
    hand = node("Hand", rect(pos=(0, -40), size=(230, 230)), image("knife_hand", raycast=False, preserveAspect=True))
    base = stage.tutorial(HINT)
    # Over the stage floor, clear of the board and of the jury's crosses.
    base["overrides"]["/Tutorial/Hint"] = {"fields": {"RectTransform": {"anchoredPosition": [0, -860]}}}
    base["overrides"]["/Tutorial"] = {"addComponents": [comp("Knife.Tutorial", hand="^/Hand")],
                                      "addChildren": [hand]}
    return base


def build(level, t):
    props = {
        "animSpeed": t["animSpeed"], "knifeCanvas": "/KnifeCanvas", "knifePrefab": "KnifePrefab",
        "audioSourceKnife": "/GameManager/Thud", "audioSourceSplash": "/GameManager/Splash",
        "KnifeCount": t["KnifeCount"], "KnifeSpeed": t["KnifeSpeed"],
    }
    manager = node("GameManager",
                   comp("Knife.GameManager", **stage.performance_fields(level.location, t, props)),
                   comp("AudioSource", clip="knife_act", loop=True, playOnAwake=True),
                   children=[
                       node("Thud", comp("AudioSource", clip="knife_thud")),
                       node("Splash", comp("AudioSource", clip="knife_stab")),
                   ])
    return {
        "objects": [stage.camera(level.location), manager, stage.stage(level.location), performer(), board(t),
                    stand(), aims(), stage.jury("Knife.Jury"), spin_canvas(), knife_canvas()],
        # A template names only templates above it.
        "templates": {"Tutorial": tutorial(), "Blood": blood_template(), "KnifePrefab": knife_template(),
                      "Aim": aim_template(), "KnifeIcon": icon_template()},
    }
