/*
 * Checks the animator's states, clip events, error reports and access by name, by stepping an
 * engine in fixed frames and comparing states, times and recorded calls. The Stage fixture puts a
 * Probe and an Animator on one object, so clip events land in the probe's log with their frame and
 * state. Tests use the sample performer controller or inline JSON given to ParseOrDie. Each test
 * has its own engine whose first tick is frame 1, so an event logged at frame 60 ran in the 60th
 * tick.
 */
#include <unistd.h>

#include <fstream>
#include <functional>

#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "tests/anim/anim_test_util.h"

namespace engine::anim_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using StateMachine = Stage;

// Walks through all six changes between the three idles, giving each state ten frames before the
// next number is set.
TEST_F(StateMachine, IdleNumberPicksTheIdleOnTheNextFrame) {
  EXPECT_TRUE(animator_->IsInState("Idle1"));
  struct Step {
    int idle;
    const char* state;
  };
  // Every idle reaches every other one, whichever it is in.
  for (Step s :
       {Step{2, "Idle3"}, {1, "Idle2"}, {0, "Idle1"}, {1, "Idle2"}, {2, "Idle3"}, {0, "Idle1"}}) {
    Frames(10);
    animator_->SetInteger("Idle", s.idle);
    Frames(1);
    EXPECT_EQ(animator_->currentState(), s.state) << "Idle = " << s.idle;
    // The transition is taken before the frame's time is added, so the new state already holds one
    // step.
    EXPECT_FLOAT_EQ(animator_->timeInState(), 1 / 60.0f);
    // Unlike a trigger, the number is still there after the transition has read it.
    EXPECT_EQ(animator_->GetInteger("Idle"), s.idle);
  }
}

TEST_F(StateMachine, ClapNumberEntersAndLeavesClapping) {
  // The value is a count, and 3 shows that more than zero is enough.
  animator_->SetInteger("clap", 3);
  Frames(1);
  EXPECT_TRUE(animator_->IsInState("Clap"));
  // 90 frames are 1.5 s, or six passes of a 0.5 s clip played at double speed.
  Frames(90);  // loops, and stays while clap > 0
  EXPECT_TRUE(animator_->IsInState("Clap"));
  animator_->SetInteger("clap", 0);
  Frames(1);
  EXPECT_TRUE(animator_->IsInState("Idle1"));
}

TEST_F(StateMachine, FloatConditionsAndAStateWithoutAClip) {
  animator_->SetFloat("mood", -0.5f);  // "less -0.5" is strict
  Frames(1);
  EXPECT_TRUE(animator_->IsInState("Idle1"));
  animator_->SetFloat("mood", -0.75f);
  Frames(1);
  EXPECT_TRUE(animator_->IsInState("Sulk"));
  Frames(30);
  EXPECT_TRUE(animator_->IsInState("Sulk"));
  // A state without a clip counts as finished, so its normalized time is 1 while its time in state
  // goes on growing.
  EXPECT_FLOAT_EQ(animator_->normalizedTime(), 1);
  // One frame for the entry and 30 after it.
  EXPECT_NEAR(animator_->timeInState(), 31 / 60.0f, 1e-5);
  EXPECT_EQ(animator_->CurrentClipLength(), 0);
  animator_->SetFloat("mood", 0.25f);
  Frames(1);
  EXPECT_TRUE(animator_->IsInState("Idle1"));
}

TEST_F(StateMachine, TriggerIsUsedUpByTheTransitionThatTakesIt) {
  animator_->SetTrigger("cheer");
  Frames(1);
  ASSERT_TRUE(animator_->IsInState("Cheer"));
  Frames(59);  // the cheer ends on its 60th frame and goes on to Idle1
  EXPECT_TRUE(animator_->IsInState("Idle1"));
  // A trigger still set would start a second cheer within these frames, and its Whoo would be
  // counted below.
  Frames(60);
  EXPECT_TRUE(animator_->IsInState("Idle1")) << "the trigger was not used up";
  EXPECT_EQ(probe_->FramesOf("Whoo").size(), 1u);
}

TEST_F(StateMachine, UnusedTriggerWaitsUntilUsedOrReset) {
  animator_->SetTrigger("bow");  // only Clap -> Bow reads it
  Frames(30);
  // No transition out of Idle1 reads the trigger, so it stays set.
  EXPECT_TRUE(animator_->IsInState("Idle1"));
  animator_->SetInteger("clap", 1);
  Frames(1);
  EXPECT_TRUE(animator_->IsInState("Clap"));
  // The trigger set 31 frames earlier is taken on the first frame after Clap is entered.
  Frames(1);
  EXPECT_TRUE(animator_->IsInState("Bow"));

  // Back to Clap, which clap = 1 keeps playing. With the trigger reset before a frame runs, the
  // way to Bow never opens.
  animator_->Play("Clap");
  animator_->SetTrigger("bow");
  animator_->ResetTrigger("bow");
  Frames(30);
  EXPECT_TRUE(animator_->IsInState("Clap"));
}

TEST_F(StateMachine, AnyStateTransitionLeavesEveryState) {
  // Parameters that keep each of these states playing.
  animator_->SetInteger("Idle", 1);
  animator_->SetInteger("clap", 1);
  animator_->SetBool("dance", true);
  animator_->SetFloat("mood", -1);
  // The list includes looping states, a clip that does not loop and a state with no clip.
  for (const char* from : {"Idle2", "Clap", "Bow", "Dance", "Sulk"}) {
    animator_->Play(from);
    Frames(5);
    animator_->SetTrigger("cheer");
    Frames(1);
    EXPECT_TRUE(animator_->IsInState("Cheer")) << "from " << from;
    // The renderer blends over the crossfade from the old clip (a state without one has none).
    const AnimationClip* old = performer_->ClipOf(performer_->FindState(from));
    // For the states with a clip this also shows that the state was still playing when the trigger
    // came.
    EXPECT_EQ(animator_->crossfade().fromClip, old) << from;
    EXPECT_FLOAT_EQ(animator_->crossfade().duration, old ? 0.2f : 0.0f) << from;
    // The crossfade advances in the frame that starts it, so one step has already gone by.
    EXPECT_FLOAT_EQ(animator_->crossfade().elapsed, old ? 1 / 60.0f : 0.0f) << from;
  }
}

TEST_F(StateMachine, AnyStateTransitionsComeFirst) {
  animator_->SetInteger("clap", 1);
  Frames(1);
  ASSERT_TRUE(animator_->IsInState("Clap"));
  // Clap -> Idle1 and any -> Cheer both hold now.
  animator_->SetInteger("clap", 0);
  animator_->SetTrigger("cheer");
  // A single frame tells the order: had Clap's own transition been tried first, Idle1 would show
  // here.
  Frames(1);
  EXPECT_TRUE(animator_->IsInState("Cheer"));
}

TEST_F(StateMachine, AnyStateToItselfOnlyWhenAllowed) {
  // cheer: not to itself. The trigger stays set (unused) and takes effect once the cheer is over.
  animator_->SetTrigger("cheer");
  // Half of the 1 s cheer has played when the trigger is set again.
  Frames(30);
  animator_->SetTrigger("cheer");
  Frames(1);
  EXPECT_TRUE(animator_->IsInState("Cheer"));
  // A restart would give 1/60 s here instead of 31/60 s.
  EXPECT_NEAR(animator_->timeInState(), 31 / 60.0f, 1e-5) << "restarted";
  // The cheer reaches its 60th frame and goes to Idle1. The waiting trigger is not read in that
  // frame but in the next one.
  Frames(29);
  EXPECT_TRUE(animator_->IsInState("Idle1"));
  Frames(1);
  EXPECT_TRUE(animator_->IsInState("Cheer"));

  // hop: may restart itself.
  animator_->SetTrigger("hop");
  Frames(10);
  animator_->SetTrigger("hop");
  Frames(1);
  EXPECT_TRUE(animator_->IsInState("Hop"));
  // Without the restart the time would be 11/60 s.
  EXPECT_FLOAT_EQ(animator_->timeInState(), 1 / 60.0f);
}

TEST_F(StateMachine, ExitTimeHoldsTheTransitionUntilTheClipReachesIt) {
  animator_->SetBool("dance", true);
  Frames(1);
  ASSERT_TRUE(animator_->IsInState("Dance"));
  // With the entry frame this makes 12 frames, so the condition turns true at 0.2 s, long before
  // the exit time.
  Frames(11);
  animator_->SetBool("dance", false);
  Frames(48);  // 60 frames of a 1 s clip: normalized time 1 reached at the end of this frame
  EXPECT_TRUE(animator_->IsInState("Dance"));
  EXPECT_NEAR(animator_->normalizedTime(), 1.0f, 1e-4);
  // Transitions are read at the start of a frame, so the exit time reached at the end of frame 60
  // takes effect in the next.
  Frames(1);
  EXPECT_TRUE(animator_->IsInState("Idle1"));

  // With the condition still false at the exit time the dance goes on looping.
  animator_->SetBool("dance", true);
  // The entry frame counts, so 150 frames are 2.5 s. The exit time passes on the way while dance
  // is still true, and the state stays.
  Frames(150);
  EXPECT_TRUE(animator_->IsInState("Dance"));
  EXPECT_NEAR(animator_->normalizedTime(), 2.5f, 1e-3);
}

TEST_F(StateMachine, PlayJumpsAtOnceAndRestartsTheStatePlaying) {
  Frames(45);
  animator_->Play("Idle1");
  // No frame has run since Play, so the jump itself must have reset both times.
  EXPECT_EQ(animator_->timeInState(), 0);
  EXPECT_EQ(animator_->clipTime(), 0);
  Frames(60);
  // Breathe is at 1 s: 60 frames after the restart, not 15.
  EXPECT_THAT(probe_->FramesOf("Breathe"), ElementsAre(105u));
}

TEST_F(StateMachine, NonLoopingClipWithoutNextHoldsItsLastFrame) {
  animator_->Play("Bow");
  // 200 frames are about 3.3 s, well past the 1.5 s clip. The clip time stops at the end while the
  // time in state keeps counting.
  Frames(200);
  EXPECT_TRUE(animator_->IsInState("Bow"));
  EXPECT_FLOAT_EQ(animator_->clipTime(), 1.5f);
  EXPECT_FLOAT_EQ(animator_->normalizedTime(), 1.0f);
  EXPECT_NEAR(animator_->timeInState(), 200 / 60.0f, 1e-4);
}

TEST_F(StateMachine, DisabledAnimatorIsFrozen) {
  Frames(30);
  animator_->SetEnabled(false);
  // The parameter is stored while the animator is disabled and acted on in the first frame after
  // it is enabled.
  animator_->SetInteger("Idle", 2);
  // These 2 s would carry Idle1 past Breathe at 1 s, so an empty log shows that no clip time
  // passed.
  Frames(120);
  animator_->Update(1.0f);  // a stray direct call changes nothing either
  EXPECT_TRUE(animator_->IsInState("Idle1"));
  // 30 frames are 0.5 s of a 2 s clip.
  EXPECT_FLOAT_EQ(animator_->normalizedTime(), 0.25f);
  EXPECT_TRUE(probe_->calls.empty());
  animator_->SetEnabled(true);
  Frames(1);
  EXPECT_TRUE(animator_->IsInState("Idle3"));
}

// One speed setting and the frame in which the clip's first event must fire. Clip time per frame
// is the animator's speed times the state's speed divided by 60, and the event fires in the frame
// that reaches its time. For Clap at speed 1, 0.125 s is 7.5 frames, so it fires in frame 8; at
// speed 2 it is 3.75, so frame 4.
struct SpeedCase {
  int clap;  // keeps Clap playing
  float speed;
  const char* state;
  const char* function;
  std::uint64_t firstFrame;
};

class AnimatorSpeed : public Stage, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AnimatorSpeed, ScalesClipTime) {
  const SpeedCase& c = GetParam();
  animator_->speed = c.speed;
  animator_->SetInteger("clap", c.clap);
  animator_->Play(c.state);
  // Long enough for the slowest case, which needs 120 frames.
  Frames(200);
  ASSERT_FALSE(probe_->FramesOf(c.function).empty());
  EXPECT_EQ(probe_->FramesOf(c.function)[0], c.firstFrame);
}

// Idle1 breathes at 1 s; Clap (state speed 2) claps at 0.25 s of its clip, 0.125 s of stage time.
INSTANTIATE_TEST_SUITE_P(Table, AnimatorSpeed,
                         ::testing::Values(SpeedCase{0, 1, "Idle1", "Breathe", 60},
                                           SpeedCase{0, 2, "Idle1", "Breathe", 30},
                                           SpeedCase{0, 0.5f, "Idle1", "Breathe", 120},
                                           SpeedCase{1, 1, "Clap", "ClapHands", 8},
                                           SpeedCase{1, 2, "Clap", "ClapHands", 4}));

// Speed scales clip time only; conditions are still read in each frame.
TEST_F(StateMachine, ZeroSpeedStillTakesTransitions) {
  animator_->speed = 0;
  animator_->SetInteger("Idle", 1);
  Frames(30);
  EXPECT_TRUE(animator_->IsInState("Idle2"));
  EXPECT_EQ(animator_->normalizedTime(), 0);
}

// After frames in which no transition held, whatever a transition reads that changes is seen at
// the next frame: a parameter, the state (Play) or the controller.
struct WakeCase {
  // Becomes the test's name in the output, so it must be unique and hold letters, digits or
  // underscores only.
  const char* name;
  // May be null when the starting state is already quiet.
  void (*before)(Animator& a);  // then frames in which nothing holds
  void (*change)(Animator& a);
  const char* state;            // a frame after the change
};

class QuietFrames : public Stage, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(QuietFrames, EndAtTheFirstChangeATransitionReads) {
  const WakeCase& c = GetParam();
  if (c.before) c.before(*animator_);
  Frames(20);
  // A copy of the name from before the change. The comparison below rejects a case that already
  // sat in its target state and would prove nothing.
  const std::string quiet = animator_->currentState();
  c.change(*animator_);
  // Exactly one frame, so a change noticed later fails the test.
  Frames(1);
  EXPECT_NE(quiet, c.state);
  EXPECT_EQ(animator_->currentState(), c.state);
}

INSTANTIATE_TEST_SUITE_P(
    StateMachine, QuietFrames,
    ::testing::Values(
        WakeCase{"IntegerSet", nullptr, [](Animator& a) { a.SetInteger("Idle", 2); }, "Idle3"},
        WakeCase{"FloatSet", nullptr, [](Animator& a) { a.SetFloat("mood", -0.75f); }, "Sulk"},
        WakeCase{"BoolSet", nullptr, [](Animator& a) { a.SetBool("dance", true); }, "Dance"},
        WakeCase{"TriggerSet", nullptr, [](Animator& a) { a.SetTrigger("hop"); }, "Hop"},
        // Idle is 1 all along, which only Idle1 has a way out for.
        WakeCase{"PlayedIntoAStateWhoseWayOutHolds",
                 [](Animator& a) {
                   // Idle is set before the quiet frames and clap holds the state in Clap, so Play
                   // is the only thing that changes later. Idle1 then finds Idle = 1 already true
                   // and leaves for Idle2.
                   a.SetInteger("Idle", 1);
                   a.SetInteger("clap", 1);
                   a.Play("Clap");
                 },
                 [](Animator& a) { a.Play("Idle1"); }, "Idle2"},
        WakeCase{"ControllerSwapped", nullptr,
                 [](Animator& a) {
                   // The new controller starts in Wait with go already true by default, so the
                   // swap alone must make the animator read its transitions again.
                   a.SetController(ParseOrDie(R"({"parameters": [{"name": "go", "type": "bool", "default": true}],
                     "clips": [], "defaultState": "Wait",
                     "states": [{"name": "Wait"}, {"name": "Gone"}],
                     "transitions": [{"from": "Wait", "to": "Gone", "conditions": [{"parameter": "go", "op": "true"}]}]})"));
                 },
                 "Gone"}),
    [](const ::testing::TestParamInfo<WakeCase>& info) { return std::string(info.param.name); });

// ---- clip events ----

using ClipEvents = Stage;

TEST_F(ClipEvents, FireOnTheirFrameOncePerLoop) {
  // Idle1: 2 s loop, Breathe at 1 s. At 50 fps the float steps add up to just under 1 s.
  for (int fps : {60, 50, 30}) {
    // Play sets the clip back to 0, so the three frame rates start alike on one engine.
    animator_->Play("Idle1");
    probe_->calls.clear();
    const std::uint64_t start = engine_.frameCount();
    // Five seconds are two and a half loops, with events due at 1, 3 and 5 s. The last is due in
    // the very last tick, where a rounding error in the sum would lose it.
    for (int i = 0; i < 5 * fps; ++i) engine_.Tick(1.0 / fps);
    const auto f = static_cast<std::uint64_t>(fps);
    EXPECT_THAT(probe_->FramesOf("Breathe"), ElementsAre(start + f, start + 3 * f, start + 5 * f))
        << fps << " fps";
  }
}

TEST_F(ClipEvents, LongFrameCallsEachLoopsEventOnce) {
  // The events lie at 1, 3 and 5 s, so the one exactly at the end of the step belongs to this
  // frame.
  engine_.Tick(5.0);  // 2.5 loops
  EXPECT_THAT(probe_->FramesOf("Breathe"), ElementsAre(1u, 1u, 1u));
}

TEST_F(ClipEvents, NonLoopingEndFiresTheEndEventThenGoesOn) {
  animator_->SetTrigger("cheer");
  Frames(60);
  ASSERT_EQ(probe_->calls.size(), 2u);
  EXPECT_EQ(probe_->calls[0].function,
            "Whoo");  // listed after CheerDone in the file: time order wins
  EXPECT_EQ(probe_->calls[0].frame, 30u);
  EXPECT_EQ(probe_->calls[1].function, "CheerDone");
  EXPECT_EQ(probe_->calls[1].frame, 60u);
  // The end event runs before the state changes, so the probe still sees Cheer.
  EXPECT_EQ(probe_->calls[1].state, "Cheer");
  EXPECT_TRUE(animator_->IsInState("Idle1"));  // the same frame
  // Idle1 starts at frame 60, which puts its Breathe at frame 120 and the next one at 240, beyond
  // this run.
  Frames(120);
  EXPECT_THAT(probe_->FramesOf("CheerDone"), ElementsAre(60u));
  EXPECT_THAT(probe_->FramesOf("Breathe"), ElementsAre(120u));
}

TEST_F(ClipEvents, TimeLeftAtAClipEndCarriesIntoTheNextState) {
  animator_->SetTrigger("cheer");
  Frames(1);
  engine_.Tick(1.25);  // 1/60 s into the cheer, its end, then 0.2667 s of Idle1
  EXPECT_TRUE(animator_->IsInState("Idle1"));
  // The cheer has 1 - 1/60 s left, so 1.25 s leaves 0.25 + 1/60 s for Idle1.
  EXPECT_NEAR(animator_->timeInState(), 1 / 60.0 + 0.25, 1e-4);
  EXPECT_THAT(probe_->FramesOf("CheerDone"), ElementsAre(2u));
}

// Without a default state named, the animator starts in Combo, the first one listed. Interrupt
// calls Play from inside an event, and the rest of the old clip's events are dropped, even
// ClapHands at the same 0.5 s.
TEST_F(ClipEvents, AnEventThatChangesStateEndsTheOldClipsEvents) {
  animator_->SetController(ParseOrDie(R"({
    "states": [{"name": "Combo", "clip": "combo"}, {"name": "Bow", "clip": "bow"}],
    "clips": [
      {"name": "combo", "length": 1, "loop": true, "events": [
        {"time": 0.2, "function": "Whoo"}, {"time": 0.5, "function": "Interrupt"},
        {"time": 0.5, "function": "ClapHands"}, {"time": 0.6, "function": "CheerDone"}]},
      {"name": "bow", "length": 2, "events": [{"time": 0, "function": "Breathe"}]}]})"));
  // Long enough to reach all four events of the combo if nothing stopped them.
  engine_.Tick(0.7);
  ASSERT_EQ(probe_->calls.size(), 2u);
  EXPECT_EQ(probe_->calls[0].function, "Whoo");
  EXPECT_EQ(probe_->calls[1].function, "Interrupt");
  EXPECT_TRUE(animator_->IsInState("Bow"));
  // The 0.2 s left in the frame are not carried over after a jump by Play, unlike at a clip's
  // natural end.
  EXPECT_EQ(animator_->timeInState(), 0);
  Frames(1);  // the new state's start event comes with its first step
  EXPECT_EQ(probe_->calls.back().function, "Breathe");
  EXPECT_EQ(probe_->calls.back().state, "Bow");
}

TEST_F(ClipEvents, AnEventNobodyAnswersIsReportedOnce) {
  animator_->SetController(ParseOrDie(R"({
    "states": [{"name": "Loop", "clip": "loop"}],
    "clips": [{"name": "loop", "length": 0.5, "loop": true,
               "events": [{"time": 0.1, "function": "Whoo"},
                          {"time": 0.2, "function": "Wooh"}]}]})"));
  // Empties the log, so lines from the set-up are not counted below.
  Log::TakeRecent();
  // One second is two loops. Whoo is answered twice, and the unanswered Wooh comes up twice but
  // gives one line.
  Frames(60);
  EXPECT_EQ(probe_->FramesOf("Whoo").size(), 2u);
  std::vector<std::string> lines = Log::TakeRecent();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], HasSubstr("Wooh"));
  EXPECT_THAT(lines[0], HasSubstr("/Contestant"));
}

// ---- bad calls ----

TEST_F(StateMachine, UnknownNamesAreLoggedOnceAndChangeNothing) {
  // A call with an unknown name or a parameter of another type, and the name its log line must
  // quote.
  struct BadCall {
    const char* name;
    std::function<void(Animator&)> call;
    const char* mentions;
  };
  // Names are case-sensitive: idle is not Idle, and Dance is a state while the parameter is dance.
  // A getter given such a name returns zero or false.
  const BadCall calls[] = {
      {"Play", [](Animator& a) { a.Play("Moonwalk"); }, "Moonwalk"},
      {"SetInteger", [](Animator& a) { a.SetInteger("idle", 2); }, "idle"},
      {"SetFloat on an int", [](Animator& a) { a.SetFloat("Idle", 2); }, "Idle"},
      {"SetBool", [](Animator& a) { a.SetBool("Dance", true); }, "Dance"},
      {"SetTrigger on a bool", [](Animator& a) { a.SetTrigger("dance"); }, "dance"},
      {"ResetTrigger", [](Animator& a) { a.ResetTrigger("boo"); }, "boo"},
      {"GetInteger", [](Animator& a) { EXPECT_EQ(a.GetInteger("ghost"), 0); }, "ghost"},
      {"GetFloat on a trigger", [](Animator& a) { EXPECT_EQ(a.GetFloat("cheer"), 0); }, "cheer"},
      {"GetBool", [](Animator& a) { EXPECT_FALSE(a.GetBool("ghost")); }, "ghost"},
      {"IsInState", [](Animator& a) { EXPECT_FALSE(a.IsInState("Idle9")); }, "Idle9"},
  };
  Frames(10);
  for (const BadCall& c : calls) {
    Log::TakeRecent();
    c.call(*animator_);
    std::vector<std::string> lines = Log::TakeRecent();
    // One line per call; the log is emptied before each, so a line belongs to this case.
    ASSERT_EQ(lines.size(), 1u) << c.name;
    EXPECT_THAT(lines[0], HasSubstr("error"));
    EXPECT_THAT(lines[0], HasSubstr(std::string("\"") + c.mentions + "\"")) << c.name;
    EXPECT_THAT(lines[0], HasSubstr("/Contestant")) << c.name;
    // A frame runs because a parameter set by mistake would show only at the next transition
    // check.
    Frames(1);
    EXPECT_TRUE(animator_->IsInState("Idle1")) << c.name;
    EXPECT_EQ(animator_->GetInteger("Idle"), 0) << c.name;
  }
}

TEST_F(StateMachine, AnimatorWithoutControllerIsHarmless) {
  animator_->SetController(nullptr);
  Log::TakeRecent();
  animator_->Play("Idle1");
  animator_->SetInteger("Idle", 1);
  // One line for Play and one for SetInteger.
  EXPECT_EQ(Log::TakeRecent().size(), 2u);
  Frames(10);
  EXPECT_EQ(animator_->currentState(), "");
  EXPECT_EQ(animator_->CurrentClip(), nullptr);
  // Starts with one entry, so the test sees that EvaluatePose empties the pose and does not just
  // leave it alone.
  std::vector<BonePose> pose{BonePose{}};
  animator_->EvaluatePose(pose);
  EXPECT_TRUE(pose.empty());
}

// ---- by name: console, scene data, events ----

TEST_F(StateMachine, OperationsAndStateAreReachableByName) {
  const TypeInfo* type = TypeRegistry::Get().Find("Animator");
  ASSERT_NE(type, nullptr);
  // A method and its number of arguments, both of which the lookup must match.
  struct Op {
    const char* name;
    int arity;
  };
  for (Op op : {Op{"Play", 1},
                {"SetInteger", 2},
                {"SetFloat", 2},
                {"SetBool", 2},
                {"SetTrigger", 1},
                {"ResetTrigger", 1},
                {"GetInteger", 1},
                {"GetFloat", 1},
                {"GetBool", 1}})
    EXPECT_NE(type->FindMethod(op.name, op.arity), nullptr) << op.name;

  NullContext ctx;
  // Calls a method through the registry with JSON arguments, expects no error and hands back the
  // result as JSON.
  auto call = [&](const char* name, Json args) {
    CallResult r = type->FindMethod(name)->invoke(animator_, args, ctx);
    EXPECT_TRUE(r.error.empty()) << name << ": " << r.error;
    return r.value;
  };
  call("SetInteger", Json::array({"Idle", 2}));
  EXPECT_EQ(call("GetInteger", Json::array({"Idle"})), 2);
  Frames(1);
  // Keeps the state in Clap after the Play that follows; at zero its way back to Idle1 would open.
  call("SetInteger", Json::array({"clap", 1}));
  call("Play", Json::array({"Clap"}));
  Frames(15);  // Clap plays at twice the speed: half of its 0.5 s clip
  EXPECT_EQ(type->FindField("state")->save(*animator_), "Clap");
  EXPECT_NEAR(type->FindField("normalizedTime")->save(*animator_).get<float>(), 1.0f, 1e-4);
  // Time in state is stage time, so the state's double speed does not show in it: 15 frames are
  // 0.25 s.
  EXPECT_NEAR(type->FindField("timeInState")->save(*animator_).get<float>(), 0.25f, 1e-4);
  EXPECT_EQ(type->FindField("controller")->save(*animator_), "performer");
  // The current state is run-time data and not an editor field, while speed is one that scenes may
  // set.
  EXPECT_FALSE(type->FindField("state")->editor);
  EXPECT_TRUE(type->FindField("speed")->editor);
}

// Loads a one-object scene from disk, so the animator's fields go through the scene reader and not
// through direct calls.
class SceneFile : public Stage {
 protected:
  // The caller's JSON object becomes the Animator's fields. The result is the engine's own, with
  // the reason for a failure in error.
  bool LoadScene(const std::string& fields, std::string* error) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's directory.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("anim_scene_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // A new file each time: the engine keeps scene files it has read.
    std::filesystem::path file = dir / ("stage" + std::to_string(++loads_) + ".json");
    std::ofstream(file) << R"({"name": "Stage", "objects": [{"name": "Jury", "components": [
        {"type": "AnimTest.Probe"}, {"type": "Animator", "fields": )"
                        << fields << "}]}]}";
    engine_.SetSceneList({{"Stage", file}});
    bool ok = engine_.LoadSceneNow(0, error);
    // Removed after a failed load as well, since the result is held in ok until then.
    std::filesystem::remove_all(dir);
    return ok;
  }
  int loads_ = 0;
};

TEST_F(SceneFile, ControllerComesFromTheAssetsByName) {
  std::vector<std::string> errors;
  // The controllers must be in the assets before the scene loads, because the scene refers to them
  // by name.
  EXPECT_EQ(LoadAnimatorControllers(kDataDir, engine_.assets(), &errors), 1);
  EXPECT_TRUE(errors.empty());
  std::string error;
  ASSERT_TRUE(LoadScene(R"({"controller": "performer", "speed": 2})", &error)) << error;
  // The checks use the object from the scene, not the fixture's own contestant.
  GameObject* jury = engine_.Find("/Jury");
  ASSERT_NE(jury, nullptr);
  Frames(30);
  // Breathe at 1 s comes after 30 frames at speed 2, which shows that both fields were applied.
  EXPECT_THAT(jury->GetComponent<Probe>()->FramesOf("Breathe"), ElementsAre(30u));

  // An unknown controller fails the whole load and is named in the error, instead of leaving an
  // animator without one.
  EXPECT_FALSE(LoadScene(R"({"controller": "ghost"})", &error));
  EXPECT_THAT(error, HasSubstr("unknown animator controller \"ghost\""));
}

}  // namespace
}  // namespace engine::anim_test
