#pragma once
// The interface moved to playfield/, where the weapons reach it too.
#include "playfield/IEffectHuman.h"
