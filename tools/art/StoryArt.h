#pragma once

#include "SpriteSet.h"

namespace wsp::art::story {

// The story windows' pictures, for the start-up GUI atlas: the dialog's bubble, tail and name
// tag, the quest popup's panel, the letter's paper and its sender's picture, and one picture per
// quest ("quest_pic_<name>", 140 square) that the quest popup and the dialogs' extra pictures show.
void drawStoryPictures(SpriteSet& set);

} // namespace wsp::art::story
