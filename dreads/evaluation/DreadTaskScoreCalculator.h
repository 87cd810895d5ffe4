#pragma once

#include <string>

#include "dreads/evaluation/DreadTaskMatchEvaluator.h"

namespace Game {

class CharacterBase;
class IDreadCharacter;
class Scenario;

/// Turns a dread match into a score 0..1 and zero to three stars, and writes the dread score line to the log.
class DreadTaskScoreCalculator {
public:
    static constexpr float SCORE_WEIGHT_DREAD_POS = 1.5f;
    static constexpr float SCORE_WEIGHT_DREAD_COLOR = 1.0f;
    static constexpr float SCORE_WEIGHT_STEM_ATTACH = 0.5f;
    static constexpr float COLOR_PASS_THRESHOLD = 0.9f;
    static constexpr float DREAD_SCORE_THR_OK = 0.35f;
    static constexpr float DREAD_SCORE_THR_GOOD = 0.6f;
    static constexpr float DREAD_SCORE_THR_PERFECT = 0.85f;

    /// (positions multiplied x 1.5 + colour pass + accessories x 0.5) / 3.
    static float Score(const DreadTaskMatchEvaluator::MatchResult& m);
    /// value x 100 rounded to the nearest integer, halves to the even neighbour ("38" for 0.375).
    static std::string FormatPercent(float value);
    /// The dread score line of one evaluation.
    static std::string FormatScoreLog(float score, const DreadTaskMatchEvaluator::MatchResult& m);
    /// Logs the score line and returns the score.
    static float ScoreAndLog(const DreadTaskMatchEvaluator::MatchResult& m);
    /// Stars of a score; each threshold must be exceeded.
    static int StarsForScore(float score);

    /// Compares the dread character's live dreads with the scenario's target in the dread character's evaluation
    /// area (a DreadEvalArea below it) with the scene's state recorder, logs the score line, returns the score.
    /// Throws std::runtime_error when the area or the recorder is missing.
    static float EvalDreadMatch(IDreadCharacter& dreadCharacter, const Scenario& scenario);
    /// Stars of the customer's dreads; a customer without a dread character throws (CharacterBase's message).
    static int CalculateScore(CharacterBase* character, const Scenario& scenario);
    /// Makes the game's score calculators score dread chapters with CalculateScore.
    static void InstallAsGameDreadScore();
};

}  // namespace Game
