#pragma once
// The helper lives with the play field, where every room can reach it.
#include "playfield/EnumField.h"
