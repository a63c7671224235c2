"""Fall: the performer floats in the air stream of a big stage fan. Gusts push it sideways and
the player slides against them; drifting to an edge of the stream drops it onto a crash mat, and
it is lifted back to the middle."""
from scenekit import comp, node, stage

# The stream's edges are the slider's range, in world X either side of the middle.
STREAM_HALF_WIDTH = 3.0
# The performer floats a little smaller than on the other stages, so the whole bob (world Y 3 to
# 6) stays on screen below the level bar; its figure hangs below its origin, so it stands on the
# fan when the act rests at Y 1.8 and sits on a mat when it has fallen to Y 1.7.
FIGURE_SCALE = 1.8
BODY_DROP = 0.78  # the figure's feet, below the origin, in its own units (1.4 in the world)
START_HEIGHT = 3.6
# The fan lies flat at the middle of the stage and blows up; the mats lie at the edges.
FAN_WIDTH, FAN_HEIGHT = 2.4, 1.1  # scale of the "fan" mesh (1.8 across, 0.37 high)
FAN_TOP = round(0.37 * FAN_HEIGHT, 3)
MAT_X = 3.25
STREAK_COUNT = 26
AIR_TOP = 9.0
HINT = "Slide against the wind to stay in the air!"


def lerp(a, b, t):
    return a + (b - a) * t


def tuning(location):
    """Fall at location 0..6: longer acts, stronger gusts that turn more often, a faster fan."""
    d = location / 6
    return {
        "playSecond": int(round(lerp(20, 30, d))),
        "startDelay": 1.5,
        "musicDelay": 0.2,
        "movePowerMin": round(lerp(0.5, 1.8, d), 2),
        "movePowerMax": round(lerp(1.2, 3.8, d), 2),
        "timerMove": round(lerp(1.5, 0.7, d), 2),
        "propellerSpeed": round(lerp(12, 20, d), 1),
    }


def performer(t):
    s = FIGURE_SCALE
    return node("Performer",
                comp("Fall.Character", animator="./", movePower=0, slider="/Canvas/Slider",
                     movePowerMax=t["movePowerMax"], movePowerMin=t["movePowerMin"], timerMove=t["timerMove"]),
                comp("Animator", controller="fall_performer"),
                position=[0, START_HEIGHT, stage.PERFORMER_Z], rotation=[0, 180, 0], scale=[s, s, s], children=[
                    node("Body", comp("SkinnedMeshRenderer", mesh="performer",
                                      material={"mainTexture": "performer_look"}),
                         position=[0, -BODY_DROP, 0]),
                ])


def fan(t):
    return node("Fan", comp("FanSettings", fanSprite="/Fan/Glow", propeller="/Fan/Propeller",
                            propellerSpeed=t["propellerSpeed"]),
                position=[0, 0, stage.PERFORMER_Z], children=[
                    node("Housing", comp("MeshRenderer", mesh="fan", material={"color": [1, 1, 1, 1]}),
                         scale=[FAN_WIDTH, FAN_HEIGHT, FAN_WIDTH]),
                    # Spun about its own Z, which points up; the blades lie flat inside the housing.
                    node("Propeller", position=[0, round(0.2 * FAN_HEIGHT, 3), 0], rotation=[-90, 0, 0], children=[
                        node("Blades", comp("MeshRenderer", mesh="fan_propeller", material={"color": [1, 1, 1, 1]}),
                             rotation=[90, 0, 0], scale=[FAN_WIDTH, FAN_WIDTH, FAN_WIDTH]),
                    ]),
                    # The fan's light rising with its air; FanSettings brings it up and pulses it.
                    node("Glow", comp("SpriteRenderer", sprite="air_column", color=[0.2, 0.4, 0.58, 0],
                                      blend="Additive", size=[2 * STREAM_HALF_WIDTH + 0.6, AIR_TOP - FAN_TOP]),
                         position=[0, FAN_TOP, 0.3]),
                ])


def mats():
    return [node("Mat%s" % side, comp("MeshRenderer", mesh="crash_mat", material={"color": [1, 1, 1, 1]}),
                 position=[x, 0, stage.PERFORMER_Z])
            for side, x in (("Left", -MAT_X), ("Right", MAT_X))]


def streak(i):
    # Spread in depth round the performer, some in front of it and some behind.
    z = stage.PERFORMER_Z + round(((i * 7) % 11) / 10 * 1.8 - 0.9, 2)
    return node("Streak%d" % (i + 1), comp("SpriteRenderer", sprite="air_streak", color=[0.8, 0.96, 1, 0.95],
                                           size=[0.26, 2.0]),
                position=[0, FAN_TOP, z])


def air():
    h = AIR_TOP - FAN_TOP
    fields = {
        "character": "/Performer", "fan": "/Fan", "bottom": FAN_TOP, "top": AIR_TOP,
        "baseHalfWidth": round(0.84 * FAN_WIDTH, 2), "riseSpeed": 7, "bend": 1.0,
        "streaks": ["/Air/Streak%d" % (i + 1) for i in range(STREAK_COUNT)],
        "gustArrow": "/Air/GustArrow", "edges": ["/Air/EdgeLeft", "/Air/EdgeRight"], "shadow": "/Air/Shadow",
        "body": "/Performer/Body", "maxLean": 16, "dust": "/Air/Dust", "sparkles": "/Air/Sparkles",
        "windSource": "/Air/Wind", "effectSource": "/Air/Effects", "gustSource": "/Air/Gust",
        "fallSound": "fall_drop", "thumpSound": "mat_thump", "liftSound": "lift_rush",
    }
    z = stage.PERFORMER_Z
    edges = [node("Edge%s" % side, comp("SpriteRenderer", sprite="edge_mark", color=[1, 0.93, 0.55, 0.8],
                                        size=[0.6, h]),
                  position=[x, FAN_TOP + h / 2, z + 0.2])
             for side, x in (("Left", -STREAM_HALF_WIDTH), ("Right", STREAM_HALF_WIDTH))]
    return node("Air", comp("Fall.AirStream", **fields), children=[streak(i) for i in range(STREAK_COUNT)] + edges + [
        node("Shadow", comp("SpriteRenderer", sprite="circle", color=[0.12, 0.06, 0.24, 0.35], size=[1.5, 0.9]),
             position=[0, FAN_TOP + 0.03, z], rotation=[90, 0, 0]),
        node("GustArrow", comp("SpriteRenderer", sprite="wind_arrow", color=[1, 1, 1, 0.95], size=[1.9, 0.95]),
             position=[0, START_HEIGHT, z - 0.8]),
        node("Dust", comp("ParticleSystem", looping=False, playOnAwake=False, duration=0.2, burstCount=28,
                          emissionRate=0, startSpeed=3.2, startLifetime=0.6, startSize=0.4, spread=80,
                          gravity=2.5, sprite="circle", additive=False, startColor=[1, 0.95, 0.98, 0.85]),
             position=[0, FAN_TOP, z]),
        node("Sparkles", comp("ParticleSystem", looping=False, playOnAwake=False, duration=0.2, burstCount=44,
                              emissionRate=0, startSpeed=5.5, startLifetime=1.2, startSize=0.4, spread=70,
                              gravity=3, sprite="sparkle", randomColor=True),
             position=[0, 3, z]),
        node("Wind", comp("AudioSource", clip="fan_wind", loop=True, volume=0.55)),
        node("Effects", comp("AudioSource")),
        node("Gust", comp("AudioSource", clip="swoosh", volume=0.6)),
    ])


def steering():
    """The slider over the stream's edges; each change hands its value to the performer."""
    return stage.slider("/Performer", "Fall.Character", "Move", STREAM_HALF_WIDTH, control="Fall.SliderControl")


def build(level, t):
    manager = node("GameManager",
                   comp("Fall.GameManager", **stage.performance_fields(level.location, t, {"fanSettings": "/Fan"})),
                   comp("AudioSource", loop=True))
    return {
        "objects": [stage.camera(level.location), manager, stage.stage(level.location), performer(t), fan(t)]
                   + mats() + [air(), stage.jury("Fall.Jury"), steering()],
        "templates": {"Tutorial": stage.tutorial(HINT)},
    }
