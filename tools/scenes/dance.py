"""Dance: the performer dances while a row of arrows scrolls right to left through the hit circle
at the bottom of the screen; the player swipes the way each arrow points while it is inside.
Right answers earn further dance moves and light the backing lights; three mistakes lose."""
from scenekit import STRETCH, call, change, comp, image, instance, node, rect, stage

# The bar along the bottom of the screen, above the advert banner, clear of the jury's name plates.
BAR_Y = 300            # the band's middle, reference pixels up from the bottom
BAND_HEIGHT = 210
CIRCLE_X = 220         # the hit circle's middle, from the left edge
CIRCLE_SIZE = 220
CIRCLE_RADIUS = 95     # its trigger area
ARROW_SIZE = 150
ARROW_HIT = 110        # the arrows' trigger square
BAR_LEFT = 560         # where the row of arrows starts when it appears: the middle of the screen
# An arrow must reach the circle only after the one before it has left: the gap between two
# arrows' trigger squares stays wider than the circle's trigger area (with some room to spare).
MIN_GAP = 2 * CIRCLE_RADIUS + 40

ARROW_EMPTY = [1, 0.93, 0.5, 1]   # waiting: lemon
ARROW_TRUE = [0.42, 1, 0.5, 1]    # right: green
ARROW_FALSE = [1, 0.32, 0.36, 1]  # wrong or missed: red
RING = [1, 0.85, 0.35, 1]

# The backing lights: two columns either side of the dancer on the back wall, lit from the bottom
# up, one per right answer in a row (left, right, left, ...).
LIGHT_ROWS = (0.9, 1.8, 2.7, 3.6, 4.5, 5.4)
LIGHT_X = 3.5
LIGHT_Z = stage.PERFORMER_Z + 5.5
LIGHT_COLOURS = [[1, 0.3, 0.62, 1], [1, 0.82, 0.18, 1], [0.2, 0.8, 1, 1], [0.62, 0.4, 1, 1]]
LIGHT_UNLIT = [0.3, 0.22, 0.45, 0.85]

HINT = "Swipe the way the arrow points!"
# The arrows move maxSpeed every physics step: one step a frame on a 60 Hz screen, so they glide
# without a stutter.
PHYSICS_STEP = 1 / 60


def lerp(a, b, t):
    return a + (b - a) * t


# Reference pixels a second the arrows scroll, by location. An arrow waits in the circle for
# (2 x CIRCLE_RADIUS + ARROW_HIT) / speed: a second at first, 0.64 s at location 4, where a slow
# player's swipe (a reaction up to 0.6 s and the flick) starts to come late, 0.54 s at the last.
ARROW_SPEEDS = (300, 340, 380, 420, 470, 520, 560)


def tuning(location):
    """Dance at location 0..6: more arrows, faster, closer together.

    playSecond paces the level bar, the lights and the fireworks (the performance ends with the
    arrows): about the time from the first arrow in the circle to the last one out."""
    d = location / 6
    count = int(round(lerp(12, 36, d)))
    speed = round(ARROW_SPEEDS[location] * PHYSICS_STEP, 3)  # reference pixels per physics step
    spacing = int(round(lerp(270, 200, d)))           # between two arrows of the row
    pitch = ARROW_SIZE + spacing
    assert pitch - ARROW_HIT > MIN_GAP, "arrows too close for the circle"
    seconds = ((count - 1) * pitch + ARROW_HIT + 2 * CIRCLE_RADIUS) / (speed / PHYSICS_STEP)
    return {
        "playSecond": int(round(seconds)) + 1,
        # The first level's hand shows the four swipes before the arrows come.
        "startDelay": 2.5 if location == 0 else 1.2,
        "musicDelay": 0.2,
        "directionCount": count,
        "maxSpeed": speed,
        "spacing": spacing,
    }


def performer():
    return stage.performer(comp("Dance.Character", animator="./", pos=[0, 0, stage.PERFORMER_Z]), "dance_performer")


def light_names():
    out = []
    for row in range(len(LIGHT_ROWS)):
        for side in ("L", "R"):
            out.append("Light%s%d" % (side, row + 1))
    return out


def backing_lights():
    lights = []
    for row, y in enumerate(LIGHT_ROWS):
        for side, x in (("L", -LIGHT_X), ("R", LIGHT_X)):
            lights.append(node("Light%s%d" % (side, row + 1),
                               comp("SpriteRenderer", sprite="dance_bulb", color=LIGHT_UNLIT, size=[1.3, 1.3],
                                    billboard=True),
                               position=[x, y, LIGHT_Z]))
    return node("BackingLights", children=lights)


def fans():
    return ["/Backdrop/Audience/%s" % name for name, _, _, _ in stage._fans()]


def streak():
    return node("Streak",
                comp("Dance.Streak", audioSource="./", rightSound="dance_right", wrongSound="dance_wrong",
                     ring="/DanceCanvas/BarParent/Circle", flash="/DanceCanvas/BarParent/Circle/Flash", rightColor=ARROW_TRUE, wrongColor=ARROW_FALSE,
                     lights=["/BackingLights/%s" % n for n in light_names()], lightColors=LIGHT_COLOURS, unlitColor=LIGHT_UNLIT,
                     fans=fans(), label="/DanceCanvas/StreakLabel", cheerEvery=4),
                comp("AudioSource"))


def dance_canvas(t):
    count, spacing = t["directionCount"], t["spacing"]
    swipe = node("SwipeArea", rect(**STRETCH), image("white", (1, 1, 1, 0)),
                 comp("EventTrigger",
                      onPointerDown=[call("/DanceCanvas/SwipeArea", "Dance.MouseControl", "MouseDown")],
                      onPointerUp=[call("/DanceCanvas/SwipeArea", "Dance.MouseControl", "MouseUp")]),
                 comp("Dance.MouseControl", distance=50))
    circle = node("Circle", rect(pos=(CIRCLE_X, 0), size=(CIRCLE_SIZE, CIRCLE_SIZE), amin=(0, 0.5), amax=(0, 0.5)),
                  image("hit_circle", RING, raycast=False),
                  comp("CircleCollider2D", radius=CIRCLE_RADIUS, isTrigger=True),
                  comp("Dance.Circle"),
                  children=[node("Flash", rect(**STRETCH), image("dance_glow", (1, 1, 1, 0), raycast=False))])
    width = count * ARROW_SIZE + (count - 1) * spacing
    bar = node("Bar", rect(pos=(BAR_LEFT, 0), size=(width, ARROW_SIZE), amin=(0, 0.5), amax=(0, 0.5),
                           pivot=(0, 0.5)),
               comp("HorizontalLayoutGroup", spacing=spacing, childAlignment="MiddleLeft"))
    bar_parent = node("BarParent", rect(pos=(0, BAR_Y), size=(0, BAND_HEIGHT), amin=(0, 0), amax=(1, 0)), children=[
        node("Track", rect(**STRETCH), image("bar_back", (0.12, 0.07, 0.24, 0.72), raycast=False)),
        circle, bar])
    label = node("StreakLabel", rect(amin=(0.5, 1), amax=(0.5, 1), pos=(0, -470), size=(700, 90)),
                 comp("Text", text="", fontSize=64, color=[1, 0.92, 0.4, 0], alignment="MiddleCenter", wrap=False,
                      raycastTarget=False, outlineColor=[0.29, 0.17, 0.42, 1], outlineWidth=5))
    return node("DanceCanvas", comp("Canvas", sortingOrder=0), rect(**STRETCH), children=[swipe, bar_parent, label])


def arrow():
    return node("Direction", rect(size=(ARROW_SIZE, ARROW_SIZE)), image("dance_arrow", raycast=False),
                # Off until the arrow's first look finds it on screen: the copies are made stacked on
                # one spot, where they would only meet each other.
                dict(comp("BoxCollider2D", size=[ARROW_HIT, ARROW_HIT], isTrigger=True), enabled=False),
                comp("Dance.Direction", Image="./", _true=ARROW_TRUE, _false=ARROW_FALSE, _empty=ARROW_EMPTY),
                tag="direction")


def tutorial():
    hand = node("Hand", rect(pos=(-40, 560), size=(190, 190), amin=(0.5, 0), amax=(0.5, 0)),
                image("dance_hand", raycast=False))
    return instance("tutorial", {
        "/Tutorial": change(add_components=[comp("Dance.Tutorial", hand="^/Hand")], add_children=[hand]),
        "/Tutorial/Hint/Text": change(fields={"Text": {"text": HINT}}),
    })


def build(level, t):
    props = {"directionCount": t["directionCount"], "maxSpeed": t["maxSpeed"], "direction": "Direction",
             "bar": "/DanceCanvas/BarParent/Bar", "barParent": "/DanceCanvas/BarParent"}
    fields = stage.performance_fields(level.location, t, props, start_delay="gameStartDelay")
    manager = node("GameManager", comp("Dance.GameManager", **fields),
                   comp("AudioSource", clip="music_dance", loop=True))
    return {
        "fixedTimestep": round(PHYSICS_STEP, 6),
        "objects": [stage.camera(level.location), manager, stage.stage(level.location), performer(),
                    backing_lights(), streak(), stage.jury("Dance.Jury"), dance_canvas(t)],
        "templates": {"Tutorial": tutorial(), "Direction": arrow()},
    }
