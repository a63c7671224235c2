"""Balance: the performer carries a tray of glasses that tilts by itself; the player holds the
slider against the tilt, and a glass that slides off shatters."""
from scenekit import comp, node, stage

GLASS_COLOURS = [[0.95, 0.3, 0.35, 1], [1, 0.65, 0.2, 1], [0.98, 0.9, 0.3, 1], [0.35, 0.85, 0.45, 1],
                 [0.3, 0.65, 1, 1], [0.7, 0.45, 1, 1]]
SLIDER_RANGE = 15  # slider values -15 .. 15: steering up to 30 degrees per second
# The tray where the "balance" pose holds it: on both hands in front of the chest, in the
# performer's own units.
TRAY_POSITION = [0, 1.22, 0.34]
TRAY_SCALE = 1.0
# A light glass: the throw pops it well clear of the tray, out along the way the tray leans.
GLASS_MASS = 0.7
# Glasses stand in two rows on the round tray (its units; +z faces the audience), back row first.
GLASS_ROWS = {
    5: ((-0.165, 0, 0.165), (-0.085, 0.085)),
    6: ((-0.165, 0, 0.165), (-0.165, 0, 0.165)),
    7: ((-0.25, -0.085, 0.085, 0.25), (-0.165, 0, 0.165)),
}
HINT = "Hold the slider and slide against the tilt!"


def lerp(a, b, t):
    return a + (b - a) * t


def tuning(location):
    """Balance at location 0..6: faster, more frequent impulses, a tighter tilt and more glasses.

    rotMax stays above 40: the tray reads tilts down to -rotMax as negative, and the impulse's
    rebound at -40 degrees needs that reading.
    """
    d = location / 6
    return {
        "playSecond": int(round(lerp(20, 30, d))),
        "startDelay": 1.8,
        "musicDelay": 0.2,
        "repeatTime": round(lerp(2.6, 1.6, d), 2),
        "rotMax": round(lerp(45, 70, d), 1),
        "rotMin": round(lerp(15, 8, d), 1),
        "glassCount": 5 + int(round(2 * d)),
    }


def glasses(count):
    back, front = GLASS_ROWS[count]
    spots = [(x, -0.09) for x in back] + [(x, 0.1) for x in front]
    return [node("Glass%d" % (i + 1),
                 comp("Balance.Glass", particleBroke="Shatter", audioSource="./", mass=GLASS_MASS),
                 comp("MeshRenderer", mesh="glass", material={"color": [1, 1, 1, 1], "blend": "Alpha"}),
                 comp("BoxCollider", size=[0.16, 0.24, 0.16], center=[0, 0.12, 0]),
                 comp("AudioSource", clip="glass_shatter"),
                 position=[x, 0.002, z])
            for i, (x, z) in enumerate(spots)]


def performer(t):
    count = t["glassCount"]
    return stage.performer(
        comp("Balance.Character", animator="./", glassParent="/Performer/Tray", movePower=2,
             pos=[0, 0, stage.PERFORMER_Z]),
        "balance_performer", children=[
            node("Tray", comp("Balance.GlassParent", sliderControl="/Canvas/Slider",
                              repeatTime=t["repeatTime"], rotTime=1.5, rotMax=t["rotMax"],
                              rotMin=t["rotMin"], glassColor=GLASS_COLOURS,
                              glasses=["/Performer/Tray/Glass%d" % (i + 1) for i in range(count)]),
                 comp("MeshRenderer", mesh="tray", material={"color": [1, 1, 1, 1]}),
                 comp("Balance.TrayGlow", tray="./", rim="./"),
                 position=TRAY_POSITION, scale=[TRAY_SCALE] * 3, children=glasses(count)),
        ])


def build(level, t):
    manager = node("GameManager",
                   comp("Balance.GameManager", **stage.performance_fields(
                       level.location, t, {"GlassParent": "/Performer/Tray", "fireworkSpots": stage.FIREWORK_SPOTS})),
                   comp("AudioSource", loop=True))
    return {
        "objects": [stage.camera(level.location), manager, stage.stage(level.location), performer(t),
                    stage.jury("Balance.Jury"), stage.slider("/Performer", "Balance.Character", "Move", SLIDER_RANGE)],
        "templates": {
            "Tutorial": stage.tutorial(HINT),
            "Shatter": node("Shatter", comp("ParticleSystem", looping=False, playOnAwake=True, duration=0.5,
                                            burstCount=40, emissionRate=0, startSpeed=6, startLifetime=0.9,
                                            startSize=0.2, spread=80, gravity=14, sprite="shard",
                                            destroyWhenDone=True)),
        },
    }
