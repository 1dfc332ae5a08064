#pragma once

#include "game/faces.h"
#include "game/game.h"
#include "game/gamesender.h"
#include "game/randomsource.h"

#include <QList>
#include <QString>
#include <QStringList>

// Records every message instead of sending it.
class RecordingSender : public GameSender
{
public:
    void sendGameMessage(const QString &message) override { sent << message; }
    bool linkConnected() const override { return connected; }

    QStringList sent;
    bool connected = false;
};

// Hands out the faces it is given, one per draw, and counts reseeds.
class ScriptedRandom : public RandomSource
{
public:
    static double valueFor(int face) { return (face - 1) / 6.0 + 0.01; }

    void push(const QList<int> &faces)
    {
        for (int face : faces)
            values << valueFor(face);
    }
    double next() override
    {
        ++draws;
        if (values.isEmpty()) {
            ++overdrawn;
            return 0.5;
        }
        return values.takeFirst();
    }
    void reseed() override { ++reseeds; }

    QList<double> values;
    int draws = 0;
    int reseeds = 0;
    int overdrawn = 0;
};

// A game wired to the fakes, with helpers that roll to chosen faces.
struct GameBench {
    Game game;
    RecordingSender sender;
    ScriptedRandom random;

    GameBench()
    {
        game.setSender(&sender);
        game.setRandomSource(&random);
        // the own colour as the main window's start-up leaves it by default
        game.colours().lblPlayerOne = Colours::red;
    }

    // Scripts one roll so that every unheld die ends on its target face,
    // choosing the faces of draws 1 to 4 so that no die repeats a face.
    void scriptRoll(const Faces &target) { scriptFor(game, random, target); }
    static void scriptFor(const Game &game, ScriptedRandom &random, const Faces &target)
    {
        Faces previous = game.dice();
        for (int draw = 1; draw <= 5; ++draw) {
            for (int i = 0; i < 5; ++i) {
                if (game.holds().value(i + 1))
                    continue;
                int face = target[i];
                if (draw < 5) {
                    face = 1;
                    while (face == target[i] || face == previous[i])
                        ++face;
                }
                random.push({face});
                previous[i] = face;
            }
        }
    }
    void rollTo(const Faces &target)
    {
        scriptRoll(target);
        game.cmdRollClick();
    }
    // One whole single-player turn: roll to the faces, place, complete.
    void playTurn(const Faces &target, int row)
    {
        rollTo(target);
        game.cellClick(row);
        game.cmdCompleteTurnClick();
    }
    // Two-player mode with the local player on turn, as after a game start.
    void startTwoPlayerTurn()
    {
        game.setGameState(Game::multiPlayerMode);
        game.setMyTurn(true);
        game.setRolls(1);
        game.setCmdRollEnabled(true);
        sender.sent.clear();
    }
};
