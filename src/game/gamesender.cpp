/*
 * Gives the sender interface its out-of-line virtual destructor.
 */
#include "game/gamesender.h"

GameSender::~GameSender() = default;
