"""Guitar: the performer walks on and plays a song; an arrow on a fretboard panel points up or down
and is redrawn every few seconds, and the player answers each one with a vertical swipe. A wrong
answer or an arrow left unanswered detunes the song and is a mistake."""
from scenekit import STRETCH, call, change, comp, image, node, rect, stage

HINT = "Swipe the way the arrow points!"
# The panel sits where a thumb rests, above the advert banner and clear of the jury's name plates.
PANEL_POS, PANEL_SIZE = (0, 300), (860, 250)
# Four strings like the guitar's own, top to bottom (the order they pulse in), thicker below.
STRINGS = ((72, 34), (26, 40), (-22, 46), (-70, 52))
STRING_COLOUR = (1, 0.95, 0.84, 1)
ARROW_EMPTY, ARROW_TRUE, ARROW_FALSE = (1, 1, 1, 1), (0.36, 0.92, 0.45, 1), (1, 0.32, 0.36, 1)
SWIPE_DISTANCE = 90  # reference pixels of vertical travel that make a swipe (a tenth of the width)
# The guitar where the "guitar" clip holds it, in the performer's own units.
GUITAR_POSITION, GUITAR_ROTATION = [-0.04, 1.0, 0.2], [0, 0, 22]
WALK_FROM_X = -6
# Nothing on this stage moves under physics (the floor's collider is all it has): its physics
# steps seldom and the frames stay cheap.
FIXED_STEP = 0.2


def lerp(a, b, t):
    return a + (b - a) * t


# Seconds between arrows by location. An arrow is answered in time by a reaction plus a 0.1 s flick
# (and the moment it takes to be seen): anyone keeps up with the first five locations; 0.72 s at
# location 5 catches a slow thumb now and then (a reaction near 0.6 s), and 0.58 s at the last
# needs a player who watches for the arrow.
ARROW_SECONDS = (2.2, 1.8, 1.4, 1.1, 0.9, 0.72, 0.58)


def tuning(location):
    """Guitar at location 0..6: longer songs and arrows coming faster."""
    d = location / 6
    return {
        "playSecond": int(round(lerp(20, 30, d))),
        "startDelay": 1.0,
        "second": ARROW_SECONDS[location],
        # The song and the strumming start as the performer has turned to the audience.
        "songDelay": 0.4,
        "animDelay": 0.4,
    }


def performer(t):
    s = stage.FIGURE_SCALE
    return node("Performer",
                comp("Guitar.Character", animator="./", audioSource="./", pos=[0, 0, stage.PERFORMER_Z],
                     songDelay=t["songDelay"], animDelay=t["animDelay"], AnimSpeed=1, guitar="/Performer/Guitar"),
                comp("Animator", controller="guitar_performer"),
                comp("AudioSource", clip="guitar_loop", loop=True),
                position=[WALK_FROM_X, 0, stage.PERFORMER_Z], rotation=[0, 90, 0], scale=[s, s, s], children=[
                    node("Body", comp("SkinnedMeshRenderer", mesh="performer",
                                      material={"mainTexture": "performer_look"})),
                    node("Shadow", comp("SpriteRenderer", sprite="circle", color=[0, 0, 0, 0.28], size=[0.9, 0.6]),
                         position=[0, 0.012, 0.02], rotation=[90, 0, 0]),
                    node("Guitar", comp("MeshRenderer", mesh="guitar", material={"color": [1, 1, 1, 1]}),
                         position=GUITAR_POSITION, rotation=GUITAR_ROTATION),
                ])


def panel(t):
    strings = [node("String%d" % (i + 1), rect(pos=(0, y), size=(800, h)),
                    image("guitar_string", STRING_COLOUR, raycast=False), comp("Guitar.LineWire"))
               for i, (y, h) in enumerate(STRINGS)]
    badge = [
        node("Badge", rect(size=(230, 230)), image("circle", (0.16, 0.1, 0.3, 0.92), raycast=False), children=[
            node("Rim", rect(**STRETCH), image("hit_circle", (1, 1, 1, 0.9), raycast=False)),
        ]),
        node("Burst", rect(size=(230, 230)), image("hit_circle", (1, 1, 1, 0), raycast=False)),
        node("Arrow", rect(size=(170, 170)), dict(image("arrow_right", ARROW_EMPTY, raycast=False), enabled=False),
             comp("Guitar.Arrow", image="./")),
    ]
    path = "/GuitarCanvas/Panel"
    return node("Panel", rect(pos=PANEL_POS, size=PANEL_SIZE, amin=(0.5, 0), amax=(0.5, 0)),
                image("guitar_fretboard", raycast=False),
                comp("Guitar.MiniGame", lineWires=["%s/String%d" % (path, i + 1) for i in range(len(STRINGS))],
                     arrow=path + "/Arrow", _true=list(ARROW_TRUE), _false=list(ARROW_FALSE),
                     _empty=list(ARROW_EMPTY), second=t["second"], audioSource="/GuitarCanvas",
                     rightSound="guitar_right", wrongSound="guitar_wrong", ring=path + "/Burst"),
                children=strings + badge)


def controls(t):
    """The arrow panel over a swipe area that covers the screen: a swipe anywhere answers."""
    area = node("SwipeArea", rect(**STRETCH), image("white", (1, 1, 1, 0)),
                comp("EventTrigger",
                     onPointerDown=[call("/GuitarCanvas/SwipeArea", "Guitar.MouseControl", "MouseDown")],
                     onPointerUp=[call("/GuitarCanvas/SwipeArea", "Guitar.MouseControl", "MouseUp")]),
                comp("Guitar.MouseControl", miniGame="/GuitarCanvas/Panel", distance=SWIPE_DISTANCE))
    # The answer sounds play on the canvas, not on the panel, so the last one is still heard when the
    # panel hides at the end.
    return node("GuitarCanvas", comp("Canvas", sortingOrder=0), rect(**STRETCH), comp("AudioSource"),
                children=[area, panel(t)])


def tutorial():
    """The hint, and a hand over the panel showing a swipe down and a swipe up."""
    x, y = PANEL_POS
    hand = node("Hand", rect(pos=(x + 250, y + 80), size=(180, 220), amin=(0.5, 0), amax=(0.5, 0)),
                image("guitar_hand", raycast=False))
    t = stage.tutorial(HINT)
    t["overrides"]["/Tutorial"] = change(add_components=[comp("Guitar.Tutorial", hand="^/Hand")],
                                         add_children=[hand])
    return t


def build(level, t):
    manager = node("GameManager", comp("Guitar.GameManager", **stage.performance_fields(
        level.location, t, {"failSecond": 2.0, "miniGame": "/GuitarCanvas/Panel"}, audio_source=None)))
    return {
        "fixedTimestep": FIXED_STEP,
        "objects": [stage.camera(level.location), manager, stage.stage(level.location), performer(t),
                    stage.jury("Guitar.Jury"), controls(t)],
        "templates": {"Tutorial": tutorial()},
    }
