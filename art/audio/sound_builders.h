// The recipe of each sound, grouped by file. Only sound_library.cpp calls these.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"

namespace art {

using ClipPtr = std::shared_ptr<engine::AudioClip>;

// crowd_sounds.cpp
ClipPtr BuildClap1();
ClipPtr BuildClap2();
ClipPtr BuildBoo1();
ClipPtr BuildBoo2();
ClipPtr BuildWhistle1();
ClipPtr BuildWhistle2();

// effect_sounds.cpp
ClipPtr BuildBuzzer();
ClipPtr BuildShutter();
ClipPtr BuildGlassShatter();
ClipPtr BuildKnifeThud();
ClipPtr BuildSplash();
ClipPtr BuildBallBounce();
ClipPtr BuildSwoosh();
ClipPtr BuildUiTap();
ClipPtr BuildCoin();

// jingles.cpp
ClipPtr BuildTransitionJingle();
ClipPtr BuildNewLocation();

// music.cpp
ClipPtr BuildMusicStage1();
ClipPtr BuildMusicStage2();
ClipPtr BuildMusicMenu();
ClipPtr BuildMusicDance();

// instrument_loops.cpp: the detuned takes have the same notes, each pulled out of tune.
ClipPtr BuildGuitarLoop(bool detuned);
ClipPtr BuildPianoLoop(bool detuned);
ClipPtr BuildSingLoop(bool detuned);

}  // namespace art
