#pragma once
// The pictures of the media player's buttons, 16 x 16, each with a normal and
// a disabled image. Coloured pictures fill each shape with the button's own
// colour; the others are black.
#include <QIcon>

#include "platform/vcl/media_player.h"

QIcon MediaButtonIcon(TMPBtnType button, bool colored);
