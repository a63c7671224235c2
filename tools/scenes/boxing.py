"""Boxing: the performer punches a hanging bag; each time it swings away a row of buttons lights
up with one highlighted, and a tap on it before the bag comes back makes the performer punch
again. A wrong tap, or none, lets the bag knock into the performer."""
from scenekit import call, comp, image, node, rect, stage, STRETCH

# The performer stands left of the middle and turns to the bag on the right (a turn to 100
# degrees: the bag, and a little towards the audience). The bag hangs where the punches' fists
# land: about 0.66 ahead of the performer and 1.42 up (model units), the fist sinking a little into
# the leather.
S = stage.FIGURE_SCALE
PERFORMER = (-1.3, 0, stage.PERFORMER_Z)
FACING = (0.985, -0.174)  # the performer's forward on the floor (x, z) after the turn
REACH = (0.66 + 0.1) * S
BAG_X = round(PERFORMER[0] + REACH * FACING[0], 2)
BAG_Z = round(PERFORMER[2] + REACH * FACING[1], 2)
HOOK = 2.35            # the stand's hook, in its own units: the bag's middle meets the fists
BAG_MIDDLE = -0.95     # below the hook, in the bag's units
BAG_RADIUS = 0.23

# The row sits above the advert banner, where a thumb rests, and below the jury's name plates on a
# show; the buttons shrink as they grow in number so a row of five still fits a phone held upright.
ROW_Y = {3: 315, 4: 305, 5: 290}
BUTTON_SIZE = {3: 230, 4: 210, 5: 185}
GLOW = 1.25  # the ring round the button to tap, against the button's size
ROW_WIDTH = 960
# Nothing on this stage moves under physics (its one collider is the stage floor, which nothing
# meets), so the scene steps its physics seldom: the frames stay cheap on a phone.
FIXED_STEP = 0.2
SELECTED = [1, 0.55, 0.08, 1]  # hot orange against the white of the others
RIGHT = [0.3, 0.9, 0.42, 1]
WRONG = [1, 0.22, 0.28, 1]
BAG_TINTS = [[1, 1, 1, 1], [1, 0.92, 0.95, 1], [1, 0.9, 0.8, 1], [0.95, 0.85, 1, 1], [1, 1, 1, 1],
             [0.9, 0.95, 1, 1], [1, 0.88, 0.88, 1]]


def lerp(a, b, t):
    return a + (b - a) * t


def tuning(location):
    """Boxing at location 0..6: a quicker bag, quicker punches, a wider swing and more buttons.

    The time to tap is 1.8 x `second` from the row lighting up, less the wind-up of the punch
    (45% of a 0.8 s clip at `animSpeed`): 1.26 s at the first location, 0.59 s at the last, where
    a slow player's reaction (up to 0.6 s) is sometimes too late.
    """
    d = location / 6
    return {
        "playSecond": int(round(lerp(20, 30, d))),
        "startDelay": 1.8,
        "musicDelay": 0.2,
        "second": round(lerp(0.9, 0.47, d), 3),
        "animSpeed": round(lerp(1.0, 1.6, d), 2),
        "minRot": round(lerp(20, 30, d), 1),
        "maxRot": round(lerp(28, 40, d), 1),
        "buttons": 3 if location < 2 else 4 if location < 5 else 5,
        # Punch numbers 1..3 (maxTrigger is exclusive): never the same punch twice in a row.
        "minTrigger": 1,
        "maxTrigger": 4,
    }


def performer(t):
    return node("Performer",
                comp("Boxing.Character", animator="./", pos=list(PERFORMER), animSpeed=t["animSpeed"],
                     boxBag="/BoxStand/BoxBag", minTrigger=t["minTrigger"], maxTrigger=t["maxTrigger"],
                     hitAudio="./", hitEffect="Dizzy", hitEffectOffset=[0, 1.95, -0.2]),
                comp("Animator", controller="boxing_performer"),
                comp("AudioSource", clip="bag_smack"),
                position=[-8, 0, PERFORMER[2]], rotation=[0, 90, 0], scale=[S, S, S], children=[
                    node("Body", comp("SkinnedMeshRenderer", mesh="performer",
                                      material={"mainTexture": "performer_look"})),
                    node("Shadow", comp("SpriteRenderer", sprite="circle", color=[0, 0, 0, 0.28], size=[0.9, 0.6]),
                         position=[0, 0.012, 0.02], rotation=[90, 0, 0]),
                ])


def bag_stand(location, t):
    return node("BoxStand", comp("MeshRenderer", mesh="boxing_stand", material={"color": [1, 1, 1, 1]}),
                position=[BAG_X, 0, BAG_Z], scale=[S, S, S], children=[
                    node("Shadow", comp("SpriteRenderer", sprite="circle", color=[0, 0, 0, 0.22], size=[0.8, 0.5]),
                         position=[0, 0.012, 0], rotation=[90, 0, 0]),
                    node("BoxBag",
                         comp("Boxing.BoxBag", second=t["second"], maxRot=t["maxRot"], minRot=t["minRot"],
                              boxBagColor=BAG_TINTS[location], boxBag="./Bag", audioSource="./",
                              hitEffect="Pow", impact="./Impact"),
                         comp("AudioSource", clip="bag_punch"),
                         position=[0, HOOK, 0], children=[
                             node("Bag", comp("MeshRenderer", mesh="punching_bag",
                                              material={"color": [1, 1, 1, 1]})),
                             # Where the fists land: the bag's side that faces the performer.
                             node("Impact", position=[-BAG_RADIUS, BAG_MIDDLE, -0.3]),
                         ]),
                ])


def kick_button(i, count):
    size = BUTTON_SIZE[count]
    gap = (ROW_WIDTH - count * size) / (count - 1) if count > 1 else 0
    x = round(-ROW_WIDTH / 2 + size / 2 + i * (size + gap))
    path = "/KickCanvas/Row/Button%d" % (i + 1)
    return node("Button%d" % (i + 1), rect(pos=(x, 0), size=(size, size)),
                image("punch_button"),
                comp("Button", onClick=[call(path, "Boxing.KickButton", "Click")]),
                comp("Boxing.KickButton", image="./", MiniGame="/KickCanvas/Row", glow="./Glow"),
                active=False, children=[
                    # The tutorial levels' hint: an arrow bobbing over the button to tap.
                    node("Hint", rect(pos=(0, size * 0.5 + 85), size=(130, 130)),
                         image("arrow_down", (1, 0.86, 0.2, 1), raycast=False), active=False),
                    node("Glow", rect(size=(size * GLOW, size * GLOW)), image("hit_circle", raycast=False),
                         active=False),
                ])


def button_row(t):
    count = t["buttons"]
    row = node("Row", rect(amin=(0.5, 0), amax=(0.5, 0), pos=(0, ROW_Y[count]), size=(ROW_WIDTH, BUTTON_SIZE[count])),
               comp("Boxing.MiniGame", Character="/Performer", _selected=SELECTED, _true=RIGHT, _false=WRONG,
                    kickButtons=["/KickCanvas/Row/Button%d" % (i + 1) for i in range(count)],
                    audioSource="./", rightSound="punch_right", wrongSound="punch_wrong"),
               comp("AudioSource"),
               children=[kick_button(i, count) for i in range(count)])
    return node("KickCanvas", comp("Canvas", sortingOrder=0), rect(**STRETCH), children=[row])


def effects():
    return {
        # A fist lands: a comic burst and sparks off the leather.
        "Pow": node("Pow", comp("ParticleSystem", looping=False, playOnAwake=True, duration=0.3, burstCount=1,
                                emissionRate=0, startSpeed=0, startLifetime=0.22, startSize=1.7, spread=0,
                                gravity=0, sprite="pow_burst", additive=False, destroyWhenDone=True),
                    children=[node("Sparks", comp("ParticleSystem", looping=False, playOnAwake=True, duration=0.3,
                                                  burstCount=14, emissionRate=0, startSpeed=7, startLifetime=0.4,
                                                  startSize=0.35, spread=75, gravity=10, sprite="sparkle",
                                                  startColor=[1, 0.9, 0.45, 1], destroyWhenDone=True))]),
        # The bag gets through: stars round the performer's head.
        "Dizzy": node("Dizzy", comp("ParticleSystem", looping=False, playOnAwake=True, duration=0.3, burstCount=7,
                                    emissionRate=0, startSpeed=3, startLifetime=0.8, startSize=0.55, spread=70,
                                    gravity=3, sprite="star", additive=False, startColor=[1, 0.9, 0.3, 1],
                                    destroyWhenDone=True)),
    }


def build(level, t):
    manager = node("GameManager",
                   comp("Boxing.GameManager", **stage.performance_fields(
                       level.location, t, {"miniGame": "/KickCanvas/Row"}, tutorial=None)),
                   comp("AudioSource", loop=True))
    return {
        "fixedTimestep": FIXED_STEP,
        "objects": [stage.camera(level.location), manager, stage.stage(level.location), performer(t),
                    bag_stand(level.location, t), stage.jury("Boxing.Jury"), button_row(t)],
        "templates": effects(),
    }
