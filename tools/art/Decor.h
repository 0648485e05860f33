#pragma once

#include "art/Canvas.h"

#include <string>

namespace zt::art {

enum class Metal { Bronze, Silver, Gold, Royal, Prism };

// A polished metal as a diagonal gradient with bright bands; Prism runs through the rainbow.
PatternPtr MetalPattern(Metal metal, double x0, double y0, double x1, double y1);
Rgba MetalDark(Metal metal);
Rgba MetalLight(Metal metal);

// Card frames, 400 x 560 (twice the card's size on screen): the window where the creature shows is dark and
// sits at 86 % x 78 % of the card, a little above the centre.
Canvas DrawCardFrame(int rarity);

// Full-screen backgrounds, 1080 x 1920: 0 forest meadow, 1 crystal cave, 2 volcanic ridge, 3 sky ruins over
// the ice, 4 the end dragon's lair.
Canvas DrawMap(int index);

// Badges and marks.
Canvas DrawElementBadge(int index); // 0 fire, 1 water, 2 earth, 3 wind, 4 none; 128 x 128
Canvas DrawScoreBand(int band);     // 0 C, 1 B, 2 A, 3 S, 4 SS; 256 x 256
Canvas DrawRating(int rating);      // 1..4; 128 x 128

// Interface pictures by name ("Star", "GuessSuccess", "Panel", "AppIcon" ...); an unknown name draws nothing
// and returns a 1 x 1 canvas.
Canvas DrawInterface(const std::string& name);
// The app icon at SIZE pixels square, for the web app's home-screen icons.
Canvas DrawAppIcon(int size);

// Effect sprites, mostly white so that the game can tint them: 512 x 512 by effect id, and the enemy's claw
// strike, wide to match the strip it is drawn in.
Canvas DrawEffect(int id);
Canvas DrawEnemyAttack();

} // namespace zt::art
